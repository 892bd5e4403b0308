/*
 * Shows short framed messages on a layer of their own on the stage. createLayer has to run first,
 * since show needs both the layer and the tween set and otherwise logs once and draws nothing.
 * Each toast is a separate group that show pops up with one tween, and that a timer later sends
 * upwards with a second tween, whose end removes it.
 */
#include "core/Toast.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/SystemUtility.hpp"
#include "core/TransitionManager.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <memory>

namespace Toast {

using namespace platform;

namespace {

struct State {
    // Weak: the layer belongs to the stage, and an expired layer means a runtime that is gone.
    std::weak_ptr<Group> layer;
    std::unique_ptr<TransitionManager> tweens;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

GroupPtr liveLayer() {
    auto layer = state().layer.lock();
    // A group can be removed from the display while a pointer still holds it, so a successful lock
    // alone does not prove the layer usable.
    return layer && !layer->isRemoved() ? layer : nullptr;
}

} // namespace

void createLayer() {
    State& s = state();
    if (auto old = liveLayer()) old->removeSelf();
    // Destroying the set cancels the tweens still running for toasts of the old layer.
    s.tweens.reset();
    if (!Runtime::hasCurrent()) return;
    s.layer = Group::create(&Runtime::current().stage());
    s.tweens = std::make_unique<TransitionManager>();
}

Group* layer() { return liveLayer().get(); }

void show(const std::string& text, std::optional<double> y) {
    auto layer = liveLayer();
    if (!layer || !state().tweens) {
        logOnce("toast-no-layer", "toast: no toast layer, \"" + text + "\" not shown");
        return;
    }
    auto group = Group::create(layer.get());
    group->x = CONTENT_WIDTH / 2;
    group->y = y.value_or(200);
    group->xScale = group->yScale = 0.1;

    int lines = SystemUtility::lineNum(text, "\n");
    // The frame is 63 high for one line and 30 more for each further one: three lines give 123.
    DrawUtility::newRoudRectDouble(*group, 0, 0, 500, 63 + (lines - 1) * 30, 15);
    auto label = DrawUtility::newTextLine(*group, text, 0, 0, 30, 30, DrawUtility::TextLineOptions{true});
    label->setFillColor(1, 0, 0);

    TweenParams pop;
    pop.time = 1000;
    pop.xScale = 1;
    pop.yScale = 1;
    pop.easing = easing::outElastic;
    state().tweens->to(group, pop);

    // A plain timer, owned by no set, so nothing pauses a toast on its way out.
    std::weak_ptr<Group> weak = group;
    // Fires 300 ms after the pop has ended, so the two tweens do not overlap.
    Runtime::current().timers().performWithDelay(1300, [weak](const TimerEvent&) {
        auto g = weak.lock();
        auto& tweens = state().tweens;
        // By now the toast may be gone or createLayer may have run again; the tween set is looked
        // up at firing time, so a replaced one is not touched.
        if (!g || g->isRemoved() || !tweens) return;
        TweenParams leave;
        leave.time = 500;
        leave.y = -50;
        leave.easing = easing::outExpo;
        leave.onComplete = [](DisplayObject& obj) { obj.removeSelf(); };
        tweens->to(g, leave);
    });
}

} // namespace Toast
