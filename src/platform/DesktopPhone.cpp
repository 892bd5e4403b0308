/*
 * Stands in for the phone's native extension, game service and ads on a desktop computer.
 * Extension requests arrive in answer(), which picks by kind a fixed reply, the analytics sink or
 * the local boards. The game service classes work on the same boards, taken from the runtime, so a
 * sign-in or score made through one shows in the other. Game center listeners are called on the
 * next frame, while the extension returns its messages in the answer itself. The factories at the
 * end hand each class out behind its interface.
 */
#include "platform/DesktopPhone.hpp"

#include "platform/AdsService.hpp"
#include "platform/AnalyticsSink.hpp"
#include "platform/GameCenter.hpp"
#include "platform/LocalBoards.hpp"
#include "platform/Log.hpp"
#include "platform/NativeExtension.hpp"
#include "platform/Runtime.hpp"

#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

constexpr const char* SOURCE = "desktop";

// A board value: a number within what a double holds exactly, its fraction dropped.
std::optional<int64_t> boardValue(const NativeValue& v) {
    // Rejects values that hold no number, as well as NaN, infinities and numbers beyond the limit,
    // before the cast, which would be undefined for them. floor() rounds downwards: 12.9 gives 12,
    // -1.5 gives -2.
    const double* d = std::get_if<double>(&v);
    if (!d || !std::isfinite(*d) || std::fabs(*d) > 9007199254740992.0) return std::nullopt;
    return static_cast<int64_t>(std::floor(*d));
}

// An argument that was not passed reads as a default value, so callers need not check the count.
// The static object keeps the returned reference valid in that case.
const NativeValue& arg(const std::vector<NativeValue>& args, size_t i) {
    static const NativeValue none;
    return i < args.size() ? args[i] : none;
}

// No social service or companion app is reachable from here; the network counts as up.
class DesktopExtension final : public NativeExtension {
public:
    explicit DesktopExtension(Runtime& rt) : NativeExtension(rt), m_sink(rt) {}

protected:
    // An answer holds the value returned to the caller first and the messages to deliver second;
    // `{}` leaves both empty.
    Answer answer(const Request& r) override {
        const std::string_view op = r.operation;
        const auto& args = r.args;
        switch (r.kind) {
        case NativeOperation::Starter:
        case NativeOperation::ItemRead: return {{}, {nativeMessage(SOURCE, std::string(op), {"ERROR"})}};
        case NativeOperation::Flag: return {0.0, {}};
        case NativeOperation::Getter: return {getter(op), {}};
        case NativeOperation::Analytics:
            // Only the first argument is sent on, and any operation other than "screeneasytracker"
            // counts as an event.
            m_sink.send(op == "screeneasytracker" ? "screen" : "event", textOf(arg(args, 0)));
            return {};
        case NativeOperation::GameService: return gameService(op, args);
        case NativeOperation::Companion:
            logOnce("native-companion", "native extension: no companion app on this computer");
            return {};
        }
        // Reached only if the kind matches none of the cases above.
        return {};
    }

private:
    NativeValue getter(std::string_view op) {
        if (op == "getActiveNetworkInfo") return 1.0;
        if (op == "getIOSVersion") return iosVersion();
        if (op == "getCurrentLimitDate") return std::string("NO_DATA");
        if (op == "jovalinGetScore") return 0.0;
        // Any other getter lands here too and gets an empty string.
        return std::string(); // getDisplayName: no name
    }

    // The settings check the value at load; one set in a test may be anything.
    double iosVersion() {
        const std::string v = runtime().settings().get("device_ios_version");
        char* end = nullptr;
        double d = std::strtod(v.c_str(), &end);
        // The whole text must be a number: "12.1x" stops at the x and falls back to 8. Empty text
        // needs its own test, since there strtod() stops at once on the terminator, just as after
        // a full parse.
        if (v.empty() || *end != '\0' || !std::isfinite(d)) return 8;
        return d;
    }

    // Runs the game service operations on the local boards. Only "gpgsInit" sends a message back;
    // unlocks and scores return an empty answer whatever the boards did with them.
    Answer gameService(std::string_view op, const std::vector<NativeValue>& args) {
        LocalBoards& boards = runtime().localBoards();
        if (op == "gpgsInit") {
            boards.signIn();
            return {{}, {nativeMessage(SOURCE, std::string(op), {"SUCCESS"})}};
        }
        if (op == "gpgsIsSignedIn") return {boards.signedIn() ? 1.0 : 0.0, {}};
        if (op == "gpgsShowLeaderboards" || op == "gpgsShowAchievements") {
            boards.show(op == "gpgsShowLeaderboards" ? LocalBoards::Screen::Leaderboards
                                                     : LocalBoards::Screen::Achievements);
            return {};
        }
        // A missing first argument goes through textOf() as the default value; an id that ends up
        // empty unlocks nothing and submits nothing.
        const std::string id = textOf(arg(args, 0));
        if (op == "gpgsRequestUnlockAchievement" && !id.empty()) boards.unlock(id);
        if (op == "gpgsRequestSendHiscore" || op == "gpgsRequestSendDistance") {
            auto value = boardValue(arg(args, 1));
            // A score without an id or a usable number is dropped, with one log entry for the
            // whole run rather than one per attempt.
            if (id.empty() || !value)
                logOnce("native-board-value",
                        "native extension: a score needs a board id and a whole number");
            else
                boards.submit(id, *value);
        }
        return {};
    }

    AnalyticsSink m_sink;
};

class DesktopGameCenter final : public GameCenter {
public:
    explicit DesktopGameCenter(Runtime& rt) : m_rt(rt) {}

    void init(const std::string& /*service*/, GameCenterListener listener) override {
        // Signing in comes before the reply, so the listener already finds a local player when it
        // runs.
        boards().signIn();
        reply(std::move(listener), {});
    }
    void loadLocalPlayer(GameCenterListener listener) override { reply(std::move(listener), signedIn()); }
    void setHighScore(const std::string& category, int64_t value, GameCenterListener listener) override {
        // The value is submitted whether or not a player is signed in; the reply reports the
        // sign-in state, not what the board did with the value.
        boards().submit(category, value);
        reply(std::move(listener), signedIn());
    }
    // The conditions run in order: below 100 percent the boards are not touched, and the banner
    // flag decides only about the log line, since unlock() has been called by then.
    void unlockAchievement(const std::string& identifier, double percentComplete, bool showsCompletionBanner,
                           GameCenterListener listener) override {
        // Only whole achievements are kept here.
        if (percentComplete >= 100 && boards().unlock(identifier) && showsCompletionBanner)
            logLine("game service: achievement unlocked: " + identifier);
        reply(std::move(listener), signedIn());
    }
    void showLeaderboards(const std::string& /*timeScope: every score is kept for all time*/) override {
        boards().show(LocalBoards::Screen::Leaderboards);
    }
    void showAchievements() override { boards().show(LocalBoards::Screen::Achievements); }

private:
    LocalBoards& boards() { return m_rt.localBoards(); }
    // A default result means success; otherwise the first field flags the error and the second
    // gives its text.
    GameCenterResult signedIn() {
        return boards().signedIn() ? GameCenterResult{} : GameCenterResult{true, "no local player"};
    }
    void reply(GameCenterListener listener, GameCenterResult result) {
        // Waiting for the next frame lets the calling code finish before its listener runs. The
        // listener and result are held by the queued function itself, since this call's own
        // variables are gone by then. Without a listener nothing is queued.
        if (listener) m_rt.runNextFrame([listener = std::move(listener), result] { listener(result); });
    }

    Runtime& m_rt;
};

// No provider draws ads here: each show says which unit it would have been, and no video is
// ever on screen, so a rewarded video ends at once without reward.
class DesktopAds final : public AdsService {
public:
    void init(const std::string& /*provider*/, const std::string& /*applicationId*/) override {}
    void show(const std::string& unit, const AdShowOptions& /*options*/,
              std::optional<bool> /*flag*/) override {
        // Written on each call, unlike the logOnce() notices above, so the log shows how often the
        // game asked for an ad.
        logLine("ads: no provider here, " + unit + " not shown");
    }
    void hide() override {}
    void hide(const std::string& /*unit*/) override {}
    int getIsViewingApplipromotionVideo() override { return 0; }
    int getIsViewingUnityAds() override { return 0; }
    int getIsViewingApppPlayAds() override { return 0; }
    int getIsViewingVideo() override { return 0; }
};

} // namespace

std::unique_ptr<NativeExtension> makeDesktopExtension(Runtime& rt) {
    return std::make_unique<DesktopExtension>(rt);
}

std::unique_ptr<GameCenter> makeDesktopGameCenter(Runtime& rt) {
    return std::make_unique<DesktopGameCenter>(rt);
}

// Needs no runtime: the class keeps no state and only logs.
std::unique_ptr<AdsService> makeDesktopAds() { return std::make_unique<DesktopAds>(); }

} // namespace platform
