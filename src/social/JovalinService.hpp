#pragma once
#include "services/Social.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The client of the social service: friends found through the player's Twitter account,
// hearts sent and asked for, the friend rankings, the display name and page beacons. It
// starts the service's operations through the native extension and turns every answer into
// list entries, flags, hearts and a save of the player record. Nothing is called in the
// simulator; most operations are gated by the network test.
namespace social {

// Whether a page beacon goes out today: the install day and the next one, the next one also
// across a year end. Year and day of the year, today's and the install's.
bool inBeaconWindow(int year, int day, int installYear, int installDay);

class JovalinService final : public services::Social {
public:
    void init() override;
    int getActiveNetworkInfo() override;
    int getIOSVersion() override;
    void AsyncUpdateUserAccessPage(const std::string& page) override;

    void asyncSendScoreWithStage(int64_t score, const std::string& ranking,
                                 const std::optional<std::string>& stage) override;
    void asyncFetchRankingCurrentWithStage(const std::string& ranking) override;
    void asyncFetchRankingPreviousWithStage(const std::string& ranking) override;
    void getRankingCurrentWithStageSize(const std::string& ranking) override;
    void getRankingPreviousWithStageSize(const std::string& ranking) override;
    void getRankingCurrentWithStageList(const std::string& ranking, int index) override;
    void getRankingPreviousWithStageList(const std::string& ranking, int index) override;
    int getIsFetchRankings() override;

    std::optional<std::string> getDisplayName() override;
    void getCurrentLimitDate() override;
    void asyncFetchDisplayName() override;
    void asyncUpdateDisplayName(const std::optional<std::string>& name) override;

    int getIsUpdateDisplayName() override;
    int getIsBindedTwitter() override;
    int getIsUnBindedTwitter() override;
    int getIsFetchFriends() override;
    int getIsFetchPresents() override;

    void asyncBindTwitterAccount() override;
    void asyncUnbindTwitterAccount() override;
    void getFriendsListSize() override;
    void getPresentsListSize() override;
    void settingNotification() override;
    void asyncAutoLogin() override;
    void activateTwitterSession() override;
    void getNotificationParameters() override;
    void getFriendsList(int index) override;
    void getPresentsList(int index) override;
    void getIcon(const std::string& id) override;
    void updateJovalinId() override;
    void asyncFetchPresents() override;
    void asyncSendPresent(const std::string& friendId, const std::string& category,
                          const std::string& content, const std::string& message,
                          std::function<void()> done = {}) override;
    void asyncReceivePresent(const std::string& presentId, const std::string& category) override;
    void asyncRegisterDevice(const std::string& token) override;
    void startPlay() override;
    void setScore(double score) override;
    double getScore() override;
    void checkFriendlistNum() override;
    void onRecieveJovalinMessage(const platform::NativeMessage& message) override;
    void doSomething() override;

    // Claims n hearts into the record and the menu.
    void setPresentLife(int n);

private:
    bool online() { return getActiveNetworkInfo() == 1; }
    std::vector<std::string> presentIds() const;
    // A call whose replies come back to the dispatcher while this client lives.
    platform::NativeValue callBack(std::string_view operation, std::vector<platform::NativeValue> args = {});
    // The extension's flag into `field`; a gated one keeps its last value offline.
    int flag(std::string_view operation, int& field, bool gated = true);
    void startBind(std::string_view operation);
    void dispatch(const platform::NativeMessage& m);
    void onFriendCount(const platform::NativeMessage& m);
    void onFriend(const platform::NativeMessage& m);
    void onPresentCount(const platform::NativeMessage& m);
    void onPresent(const platform::NativeMessage& m);
    void onSendPresent(const platform::NativeMessage& m);
    void onReceivePresent(const platform::NativeMessage& m);
    void onRankingCount(const platform::NativeMessage& m, bool current);
    void onRankingEntry(const platform::NativeMessage& m, bool current);
    void successMessage(const std::string& operation, const std::string& detail);
    void alertMessage(const std::string& operation);

    // Friend slots below this were asked for since the list was last emptied.
    int m_friendsAsked = 0;
    // The hearts listed when each claim still unanswered was sent, oldest first, by id.
    std::deque<std::vector<std::string>> m_heartClaims;
    // Every heart granted in this process: a claim sent again before the first one's answer
    // lists the same hearts, and the service says "SUCCESS" to both.
    std::set<std::string> m_grantedPresents;
    // Sends still unanswered, oldest first, with the friend's time before each.
    struct PendingSend {
        std::string friendId;
        std::string category;
        int64_t timeBefore = 0;
        std::function<void()> done;
    };
    std::deque<PendingSend> m_sends;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace social
