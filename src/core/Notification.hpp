#pragma once
#include "platform/Clock.hpp"
#include "platform/Notifications.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Local notifications on the platform's notification centre and, on iOS, push registration:
// the reminders, the lives-full notice and the weekend notice scheduled at a suspend, and the
// push device token.
namespace Notification {

inline constexpr std::array<const char*, 20> REMAINDER_MESSAGE_TABLE = {
    "notification_message_1",  "notification_message_2",  "notification_message_3",
    "notification_message_4",  "notification_message_5",  "notification_message_6",
    "notification_message_7",  "notification_message_8",  "notification_message_9",
    "notification_message_10", "notification_message_11", "notification_message_12",
    "notification_message_13", "notification_message_14", "notification_message_15",
    "notification_message_16", "notification_message_17", "notification_message_18",
    "notification_message_19", "notification_message_20",
};

// iOS: eventListener hears the notification centre. Elsewhere nothing.
void init();
void set(int64_t seconds, const std::string& text);
void cancel();
// iOS: a token already known goes to the social service, then the system is asked for one.
void registerPushNotifications();
// Local: nothing. A registration with a token: kept without its "-" and handed to the social
// service at once. A push on iOS: the heart presents are fetched.
void eventListener(const platform::NotificationEvent& event);

const std::optional<std::string>& deviceToken();
bool isDeviceToken();

// The social service's two calls; the application connects them at start (the service lies
// above this layer). Unconnected, nothing is sent.
struct SocialCalls {
    std::function<void(const std::string& token)> asyncRegisterDevice;
    std::function<void()> asyncFetchPresents;
};
void connectSocial(SocialCalls calls);

// The suspend schedule: nothing with the notification setting off; else three reminders,
// the lives-full notice while lives regenerate and the weekend notice, and one save.
void scheduleSuspend();

// The parts of the schedule.
int64_t remainderPeriod(int64_t playDays);
// The reminder position after i: i + 1, back to 1 past the table's end.
int nextRemainderIndex(int i);
// Seconds until every life is back, or none while the clock stands (pointTime 0).
std::optional<int64_t> livesFullSeconds(int64_t lives, int64_t lifeTime, int64_t now);
// Minutes from now to the next weekend 19:00 by the clock's minute, as the table of hours
// gives them, and the delay in seconds to that local time (daylight saving counted).
int64_t weekendMinutes(const platform::LocalTime& now);
int64_t weekendDelay(const platform::LocalTime& now);

} // namespace Notification
