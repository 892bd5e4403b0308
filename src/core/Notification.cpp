/*
 * Schedules the notices for a suspended game and passes push events on to the social service.
 * scheduleSuspend() drives the schedule: it turns saved values and the clock into delays through
 * the small arithmetic functions and hands each delay to set(). The push side starts at init(),
 * which routes events to eventListener(). The token and the connected calls sit in the current
 * context, so connectSocial() has to run first for an arriving token to be forwarded at once.
 */
#include "core/Notification.hpp"

#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <algorithm>

namespace Notification {

namespace {

struct State {
    std::optional<std::string> deviceToken;
    bool isDeviceToken = false;
    SocialCalls social;
};

State& st() { return core::GameContext::current().moduleState<State>(); }

platform::Notifications& centre() { return platform::Runtime::current().notifications(); }

constexpr int kTableSize = static_cast<int>(REMAINDER_MESSAGE_TABLE.size());

// A stored position outside the table would read past it.
int storedRemainderIndex() {
    const auto i = SaveData::getRemainderIndex().toInt(1);
    if (i >= 1 && i <= kTableSize) return static_cast<int>(i);
    platform::logLine("notification: reminder position " + SaveData::getRemainderIndex().value().dump() +
                      " is not in the table; starting again at 1");
    return 1;
}

// Three notices, one, two and three periods ahead, with consecutive messages. From stored position
// 19 they use 19, 20 and 1; the last position, 1, is stored and opens the next schedule. Writing
// it to disk is left to the caller.
void scheduleReminders() {
    const int64_t period = remainderPeriod(SaveData::getPlayingDayCount().toInt(1));
    int i = storedRemainderIndex();
    for (int k = 1; k <= 3; ++k) {
        if (k > 1) i = nextRemainderIndex(i);
        set(period * k, MultiLanguage::get(REMAINDER_MESSAGE_TABLE[static_cast<size_t>(i - 1)]));
    }
    SaveData::setRemainderIndex(i);
}

} // namespace

void init() {
    if (!SystemUtility::isIOS()) return;
    centre().setListener([](const platform::NotificationEvent& e) { eventListener(e); });
}

void set(int64_t seconds, const std::string& text) { centre().schedule(seconds, text); }

void cancel() { centre().cancelAll(); }

void registerPushNotifications() {
    if (!SystemUtility::isIOS()) return;
    auto& s = st();
    // The token may have arrived before the calls were connected, so a known one is sent from here
    // too.
    if (s.isDeviceToken && s.deviceToken && s.social.asyncRegisterDevice)
        s.social.asyncRegisterDevice(*s.deviceToken);
    centre().registerForPush();
}

void eventListener(const platform::NotificationEvent& event) {
    using Kind = platform::NotificationEvent::Kind;
    auto& s = st();
    switch (event.kind) {
    case Kind::Local: break;
    case Kind::Registration: {
        if (!event.token) break;
        std::string token = *event.token;
        std::erase(token, '-');
        s.deviceToken = token;
        s.isDeviceToken = true;
        // The token comes after registerPushNotifications has run: it goes over now.
        if (s.social.asyncRegisterDevice) s.social.asyncRegisterDevice(token);
        break;
    }
    case Kind::Push:
        if (SystemUtility::isIOS() && s.social.asyncFetchPresents) s.social.asyncFetchPresents();
        break;
    }
}

const std::optional<std::string>& deviceToken() { return st().deviceToken; }
bool isDeviceToken() { return st().isDeviceToken; }

void connectSocial(SocialCalls calls) { st().social = std::move(calls); }

int64_t remainderPeriod(int64_t playDays) {
    return playDays <= 5 ? GameConst::NOTIFICATION_REMAINDER_TIME_1
                         : GameConst::NOTIFICATION_REMAINDER_TIME_2;
}

int nextRemainderIndex(int i) { return i + 1 > kTableSize ? 1 : i + 1; }

// The rest of the current period plus one full period for each further missing life: three missing
// lives give the rest plus two periods. At or above the maximum only the rest counts.
std::optional<int64_t> livesFullSeconds(int64_t lives, int64_t lifeTime, int64_t now) {
    if (lifeTime == 0) return std::nullopt;
    int64_t s = GameConst::GET_LIFE_TIME - (now - lifeTime);
    if (lives < GameConst::MAX_LIFE_NUM)
        s += (GameConst::MAX_LIFE_NUM - lives - 1) * GameConst::GET_LIFE_TIME;
    return s;
}

// The hour terms stop one hour short because 60 - m fills the last one. Saturday 18:30 gives 0 *
// 60 + 30 = 30; Friday 12:00 gives 30 * 60 + 60 = 1860, or 31 hours; Sunday 20:00 gives 5 * 1440 +
// 22 * 60 + 60 = 8580, which lands on Saturday 19:00.
int64_t weekendMinutes(const platform::LocalTime& now) {
    const int h = now.hour, m = now.minute, w = now.weekday;
    const bool beforeSeven = h < 19;
    if ((w == 6 || w == 0) && beforeSeven) return (18 - h) * 60 + (60 - m);
    if (w == 6) return (42 - h) * 60 + (60 - m);
    return (5 - w) * 24 * 60 + (42 - h) * 60 + (60 - m);
}

int64_t weekendDelay(const platform::LocalTime& now) {
    const auto minutes = static_cast<int>(weekendMinutes(now));
    // The minute argument runs far past 59 and is left for normalize() to carry into hours and
    // days. The seconds of now are kept, so the target falls within the minute that starts at
    // 19:00.
    const auto target =
        platform::Clock::normalize(now.year, now.month, now.day, now.hour, now.minute + minutes, now.second);
    return target.epoch - now.epoch;
}

void scheduleSuspend() {
    if (!SaveData::isNotificationOn().asBool(true)) return;
    scheduleReminders();
    // Comes after the reminders so that their new position is saved; the two notices below store
    // nothing.
    SaveData::save();
    auto& clock = platform::Runtime::current().clock();
    const int64_t now = clock.epochSeconds();
    if (auto s = livesFullSeconds(SaveData::getLife().toInt(GameConst::MAX_LIFE_NUM),
                                  SaveData::getLifeTime().toInt(0), now))
        set(*s, MultiLanguage::get("notification_repaired"));
    set(weekendDelay(platform::Clock::localTime(now)), MultiLanguage::get("notification_bonustime"));
}

} // namespace Notification
