#pragma once
#include "platform/Runtime.hpp"

#include <string>

namespace platform::headless {

// No window: frames run on the virtual clock, exactly 1/fps apart. Drawing happens only
// when a screenshot is asked for.
class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(Runtime& rt) : m_rt(rt) {}
    bool isHeadless() const override { return true; }
    // Advances the virtual clock one frame and runs it.
    void runFrame();
    void runFrames(int n);
    // Runs whole frames until `ms` of game time have passed.
    void runFor(double ms);

private:
    Runtime& m_rt;
    // Frame times are counted from a base, base + n * 1000 / fps, so that long runs do not
    // drift off the frame grid through repeated addition.
    double m_base = 0, m_last = -1;
    long long m_frames = 0;
    int m_fps = 0;
};

} // namespace platform::headless
