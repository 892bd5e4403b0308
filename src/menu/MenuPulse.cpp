/*
 * Runs an endless scale animation as a chain of callbacks: each tween's completion starts the next
 * step, and a timer starts the round again after the last. The callbacks share one Pulse, which
 * lives as long as one of them is held.
 */
#include "menu/MenuPulse.hpp"

namespace MenuPulse {

namespace {

struct Pulse {
    // Weak, so a running pulse does not keep its target alive; step stops the chain once the
    // target is gone.
    std::weak_ptr<platform::DisplayObject> target;
    TransitionManager* tweens;
    TimerManager* timers;
    std::vector<Step> steps;
    double restMs;
};

// The sets cancel what they hold when they go, so no completion outlives them.
void step(const std::shared_ptr<Pulse>& p, size_t i) {
    auto target = p->target.lock();
    if (!target || target->isRemoved()) return;
    if (i == p->steps.size()) {
        p->timers->set(
            p->restMs, [p](const platform::TimerEvent&) { step(p, 0); }, 1);
        return;
    }
    platform::TweenParams t;
    t.delay = p->steps[i].delay;
    t.time = 200;
    t.xScale = t.yScale = p->steps[i].scale;
    t.onComplete = [p, i](platform::DisplayObject&) { step(p, i + 1); };
    p->tweens->to(target, t);
}

} // namespace

void start(const platform::ObjectPtr& target, TransitionManager& tweens, TimerManager& timers,
           std::vector<Step> steps, double restMs) {
    step(std::make_shared<Pulse>(Pulse{target, &tweens, &timers, std::move(steps), restMs}), 0);
}

} // namespace MenuPulse
