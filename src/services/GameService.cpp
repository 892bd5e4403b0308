#include "services/GameService.hpp"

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
} // namespace GameService

namespace GoogleAnalytics {
void sendScreenEasyTracker(const std::string& screen) {
    services::current<services::Analytics>().sendScreenEasyTracker(screen);
}
void sendEventEasyTracker(const std::string& path) {
    services::current<services::Analytics>().sendEventEasyTracker(path);
}
} // namespace GoogleAnalytics
