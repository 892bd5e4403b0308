#pragma once
#include "platform/Tweens.hpp"

#include <memory>
#include <vector>

// A set of property tweens owned by one owner. A tween leaves the set when it completes
// (after the caller's completion has run) or is cancelled. Destroying the set cancels what
// is left in it.
class TransitionManager {
public:
    class Handle;
    using HandlePtr = std::shared_ptr<Handle>;
    using List = std::vector<HandlePtr>;

    class Handle {
    public:
        // Cancels the tween (its completion is not called) and takes it out of its set.
        void cancel();
        const platform::TweenPtr& tween() const { return m_tween; }

    private:
        friend class TransitionManager;
        platform::TweenPtr m_tween;
        std::weak_ptr<List> m_list;
    };

    TransitionManager();
    ~TransitionManager();
    TransitionManager(const TransitionManager&) = delete;
    TransitionManager& operator=(const TransitionManager&) = delete;

    HandlePtr to(const platform::ObjectPtr& target, platform::TweenParams params);
    void pauseAll();
    void resumeAll();
    // Cancels every tween; none of their completions is called.
    void cancelAll();

    const List& transitions() const { return *m_transitions; }

private:
    std::shared_ptr<List> m_transitions;
};
