#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

struct TimerEvent {
    int count = 0;     // firings so far, this one included
    double timeMs = 0; // frame time of the firing
};

class TimerService;

// A platform timer. Held by its service until its last firing or cancellation.
class Timer {
public:
    void cancel();
    void pause();
    void resume();
    bool isCancelled() const { return m_cancelled; }
    bool isPaused() const { return m_paused; }
    bool isDone() const { return m_cancelled || (m_iterations > 0 && m_count >= m_iterations); }
    int count() const { return m_count; }

private:
    friend class TimerService;
    TimerService* m_service = nullptr;
    std::function<void(const TimerEvent&)> m_fn;
    double m_delay = 0;
    double m_due = 0;
    double m_remaining = 0;
    int m_iterations = 1; // 0 or -1: until cancelled
    int m_count = 0;
    uint64_t m_order = 0;
    bool m_cancelled = false;
    bool m_paused = false;
};
using TimerPtr = std::shared_ptr<Timer>;

class TimerService {
public:
    explicit TimerService(std::function<double()> now) : m_now(std::move(now)) {}
    ~TimerService();
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;
    // Fires after `delayMs` and then every `delayMs`, `iterations` times (0 or -1: forever).
    TimerPtr performWithDelay(double delayMs, std::function<void(const TimerEvent&)> fn, int iterations = 1);
    // Fires what is due at `nowMs`: by due time, then start order; a timer fires at most
    // once per call, and its next due time accumulates from the last one. Returns how many fired.
    int fireDue(double nowMs);
    size_t size() const { return m_timers.size(); }
    double now() const { return m_now(); }

private:
    std::function<double()> m_now;
    std::vector<TimerPtr> m_timers;
    uint64_t m_nextOrder = 0;
};

} // namespace platform
