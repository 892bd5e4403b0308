#pragma once
#include <cstdint>
#include <string>

// The platform game service (leaderboards and achievements) and the analytics bridge. With
// neither service nothing is signed in or sent.
namespace services {

class GameServiceClient {
public:
    virtual ~GameServiceClient() = default;
    virtual void login() {}
    virtual void sendHiscore(int64_t /*score*/) {}
    virtual void sendDistance(int64_t /*metres*/) {}
    virtual void unlockLongRideAchievement(int64_t /*metres*/, const std::string& /*stageType*/) {}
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
void sendHiscore(int64_t score);
void sendDistance(int64_t metres);
void unlockLongRideAchievement(int64_t metres, const std::string& stageType);
} // namespace GameService

namespace GoogleAnalytics {
void sendScreenEasyTracker(const std::string& screen);
void sendEventEasyTracker(const std::string& path);
} // namespace GoogleAnalytics
