/*
 * Appends scheduled notifications to a list in call order and answers a push registration with a
 * log line only.
 */
#include "platform/Notifications.hpp"

#include "platform/Log.hpp"

namespace platform {

void DesktopNotifications::schedule(int64_t seconds, const std::string& text) {
    m_scheduled.push_back({seconds, text});
}

void DesktopNotifications::registerForPush() {
    logOnce("push-registration", "notifications: no push registration on the desktop");
}

} // namespace platform
