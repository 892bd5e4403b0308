/*
 * Carries logins, scores, achievements and analytics to the platform: on Android as named
 * operations of the native extension, on iOS through the game centre object, and in the simulator
 * not at all. Callers pass plain keys such as "score"; on Android androidId swaps them for ids
 * from a table built on first use, and scores and unlocks go out only while the extension reports
 * a sign-in. A finished run's metres and stage type are first reduced to one key, which then takes
 * the same unlock path as any other achievement.
 */
#include "social/GameService.hpp"

#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/GameCenter.hpp"
#include "platform/Log.hpp"
#include "platform/NativeExtension.hpp"
#include "platform/Runtime.hpp"

#include <algorithm>

namespace social {
namespace {

// Several stage types may share a group, as the four that map to "collabo" do, so their runs
// unlock the same achievements.
struct GroupOf {
    std::string_view stageType, group;
};
constexpr GroupOf kGroups[] = {
    {"nomal", "itumo"},     {"youtuber", "youtuber"}, {"kelvarin", "collabo"}, {"pelbrix", "collabo"},
    {"vostrel", "collabo"}, {"solvick", "collabo"},   {"wumbel", "collabo"},   {"mervane", "mervane"},
};
// The order of the groups within each step of the id table. The ids in the setting are matched by
// position, so reordering or adding an entry here pairs them with the wrong keys.
constexpr std::string_view kGroupOrder[] = {"itumo", "youtuber", "collabo", "mervane"};
constexpr int64_t STEP = 500, TOP_STEP = 5000;

platform::Runtime& rt() { return platform::Runtime::current(); }
platform::NativeExtension& extension() { return rt().nativeExtension(); }
// The completions of these calls carry nothing the game acts on.
void ignore(const platform::NativeMessage&) {}
void ignoreResult(const platform::GameCenterResult&) {}

// Strips spaces and tabs from both ends. A blank part comes back empty, which makes androidId
// reject the whole setting.
std::string trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(" \t") - b + 1));
}

} // namespace

// Matches the stage type exactly, case included; an unlisted type gives an empty view, which
// longRideKey takes as no achievement.
std::string_view achievementGroup(std::string_view stageType) {
    for (const auto& g : kGroups)
        if (g.stageType == stageType) return g.group;
    return {};
}

// Integer division rounds down to a full step before the cap applies: 1740 m of "nomal" gives 1740
// / 500 * 500 = 1500, so "itumo1500", and 7200 m gives 7000, capped to 5000. Only the highest step
// is named, not the lower ones passed on the way.
std::string longRideKey(int64_t metres, std::string_view stageType) {
    std::string_view group = achievementGroup(stageType);
    if (group.empty() || metres < STEP) return {};
    return std::string(group) + std::to_string(std::min(metres / STEP * STEP, TOP_STEP));
}

// Two boards plus ten steps of four groups make 42 keys, which must stay equal to ANDROID_ID_COUNT
// because androidId indexes the ids by key position.
std::vector<std::string> androidIdKeys() {
    std::vector<std::string> keys = {"score", "distance"};
    for (int64_t step = STEP; step <= TOP_STEP; step += STEP)
        for (std::string_view group : kGroupOrder) keys.push_back(std::string(group) + std::to_string(step));
    return keys;
}

// Builds the map at the first call and keeps it, so a later change of the setting does not reach
// this object. The setting is taken whole or not at all: with 41 ids, or 42 of which one is blank,
// every key stands for itself.
std::string GameService::androidId(const std::string& key) {
    if (!m_androidIds) {
        std::vector<std::string> ids;
        const std::string setting = rt().settings().get("gpgs_ids");
        for (const auto& part : SystemUtility::split(setting, ",")) ids.push_back(trim(part));
        // This check also guards the indexing below: ids[i] is read only when there are as many
        // ids as keys.
        bool usable = ids.size() == ANDROID_ID_COUNT &&
                      std::none_of(ids.begin(), ids.end(), [](auto& i) { return i.empty(); });
        if (!usable) {
            platform::logOnce("gpgs-ids",
                              setting.empty()
                                  ? "game service: no gpgs_ids; the keys stand in for the Play Games ids"
                                  : "game service: gpgs_ids does not hold 42 ids; the keys stand in");
        }
        auto keys = androidIdKeys();
        m_androidIds.emplace();
        for (size_t i = 0; i < keys.size(); ++i) (*m_androidIds)[keys[i]] = usable ? ids[i] : keys[i];
    }
    auto it = m_androidIds->find(key);
    return it == m_androidIds->end() ? std::string() : it->second;
}

// On Android the saved flag limits the call to one try; on iOS each call starts the game centre
// again.
void GameService::login() {
    if (SystemUtility::isSimulator()) return;
    if (SystemUtility::isAndroid()) {
        // Once per launch, also when the first try failed.
        if (SaveData::getIsGameServiceLoginTry().toInt(0) != 0) return;
        platform::logLine("GameService login START---------------------------");
        extension().call("gpgsInit", {}, ignore);
        // The flag is set as soon as the call is made, without waiting for its answer, and saved
        // at once.
        SaveData::setIsGameServiceLoginTry(1);
        SaveData::save();
    } else if (SystemUtility::isIOS()) {
        // The callbacks hold only a weak pointer to the object's marker, not the object itself, so
        // an answer that comes after its destruction is dropped. The player is loaded only once
        // init has succeeded.
        std::weak_ptr<bool> alive = m_alive;
        rt().gameCenter().init("gamecenter", [alive](const platform::GameCenterResult& r) {
            if (r.error || alive.expired()) return;
            rt().gameCenter().loadLocalPlayer([alive](const platform::GameCenterResult& player) {
                // In memory: the next save of the record keeps it.
                if (!player.error && !alive.expired()) SaveData::setAutoLoginSns(true);
            });
        });
    }
}

// Android turns any answer but 1 into 0, iOS reports 1 without asking, and an empty result means
// there is no service to ask.
std::optional<int> GameService::isSignedIn() {
    if (SystemUtility::isSimulator()) return std::nullopt;
    if (SystemUtility::isAndroid())
        return platform::numberOf(extension().call("gpgsIsSignedIn")) == 1 ? 1 : 0;
    if (SystemUtility::isIOS()) return 1;
    return std::nullopt;
}

// The board key matters only on Android and the suffix only on iOS, where it completes the package
// id into the board's name. The Android value travels as a double, which holds whole numbers
// exactly up to 2^53.
void GameService::sendScore(const std::string& board, const char* operation, const char* iosSuffix,
                            int64_t value) {
    if (SystemUtility::isSimulator()) return;
    if (SystemUtility::isAndroid()) {
        if (signedIn()) extension().call(operation, {androidId(board), static_cast<double>(value)});
    } else if (SystemUtility::isIOS()) {
        rt().gameCenter().setHighScore(std::string(PACKAGE_ID) + iosSuffix, value, ignoreResult);
    }
}

void GameService::sendHiscore(int64_t score) {
    sendScore("score", "gpgsRequestSendHiscore", ".hiscore", score);
}

void GameService::sendDistance(int64_t metres) {
    sendScore("distance", "gpgsRequestSendDistance", ".distance", metres);
}

// Android needs a key from the id table and logs an unknown one once, cut to 64 characters; iOS
// gets the key unchanged.
void GameService::unlockAchievement(const std::string& key) {
    platform::logLine("unlockAchievement");
    platform::logLine(key);
    if (SystemUtility::isSimulator()) return;
    if (SystemUtility::isAndroid()) {
        if (!signedIn()) return;
        std::string id = androidId(key);
        if (id.empty()) {
            platform::logOnce("gpgs-unknown-" + key.substr(0, 64),
                              "game service: no achievement " + key.substr(0, 64));
            return;
        }
        extension().call("gpgsRequestUnlockAchievement", {id});
    } else if (SystemUtility::isIOS()) {
        rt().gameCenter().unlockAchievement(key, 100, true, ignoreResult);
    }
}

// A run below 500 m or of a stage type without a group yields an empty key and stops here, before
// anything is logged.
void GameService::unlockLongRideAchievement(int64_t metres, const std::string& stageType) {
    std::string key = longRideKey(metres, stageType);
    if (!key.empty()) unlockAchievement(key);
}

// True means that the request was handed over, not that a view appeared. There is no sign-in check
// on this side.
bool GameService::showLeaderboards() {
    if (SystemUtility::isSimulator()) return false;
    if (SystemUtility::isAndroid())
        extension().call("gpgsShowLeaderboards");
    else
        rt().gameCenter().showLeaderboards("AllTime");
    return true;
}

bool GameService::showAchievements() {
    if (SystemUtility::isSimulator()) return false;
    if (SystemUtility::isAndroid())
        extension().call("gpgsShowAchievements");
    else
        rt().gameCenter().showAchievements();
    return true;
}

void GoogleAnalytics::sendScreenEasyTracker(const std::string& screen) {
    if (!SystemUtility::isSimulator()) extension().call("screeneasytracker", {screen}, ignore);
}

void GoogleAnalytics::sendEventEasyTracker(const std::string& path) {
    if (!SystemUtility::isSimulator()) extension().call("eventeasytracker", {path}, ignore);
}

} // namespace social
