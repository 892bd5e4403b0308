// The entry module: the start's steps on an empty or a stored record, the keys, suspend and
// resume with the notifications and the remembered back-key handler, the resume login bonus,
// and a resume into a run on a new day.
#include "app/Lifecycle.hpp"

#include "app/Registrations.hpp"
#include "core/GameConst.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/Session.hpp"
#include "core/SystemUtility.hpp"
#include "core/Toast.hpp"
#include "run/GameEnv.hpp"
#include "run/PauseScreen.hpp"
#include "services/Installed.hpp"
#include "services/Social.hpp"
#include "support/FakeNotifications.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace platform;
using testsupport::FakeNotifications;
using Strings = std::vector<std::string>;

constexpr int kTweenFrames = 31; // a dialog's 500 ms opening or closing, and a frame
constexpr const char* kNotice = "LoginBonusDialog";

bool hasText(const DisplayObject& root, const std::string& text) {
    std::vector<std::string> all;
    gametest::collectTexts(root, all);
    return std::find(all.begin(), all.end(), text) != all.end();
}

std::string gemLine(int64_t n) { return "デカ玉" + std::to_string(n) + "個ゲット！"; }

class SocialSpy final : public services::Social {
public:
    explicit SocialSpy(Strings& calls) : m_calls(calls) {}
    void asyncRegisterDevice(const std::string& token) override { m_calls.push_back("register " + token); }
    void asyncFetchPresents() override { m_calls.push_back("presents"); }

private:
    Strings& m_calls;
};

struct Rig {
    uint64_t seed = 1;
    const char* platformName = "Android";
    bool audio = false;
};

// The app's lifecycle on a fresh runtime, with a fake notification centre and a social spy;
// the first scene is a plain one that notes whether the record was on disk when it was made.
class LifecycleTest : public ::testing::Test, public testsupport::HeadlessEnv {
protected:
    explicit LifecycleTest(Rig s = {})
        : HeadlessEnv({.seed = s.seed, .context = true, .audio = s.audio, .assets = true, .log = KeepLog}) {
        rt->device().platformName = s.platformName;
        auto fake = std::make_unique<FakeNotifications>(*rt);
        centre = fake.get();
        rt->setNotifications(std::move(fake));
        // Older than the lifecycle's, so it hears only the keys left to the system.
        rt->addKeyListener([this](const KeyEvent& e) {
            system.push_back(e.keyName + (e.phase == KeyPhase::Down ? " down" : " up"));
            return true;
        });
        rt->scenes().registerScene("dev_run", [] { return std::make_unique<Scene>(); });
        app::installLifecycle(*rt);
        app::installServices();
        app::registerScreens();
        // The first scene, noting whether the record was on disk when it was made.
        ScreenRegistry::addScene("LoadingSplash", [this] {
            order.push_back(std::string("first scene, record ") + (onDisk() ? "on disk" : "missing"));
            return std::make_unique<Scene>();
        });
        services::install<services::Social>(std::make_unique<SocialSpy>(social));
    }
    void TearDown() override {
        rt->scenes().destroyCurrent();
        stop();
    }

    bool onDisk() const { return std::filesystem::exists(dir / SaveData::CURRENT_FILE); }
    void start(SystemEvent ev = {SystemEventType::Start, {}}) {
        rt->queueSystem(std::move(ev));
        frames(2);
    }
    void suspend() { rt->queueSystem({SystemEventType::Suspend, {}}); }
    void resume() {
        rt->queueSystem({SystemEventType::Resume, {}});
        frames(1);
    }
    void nextDays(int n) { clock->setEpoch(clock->epochSeconds() + 86400 * n); }
    void away(int days = 0) {
        suspend();
        nextDays(days);
        resume();
    }
    void key(const std::string& name, KeyPhase phase) {
        rt->queueKey(name, phase);
        frames(1);
    }
    void backKey() {
        key("back", KeyPhase::Down);
        key("back", KeyPhase::Up);
    }
    Group& overlay() { return *app::topOverlay(); }
    bool noticeShows() {
        for (const auto& c : overlay().children())
            if (c->name == kNotice) return true;
        return false;
    }
    // Today's bonus already given: a resume opens no notice.
    void bonusGivenToday() { SaveData::setFQLoginBonus(Session::loginBonusDate(clock->localNow())); }

    FakeNotifications* centre = nullptr;
    Strings system, order, social;
};

TEST_F(LifecycleTest, TheBackKeyGoesToItsHandlerTheVolumeToTheSystemAndTheRestNowhere) {
    start();
    int backs = 0;
    // No handler: nothing happens, and the game stays open.
    key("back", KeyPhase::Down);
    EXPECT_FALSE(rt->exitRequested());
    SystemUtility::backKeyListener(rt->scenes().current()->view(), [&] { ++backs; });
    struct Case {
        const char* name;
        KeyPhase phase;
        int backs;         // the handler's calls after the key
        const char* heard; // by the system; empty for none
    } cases[] = {
        {"back", KeyPhase::Down, 1, ""},
        {"back", KeyPhase::Up, 1, ""},
        {"volumeUp", KeyPhase::Down, 1, "volumeUp down"},
        {"volumeDown", KeyPhase::Down, 1, "volumeDown down"},
        {"volumeUp", KeyPhase::Up, 1, ""},
        {"volumeDown", KeyPhase::Up, 1, ""},
        {"a", KeyPhase::Down, 1, ""},
        {"menu", KeyPhase::Up, 1, ""},
        {"back", KeyPhase::Down, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.phase == KeyPhase::Down ? " down" : " up"));
        system.clear();
        key(c.name, c.phase);
        EXPECT_EQ(backs, c.backs);
        EXPECT_EQ(system, *c.heard ? Strings{c.heard} : Strings{});
    }
    EXPECT_FALSE(rt->exitRequested());
    EXPECT_TRUE(rt->statusBarHidden());
}

TEST_F(LifecycleTest, AFirstStartSavesAFreshRecordBeforeAnythingElse) {
    ASSERT_FALSE(onDisk());
    centre->scheduled.push_back({60, "left from the last run"});
    start();
    // The record was on disk when the notifications were cancelled and the first scene made.
    ASSERT_TRUE(onDisk());
    EXPECT_EQ(centre->calls, Strings{"cancel"});
    EXPECT_TRUE(centre->scheduled.empty());
    EXPECT_EQ(order, Strings{"first scene, record on disk"});
    EXPECT_EQ(rt->scenes().currentName(), "LoadingSplash");
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getLotGemNum(), GameConst::DEFAULT_LOT_GEM_NUM);
    EXPECT_EQ(SaveData::getTotlaLaunchCount(), 1);
    // Above the scenes: the toast layer, the top overlay, then the two bands.
    const auto& layers = rt->stage().children();
    ASSERT_EQ(layers.size(), 5u);
    EXPECT_EQ(layers[0].get(), &rt->sceneLayer());
    EXPECT_EQ(layers[1].get(), Toast::layer());
    EXPECT_EQ(layers[2].get(), app::topOverlay());
    EXPECT_EQ(layers[3].get(), app::topBand());
    EXPECT_EQ(layers[4].get(), app::bottomBand());
}

TEST_F(LifecycleTest, AStoredRecordIsKeptAndCountsTheLaunch) {
    {
        std::ofstream f(dir / SaveData::CURRENT_FILE);
        f << R"({"main":{"gem":77},"quenzo":{"quenzoUID":"kept","totalLaunchCount":4}})";
    }
    start();
    EXPECT_EQ(SaveData::getLotGemNum(), 77);
    EXPECT_EQ(SaveData::getQuenzoUID(), "kept");
    EXPECT_EQ(SaveData::getTotlaLaunchCount(), 5);
}

TEST_F(LifecycleTest, TheBandsCoverTheMarginsAboveAndBelowAndFollowTheScreen) {
    start();
    auto band = [](Rect* r) { return std::vector<double>{r->width(), r->height(), r->x, r->y}; };
    // No margin: both 0 high.
    EXPECT_EQ(band(app::topBand()), (std::vector<double>{640, 0, 320, 0}));
    EXPECT_EQ(band(app::bottomBand()), (std::vector<double>{640, 0, 320, 960}));
    EXPECT_EQ(app::topBand()->fill.r, 0);
    EXPECT_EQ(app::topBand()->fill.a, 1);
    // A taller screen: 100 content pixels above and below.
    rt->setScreenSize(640, 1160);
    EXPECT_EQ(band(app::topBand()), (std::vector<double>{640, 100, 320, -50}));
    EXPECT_EQ(band(app::bottomBand()), (std::vector<double>{640, 100, 320, 1010}));
    // Twice the size with margins left and right only: none covered.
    rt->setScreenSize(1600, 1920);
    EXPECT_EQ(band(app::topBand()), (std::vector<double>{640, 0, 320, 0}));
}

class UnseededLifecycleTest : public LifecycleTest {
protected:
    UnseededLifecycleTest() : LifecycleTest({.seed = 0}) {}
};

TEST_F(UnseededLifecycleTest, TheGeneratorIsSeededFromTheClockAtStart) {
    clock->setEpoch(1'800'000'123);
    start();
    Random fromClock(1'800'000'123);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rt->random().range(1, 1'000'000), fromClock.range(1, 1'000'000));
}

TEST_F(LifecycleTest, AGivenSeedIsKept) {
    clock->setEpoch(1'800'000'123);
    start();
    Random fromSeed(1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rt->random().range(1, 1'000'000), fromSeed.range(1, 1'000'000));
}

TEST_F(LifecycleTest, ASuspendSchedulesWhileTheSettingIsOnAndAResumeCancels) {
    start();
    bonusGivenToday();
    int hooks = 0;
    SystemUtility::resumeEventListener() = [&] { ++hooks; };
    suspend();
    EXPECT_EQ(centre->scheduled.size(), 4u); // three reminders and the weekend notice
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getRemainderIndex(), 3);
    resume();
    EXPECT_TRUE(centre->scheduled.empty());
    EXPECT_EQ(centre->calls.back(), "cancel");
    EXPECT_EQ(hooks, 1);
    // Off: nothing scheduled, the record left as it was.
    SaveData::setNotificationFlg(false);
    suspend();
    EXPECT_TRUE(centre->scheduled.empty());
    EXPECT_EQ(SaveData::getRemainderIndex(), 3);
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getRemainderIndex(), 3);
    resume();
    EXPECT_EQ(hooks, 2);
}

TEST_F(LifecycleTest, TheResumeBonusGrowsWithTheConsecutiveDays) {
    start();
    struct Case {
        int64_t days;
        int64_t gems;
    } cases[] = {{1, 0}, {2, 10}, {5, 40}, {11, 100}, {40, 100}, {0, 0}, {-3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        SaveData::setFQLoginBonus(false);
        SaveData::setFQPlayingDayCount(c.days);
        SaveData::setLotGemNum(100);
        away();
        ASSERT_TRUE(noticeShows());
        EXPECT_TRUE(hasText(overlay(), gemLine(c.gems)));
        EXPECT_FALSE(hasText(overlay(), "チケット１枚ゲット！")); // big gems only
        ASSERT_TRUE(SaveData::load());
        EXPECT_EQ(SaveData::getLotGemNum(), 100 + c.gems);
        EXPECT_EQ(SaveData::isFQLoginBonus(), Session::loginBonusDate(clock->localNow()));
        frames(kTweenFrames);
        backKey();
        frames(kTweenFrames);
        EXPECT_FALSE(noticeShows());
    }
    // Later the same day: none.
    away();
    EXPECT_FALSE(noticeShows());
    EXPECT_EQ(SaveData::getLotGemNum(), 100);
}

TEST_F(LifecycleTest, TheSameDayOfTheMonthInALaterMonthIsANewDay) {
    // The start is the first day, the next one the second in a row: 10 big gems.
    start();
    away(1);
    ASSERT_TRUE(noticeShows());
    EXPECT_TRUE(hasText(overlay(), gemLine(10)));
    frames(kTweenFrames);
    backKey();
    frames(kTweenFrames);
    const auto firstDate = SaveData::isFQLoginBonus();
    // A month on, the same day of the month: one notice (the run of days broke: 0 gems).
    away(31);
    EXPECT_EQ(clock->localNow().day, platform::Clock::localTime(clock->epochSeconds() - 31 * 86400).day);
    ASSERT_TRUE(noticeShows());
    EXPECT_EQ(std::count_if(overlay().children().begin(), overlay().children().end(),
                            [](const auto& c) { return c->name == kNotice; }),
              1);
    EXPECT_TRUE(hasText(overlay(), gemLine(0)));
    EXPECT_NE(SaveData::isFQLoginBonus(), firstDate);
    frames(kTweenFrames);
    backKey();
    frames(kTweenFrames);
    // A record that kept only the day of the month counts it as another day.
    SaveData::setFQLoginBonus(clock->localNow().day);
    away();
    EXPECT_TRUE(noticeShows());
}

TEST_F(LifecycleTest, TheHandlerInForceAtTheSuspendIsBackOnceTheNoticeCloses) {
    start();
    Strings heard;
    Group& view = rt->scenes().current()->view();
    SystemUtility::backKeyListener(view, [&] { heard.push_back("before"); });
    away(1);
    ASSERT_TRUE(noticeShows());
    // The notice lies on top and takes the key, once it has opened.
    backKey();
    EXPECT_TRUE(heard.empty());
    frames(kTweenFrames);
    SystemUtility::backKeyListener(view, [&] { heard.push_back("while"); }); // the scene moved on under it
    backKey();
    EXPECT_TRUE(heard.empty());
    frames(kTweenFrames);
    EXPECT_FALSE(noticeShows());
    backKey();
    EXPECT_EQ(heard, Strings{"before"});
}

TEST_F(LifecycleTest, BeforeTheStartAResumeGrantsNothing) {
    int hooks = 0;
    SystemUtility::resumeEventListener() = [&] { ++hooks; };
    suspend();
    resume();
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(app::topOverlay(), nullptr);
    EXPECT_FALSE(onDisk());
}

class IOSLifecycleTest : public LifecycleTest {
protected:
    IOSLifecycleTest() : LifecycleTest({.platformName = "iPhone OS"}) {}
};

TEST_F(IOSLifecycleTest, TheLaunchNotificationIsHandedOver) {
    using Kind = NotificationEvent::Kind;
    start(FakeNotifications::launchedBy({Kind::Push, std::nullopt, "presents"}));
    EXPECT_EQ(social, Strings{"presents"});
    // The centre's events reach the notifications from the start on.
    centre->sendRegistration("aa-bb");
    frames(1);
    EXPECT_EQ(social, (Strings{"presents", "register aabb"}));
}

TEST_F(IOSLifecycleTest, ALaunchByALocalNotificationChangesNothing) {
    start(FakeNotifications::launchedBy({NotificationEvent::Kind::Local, std::nullopt, "reminder"}));
    EXPECT_TRUE(social.empty());
    EXPECT_EQ(centre->calls, Strings{"cancel"});
}

// iOS: the game's sound mixes with other applications', and stops at a start or a resume
// while another one plays.
class IOSAudioLifecycleTest : public LifecycleTest {
protected:
    IOSAudioLifecycleTest() : LifecycleTest({.platformName = "iPhone OS", .audio = true}) {}
    int stops() const {
        return static_cast<int>(std::count_if(audio->calls().begin(), audio->calls().end(),
                                              [](const auto& c) { return c.op == "stopAll"; }));
    }
};

TEST_F(IOSAudioLifecycleTest, AnotherApplicationsSoundStopsTheGamesAtStartAndResume) {
    EXPECT_TRUE(audio->ambientMixing());
    audio->setOtherAudioPlaying(true);
    start();
    EXPECT_EQ(stops(), 1);
    bonusGivenToday();
    away();
    EXPECT_EQ(stops(), 2);
    audio->setOtherAudioPlaying(false);
    away();
    EXPECT_EQ(stops(), 2);
}

TEST_F(LifecycleTest, OffIOSALaunchByAPushFetchesNothing) {
    start(FakeNotifications::launchedBy({NotificationEvent::Kind::Push, std::nullopt, "presents"}));
    EXPECT_TRUE(social.empty());
}

// A run on a new day: the resume pauses it and shows the notice above the pause screen. The
// first back key closes the notice only, the second the pause screen, and the run goes on.
TEST(LifecycleRun, TheNoticeTakesTheBackKeyBeforeThePauseScreen) {
    gametest::GameEnv env;
    env.rt->scenes().registerScene("dev_run", [] { return std::make_unique<Scene>(); });
    app::installLifecycle(*env.rt);
    app::registerScreens();
    env.rt->queueSystem({SystemEventType::Start, {}});
    env.frames(2);
    auto& scene = env.startRun();
    env.runFor(600);
    env.rt->queueSystem({SystemEventType::Suspend, {}});
    env.clock->setEpoch(env.clock->epochSeconds() + 86400);
    env.rt->queueSystem({SystemEventType::Resume, {}});
    env.frames(1);
    ASSERT_TRUE(PauseScreen::isOpen());
    Group& overlay = *app::topOverlay();
    ASSERT_EQ(overlay.numChildren(), 3u); // the backdrop, the notice and the layer with its shine
    EXPECT_TRUE(hasText(overlay, gemLine(10)));
    auto back = [&env] {
        env.rt->queueKey("back", KeyPhase::Down);
        env.rt->queueKey("back", KeyPhase::Up);
        env.frames(1);
    };
    env.runFor(600);
    back();
    env.runFor(600);
    EXPECT_EQ(overlay.numChildren(), 0u);
    EXPECT_TRUE(PauseScreen::isOpen());
    EXPECT_FALSE(scene.physics()->isRunning());
    env.runFor(600);
    back();
    for (int i = 0; i < 120 && PauseScreen::isOpen(); ++i) env.frames(1);
    EXPECT_FALSE(PauseScreen::isOpen());
    EXPECT_TRUE(scene.physics()->isRunning());
    EXPECT_TRUE(scene.dialogLayer()->children().empty());
}

} // namespace
