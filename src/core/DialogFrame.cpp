/*
 * Runs one dialog at a time through opening, showing and closing. open fills a fresh State, lets
 * the caller build the contents into it and starts the entrance tween; closeState plays the way
 * out, and finishClose clears up and reports "closed". removeNow cuts all of this short without
 * events. Callbacks hold the State weakly, so one left over from an earlier dialog does not touch
 * the present one.
 */
#include "core/DialogFrame.hpp"

#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"

namespace {
constexpr double kTweenMs = 500;
}

using namespace platform;

struct DialogFrame::State {
    DialogFrame* owner = nullptr;
    DialogStyle style;
    std::vector<DialogListener> listeners; // newest last
    std::shared_ptr<Rect> backdrop;
    GroupPtr group;
    GroupPtr subLayer;
    std::weak_ptr<DisplayObject> parent;
    // Weak, so a button that the contents have dropped is simply skipped.
    std::vector<std::weak_ptr<DrawUtility::Button>> buttons;
    std::weak_ptr<DrawUtility::Button> backButton;
    std::unique_ptr<TransitionManager> tweens;
    std::unique_ptr<TimerManager> timers;
    std::unique_ptr<LoopManager> loops;
    TransitionManager::HandlePtr openTween;
    bool closing = false;

    void setButtons(bool enabled) {
        for (auto& w : buttons)
            if (auto b = w.lock()) b->isEnabled = enabled;
    }
    // Prefers the named back button, then the oldest added one still alive; null means that
    // nothing holds the back key off.
    std::shared_ptr<DrawUtility::Button> gate() const {
        if (auto b = backButton.lock()) return b;
        for (auto& w : buttons)
            if (auto b = w.lock()) return b;
        return nullptr;
    }
    // Gone without a close: its group left with the scene or parent that held it.
    bool orphaned() const { return !group || group->isRemoved(); }
    void cancelSets() {
        if (tweens) tweens->cancelAll();
        if (timers) timers->cancelAll();
        if (loops) loops->clearAll();
    }
    void removeParts() {
        if (group) group->removeSelf();
        if (backdrop) backdrop->removeSelf();
        if (subLayer) subLayer->removeSelf();
    }
};

namespace {

void emit(const std::vector<DialogListener>& listeners, const DialogEvent& event) {
    // Most recent first; each is a copy, since a listener may open the dialog again.
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        if (*it) {
            auto fn = *it;
            fn(event);
        }
}

} // namespace

DialogFrame::~DialogFrame() { removeNow(); }

bool DialogFrame::open(Group& parent, const DialogStyle& style, DialogListener listener, const Build& build) {
    std::vector<DialogListener> carried;
    if (m_state) {
        if (!m_state->orphaned() && style.reopen == DialogStyle::Reopen::Ignore) return false;
        // Read before removeNow, which lets the old state go. Carried listeners are stored ahead
        // of the new one, and since emit runs backwards the new one hears each event first.
        if (!m_state->orphaned() && style.keepReplacedListeners) carried = m_state->listeners;
        removeNow();
    }
    auto s = std::make_shared<State>();
    s->owner = this;
    s->style = style;
    s->listeners = std::move(carried);
    s->listeners.push_back(std::move(listener));
    s->parent = parent.weak_from_this();
    s->tweens = std::make_unique<TransitionManager>();
    if (style.withTimers) s->timers = std::make_unique<TimerManager>();
    if (style.withLoops) s->loops = std::make_unique<LoopManager>();
    s->backdrop = style.backdropAt
                      ? DrawUtility::createBlockerWithXY(parent, style.backdropAlpha, (*style.backdropAt)[0],
                                                         (*style.backdropAt)[1])
                      : DrawUtility::createBlocker(parent, style.backdropAlpha);
    s->group = Group::create(&parent);
    s->group->x = style.groupX;
    s->group->y = style.groupY;
    // Set before build, because addButton, group, tweens and the other accessors work on the
    // current state.
    m_state = s;
    if (build) build(*this);
    if (m_state != s) return true; // the builder closed or replaced it

    // Returns before the frame disables buttons or starts a tween, so the buttons keep the state
    // that build gave them.
    if (style.ownEntrance) {
        if (style.takesBackKey) SystemUtility::backKeyListener(*s->group, backKeyFunction());
        return true;
    }
    if (style.inertWhileAnimating) s->setButtons(false);
    TweenParams p;
    p.time = kTweenMs;
    p.easing = easing::outExpo;
    p.alpha = 1;
    // With the default style the scale goes from 0.8 to 1 and alpha from 0.5 to 1; a slide leaves
    // the scale alone and moves y.
    if (style.slide) {
        s->group->y = style.groupY + CONTENT_HEIGHT;
        p.y = style.groupY;
    } else {
        s->group->xScale = s->group->yScale = style.startScale;
        s->group->alpha = style.startAlpha;
        p.xScale = p.yScale = 1;
    }
    // The tween set belongs to the state, so a strong pointer in its callback could form a cycle.
    std::weak_ptr<State> weak = s;
    p.onComplete = [weak](DisplayObject&) {
        auto st = weak.lock();
        if (!st || st->closing) return;
        st->openTween.reset();
        st->setButtons(true);
    };
    s->openTween = s->tweens->to(s->group, p);
    if (style.takesBackKey) SystemUtility::backKeyListener(*s->group, backKeyFunction());
    return true;
}

// Bound to the instance showing now, not to the frame: once that instance has gone the function
// does nothing, even if another dialog is open.
std::function<void()> DialogFrame::backKeyFunction() const {
    std::weak_ptr<State> weak = m_state;
    return [weak] {
        auto s = weak.lock();
        if (!s || s->closing) return;
        auto gate = s->gate();
        if (gate && !gate->isEnabled) return;
        closeState(s);
    };
}

void DialogFrame::close() {
    if (m_state) closeState(m_state);
}

void DialogFrame::closeState(const std::shared_ptr<State>& s) {
    if (s->closing) return;
    // Set first, so a "willClose" listener that calls close again returns at the check above.
    s->closing = true;
    if (s->openTween) {
        s->openTween->cancel();
        s->openTween.reset();
    }
    if (s->style.inertWhileAnimating) s->setButtons(false);
    // Hidden at once, but it keeps swallowing touches until it is removed.
    if (s->backdrop) s->backdrop->alpha = 0;
    if (s->style.sendsWillClose) emit(s->listeners, {"willClose"});
    if (s->orphaned()) {
        finishClose(s);
        return;
    }
    TweenParams p;
    p.time = kTweenMs;
    p.easing = easing::outExpo;
    p.alpha = 0;
    if (s->style.slide) {
        p.y = s->style.groupY + CONTENT_HEIGHT;
    } else {
        p.xScale = p.yScale = 0.5;
    }
    std::weak_ptr<State> weak = s;
    p.onComplete = [weak](DisplayObject&) {
        // The locked pointer keeps the state alive while finishClose releases it from the frame.
        if (auto st = weak.lock()) finishClose(st);
    };
    s->tweens->to(s->group, p);
}

void DialogFrame::finishClose(const std::shared_ptr<State>& s) {
    if (s->group) SystemUtility::removeBackKeyListener(*s->group);
    s->removeParts();
    s->cancelSets();
    auto listeners = std::move(s->listeners);
    s->listeners.clear();
    if (s->owner && s->owner->m_state == s) s->owner->m_state.reset();
    s->owner = nullptr;
    // Sent last, when the frame no longer holds this instance, so a listener can open the dialog
    // again at once.
    emit(listeners, {"closed"});
}

void DialogFrame::send(const DialogEvent& event) {
    if (!m_state) return;
    // A copy, since a listener may close the dialog or open it again during the loop.
    auto listeners = m_state->listeners;
    emit(listeners, event);
}

void DialogFrame::removeNow() {
    if (!m_state) return;
    auto s = std::move(m_state);
    m_state.reset();
    s->owner = nullptr;
    s->closing = true; // pending completions do nothing now
    if (s->group) SystemUtility::removeBackKeyListener(*s->group);
    s->cancelSets();
    s->removeParts();
}

// Hands the button back either way, but registers it only while an instance shows.
DrawUtility::ButtonPtr DialogFrame::addButton(DrawUtility::ButtonPtr button) {
    if (m_state && button) m_state->buttons.push_back(button);
    return button;
}

// The named button must be in the list as well, or setButtons would pass it by; the search avoids
// a double entry. A null argument drops the name, and gate falls back to the oldest button.
void DialogFrame::setBackButton(const DrawUtility::ButtonPtr& button) {
    if (!m_state) return;
    m_state->backButton = button;
    if (button) {
        bool known = false;
        for (auto& w : m_state->buttons) known = known || w.lock() == button;
        if (!known) m_state->buttons.push_back(button);
    }
}

Group* DialogFrame::subLayer() {
    if (!m_state) return nullptr;
    auto& s = *m_state;
    if (!s.subLayer) {
        // The cast holds because open accepts only a Group as parent; a parent already gone gives
        // null.
        auto parent = std::static_pointer_cast<Group>(s.parent.lock());
        if (!parent) return nullptr;
        s.subLayer = Group::create(parent.get());
    }
    return s.subLayer.get();
}

bool DialogFrame::isClosing() const { return m_state && m_state->closing; }
// These pointers are borrowed and last no longer than the showing instance.
Group* DialogFrame::group() const { return m_state ? m_state->group.get() : nullptr; }
Rect* DialogFrame::backdrop() const { return m_state ? m_state->backdrop.get() : nullptr; }
TransitionManager* DialogFrame::tweens() const { return m_state ? m_state->tweens.get() : nullptr; }
TimerManager* DialogFrame::timers() const { return m_state ? m_state->timers.get() : nullptr; }
LoopManager* DialogFrame::loops() const { return m_state ? m_state->loops.get() : nullptr; }
