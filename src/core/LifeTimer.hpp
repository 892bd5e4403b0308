#pragma once
#include "core/TimerManager.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Lives come back one every GET_LIFE_TIME seconds of wall-clock time up to MAX_LIFE_NUM,
// counted from the clock kept in the player record, so time away from the game counts too.
namespace LifeTimer {

// "addedLife" with the lives just added, or "updatedTime" while a period is under way.
struct LifeEvent {
    std::string name;
    int added = 0;
};
using Listener = std::function<void(const LifeEvent&)>;

// One tick at once, then one a second for the rest of the process. Call once.
void start();
// Spends a life, starting the clock when it is idle, and saves.
void useLife();
// True while lives are coming back.
bool isEnabled();
// The one listener; called with none, it empties the slot.
void setEventListener(Listener listener = {});
// The time to the next life as "+1 M:SS"; meaningful while isEnabled().
std::string getString();
// Seconds until every life is back; 0 while idle.
int64_t getRemainTime();
// One tick at once.
void setLifeTimer();

} // namespace LifeTimer

namespace core {
struct LifeTimerState {
    std::unique_ptr<TimerManager> timers;
    LifeTimer::Listener listener;
};
} // namespace core
