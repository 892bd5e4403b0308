/*
 * Maps operation names to kinds through one table and routes replies by that kind. call() looks
 * the name up, asks the subclass through answer(), then hands the replies to the callback, either
 * at once or through the runtime's next frame. The direct value goes back to the caller in both
 * cases.
 */
#include "platform/NativeExtension.hpp"

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <algorithm>

namespace platform {
namespace {

struct Entry {
    std::string_view name;
    NativeOperation kind;
};

using K = NativeOperation;
// The single source for both lookup and listing: a name absent here never reaches answer(), and
// the kind given here decides when its replies arrive. Names match exactly, case included.
constexpr Entry kOperations[] = {
    // Social service
    {"init", K::Starter},
    {"asyncAutoLogin", K::Starter},
    {"activateTwitterSession", K::Starter},
    {"asyncBindTwitterAccount", K::Starter},
    {"asyncUnbindTwitterAccount", K::Starter},
    {"getMyJovalinId", K::Starter},
    {"getFriendsListSize", K::Starter},
    {"getFriendsList", K::ItemRead},
    {"asyncFetchPresents", K::Starter},
    {"getPresentsListSize", K::Starter},
    {"getPresentsList", K::ItemRead},
    {"asyncSendPresent", K::Starter},
    {"asyncReceivePresent", K::Starter},
    {"asyncSendScoreWithStage", K::Starter},
    {"asyncFetchRankingCurrentWithStage", K::Starter},
    {"asyncFetchRankingPreviousWithStage", K::Starter},
    {"getRankingCurrentWithStageSize", K::Starter},
    {"getRankingPreviousWithStageSize", K::Starter},
    {"getRankingCurrentWithStageList", K::ItemRead},
    {"getRankingPreviousWithStageList", K::ItemRead},
    {"asyncFetchDisplayName", K::Starter},
    {"asyncUpdateDisplayName", K::Starter},
    {"asyncUpdateUserAccessPage", K::Starter},
    {"asyncRegisterDevice", K::Starter},
    {"getIcon", K::Starter},
    {"settingNotification", K::Starter},
    {"getNotificationParameters", K::Starter},
    {"jovalinStartPlay", K::Starter},
    {"jovalinSetScore", K::Starter},
    {"getCurrentLimitDate", K::Getter},
    // Social getters
    {"getIsBindedTwitter", K::Flag},
    {"getIsUnBindedTwitter", K::Flag},
    {"getIsFetchFriends", K::Flag},
    {"getIsFetchPresents", K::Flag},
    {"getIsFetchRankings", K::Flag},
    {"getIsUpdateDisplayName", K::Flag},
    {"getDisplayName", K::Getter},
    {"jovalinGetScore", K::Getter},
    // Network, device
    {"getActiveNetworkInfo", K::Getter},
    {"getIOSVersion", K::Getter},
    // Analytics
    {"screeneasytracker", K::Analytics},
    {"eventeasytracker", K::Analytics},
    // Game service, Android
    {"gpgsInit", K::GameService},
    {"gpgsIsSignedIn", K::GameService},
    {"gpgsRequestSendHiscore", K::GameService},
    {"gpgsRequestSendDistance", K::GameService},
    {"gpgsRequestUnlockAchievement", K::GameService},
    {"gpgsShowLeaderboards", K::GameService},
    {"gpgsShowAchievements", K::GameService},
    // Companion app
    {"toWumbelNeo", K::Companion},
};

} // namespace

// Text is not converted: a value holding "12" gives `orElse`, not 12.
double numberOf(const NativeValue& v, double orElse) {
    const double* d = std::get_if<double>(&v);
    return d ? *d : orElse;
}

std::string textOf(const NativeValue& v, std::string orElse) {
    const std::string* s = std::get_if<std::string>(&v);
    return s ? *s : orElse;
}

std::optional<NativeOperation> nativeOperation(std::string_view name) {
    for (const auto& e : kOperations)
        if (e.name == name) return e.kind;
    return std::nullopt;
}

const std::vector<std::string_view>& nativeOperationNames() {
    // Built once on first use and kept for the life of the process; the views point at string
    // literals, so they stay valid too.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& e : kOperations) out.push_back(e.name);
        return out;
    }();
    return names;
}

NativeMessage nativeMessage(std::string source, std::string operation, std::vector<std::string> values) {
    NativeMessage m{std::move(source), std::move(operation), {}};
    // Three values fill p[0] to p[2] and leave p[3] to p[9] missing; an eleventh value would be
    // dropped. An empty text still counts as present.
    for (size_t i = 0; i < values.size() && i < m.p.size(); ++i) m.p[i] = std::move(values[i]);
    return m;
}

NativeValue NativeExtension::call(std::string_view operation, const std::vector<NativeValue>& args,
                                  NativeCallback callback) {
    auto kind = nativeOperation(operation);
    if (!kind) {
        // Cut to 64 characters, which bounds both the line and the remembered key; longer names
        // that share those characters are logged once between them.
        std::string name(operation.substr(0, 64));
        logOnce("native-unknown-" + name, "native extension: no operation \"" + name + "\"");
        return {};
    }
    // The request refers to the caller's name and arguments without copying them, so answer() must
    // not keep it for later frames.
    Answer a = answer({operation, *kind, args, static_cast<bool>(callback)});
    if (!callback) return a.value;
    // Callers of item reads may use what the callback collected as soon as call() returns, so
    // these replies cannot be deferred.
    if (*kind == NativeOperation::ItemRead) {
        for (const auto& m : a.replies) callback(m);
    } else {
        // Each deferred call owns its message and a copy of the callback, because the answer is
        // gone once this function returns.
        for (auto& m : a.replies) m_rt.runNextFrame([callback, m = std::move(m)] { callback(m); });
    }
    return a.value;
}

} // namespace platform
