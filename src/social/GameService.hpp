#pragma once
#include "services/GameService.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The platform game service and the analytics bridge: Play Games through the native
// extension on Android, the platform's game service on iOS, nothing in the simulator.
namespace social {

inline constexpr const char* PACKAGE_ID = "com.tessmark.velkarozevrace";
inline constexpr size_t ANDROID_ID_COUNT = 42;

// The achievement group of a run's stage type; empty for a run that unlocks none.
std::string_view achievementGroup(std::string_view stageType);
// The one achievement a run of `metres` unlocks: its group and its step of 500 m, at most
// 5000; empty below 500 m or without a group.
std::string longRideKey(int64_t metres, std::string_view stageType);
// The keys of the Android id table, in its order: "score", "distance", then each step from
// 500 to 5000 with the groups itumo, youtuber, collabo, mervane.
std::vector<std::string> androidIdKeys();

class GameService final : public services::GameServiceClient {
public:
    void login() override;
    std::optional<int> isSignedIn() override;
    void sendHiscore(int64_t score) override;
    void sendDistance(int64_t metres) override;
    void unlockAchievement(const std::string& key) override;
    void unlockLongRideAchievement(int64_t metres, const std::string& stageType) override;
    bool showLeaderboards() override;
    bool showAchievements() override;
    void isLoggedIn() override {}

    // The Play Games id of a board or achievement key from the setting `gpgs_ids`, the key
    // itself while the setting does not hold all 42; empty for a key not in the table.
    std::string androidId(const std::string& key);

private:
    bool signedIn() { return isSignedIn() == 1; }
    void sendScore(const std::string& board, const char* operation, const char* iosSuffix, int64_t value);

    // The iOS listeners outlive nothing: they check this first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::optional<std::map<std::string, std::string>> m_androidIds;
};

class GoogleAnalytics final : public services::Analytics {
public:
    void sendScreenEasyTracker(const std::string& screen) override;
    void sendEventEasyTracker(const std::string& path) override;
};

} // namespace social
