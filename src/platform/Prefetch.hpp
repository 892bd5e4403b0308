// Asking for an object's memory ahead of a walk over many objects spread over the heap.
#pragma once

#include "platform/Display.hpp"

namespace platform {

// Its reference counts, which an object made by make_shared has just before it, and its place.
inline void prefetchObject(const DisplayObject* obj) {
    if (!obj) return;
    __builtin_prefetch(reinterpret_cast<const char*>(obj) - 16);
    __builtin_prefetch(&obj->x);
}

} // namespace platform
