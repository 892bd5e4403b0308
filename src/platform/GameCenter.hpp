#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct GameCenterResult {
    bool error = false;
    std::string message; // what went wrong, for a log line
};
using GameCenterListener = std::function<void(const GameCenterResult&)>;

// The iOS platform game service. Listeners hear their result on a later frame. The runtime
// holds one: the desktop one over the local boards, or a test's fake.
class GameCenter {
public:
    virtual ~GameCenter() = default;
    virtual void init(const std::string& service, GameCenterListener listener) = 0;
    virtual void loadLocalPlayer(GameCenterListener listener) = 0;
    virtual void setHighScore(const std::string& category, int64_t value, GameCenterListener listener) = 0;
    virtual void unlockAchievement(const std::string& identifier, double percentComplete,
                                   bool showsCompletionBanner, GameCenterListener listener) = 0;
    virtual void showLeaderboards(const std::string& timeScope) = 0;
    virtual void showAchievements() = 0;
};

} // namespace platform
