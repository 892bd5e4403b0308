#include "core/FrameTimerManager.hpp"

#include <algorithm>

void FrameTimerManager::set(int frames, std::function<void()> onComplete) {
    m_timers.push_back({frames, std::move(onComplete)});
}

void FrameTimerManager::update() {
    // Entries that an onComplete appends wait for the next update.
    const size_t n = m_timers.size();
    for (size_t i = 0; i < n; ++i) {
        if (--m_timers[i].frames != 0) continue;
        auto fn = m_timers[i].onComplete; // the list may grow while it runs
        if (fn) fn();
    }
    std::erase_if(m_timers, [](const Entry& e) { return e.frames == 0; });
}
