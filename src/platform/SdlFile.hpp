#pragma once
#include "platform/FileReader.hpp"

#include <SDL_rwops.h>

#include <cstdio>

// Inside the platform layer only: outside files handed to SDL's loaders.
namespace platform::detail {

// A stream over a file the reader opened, for a loader that keeps reading as it goes (a font,
// music); it owns the descriptor from here on. Null when `file` failed.
inline SDL_RWops* streamOf(OpenFile& file) {
    if (!file) return nullptr;
    FILE* fp = ::fdopen(file.fd(), "rb");
    if (!fp) return nullptr;
    file.release();
    SDL_RWops* rw = SDL_RWFromFP(fp, SDL_TRUE);
    if (!rw) std::fclose(fp);
    return rw;
}

// Bytes already read, for a loader that decodes them at once (a sound effect, an image).
inline SDL_RWops* streamOf(const FileData& data) {
    return data ? SDL_RWFromConstMem(data.bytes.data(), static_cast<int>(data.bytes.size())) : nullptr;
}

} // namespace platform::detail
