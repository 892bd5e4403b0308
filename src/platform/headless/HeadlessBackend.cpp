#include "platform/headless/HeadlessBackend.hpp"

#include <cmath>

namespace platform::headless {

void HeadlessBackend::runFrame() {
    if (auto* vc = m_rt.virtualClock()) vc->advanceMs(m_rt.frameMs());
    m_rt.stepFrame();
}

void HeadlessBackend::runFrames(int n) {
    for (int i = 0; i < n && !m_rt.exitRequested(); ++i) runFrame();
}

void HeadlessBackend::runFor(double ms) {
    int n = static_cast<int>(std::ceil(ms / m_rt.frameMs() - 1e-9));
    runFrames(n);
}

} // namespace platform::headless
