/*
 * Checks that score, achievement, sign-in and analytics calls end up where the current platform
 * sends them: the native extension on Android, the platform game service on iOS, local boards on
 * the desktop and nowhere in the simulator. Each phone fixture sets the device, resets the save
 * record and installs the app's services. The tests then call the static GameService and
 * GoogleAnalytics functions and read what the fakes recorded. Fake answers to asynchronous
 * requests arrive as frames run, so the number of frames between a call and a check is part of the
 * expectation.
 */
#include "social/GameService.hpp"

#include "app/Registrations.hpp"
#include "core/SaveData.hpp"
#include "platform/LocalBoards.hpp"
#include "platform/NativeExtension.hpp"
#include "services/Installed.hpp"
#include "support/FakePhone.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::NativeValue;
using testsupport::FakeGameCenter;
using testsupport::FakeNativeExtension;

enum class Phone { Android, IOS, Simulator };

// A launch on one phone with recording fakes of the extension and the iOS service, and the
// game service and analytics in force as the app puts them.
class GameServiceTest : public testsupport::HeadlessTest {
protected:
    // The simulator keeps the platform name "Android" and differs only in its flag, so a test on
    // it shows that the flag outweighs the name. The device is described before installServices
    // runs, so the services never see a half-set phone.
    explicit GameServiceTest(Phone phone = Phone::Android) : HeadlessTest({.context = true, .log = KeepLog}) {
        rt->device().platformName = phone == Phone::IOS ? "iPhone OS" : "Android";
        rt->device().simulator = phone == Phone::Simulator;
        SaveData::init();
        app::installServices();
    }
    // Member initialisers run after the base constructor and before this class's constructor body.
    // The runtime therefore exists here, and both fakes are in place by the time the app installs
    // its services.
    FakeNativeExtension& ext = FakeNativeExtension::install(*rt);
    FakeGameCenter& gc = FakeGameCenter::install(*rt);

    void signedIn(bool yes) { ext.answerWith("gpgsIsSignedIn", yes ? 1.0 : 0.0); }
    // The ids sent to gpgsRequestUnlockAchievement, in order.
    std::vector<std::string> unlockedIds() const {
        // An id is read with at(0), so a request recorded without arguments throws and fails the
        // test instead of being skipped.
        std::vector<std::string> out;
        for (const auto& c : ext.callsOf("gpgsRequestUnlockAchievement"))
            out.push_back(platform::textOf(c.args.at(0)));
        return out;
    }
    size_t logged(const std::string& line) const {
        return static_cast<size_t>(std::count(log.begin(), log.end(), line));
    }
};

class IOSGameService : public GameServiceTest {
protected:
    IOSGameService() : GameServiceTest(Phone::IOS) {}
};

class SimulatorGameService : public GameServiceTest {
protected:
    SimulatorGameService() : GameServiceTest(Phone::Simulator) {}
};

TEST_F(GameServiceTest, ALongRideUnlocksItsOwnStepOfItsGroupOnly) {
    signedIn(true);
    // The distance is rounded down to a step of 500 and capped at 5000: 2300 gives 2000, 4999
    // gives 4500 and 7000 gives 5000. The stage type picks the prefix, and several types share
    // "collabo". The spelling "nomal" is the one that matches, so "normal", like an unknown or
    // empty type, unlocks nothing. Distances under 500, negative ones included, unlock nothing
    // either.
    struct Case {
        int64_t metres;
        const char* stageType;
        std::vector<std::string> unlocked;
    } cases[] = {
        {499, "nomal", {}},
        {500, "nomal", {"itumo500"}},
        {2300, "nomal", {"itumo2000"}},
        {4999, "youtuber", {"youtuber4500"}},
        {5000, "mervane", {"mervane5000"}},
        {7000, "nomal", {"itumo5000"}},
        {800, "pelbrix", {"collabo500"}},
        {1000, "kelvarin", {"collabo1000"}},
        {1500, "vostrel", {"collabo1500"}},
        {2000, "solvick", {"collabo2000"}},
        {2500, "wumbel", {"collabo2500"}},
        {3000, "lunbo", {}},
        {3000, "normal", {}},
        {3000, "", {}},
        {-600, "nomal", {}},
    };
    for (const auto& c : cases) {
        // Only the recorded calls are dropped. The signed-in answer set above stays in force for
        // every row.
        ext.calls.clear();
        GameService::unlockLongRideAchievement(c.metres, c.stageType);
        EXPECT_EQ(unlockedIds(), c.unlocked) << c.metres << " m " << c.stageType;
    }
    // The keys stand in for the ids while none are configured, and the console shows the key.
    EXPECT_EQ(logged("unlockAchievement"), 10u);
    // Ten of the rows expect an unlock, and just one of those, 800 m on "pelbrix", names this key.
    EXPECT_EQ(logged("collabo500"), 1u);
}

TEST_F(GameServiceTest, AndroidIdsComeFromTheSettingInTheTableOrder) {
    // A key's position decides which id it gets, so the order is fixed: "collabo500" at index 4
    // takes the fifth id of the setting. Moving a key would send another achievement's id.
    auto keys = social::androidIdKeys();
    ASSERT_EQ(keys.size(), social::ANDROID_ID_COUNT);
    EXPECT_EQ(keys[0], "score");
    EXPECT_EQ(keys[1], "distance");
    EXPECT_EQ(keys[2], "itumo500");
    EXPECT_EQ(keys[4], "collabo500");
    EXPECT_EQ(keys[6], "itumo1000");
    EXPECT_EQ(keys[41], "mervane5000");

    std::string ids;
    // The ids are joined with a comma and a space, while the expected ids below have no space, so
    // the blanks around an id must be trimmed.
    for (int i = 1; i <= 42; ++i) ids += (i > 1 ? ", " : "") + std::string("CgkI_") + std::to_string(i);
    rt->settings().set("gpgs_ids", ids);
    signedIn(true);
    GameService::unlockAchievement("collabo500");
    GameService::unlockAchievement("mervane5000");
    // A key outside the table has no id, and no request goes out for it; the list below holds two
    // ids for three unlocks.
    GameService::unlockAchievement("nosuch500");
    GameService::sendHiscore(51234);
    GameService::sendDistance(2300);
    EXPECT_EQ(unlockedIds(), (std::vector<std::string>{"CgkI_5", "CgkI_42"}));
    auto score = ext.callsOf("gpgsRequestSendHiscore");
    auto distance = ext.callsOf("gpgsRequestSendDistance");
    ASSERT_EQ(score.size(), 1u);
    ASSERT_EQ(distance.size(), 1u);
    // Integers reach the extension as doubles, hence 51234.0 in the comparison.
    EXPECT_EQ(score[0].args, (std::vector<NativeValue>{std::string("CgkI_1"), 51234.0}));
    EXPECT_EQ(distance[0].args, (std::vector<NativeValue>{std::string("CgkI_2"), 2300.0}));
}

TEST_F(GameServiceTest, AnotherCountOfIdsLetsTheKeysStandIn) {
    for (const char* setting : {"a,b,c", ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,", ""}) {
        SCOPED_TRACE(setting);
        // A new service is made for each setting, yet the three together may write only one log
        // line about it.
        social::GameService gs;
        rt->settings().set("gpgs_ids", setting);
        EXPECT_EQ(gs.androidId("collabo500"), "collabo500");
        EXPECT_EQ(gs.androidId("score"), "score");
        EXPECT_EQ(gs.androidId("itumo501"), "");
    }
    EXPECT_EQ(loggedWith("gpgs_ids"), 1u) << "logged once";
}

TEST_F(GameServiceTest, AndroidSignsInOncePerLaunchAndSavesTheTry) {
    GameService::login();
    GameService::login();
    // The repeats cover both the same frame and a later one, so the guard cannot depend on the
    // first request still being unanswered.
    frames(2);
    GameService::login();
    EXPECT_EQ(ext.operations(), std::vector<std::string>{"gpgsInit"});
    EXPECT_TRUE(ext.calls[0].callback);
    EXPECT_EQ(logged("GameService login START---------------------------"), 1u);
    // Resetting the record in memory first means that the 1 read below can only come from the
    // saved file.
    SaveData::init();
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getIsGameServiceLoginTry(), 1);
    // A try saved by an earlier launch that the splash has not cleared yet holds too.
    restart();
    auto& again = FakeNativeExtension::install(*rt);
    // The saved try has to be loaded before login is called, because login decides from the record
    // in memory. The fake was installed anew for the restarted runtime, so its empty list speaks
    // for this launch alone.
    SaveData::load();
    app::installServices();
    GameService::login();
    EXPECT_TRUE(again.calls.empty());
}

TEST_F(GameServiceTest, NothingIsSentWhileNotSignedIn) {
    signedIn(false);
    GameService::sendHiscore(100);
    GameService::sendDistance(600);
    GameService::unlockAchievement("itumo500");
    GameService::unlockLongRideAchievement(600, "nomal");
    EXPECT_EQ(GameService::isSignedIn(), 0);
    for (const auto& op : ext.operations()) EXPECT_EQ(op, "gpgsIsSignedIn");
    // Each of the five calls above asks for the sign-in state once and stops there. The state is
    // asked again every time, not remembered.
    EXPECT_EQ(ext.calls.size(), 5u);
    // No answer at all counts as not signed in.
    ext.answerWith("gpgsIsSignedIn", NativeValue{});
    EXPECT_EQ(GameService::isSignedIn(), 0);
}

TEST_F(GameServiceTest, TheScreensAndAnalyticsGoThroughTheExtension) {
    EXPECT_TRUE(GameService::showLeaderboards());
    EXPECT_TRUE(GameService::showAchievements());
    GoogleAnalytics::sendScreenEasyTracker("option_dialog");
    GoogleAnalytics::sendEventEasyTracker("/sns_login/");
    // The order matters beyond this line: the checks below pick the two analytics calls by their
    // positions 2 and 3.
    EXPECT_EQ(ext.operations(), (std::vector<std::string>{"gpgsShowLeaderboards", "gpgsShowAchievements",
                                                          "screeneasytracker", "eventeasytracker"}));
    EXPECT_EQ(ext.calls[2].args, std::vector<NativeValue>{std::string("option_dialog")});
    EXPECT_EQ(ext.calls[3].args, std::vector<NativeValue>{std::string("/sns_login/")});
    EXPECT_TRUE(ext.calls[2].callback);
    EXPECT_TRUE(ext.calls[3].callback);
    EXPECT_TRUE(gc.requests.empty());
}

TEST_F(IOSGameService, SignInSwitchesAutomaticSignInOnOnceThePlayerIsLoaded) {
    EXPECT_EQ(SaveData::getAutoLoginSns(), false);
    GameService::login();
    EXPECT_EQ(gc.whats(), std::vector<std::string>{"init"});
    EXPECT_EQ(gc.requests[0].id, "gamecenter");
    // Sign-in takes two answers, one per frame. The first frame answers "init" and starts the
    // player load; the second answers the load, and only then is the flag set.
    frames(1);
    EXPECT_EQ(gc.whats(), (std::vector<std::string>{"init", "loadLocalPlayer"}));
    EXPECT_EQ(SaveData::getAutoLoginSns(), false);
    frames(1);
    EXPECT_EQ(SaveData::getAutoLoginSns(), true);
    // In memory only: the next save of the record keeps it.
    SaveData::init();
    SaveData::load();
    EXPECT_EQ(SaveData::getAutoLoginSns(), false);
    EXPECT_TRUE(ext.calls.empty());
}

TEST_F(IOSGameService, AFailedSignInOrPlayerLoadLeavesAutomaticSignInOff) {
    for (const char* failing : {"init", "loadLocalPlayer"}) {
        SCOPED_TRACE(failing);
        gc.requests.clear();
        // The failure is keyed by request name. A refused "init" must stop the chain after one
        // request, while a refused "loadLocalPlayer" leaves two, and in neither case may the flag
        // change.
        gc.results = {{failing, {true, "refused"}}};
        GameService::login();
        frames(3);
        EXPECT_EQ(SaveData::getAutoLoginSns(), false);
        EXPECT_EQ(gc.whats().size(), std::string(failing) == "init" ? 1u : 2u);
    }
    // Every sign-in starts the service anew.
    gc.results.clear();
    gc.requests.clear();
    GameService::login();
    GameService::login();
    frames(2);
    // Both "init" answers arrive in the same frame, so the two player loads follow together
    // instead of alternating. Android differs here, where a second login sends nothing.
    EXPECT_EQ(gc.whats(), (std::vector<std::string>{"init", "init", "loadLocalPlayer", "loadLocalPlayer"}));
    EXPECT_EQ(SaveData::getAutoLoginSns(), true);
}

TEST_F(IOSGameService, ScoresAchievementsAndScreensGoToThePlatformService) {
    // On iOS the answer is 1 without any login having been made, so the sends below are not held
    // back.
    EXPECT_EQ(GameService::isSignedIn(), 1);
    GameService::sendHiscore(51234);
    GameService::sendDistance(2300);
    GameService::unlockLongRideAchievement(2300, "nomal");
    EXPECT_TRUE(GameService::showLeaderboards());
    EXPECT_TRUE(GameService::showAchievements());
    ASSERT_EQ(gc.requests.size(), 5u);
    EXPECT_EQ(gc.requests[0].id, "com.tessmark.velkarozevrace.hiscore");
    EXPECT_EQ(gc.requests[0].value, 51234);
    EXPECT_EQ(gc.requests[1].id, "com.tessmark.velkarozevrace.distance");
    EXPECT_EQ(gc.requests[1].value, 2300);
    EXPECT_EQ(gc.requests[2].what, "unlockAchievement");
    EXPECT_EQ(gc.requests[2].id, "itumo2000");
    // An unlock is reported as a complete achievement, 100 percent, with the banner requested.
    EXPECT_EQ(gc.requests[2].percent, 100);
    EXPECT_TRUE(gc.requests[2].banner);
    EXPECT_EQ(gc.requests[3].what, "showLeaderboards");
    EXPECT_EQ(gc.requests[3].id, "AllTime");
    EXPECT_EQ(gc.requests[4].what, "showAchievements");
    frames(2); // the listeners hear their results and do nothing
    EXPECT_TRUE(ext.calls.empty());
}

TEST_F(SimulatorGameService, CallsNothing) {
    GameService::login();
    // The simulator gives no answer at all, which callers can tell apart from the 0 that means not
    // signed in.
    EXPECT_EQ(GameService::isSignedIn(), std::nullopt);
    GameService::sendHiscore(100);
    GameService::sendDistance(600);
    GameService::unlockAchievement("itumo500");
    GameService::unlockLongRideAchievement(600, "nomal");
    EXPECT_FALSE(GameService::showLeaderboards());
    EXPECT_FALSE(GameService::showAchievements());
    GameService::isLoggedIn();
    GoogleAnalytics::sendScreenEasyTracker("title");
    GoogleAnalytics::sendEventEasyTracker("/button/twitter");
    frames(2);
    EXPECT_TRUE(ext.calls.empty());
    EXPECT_TRUE(gc.requests.empty());
    // Login leaves the saved try alone here, so a simulator run does not use up the one try per
    // launch.
    EXPECT_EQ(SaveData::getIsGameServiceLoginTry(), 0);
}

TEST(DesktopGameService, ScoresReachTheLocalBoardsAndTheOverlay) {
    testsupport::HeadlessEnv env({.context = true, .log = testsupport::HeadlessEnv::DropLog});
    SaveData::init();
    app::installServices();
    GameService::login();
    env.frames(1);
    ASSERT_EQ(GameService::isSignedIn(), 1);
    GameService::sendHiscore(900);
    // A lower score sent later must not replace the best one, so 900 stays.
    GameService::sendHiscore(700);
    GameService::unlockLongRideAchievement(2300, "nomal");
    auto& boards = env.rt->localBoards();
    EXPECT_EQ(boards.best("score"), 900);
    EXPECT_EQ(boards.unlocked(), std::vector<std::string>{"itumo2000"});
    EXPECT_TRUE(GameService::showAchievements());
    EXPECT_TRUE(boards.isShowing());
}

TEST(DesktopAnalytics, ReachTheSinkOnADeviceAndNothingInTheSimulator) {
    // Each pass builds its own environment, so a file written by the device pass cannot be found
    // by the simulator pass.
    for (bool simulator : {false, true}) {
        SCOPED_TRACE(simulator ? "simulator" : "device");
        testsupport::HeadlessEnv env({.context = true, .log = testsupport::HeadlessEnv::DropLog});
        env.rt->device().simulator = simulator;
        env.rt->settings().set("analytics_log", "analytics.log");
        app::installServices();
        GoogleAnalytics::sendScreenEasyTracker("title");
        GoogleAnalytics::sendEventEasyTracker("/sns_login/");
        env.frames(1);
        auto text = env.rt->files().read("analytics.log", platform::FileKind::Record);
        if (simulator) {
            EXPECT_FALSE(text);
            continue;
        }
        ASSERT_TRUE(text);
        EXPECT_NE(text.bytes.find("\"kind\":\"screen\",\"name\":\"title\""), std::string::npos) << text.bytes;
        // The sink keeps the order of sending: the screen is found before the event.
        EXPECT_LT(text.bytes.find("title"), text.bytes.find("/sns_login/"));
    }
}

} // namespace
