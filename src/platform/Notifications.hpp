#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What reaches the application from the phone's notification centre: a local notification
// tapped or received, the answer to a push registration, or a push notification.
struct NotificationEvent {
    enum class Kind { Local, Registration, Push } kind = Kind::Local;
    std::optional<std::string> token; // a registration's device token, when it carries one
    std::string text;
};

// Local notifications and push registration. Events reach the one listener in step 1 of a
// frame; with no listener they are dropped.
class Notifications {
public:
    virtual ~Notifications() = default;
    // One local notification `seconds` from now with `text` as its alert.
    virtual void schedule(int64_t seconds, const std::string& text) = 0;
    // Every local notification of the application.
    virtual void cancelAll() = 0;
    // Asks the system for a device token; the answer comes as a Registration event.
    virtual void registerForPush() = 0;

    void setListener(std::function<void(const NotificationEvent&)> fn) { m_listener = std::move(fn); }
    bool hasListener() const { return static_cast<bool>(m_listener); }

protected:
    void deliver(const NotificationEvent& event) {
        if (m_listener) m_listener(event);
    }

private:
    std::function<void(const NotificationEvent&)> m_listener;
};

// The desktop has no notification centre: what is scheduled is kept here and shown nothing
// of, and no token ever comes.
class DesktopNotifications final : public Notifications {
public:
    struct Scheduled {
        int64_t seconds;
        std::string text;
    };
    void schedule(int64_t seconds, const std::string& text) override;
    void cancelAll() override { m_scheduled.clear(); }
    void registerForPush() override;
    const std::vector<Scheduled>& scheduled() const { return m_scheduled; }

private:
    std::vector<Scheduled> m_scheduled;
};

} // namespace platform
