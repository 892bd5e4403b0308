/*
 * Passes sign-in, score, achievement and analytics calls on to the installed services. The one
 * decision made here is in showBoardOrLogin, which opens a board for a signed-in player and starts
 * a login for anyone else, recording an analytics event either way.
 */
#include "services/GameService.hpp"

#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "services/Installed.hpp"

namespace GameService {
using Client = services::GameServiceClient;
void login() { services::current<Client>().login(); }
std::optional<int> isSignedIn() { return services::current<Client>().isSignedIn(); }
void sendHiscore(int64_t score) { services::current<Client>().sendHiscore(score); }
void sendDistance(int64_t metres) { services::current<Client>().sendDistance(metres); }
void unlockAchievement(const std::string& key) { services::current<Client>().unlockAchievement(key); }
void unlockLongRideAchievement(int64_t metres, const std::string& stageType) {
    services::current<Client>().unlockLongRideAchievement(metres, stageType);
}
bool showLeaderboards() { return services::current<Client>().showLeaderboards(); }
bool showAchievements() { return services::current<Client>().showAchievements(); }
void isLoggedIn() { services::current<Client>().isLoggedIn(); }

void showBoardOrLogin(bool achievements) {
    const bool android = SystemUtility::isAndroid();
    // Android asks the client, and no answer counts as signed out. Other platforms go by the saved
    // auto-login setting, false when it cannot be read as a bool.
    const bool signedIn = android ? isSignedIn().value_or(0) != 0 : SaveData::getAutoLoginSns().asBool(false);
    if (!signedIn) {
        GoogleAnalytics::sendEventEasyTracker("/sns_login/");
        login();
        // The board does not open after this login; the player has to ask for it again.
        return;
    }
    const std::string prefix = android ? "/gpgs_" : "/gc_";
    // On Android the achievements give "/gpgs_achievements/", elsewhere "/gc_achievements/".
    GoogleAnalytics::sendEventEasyTracker(prefix + (achievements ? "achievements/" : "leaderboards/"));
    if (achievements)
        showAchievements();
    else
        showLeaderboards();
}
} // namespace GameService

namespace GoogleAnalytics {
void sendScreenEasyTracker(const std::string& screen) {
    services::current<services::Analytics>().sendScreenEasyTracker(screen);
}
void sendEventEasyTracker(const std::string& path) {
    services::current<services::Analytics>().sendEventEasyTracker(path);
}
} // namespace GoogleAnalytics
