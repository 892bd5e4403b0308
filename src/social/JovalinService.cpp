/*
 * Carries the game's friend, present and ranking requests to the native extension and turns the
 * replies into state that the dialogs read. A request goes out through callBack; its reply enters
 * at onRecieveJovalinMessage, is routed by operation name in dispatch and is followed by a save.
 * Lists come in two stages: a size reply makes the code ask for the items one index at a time, and
 * each item reply fills a slot or adds an entry. A reply can arrive while its request is still
 * running, so bookkeeping is done before the call. On the simulator nothing is sent.
 */
#include "social/JovalinService.hpp"

#include "core/GameConst.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "services/GameService.hpp"
#include "services/LifeGrant.hpp"
#include "services/MenuRefreshers.hpp"

#include <algorithm>

namespace social {
namespace {

using platform::NativeMessage;
using platform::NativeValue;
using services::friendWithId;
using services::JovalinFriend;
using services::MAX_LIST_NUM;
using services::MAX_PRESENT_NUM;

platform::Runtime& rt() { return platform::Runtime::current(); }
platform::NativeExtension& extension() { return rt().nativeExtension(); }
bool simulator() { return SystemUtility::isSimulator(); }

// Value n (1 to 10) of a reply; a missing one as empty.
std::string value(const NativeMessage& m, int n) { return m.p.at(static_cast<size_t>(n - 1)).value_or(""); }
// A missing value matches no text, not even an empty one, whereas value turns it into "".
bool is(const NativeMessage& m, int n, std::string_view text) {
    const auto& p = m.p.at(static_cast<size_t>(n - 1));
    return p && *p == text;
}

// A count or index as the service sends it: a whole number in digits, else none. Large ones
// are held at a bound well above any list.
std::optional<int> wholeNumber(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    int64_t n = 0;
    for (char c : *text) {
        if (c < '0' || c > '9') return std::nullopt;
        // The bound is applied at each digit, so n * 10 stays small and a text of any length
        // cannot overflow: "99999999" ends as 1000000.
        n = std::min<int64_t>(n * 10 + (c - '0'), 1'000'000);
    }
    return static_cast<int>(n);
}

// A missing count gives none silently; one that is present but not made of digits is also logged,
// once per operation.
std::optional<int> countOf(const NativeMessage& m, int n) {
    auto count = wholeNumber(m.p.at(static_cast<size_t>(n - 1)));
    if (!count && m.p.at(static_cast<size_t>(n - 1)))
        platform::logOnce("jovalin-count-" + m.operation,
                          "jovalin: " + m.operation + " gave a count that is not a whole number; none taken");
    return count;
}

int64_t recordInt(const SaveValue& v, int64_t orElse) { return v.toInt(orElse); }

// Gregorian leap years: 2000 and 2016 have 366 days, 1900 and 2015 have 365.
int yearLength(int year) {
    if (year % 400 == 0) return 366;
    if (year % 100 == 0) return 365;
    if (year % 4 == 0) return 366;
    return 365;
}

// Replies that dispatch drops. For some of them the outcome is read through a flag call instead,
// such as getIsUpdateDisplayName. The fetch of the current ranking is not listed, because its
// error reply is handled.
constexpr std::string_view kQuietOperations[] = {
    "receiveNotification",    "initjovalin",
    "getMyJovalinId",         "asyncFetchPresents",
    "asyncFetchRelatedItems", "asyncFetchDisplayName",
    "asyncUpdateDisplayName", "asyncFetchRankingPreviousWithStage",
};

} // namespace

// Ends with the day after the install: installed on day 100, day 101 still counts and 102 does
// not. Over the new year, an install on day 365 of 365 gives 1 + 1 + 0 <= 2 on day 1, which
// counts; an install on day 364 gives 3 and does not. An install day of 0, as read from a record
// without one, is outside.
bool inBeaconWindow(int year, int day, int installYear, int installDay) {
    if (installDay <= 0 || year < 2015) return false;
    if (year == installYear) return day < installDay + 2;
    // Only the year right after: the sum alone also holds on 1 January years later.
    return year == installYear + 1 && day + 1 + (yearLength(installYear) - installDay) <= 2;
}

// The reply may come after the service is gone, so the callback tests the weak pointer before it
// touches this. The return value is what the extension answers at once, which getCurrentLimitDate
// relies on.
NativeValue JovalinService::callBack(std::string_view operation, std::vector<NativeValue> args) {
    std::weak_ptr<bool> alive = m_alive;
    return extension().call(operation, args, [this, alive](const NativeMessage& m) {
        if (!alive.expired()) onRecieveJovalinMessage(m);
    });
}

// Refreshes field from the extension and returns it. On the simulator, or offline when gated, the
// last known value is returned; an answer that is not a number leaves the field as it was.
int JovalinService::flag(std::string_view operation, int& field, bool gated) {
    if (simulator() || (gated && !online())) return field;
    NativeValue v = extension().call(operation);
    if (std::holds_alternative<double>(v)) field = static_cast<int>(platform::numberOf(v));
    return field;
}

void JovalinService::init() {
    if (simulator() || !online()) return;
    callBack("init", {static_cast<double>(recordInt(SaveData::getJovalinAutologin(), 0))});
}

int JovalinService::getActiveNetworkInfo() {
    if (simulator()) return m_state.isNetworkStatus = 1;
    // The extension may answer with a number or a text. Just 1 and "1" count as connected,
    // anything else as not.
    NativeValue v = extension().call("getActiveNetworkInfo");
    m_state.isNetworkStatus = platform::numberOf(v) == 1 || platform::textOf(v) == "1" ? 1 : 0;
    return m_state.isNetworkStatus;
}

int JovalinService::getIOSVersion() {
    // Outside iOS, and on the simulator, the version is fixed at 8.
    if (simulator() || !SystemUtility::isIOS()) return m_state.iOSVersion = 8;
    NativeValue v = extension().call("getIOSVersion");
    if (std::holds_alternative<double>(v)) m_state.iOSVersion = static_cast<int>(platform::numberOf(v));
    return m_state.iOSVersion;
}

// Sends a page visit on Android, and just within the window of inBeaconWindow; a missing install
// record reads as 0 and so sends nothing.
void JovalinService::AsyncUpdateUserAccessPage(const std::string& page) {
    if (simulator() || !SystemUtility::isAndroid()) return;
    const auto today = rt().clock().localNow();
    const int installYear = static_cast<int>(recordInt(SaveData::getInstallYear(), 0));
    const int installDay = static_cast<int>(recordInt(SaveData::getInstallDay(), 0));
    if (!inBeaconWindow(today.year, today.yearDay, installYear, installDay)) return;
    if (online()) callBack("asyncUpdateUserAccessPage", {page});
}

void JovalinService::asyncSendScoreWithStage(int64_t score, const std::string& ranking,
                                             const std::optional<std::string>& stage) {
    if (simulator() || !online()) return;
    // A missing or empty stage goes out as "1".
    callBack("asyncSendScoreWithStage",
             {static_cast<double>(score), ranking, stage && !stage->empty() ? *stage : std::string("1")});
}

// The ranking requests from here to getRankingPreviousWithStageList do not ask online(), so they
// reach the extension without a connection too. The dialog's wait then ends through the flags or
// its tick limit.
void JovalinService::asyncFetchRankingCurrentWithStage(const std::string& ranking) {
    if (!simulator()) callBack("asyncFetchRankingCurrentWithStage", {ranking});
}
void JovalinService::asyncFetchRankingPreviousWithStage(const std::string& ranking) {
    if (!simulator()) callBack("asyncFetchRankingPreviousWithStage", {ranking});
}
void JovalinService::getRankingCurrentWithStageSize(const std::string& ranking) {
    if (!simulator()) callBack("getRankingCurrentWithStageSize", {ranking});
}
void JovalinService::getRankingPreviousWithStageSize(const std::string& ranking) {
    if (!simulator()) callBack("getRankingPreviousWithStageSize", {ranking});
}
void JovalinService::getRankingCurrentWithStageList(const std::string& ranking, int index) {
    if (!simulator()) callBack("getRankingCurrentWithStageList", {ranking, static_cast<double>(index)});
}
void JovalinService::getRankingPreviousWithStageList(const std::string& ranking, int index) {
    if (!simulator()) callBack("getRankingPreviousWithStageList", {ranking, static_cast<double>(index)});
}

// Read even offline: the ranking dialog learns of a failed fetch from it.
int JovalinService::getIsFetchRankings() {
    return flag("getIsFetchRankings", m_state.isFetchRankings, false);
}

// More than a getter: a usable name is also written to the player record and marks the ranking as
// on. Offline and on the simulator the last known name comes back and the record is not touched.
std::optional<std::string> JovalinService::getDisplayName() {
    if (simulator() || !online()) return m_state.jovalinDisplayName;
    NativeValue v = extension().call("getDisplayName");
    // No value clears the stored name, and a number becomes its whole part as text, so 12 gives
    // "12".
    if (platform::isNone(v))
        m_state.jovalinDisplayName.reset();
    else if (std::holds_alternative<std::string>(v))
        m_state.jovalinDisplayName = platform::textOf(v);
    else
        m_state.jovalinDisplayName = std::to_string(static_cast<int64_t>(platform::numberOf(v)));
    const auto& name = m_state.jovalinDisplayName;
    if (name && !name->empty() && *name != "NO_NAME") {
        // In memory: the next save keeps them.
        SaveData::setPlayerName(*name);
        SaveData::setIsJovalinRanking(1);
    }
    return m_state.jovalinDisplayName;
}

void JovalinService::getCurrentLimitDate() {
    if (simulator() || !online()) return;
    // The limit is taken from the direct return value, not from the reply, so it is stored when
    // this method returns. An empty text or "NO_DATA" keeps the former limit.
    NativeValue v = callBack("getCurrentLimitDate");
    if (!std::holds_alternative<std::string>(v)) return;
    std::string text = platform::textOf(v);
    if (text.empty() || text == "NO_DATA") return;
    // Brings the text into the form that JovalinRankingDialog::makeTimeStamp reads. The added tail
    // supplies a fraction, which is skipped there, and a zone of -0400, so a limit of 12:00:00
    // means 16:00:00 UTC.
    std::replace(text.begin(), text.end(), ' ', 'T');
    m_state.currentRankingTimeLimit = text + ".03-0400";
}

void JovalinService::asyncFetchDisplayName() {
    if (simulator() || !SystemUtility::isIOS() || !online()) return;
    callBack("asyncFetchDisplayName");
}

void JovalinService::asyncUpdateDisplayName(const std::optional<std::string>& name) {
    if (simulator() || !online()) return;
    // Without a name nothing is sent, and the stored flag goes to 0, which the name wait reads as
    // failed.
    if (name && !name->empty())
        callBack("asyncUpdateDisplayName", {*name});
    else
        m_state.isUpdateDisplayName = 0;
}

int JovalinService::getIsUpdateDisplayName() {
    return flag("getIsUpdateDisplayName", m_state.isUpdateDisplayName);
}
int JovalinService::getIsBindedTwitter() { return flag("getIsBindedTwitter", m_state.isBindedTwitter); }
int JovalinService::getIsUnBindedTwitter() { return flag("getIsUnBindedTwitter", m_state.isUnBindedTwitter); }
int JovalinService::getIsFetchFriends() { return flag("getIsFetchFriends", m_state.isFetchFriends); }
int JovalinService::getIsFetchPresents() { return flag("getIsFetchPresents", m_state.isFetchPresents); }

// Shared by binding and unbinding: both make the friends and presents at hand invalid, so the
// lists are emptied before the request goes out.
void JovalinService::startBind(std::string_view operation) {
    if (simulator() || !online()) return;
    // The cool-downs of the friends found again come from this copy.
    if (!m_state.JOVALIN_FRIEND_LIST.empty())
        m_state.JOVALIN_TEMP_FRIEND_LIST = std::move(m_state.JOVALIN_FRIEND_LIST);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. When the list
    // was empty already, the earlier copy stays, and two binds in a row do not lose the
    // cool-downs.
    m_state.JOVALIN_FRIEND_LIST.clear();
    m_state.JOVALIN_PRESENT_LIST.clear();
    m_state.JOVALIN_PRESENT_REQUEST_LIST.clear();
    // From here a late friend answer from before is dropped by onFriend until its slot is asked
    // for again.
    m_friendsAsked = 0;
    callBack(operation);
}

void JovalinService::asyncBindTwitterAccount() { startBind("asyncBindTwitterAccount"); }
void JovalinService::asyncUnbindTwitterAccount() { startBind("asyncUnbindTwitterAccount"); }

void JovalinService::getFriendsListSize() {
    if (!simulator() && online()) callBack("getFriendsListSize");
}
void JovalinService::getPresentsListSize() {
    if (!simulator() && online()) callBack("getPresentsListSize");
}
void JovalinService::settingNotification() {
    if (!simulator() && online()) callBack("settingNotification");
}
void JovalinService::asyncAutoLogin() {
    if (!simulator() && online()) callBack("asyncAutoLogin");
}
void JovalinService::activateTwitterSession() {
    if (!simulator() && online()) callBack("activateTwitterSession");
}
void JovalinService::getNotificationParameters() {
    if (!simulator() && online()) callBack("getNotificationParameters");
}

void JovalinService::getFriendsList(int index) {
    if (simulator() || !online()) return;
    // Holds the highest index asked for plus one: after 0, 1 and 2 it is 3, and onFriend takes
    // slots 0 to 2. It rises before the call because the answer may come during it. An index
    // outside the list is still sent but does not raise the mark.
    if (index >= 0 && index < MAX_LIST_NUM) m_friendsAsked = std::max(m_friendsAsked, index + 1);
    callBack("getFriendsList", {static_cast<double>(index)});
}

void JovalinService::getPresentsList(int index) {
    if (!simulator() && online()) callBack("getPresentsList", {static_cast<double>(index)});
}
void JovalinService::getIcon(const std::string& id) {
    if (!simulator() && online()) callBack("getIcon", {id});
}
void JovalinService::updateJovalinId() {
    if (!simulator() && online()) callBack("getMyJovalinId");
}

void JovalinService::asyncFetchPresents() {
    if (simulator() || !online()) return;
    // Emptied first, so presents of the former fetch are not shown as new ones. The reply itself
    // is ignored; the items come through getPresentsListSize.
    m_state.JOVALIN_PRESENT_LIST.clear();
    m_state.JOVALIN_PRESENT_REQUEST_LIST.clear();
    callBack("asyncFetchPresents");
}

// Sends a heart or a request for one and remembers it until onSendPresent. done runs on success;
// offline and on the simulator the method returns without sending or calling it.
void JovalinService::asyncSendPresent(const std::string& friendId, const std::string& category,
                                      const std::string& content, const std::string& message,
                                      std::function<void()> done) {
    if (simulator() || !online()) return;
    int64_t before = 0;
    // Remembers the cool-down that an error has to put back; a friend who is not in the list
    // counts as 0.
    if (const JovalinFriend* f = friendWithId(m_state.JOVALIN_FRIEND_LIST, friendId))
        before = category == services::REQUEST_LIFE ? f->requestLifeTime : f->sendLifeTime;
    // Queued before the call, or an answer that comes during it would find no waiting send.
    m_sends.push_back({friendId, category, before, std::move(done)});
    callBack("asyncSendPresent", {friendId, category, content, message});
}

// A claim for hearts first stores the ids listed at this moment. onReceivePresent takes these
// snapshots in the order they were queued and counts the hearts from them, not from presentId.
void JovalinService::asyncReceivePresent(const std::string& presentId, const std::string& category) {
    if (simulator() || !online()) return;
    // The service settles what it holds; what was listed now is what the answer grants.
    if (category == services::SEND_LIFE) m_heartClaims.push_back(presentIds());
    callBack("asyncReceivePresent", {presentId, category});
}

void JovalinService::asyncRegisterDevice(const std::string& token) {
    if (!simulator() && SystemUtility::isIOS() && online()) callBack("asyncRegisterDevice", {token});
}
void JovalinService::startPlay() {
    if (!simulator() && online()) callBack("jovalinStartPlay");
}
void JovalinService::setScore(double score) {
    if (!simulator() && online()) callBack("jovalinSetScore", {score});
}

double JovalinService::getScore() {
    if (simulator() || !online()) return m_state.jovalinScore;
    NativeValue v = extension().call("jovalinGetScore");
    if (std::holds_alternative<double>(v)) m_state.jovalinScore = platform::numberOf(v);
    return m_state.jovalinScore;
}

// Asks for the friend count only when the account is bound, the friends are fetched and nothing
// has been listed yet. The reply sets isDispFriends to 1, which ends the asking.
void JovalinService::checkFriendlistNum() {
    if (getIsBindedTwitter() == 1 && getIsFetchFriends() == 1 && getIsDispFriends() == 2 && online() &&
        m_state.JOVALIN_FRIEND_LIST.empty())
        getFriendsListSize();
}

void JovalinService::doSomething() { alertMessage("messagedoSomethingdoSomething"); }

// Builds event names such as "jovalin/getFriendsListSize/SUCCESS/5"; offline nothing is sent.
void JovalinService::successMessage(const std::string& operation, const std::string& detail) {
    if (online()) GoogleAnalytics::sendEventEasyTracker("jovalin/" + operation + "/SUCCESS/" + detail);
}

void JovalinService::alertMessage(const std::string& operation) {
    if (online()) GoogleAnalytics::sendEventEasyTracker("jovalin/" + operation + "/ERROR/");
}

// The save follows every reply, including those dispatch drops, so record values set just in
// memory, such as the name from getDisplayName, are stored here at the latest.
void JovalinService::onRecieveJovalinMessage(const NativeMessage& message) {
    dispatch(message);
    SaveData::save();
}

void JovalinService::dispatch(const NativeMessage& m) {
    const std::string& op = m.operation;
    if (std::find(std::begin(kQuietOperations), std::end(kQuietOperations), op) != std::end(kQuietOperations))
        return;
    // Both can be false. Most branches then do nothing, but the size and item replies of friends
    // and the present items carry no checked status at all.
    const bool success = is(m, 1, "SUCCESS"), error = is(m, 1, "ERROR");

    if (op == "asyncAutoLogin") {
        if (success)
            updateJovalinId();
        else if (error && SystemUtility::isIOS())
            activateTwitterSession();
    } else if (op == "activateTwitterSession") {
        // Runs whatever the outcome was; binding follows if the record has automatic login on.
        updateJovalinId();
        if (SaveData::getJovalinAutologin().isOne()) asyncBindTwitterAccount();
    } else if (op == "asyncBindTwitterAccount") {
        if (success) {
            m_state.isBindedTwitter = 1;
            successMessage(op, "");
        } else if (error) {
            alertMessage(op);
            m_state.isBindedTwitter = 0;
            updateJovalinId();
        }
    } else if (op == "getFriendsListSize") {
        onFriendCount(m);
    } else if (op == "getFriendsList") {
        onFriend(m);
    } else if (op == "getPresentsListSize") {
        onPresentCount(m);
    } else if (op == "getPresentsList") {
        onPresent(m);
    } else if (op == "asyncSendPresent") {
        onSendPresent(m);
    } else if (op == "asyncReceivePresent") {
        onReceivePresent(m);
    } else if (op == "asyncRegisterDevice") {
        if (success) updateJovalinId();
    } else if (op == "asyncSendScoreWithStage") {
        // A stored score changes the ranking, so the current list is read again.
        if (success) getRankingCurrentWithStageSize(services::SEND_HISCORE_RANKING);
    } else if (op == "asyncFetchRankingCurrentWithStage") {
        // Lets the ranking dialog fail on its next tick instead of waiting for its limit.
        if (error) m_state.isDispRankings = 0;
    } else if (op == "getRankingCurrentWithStageSize" || op == "getRankingPreviousWithStageSize") {
        onRankingCount(m, op == "getRankingCurrentWithStageSize");
    } else if (op == "getRankingCurrentWithStageList" || op == "getRankingPreviousWithStageList") {
        onRankingEntry(m, op == "getRankingCurrentWithStageList");
    }
}

// The count stands in the first value, without a status before it. Anything that is not a whole
// number leaves the record, the list and the flag alone.
void JovalinService::onFriendCount(const NativeMessage& m) {
    auto count = countOf(m, 1);
    if (!count) return;
    const int n = std::min(*count, MAX_LIST_NUM);
    SaveData::setFriendListNum(n);
    SaveData::save();
    for (int i = 0; i < n; ++i) getFriendsList(i);
    m_state.isDispFriends = 1;
    successMessage(m.operation, std::to_string(n));
}

void JovalinService::onFriend(const NativeMessage& m) {
    // The slot comes from the answer: only one that was asked for is taken.
    auto slot = wholeNumber(m.p[0]);
    // This bound also limits how far the list can grow, since m_friendsAsked does not exceed
    // MAX_LIST_NUM.
    if (!slot || *slot >= m_friendsAsked) {
        platform::logOnce("jovalin-friend-slot",
                          "jovalin: a friend answer for a slot not asked for; dropped");
        return;
    }
    JovalinFriend f{value(m, 2), value(m, 3), value(m, 4)};
    // A friend found again after a new bind keeps the running cool-downs; otherwise binding anew
    // would make the buttons ready early.
    if (!f.jovalinId.empty())
        if (const auto* before = friendWithId(m_state.JOVALIN_TEMP_FRIEND_LIST, f.jovalinId)) {
            f.sendLifeTime = before->sendLifeTime;
            f.requestLifeTime = before->requestLifeTime;
        }
    auto& list = m_state.JOVALIN_FRIEND_LIST;
    // Answers may come out of order. If slot 2 is first, the list grows to three entries, and
    // slots 0 and 1 stay empty until their answers come.
    if (static_cast<size_t>(*slot) >= list.size()) list.resize(static_cast<size_t>(*slot) + 1);
    list[static_cast<size_t>(*slot)] = std::move(f);
}

// Starts a new fill: both lists are emptied, then the items are asked for, and onPresent sorts
// them. A success without a readable count leaves the lists empty.
void JovalinService::onPresentCount(const NativeMessage& m) {
    if (!is(m, 1, "SUCCESS")) return;
    m_state.JOVALIN_PRESENT_LIST.clear();
    m_state.JOVALIN_PRESENT_REQUEST_LIST.clear();
    if (auto count = countOf(m, 2); count && *count > 0) {
        if (*count > MAX_PRESENT_NUM)
            platform::logOnce("jovalin-presents-cut",
                              "jovalin: more presents announced than are read; the rest wait");
        const int n = std::min(*count, MAX_PRESENT_NUM);
        for (int i = 0; i < n; ++i) getPresentsList(i);
    }
    // Each item answered before its read returned, so the whole fill is seen here.
    if (m_state.isPresent) MainMenu::SeenJovalinPresentAlert(false);
    if (m_state.isRequest) MainMenu::SeenJovalinRequestAlert(false);
    // The marks are used up here, so the next count raises an alert just for items that came with
    // it.
    m_state.isPresent = m_state.isRequest = false;
}

// Sorts by category into hearts received and hearts asked for; any other category is dropped. The
// mark is set even when the list is full, so the alert still appears.
void JovalinService::onPresent(const NativeMessage& m) {
    services::JovalinPresent p{value(m, 2), value(m, 3), value(m, 4), value(m, 5),
                               value(m, 6), value(m, 7), value(m, 8)};
    std::vector<services::JovalinPresent>* list = nullptr;
    if (p.category == services::SEND_LIFE) {
        m_state.isPresent = true;
        list = &m_state.JOVALIN_PRESENT_LIST;
    } else if (p.category == services::REQUEST_LIFE) {
        m_state.isRequest = true;
        list = &m_state.JOVALIN_PRESENT_REQUEST_LIST;
    } else {
        return;
    }
    if (list->size() < static_cast<size_t>(MAX_PRESENT_NUM)) list->push_back(std::move(p));
}

// Closes one waiting send. First the matching entry is taken out of m_sends, then success starts
// the cool-down and runs its done, while an error restores the time from before. A reply that is
// neither leaves the queue as it is.
void JovalinService::onSendPresent(const NativeMessage& m) {
    const std::string category = value(m, 2);
    JovalinFriend* f = m.p[2] ? friendWithId(m_state.JOVALIN_FRIEND_LIST, value(m, 3)) : nullptr;
    auto coolDown = [&](int64_t until) {
        if (!f) return;
        if (category == services::SEND_LIFE) f->sendLifeTime = until;
        if (category == services::REQUEST_LIFE) f->requestLifeTime = until;
    };
    // The send answered: the one named, else the oldest still waiting.
    std::optional<PendingSend> sent;
    if (is(m, 1, "SUCCESS") || is(m, 1, "ERROR")) {
        auto it = std::find_if(m_sends.begin(), m_sends.end(), [&](const PendingSend& p) {
            return m.p[2] && p.friendId == value(m, 3) && p.category == category;
        });
        // The fallback is for answers that name no friend. One that names a friend without a
        // waiting send takes none, so another friend's entry is not used up.
        if (it == m_sends.end() && !m.p[2] && !m_sends.empty()) it = m_sends.begin();
        if (it != m_sends.end()) {
            // Taken out before done runs, so a done that sends again can change m_sends freely.
            sent = std::move(*it);
            m_sends.erase(it);
        }
    }
    if (is(m, 1, "SUCCESS")) {
        // Stores the end of the cool-down, not its start; the row button compares this time with
        // the clock.
        coolDown(rt().clock().epochSeconds() + services::PRESENT_COOL_DOWN);
        if (sent && sent->done) sent->done();
    } else if (is(m, 1, "ERROR")) {
        alertMessage(m.operation);
        // Nothing went out, so the button is ready again, as it was before the tap.
        if (sent) {
            if (JovalinFriend* g = friendWithId(m_state.JOVALIN_FRIEND_LIST, sent->friendId)) {
                if (sent->category == services::SEND_LIFE) g->sendLifeTime = sent->timeBefore;
                if (sent->category == services::REQUEST_LIFE) g->requestLifeTime = sent->timeBefore;
            }
        } else {
            // No send is known to restore from, so the end goes to 0, which any current time has
            // passed.
            coolDown(0);
        }
    }
}

void JovalinService::onReceivePresent(const NativeMessage& m) {
    const std::string category = value(m, 3);
    const bool hearts = m.p[2] && category == services::SEND_LIFE;
    std::optional<std::vector<std::string>> listed;
    // One snapshot is used up per heart answer, whether success or error, so later answers stay
    // matched to their own claims. Without a snapshot the present list counts.
    if (hearts && !m_heartClaims.empty()) {
        listed = std::move(m_heartClaims.front());
        m_heartClaims.pop_front();
    }
    if (is(m, 1, "SUCCESS")) {
        if (hearts) {
            int n = 0;
            // An id counts just the first time it is inserted. With claims of a, b and then a, b,
            // c, the first success grants two hearts and the second one, so overlapping claims do
            // not pay twice.
            for (const auto& id : listed ? *listed : presentIds())
                if (m_grantedPresents.insert(id).second) ++n;
            m_state.JOVALIN_PRESENT_LIST.clear();
            setPresentLife(n);
            MainMenu::SeenJovalinPresentAlert(true);
        } else if (category == services::REQUEST_LIFE) {
            // Requests for hearts are merely acknowledged: the list is emptied and no hearts are
            // granted.
            m_state.JOVALIN_PRESENT_REQUEST_LIST.clear();
            MainMenu::SeenJovalinRequestAlert(true);
        }
        successMessage(m.operation, category);
    } else if (is(m, 1, "ERROR")) {
        alertMessage(m.operation);
    }
}

void JovalinService::onRankingCount(const NativeMessage& m, bool current) {
    if (!is(m, 1, "SUCCESS")) return;
    (current ? m_state.JOVALIN_RANKING_CURRENT_LIST : m_state.JOVALIN_RANKING_PREVIOUS_LIST).clear();
    // Without a readable count the display flag is left alone, so a waiting dialog ends by its
    // tick limit.
    auto count = countOf(m, 2);
    if (!count) return;
    // With no entries to come, no entry reply would set the flag, so an empty ranking is reported
    // as ready here.
    if (*count == 0) {
        m_state.isDispRankings = 1;
        return;
    }
    for (int i = 0; i < std::min(*count, MAX_LIST_NUM); ++i) {
        if (current)
            getRankingCurrentWithStageList(services::SEND_HISCORE_RANKING, i);
        else
            getRankingPreviousWithStageList(services::SEND_HISCORE_RANKING, i);
    }
}

void JovalinService::onRankingEntry(const NativeMessage& m, bool current) {
    if (is(m, 1, "SUCCESS")) {
        auto& list = current ? m_state.JOVALIN_RANKING_CURRENT_LIST : m_state.JOVALIN_RANKING_PREVIOUS_LIST;
        // Entries stand in the order their answers come; the index asked for is not used. Those
        // beyond MAX_LIST_NUM are dropped.
        if (list.size() < static_cast<size_t>(MAX_LIST_NUM))
            list.push_back({value(m, 2), value(m, 3), value(m, 4), value(m, 5), value(m, 6), value(m, 7),
                            value(m, 8), value(m, 9)});
        // The first entry already makes the ranking ready, and a later error would set the flag to
        // 0 again: the latest answer decides.
        m_state.isDispRankings = 1;
    } else if (is(m, 1, "ERROR")) {
        m_state.isDispRankings = 0;
    }
}

void JovalinService::setPresentLife(int n) { LifeGrant::grant(n); }

// Copies the ids, so a claim keeps them after the present list has been emptied or refilled.
std::vector<std::string> JovalinService::presentIds() const {
    std::vector<std::string> ids;
    for (const auto& p : m_state.JOVALIN_PRESENT_LIST) ids.push_back(p.presentId);
    return ids;
}

} // namespace social
