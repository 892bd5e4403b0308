/*
 * Starts platform tweens and tracks them in a shared list, so that an owner can pause, resume or
 * cancel them together. A tween that completes runs the caller's onComplete first and then takes
 * its handle out of the list; cancelling takes it out directly. The wrapped completion refers to
 * handle and list weakly, so the caller's part may even destroy the set.
 */
#include "core/TransitionManager.hpp"

#include "platform/Runtime.hpp"

#include <algorithm>

namespace {

void eraseFirst(TransitionManager::List& list, const TransitionManager::Handle* h) {
    auto it = std::find_if(list.begin(), list.end(),
                           [h](const TransitionManager::HandlePtr& p) { return p.get() == h; });
    if (it != list.end()) list.erase(it);
}

} // namespace

void TransitionManager::Handle::cancel() {
    if (m_tween) m_tween->cancel();
    if (auto list = m_list.lock()) eraseFirst(*list, this);
}

TransitionManager::TransitionManager() : m_transitions(std::make_shared<List>()) {}

TransitionManager::~TransitionManager() { cancelAll(); }

TransitionManager::HandlePtr TransitionManager::to(const platform::ObjectPtr& target, platform::TweenParams params) {
    auto handle = std::make_shared<Handle>();
    handle->m_list = m_transitions;
    std::weak_ptr<Handle> weak = handle;
    std::weak_ptr<List> weakList = m_transitions;
    // The capture moves the caller's function out of params before the wrapper takes its place, so
    // the wrapper calls the caller's function and not itself.
    params.onComplete = [callerDone = std::move(params.onComplete), weak, weakList](platform::DisplayObject& obj) {
        // Held until the end, so the handle stays valid for the search below even if callerDone
        // cancels it or clears the set.
        auto self = weak.lock();
        if (callerDone) callerDone(obj);
        // The completion may have emptied the set already (a closing dialog's cancelAll).
        if (self)
            if (auto list = weakList.lock()) eraseFirst(*list, self.get());
    };
    handle->m_tween = platform::Runtime::current().tweens().to(target, std::move(params));
    m_transitions->push_back(handle);
    return handle;
}

void TransitionManager::pauseAll() {
    for (auto& h : *m_transitions) h->m_tween->pause();
}

void TransitionManager::resumeAll() {
    for (auto& h : *m_transitions) h->m_tween->resume();
}

void TransitionManager::cancelAll() {
    while (!m_transitions->empty()) {
        // A copy, since erasing the entry may drop the last other reference to the handle.
        HandlePtr first = m_transitions->front();
        first->m_tween->cancel();
        eraseFirst(*m_transitions, first.get());
    }
}
