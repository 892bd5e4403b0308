#include "core/LifeTimer.hpp"

#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "platform/Runtime.hpp"

#include <algorithm>
#include <limits>

namespace LifeTimer {
namespace {

using GameConst::GET_LIFE_TIME;
using GameConst::MAX_LIFE_NUM;

core::LifeTimerState& st() { return core::GameContext::current().lifeTimer(); }

int64_t now() { return platform::Runtime::current().clock().epochSeconds(); }

// Either may be stored as a text holding the number. A count past the range of an int (a
// tampered record) is held at its edge, so the sums below cannot overflow.
int64_t lives() {
    constexpr int64_t lowest = std::numeric_limits<int>::min() + MAX_LIFE_NUM + 1;
    return std::clamp<int64_t>(SaveData::getLife().toInt(0), lowest, std::numeric_limits<int>::max());
}
int64_t clockStart() { return SaveData::getLifeTime().toInt(0); }

void send(const LifeEvent& ev) {
    // A copy: the listener may replace itself.
    auto listener = st().listener;
    if (listener) listener(ev);
}

void tick() {
    const int64_t t0 = clockStart();
    if (t0 <= 0) return;
    const int64_t t = now();
    const int64_t elapsed = t - t0;
    if (elapsed < GET_LIFE_TIME) {
        send({"updatedTime"});
        return;
    }
    const int64_t had = lives();
    int64_t n = elapsed / GET_LIFE_TIME;
    int64_t clock = t0 + GET_LIFE_TIME * n;
    if (had + n >= MAX_LIFE_NUM) {
        n = MAX_LIFE_NUM - had;
        clock = 0;
    }
    SaveData::setLife(had + n);
    SaveData::setLifeTime(clock);
    SaveData::save();
    send({"addedLife", static_cast<int>(n)});
}

} // namespace

void start() {
    tick();
    auto& s = st();
    if (!s.timers) s.timers = std::make_unique<TimerManager>();
    s.timers->set(
        1000, [](const platform::TimerEvent&) { tick(); }, 0);
}

void useLife() {
    if (!isEnabled()) SaveData::setLifeTime(now());
    SaveData::setLife(lives() - 1);
    SaveData::save();
}

bool isEnabled() { return clockStart() > 0; }

void setEventListener(Listener listener) { st().listener = std::move(listener); }

std::string getString() {
    const int64_t remain = GET_LIFE_TIME - (now() - clockStart());
    // Whole minutes rounded down, so the seconds are never negative.
    int64_t minutes = remain / 60;
    if (remain % 60 < 0) --minutes;
    const int64_t seconds = remain - 60 * minutes;
    return "+1 " + std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

int64_t getRemainTime() {
    if (!isEnabled()) return 0;
    int64_t remain = GET_LIFE_TIME - (now() - clockStart());
    const int64_t missing = MAX_LIFE_NUM - lives();
    if (missing > 1) remain += GET_LIFE_TIME * (missing - 1);
    return remain;
}

void setLifeTimer() { tick(); }

} // namespace LifeTimer
