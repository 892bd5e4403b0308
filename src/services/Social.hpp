#pragma once
#include "platform/NativeExtension.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The social service client as the rest of the game calls it. With no social service nothing
// is sent, nothing comes back and the network reads as down.
namespace services {

inline constexpr const char* SEND_LIFE = "JovalinLife";
inline constexpr const char* REQUEST_LIFE = "JovalinRequest";
// Passed to the service with the placeholder unfilled: the service puts the sender's name in.
inline constexpr const char* SEND_LIFE_MESSAGE = "%sからハートがプレゼントされました！！";
inline constexpr const char* SEND_REQUEST_MESSAGE = "%sからハートのリクエストがありました！";
inline constexpr const char* SEND_HISCORE_RANKING = "HiScore";

// Entries asked for per friend or ranking list.
inline constexpr int MAX_LIST_NUM = 20;
// Presents read per fill: every heart listed is one the claim settles, so all are read.
inline constexpr int MAX_PRESENT_NUM = 1000;
inline constexpr int64_t PRESENT_COOL_DOWN = 3600;

// Values the service gives are kept as their texts, a missing one as empty.
struct JovalinFriend {
    std::string jovalinId = {};
    std::string displayName = {};
    std::string isUsingApp = {};
    int64_t sendLifeTime = 0; // epoch seconds until which a heart cannot be sent again; 0 = ready
    int64_t requestLifeTime = 0;
};

struct JovalinPresent {
    std::string presentId = {};
    std::string category = {};
    std::string content = {};
    std::string friendId = {};
    std::string friendName = {};
    std::string isUsingApp = {};
    std::string stringDate = {};
};

struct JovalinRankingEntry {
    std::string rank = {};
    std::string score = {};
    std::string friendId = {};
    std::string friendName = {};
    std::string isUsingApp = {};
    std::string isSelf = {};
    std::string isFriend = {};
    std::string option = {};
};

// The client's flags (2 pending, 1 done, 0 failed), fields and lists. None of it is saved.
struct JovalinState {
    int isBindedTwitter = 2;
    int isUnBindedTwitter = 2;
    int isFetchFriends = 2;
    int isDispFriends = 2;
    int isFetchPresents = 2;
    int isFetchRankings = 2;
    int isDispRankings = 2;
    int isUpdateDisplayName = 2;

    int isNetworkStatus = 0;
    int iOSVersion = 8;
    double jovalinScore = 0;
    std::optional<std::string> jovalinDisplayName;
    std::optional<std::string> currentRankingTimeLimit;
    bool isPresent = false;
    bool isRequest = false;

    std::vector<JovalinFriend> JOVALIN_FRIEND_LIST;
    std::vector<JovalinFriend> JOVALIN_TEMP_FRIEND_LIST;
    // Every present read; the dialogs show the first MAX_LIST_NUM.
    std::vector<JovalinPresent> JOVALIN_PRESENT_LIST;
    std::vector<JovalinPresent> JOVALIN_PRESENT_REQUEST_LIST;
    std::vector<JovalinRankingEntry> JOVALIN_RANKING_CURRENT_LIST;
    std::vector<JovalinRankingEntry> JOVALIN_RANKING_PREVIOUS_LIST;
};

// The picture the extension may leave for a friend: "id_" + id + ".png", given only for an id
// of letters, digits, "-" and "_" (at most 64), since the id comes from the service.
std::optional<std::string> pictureName(std::string_view jovalinId);
// The first friend of `list` with this id, null when none.
JovalinFriend* friendWithId(std::vector<JovalinFriend>& list, const std::string& id);

// The one client in the process. It lives in the game context (as every installed service),
// so its state does too. The starters and getters here are what happens with no service.
class Social {
public:
    virtual ~Social() = default;

    JovalinState& state() { return m_state; }

    virtual void init() {}
    virtual int getActiveNetworkInfo() { return m_state.isNetworkStatus; }
    virtual int getIOSVersion() { return m_state.iOSVersion; }
    virtual void AsyncUpdateUserAccessPage(const std::string& /*page*/) {}

    virtual void asyncSendScoreWithStage(int64_t /*score*/, const std::string& /*ranking*/,
                                         const std::optional<std::string>& /*stage*/) {}
    virtual void asyncFetchRankingCurrentWithStage(const std::string& /*ranking*/) {}
    virtual void asyncFetchRankingPreviousWithStage(const std::string& /*ranking*/) {}
    virtual void getRankingCurrentWithStageSize(const std::string& /*ranking*/) {}
    virtual void getRankingPreviousWithStageSize(const std::string& /*ranking*/) {}
    virtual void getRankingCurrentWithStageList(const std::string& /*ranking*/, int /*index*/) {}
    virtual void getRankingPreviousWithStageList(const std::string& /*ranking*/, int /*index*/) {}
    virtual int getIsFetchRankings() { return m_state.isFetchRankings; }
    void setIsFetchRankings(int v) { m_state.isFetchRankings = v; }
    void setIsDispRankings(int v) { m_state.isDispRankings = v; }

    virtual std::optional<std::string> getDisplayName() { return m_state.jovalinDisplayName; }
    virtual void getCurrentLimitDate() {}
    virtual void asyncFetchDisplayName() {}
    virtual void asyncUpdateDisplayName(const std::optional<std::string>& /*name*/) {}
    void setIsUpdateDisplayName(int v) { m_state.isUpdateDisplayName = v; }

    virtual int getIsUpdateDisplayName() { return m_state.isUpdateDisplayName; }
    virtual int getIsBindedTwitter() { return m_state.isBindedTwitter; }
    virtual int getIsUnBindedTwitter() { return m_state.isUnBindedTwitter; }
    virtual int getIsFetchFriends() { return m_state.isFetchFriends; }
    virtual int getIsFetchPresents() { return m_state.isFetchPresents; }
    void setIsBindedTwitter(int v) { m_state.isBindedTwitter = v; }
    void setIsUnBindedTwitter(int v) { m_state.isUnBindedTwitter = v; }
    void setIsFetchFriends(int v) { m_state.isFetchFriends = v; }
    void setIsDispFriends(int v) { m_state.isDispFriends = v; }
    int getIsDispFriends() const { return m_state.isDispFriends; }

    virtual void asyncBindTwitterAccount() {}
    virtual void asyncUnbindTwitterAccount() {}
    virtual void getFriendsListSize() {}
    virtual void getPresentsListSize() {}
    virtual void settingNotification() {}
    virtual void asyncAutoLogin() {}
    virtual void activateTwitterSession() {}
    virtual void getNotificationParameters() {}
    virtual void getFriendsList(int /*index*/) {}
    virtual void getPresentsList(int /*index*/) {}
    virtual void getIcon(const std::string& /*id*/) {}
    virtual void updateJovalinId() {}
    virtual void asyncFetchPresents() {}
    // `done` is called once, on the service's "SUCCESS" for this send.
    virtual void asyncSendPresent(const std::string& /*friendId*/, const std::string& /*category*/,
                                  const std::string& /*content*/, const std::string& /*message*/,
                                  std::function<void()> /*done*/ = {}) {}
    virtual void asyncReceivePresent(const std::string& /*presentId*/, const std::string& /*category*/) {}
    virtual void asyncRegisterDevice(const std::string& /*token*/) {}
    virtual void startPlay() {}
    virtual void setScore(double /*score*/) {}
    virtual double getScore() { return m_state.jovalinScore; }
    virtual void checkFriendlistNum() {}
    virtual void onRecieveJovalinMessage(const platform::NativeMessage& /*message*/) {}
    virtual void doSomething() {}

protected:
    JovalinState m_state;
};

} // namespace services

// The call forms, on the client in force.
namespace JovalinService {
services::Social& client();
services::JovalinState& state();
void init();
int getActiveNetworkInfo();
void AsyncUpdateUserAccessPage(const std::string& page);
void asyncRegisterDevice(const std::string& token);
void asyncFetchPresents();
} // namespace JovalinService
