/*
 * Starts platform timers and keeps their handles in a shared list, so that one owner can pause,
 * resume or cancel them together. A handle leaves the list through its own cancel, through
 * cancelAll or after its last counted firing. Handles refer to the list weakly, so one kept by a
 * caller may outlive the set, and its cancel then just stops the timer.
 */
#include "core/TimerManager.hpp"

#include "platform/Runtime.hpp"

#include <algorithm>

namespace {

// Takes out the first entry that is the same handle.
void eraseFirst(TimerManager::List& list, const TimerManager::Handle* h) {
    auto it = std::find_if(list.begin(), list.end(), [h](const TimerManager::HandlePtr& p) { return p.get() == h; });
    if (it != list.end()) list.erase(it);
}

} // namespace

void TimerManager::Handle::cancel() {
    if (m_timer) m_timer->cancel();
    if (auto list = m_list.lock()) eraseFirst(*list, this);
}

TimerManager::TimerManager() : m_timers(std::make_shared<List>()) {}

TimerManager::~TimerManager() { cancelAll(); }

TimerManager::HandlePtr TimerManager::set(double delayMs, Listener listener, int iterations) {
    auto handle = std::make_shared<Handle>();
    handle->m_list = m_timers;
    // Weak, because the handle holds the timer and the timer's callback must not hold the handle
    // in turn.
    std::weak_ptr<Handle> weak = handle;
    std::weak_ptr<List> weakList = m_timers;
    handle->m_timer = platform::Runtime::current().timers().performWithDelay(
        delayMs,
        [listener = std::move(listener), weak, weakList, iterations](const platform::TimerEvent& ev) {
            // Keep the handle alive through the listener, which may cancel it.
            auto self = weak.lock();
            if (listener) listener(ev);
            if (iterations > 0 && ev.count >= iterations && self)
                if (auto list = weakList.lock()) eraseFirst(*list, self.get());
        },
        iterations);
    m_timers->push_back(handle);
    return handle;
}

void TimerManager::pauseAll() {
    for (auto& h : *m_timers) h->m_timer->pause();
}

void TimerManager::resumeAll() {
    for (auto& h : *m_timers) h->m_timer->resume();
}

void TimerManager::cancelAll() {
    while (!m_timers->empty()) {
        // The copy keeps the handle alive while its entry is erased; the loop rereads the front
        // each time, so no iterator has to survive the erasing.
        HandlePtr first = m_timers->front();
        first->m_timer->cancel();
        eraseFirst(*m_timers, first.get());
    }
}
