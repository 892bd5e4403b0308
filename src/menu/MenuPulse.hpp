#pragma once
#include "core/TimerManager.hpp"
#include "core/TransitionManager.hpp"
#include "platform/Display.hpp"

#include <memory>
#include <vector>

// The repeating pulse of the menu's repair buttons: each step waits, then scales in 200 ms;
// after the last a rest, and again. It ends with the target or with the sets.
namespace MenuPulse {

struct Step {
    double delay, scale;
};

void start(const platform::ObjectPtr& target, TransitionManager& tweens, TimerManager& timers,
           std::vector<Step> steps, double restMs);

} // namespace MenuPulse
