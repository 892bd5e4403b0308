#include "platform/Timers.hpp"

#include <algorithm>

namespace platform {

void Timer::cancel() {
    m_cancelled = true;
    m_paused = false;
}

void Timer::pause() {
    if (m_paused || isDone() || !m_service) return;
    m_paused = true;
    m_remaining = m_due - m_service->now();
}

void Timer::resume() {
    if (!m_paused || !m_service) return;
    m_paused = false;
    m_due = m_service->now() + m_remaining;
}

TimerService::~TimerService() {
    // A handle may outlive the runtime; its pause and resume then do nothing.
    for (auto& t : m_timers) {
        t->m_service = nullptr;
        t->m_fn = nullptr;
    }
}

TimerPtr TimerService::performWithDelay(double delayMs, std::function<void(const TimerEvent&)> fn,
                                        int iterations) {
    auto t = std::make_shared<Timer>();
    t->m_service = this;
    t->m_fn = std::move(fn);
    t->m_delay = std::max(0.0, delayMs);
    t->m_due = m_now() + t->m_delay;
    t->m_iterations = iterations <= 0 ? 0 : iterations;
    t->m_order = m_nextOrder++;
    m_timers.push_back(t);
    return t;
}

int TimerService::fireDue(double nowMs) {
    // A small tolerance keeps frame-exact delays (e.g. 1000 ms at 60 fps) from slipping a frame.
    constexpr double kEps = 1e-6;
    std::vector<TimerPtr> due;
    for (auto& t : m_timers)
        if (!t->m_paused && !t->isDone() && t->m_due <= nowMs + kEps) due.push_back(t);
    std::stable_sort(due.begin(), due.end(), [](const TimerPtr& a, const TimerPtr& b) {
        return a->m_due != b->m_due ? a->m_due < b->m_due : a->m_order < b->m_order;
    });
    int fired = 0;
    for (auto& t : due) {
        if (t->m_paused || t->isDone()) continue; // changed by an earlier listener
        ++fired;
        ++t->m_count;
        t->m_due += t->m_delay;
        TimerEvent ev{t->m_count, nowMs};
        auto fn = t->m_fn; // the listener may cancel and drop its own timer
        if (fn) fn(ev);
    }
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [](const TimerPtr& t) {
                                      if (!t->isDone()) return false;
                                      t->m_fn = nullptr; // break cycles through captured handles
                                      return true;
                                  }),
                   m_timers.end());
    return fired;
}

} // namespace platform
