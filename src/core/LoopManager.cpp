/*
 * Ties a list of per-frame listeners to registrations on the current runtime. An entry is active
 * while it holds a registration id and paused while it holds none; registerEntry() and
 * unregisterEntry() switch between the two and do nothing when the entry is already in the wanted
 * state.
 */
#include "core/LoopManager.hpp"

#include <algorithm>

LoopManager::~LoopManager() { clearAll(); }

void LoopManager::registerEntry(Entry& e) {
    if (e.registration) return;
    // The runtime gets a weak pointer and does not keep the function alive; lock() holds it for
    // the length of the call, even if the listener removes itself.
    std::weak_ptr<const Function> weak = e.fn;
    e.registration = platform::Runtime::current().addFrameListener([weak](const platform::FrameEvent& ev) {
        if (auto fn = weak.lock()) (*fn)(ev);
    });
}

void LoopManager::unregisterEntry(Entry& e) {
    if (!e.registration) return;
    // With the runtime gone there is nothing to remove from; the id is still dropped.
    if (platform::Runtime::hasCurrent()) platform::Runtime::current().removeFrameListener(*e.registration);
    e.registration.reset();
}

LoopManager::Listener LoopManager::add(Function fn) { return add(std::make_shared<const Function>(std::move(fn))); }

LoopManager::Listener LoopManager::add(const Listener& listener) {
    // A listener already in the list stays paused if it was paused.
    if (!listener || contains(listener)) return listener;
    m_loops.push_back({listener, std::nullopt});
    registerEntry(m_loops.back());
    return listener;
}

bool LoopManager::contains(const Listener& listener) const {
    return std::any_of(m_loops.begin(), m_loops.end(), [&](const Entry& e) { return e.fn == listener; });
}

void LoopManager::remove(const Listener& listener) {
    auto it = std::find_if(m_loops.begin(), m_loops.end(), [&](const Entry& e) { return e.fn == listener; });
    if (it == m_loops.end()) return;
    unregisterEntry(*it);
    m_loops.erase(it);
}

void LoopManager::pauseAll() {
    for (auto& e : m_loops) unregisterEntry(e);
}

void LoopManager::resumeAll() {
    for (auto& e : m_loops) registerEntry(e);
}

void LoopManager::clearAll() {
    while (!m_loops.empty()) {
        unregisterEntry(m_loops.front());
        m_loops.erase(m_loops.begin());
    }
}
