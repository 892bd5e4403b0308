#pragma once
#include "platform/Timers.hpp"

#include <functional>
#include <memory>
#include <vector>

// A set of platform timers owned by one owner (scene, dialog, rider...), so that the owner
// pauses, resumes and cancels everything it started with one call. A set is made by plain
// construction; destroying it cancels what is left in it.
class TimerManager {
public:
    class Handle;
    using HandlePtr = std::shared_ptr<Handle>;
    using List = std::vector<HandlePtr>;
    using Listener = std::function<void(const platform::TimerEvent&)>;

    // The platform timer with a link back to its set's list.
    class Handle {
    public:
        // Cancels the timer and takes the handle out of its set; a second call does nothing.
        void cancel();
        const platform::TimerPtr& timer() const { return m_timer; }

    private:
        friend class TimerManager;
        platform::TimerPtr m_timer;
        std::weak_ptr<List> m_list;
    };

    TimerManager();
    ~TimerManager();
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    // Fires after `delayMs` and every `delayMs` after that, `iterations` times (0 or -1: until
    // cancelled). The handle leaves the set after its last firing.
    HandlePtr set(double delayMs, Listener listener, int iterations);
    void pauseAll();
    void resumeAll();
    void cancelAll();

    const List& timers() const { return *m_timers; }

private:
    std::shared_ptr<List> m_timers;
};
