#pragma once
#include "platform/Runtime.hpp"
#include "platform/headless/HeadlessBackend.hpp"

#include <memory>

namespace platformtest {

// A runtime on a virtual clock driven by the headless backend, which runs whole frames or
// stretches of game time.
struct BackendRig {
    explicit BackendRig(int fps = 60)
        : rt(config(fps), std::make_unique<platform::VirtualClock>()), backend(rt) {
        rt.setBackend(&backend);
    }
    ~BackendRig() { rt.setBackend(nullptr); }
    BackendRig(const BackendRig&) = delete;
    BackendRig& operator=(const BackendRig&) = delete;
    static platform::RuntimeConfig config(int fps) {
        platform::RuntimeConfig c;
        c.fps = fps;
        c.seed = 1;
        return c;
    }
    platform::Runtime rt;
    platform::headless::HeadlessBackend backend;
};

} // namespace platformtest
