#pragma once
#include "platform/Notifications.hpp"
#include "platform/Runtime.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The phone's notification centre as a test drives it: what is scheduled, cancelled and
// asked for is kept, and registration results and pushes answer on the next frame.
class FakeNotifications final : public platform::Notifications {
public:
    using Event = platform::NotificationEvent;
    struct Scheduled {
        int64_t seconds;
        std::string text;
        bool operator==(const Scheduled&) const = default;
    };

    explicit FakeNotifications(platform::Runtime& rt) : m_rt(rt) {}

    void schedule(int64_t seconds, const std::string& text) override {
        scheduled.push_back({seconds, text});
        calls.push_back("schedule");
    }
    void cancelAll() override {
        scheduled.clear();
        calls.push_back("cancel");
    }
    void registerForPush() override { calls.push_back("register"); }

    void sendRegistration(std::optional<std::string> token) {
        post({Event::Kind::Registration, std::move(token), {}});
    }
    void sendPush() { post({Event::Kind::Push, std::nullopt, "push"}); }
    void sendLocal() { post({Event::Kind::Local, std::nullopt, "local"}); }
    // The start of a game launched by a tap on this notification.
    static platform::SystemEvent launchedBy(Event event) {
        return {platform::SystemEventType::Start, {}, std::move(event)};
    }

    std::vector<Scheduled> scheduled;
    std::vector<std::string> calls;

private:
    void post(Event event) {
        m_rt.post([this, event] { deliver(event); });
    }
    platform::Runtime& m_rt;
};

// The process's time zone for a case, put back after it.
class LocalZone {
public:
    explicit LocalZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) m_saved = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~LocalZone() {
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    std::optional<std::string> m_saved;
};

// New York's rules, written out so that no zone database is needed.
inline constexpr const char* NEW_YORK = "EST5EDT,M3.2.0,M11.1.0";

} // namespace testsupport
