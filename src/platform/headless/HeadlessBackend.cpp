/*
 * Moves the virtual clock on by one frame and then steps the runtime, so headless game time
 * depends on the number of frames run and not on real time.
 */
#include "platform/headless/HeadlessBackend.hpp"

#include <cmath>

namespace platform::headless {

void HeadlessBackend::runFrame() {
    if (auto* vc = m_rt.virtualClock()) {
        double now = vc->monotonicMs();
        if (m_rt.fps() != m_fps || now != m_last) { // new rate, or the clock was moved by hand
            m_base = now;
            m_frames = 0;
            m_fps = m_rt.fps();
        }
        ++m_frames;
        vc->setMs(m_base + static_cast<double>(m_frames) * 1000.0 / m_fps);
        m_last = vc->monotonicMs();
    }
    m_rt.stepFrame();
}

void HeadlessBackend::runFrames(int n) {
    for (int i = 0; i < n && !m_rt.exitRequested(); ++i) runFrame();
}

void HeadlessBackend::runFor(double ms) {
    // With frames of 1000/60 ms, 100 ms takes 6 frames and 101 ms takes 7. The small subtraction
    // keeps a rounding error just above 6 from costing a seventh.
    int n = static_cast<int>(std::ceil(ms / m_rt.frameMs() - 1e-9));
    runFrames(n);
}

} // namespace platform::headless
