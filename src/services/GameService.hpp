#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The platform game service (leaderboards and achievements) and the analytics bridge. With
// neither service nothing is signed in or sent, and nothing is shown.
namespace services {

class GameServiceClient {
public:
    virtual ~GameServiceClient() = default;
    virtual void login() {}
    // 1 signed in, 0 not; no value where there is no service.
    virtual std::optional<int> isSignedIn() { return std::nullopt; }
    virtual void sendHiscore(int64_t /*score*/) {}
    virtual void sendDistance(int64_t /*metres*/) {}
    virtual void unlockAchievement(const std::string& /*key*/) {}
    virtual void unlockLongRideAchievement(int64_t /*metres*/, const std::string& /*stageType*/) {}
    // False when no screen could be shown.
    virtual bool showLeaderboards() { return false; }
    virtual bool showAchievements() { return false; }
    virtual void isLoggedIn() {}
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void sendScreenEasyTracker(const std::string& /*screen*/) {}
    virtual void sendEventEasyTracker(const std::string& /*path*/) {}
};

} // namespace services

namespace GameService {
void login();
std::optional<int> isSignedIn();
void sendHiscore(int64_t score);
void sendDistance(int64_t metres);
void unlockAchievement(const std::string& key);
void unlockLongRideAchievement(int64_t metres, const std::string& stageType);
bool showLeaderboards();
bool showAchievements();
void isLoggedIn();
// A leaderboards or achievements button: the service's screen with its analytics event, or the
// sign-in (event "/sns_login/") while the player is not signed in, by the platform's own test.
void showBoardOrLogin(bool achievements);
} // namespace GameService

namespace GoogleAnalytics {
void sendScreenEasyTracker(const std::string& screen);
void sendEventEasyTracker(const std::string& path);
} // namespace GoogleAnalytics
