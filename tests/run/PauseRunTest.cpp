/*
 * Drives whole runs of the game scene through pause and resume in a simulated runtime, checking
 * what stops, what goes on and in which order. A test starts a run through GameEnv, lets simulated
 * time pass, pauses by tap, by direct call or by a return from the background, then closes the
 * pause screen and lets runUntilClosed step frames until it is gone. SpyRiders takes the place of
 * the real riders where the state in the middle of a pause matters; other tests use the fake
 * player or the real rider factory. Time moves only when the tests advance it.
 */
#include "GameEnv.hpp"

#include "app/Lifecycle.hpp"
#include "core/LoopManager.hpp"
#include "core/SystemUtility.hpp"
#include "core/TimerManager.hpp"
#include "run/GamePause.hpp"
#include "run/GameRiders.hpp"
#include "run/PauseScreen.hpp"
#include "run/PlayerRider.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using gametest::GameEnv;

constexpr double kTapX = 320, kTapY = 600;   // the road, away from the pause button
constexpr double kPauseX = 50, kPauseY = 50; // the pause button
constexpr double kNextX = 320, kNextY = 480; // the pause screen's button

// The run's riders as a spy: the fake player, with a frame listener of its own, and a hook
// that sees the rest of the run at the moment the run pauses or resumes its riders.
class SpyRiders final : public Game::RunRiders {
public:
    // The order list is held by reference, so the vector given here has to stay alive for as long
    // as frames can reach the spy's listener.
    SpyRiders(std::shared_ptr<gametest::FakePlayer> p, std::vector<std::string>& frameOrder,
              std::function<void(const char*)> onCall)
        : m_player(std::move(p)), m_frameOrder(frameOrder), m_onCall(std::move(onCall)) {}
    std::shared_ptr<Game::RunPlayer> addPlayer(const platform::GroupPtr&, CourseManager::Course&,
                                               CharaManager::Listener listener) override {
        m_player->listener = std::move(listener);
        // The listener goes into the spy's own LoopManager, so it runs only while that set isn't
        // paused: an entry "player" in the order list means the riders got this frame.
        m_loops.add([this](const platform::FrameEvent&) { m_frameOrder.push_back("player"); });
        return m_player;
    }
    void dispose() override { m_loops.clearAll(); }
    void pause() override {
        // The hook runs before the spy's own loops stop, so its snapshot still counts the player's
        // frame listener. Swapping the two lines would change the expected listener count by one.
        if (m_onCall) m_onCall("pause");
        m_loops.pauseAll();
    }
    void resume() override {
        // As in pause(), the hook comes first: it sees the run with the player's listener still
        // missing.
        if (m_onCall) m_onCall("resume");
        m_loops.resumeAll();
    }

private:
    std::shared_ptr<gametest::FakePlayer> m_player;
    std::vector<std::string>& m_frameOrder;
    std::function<void(const char*)> m_onCall;
    LoopManager m_loops;
};

// Calls the registered back-key listener directly, without a queued key event, so tests that don't
// install the app's lifecycle handling can use it too.
void backKey() { SystemUtility::callBackKeyListener(); }

// Frames until the pause screen has sent "closed"; the game time of that frame.
double runUntilClosed(GameEnv& env) {
    // The state is checked before each frame, so a screen already closed costs no frame. The limit
    // of 120 frames turns a screen that never closes into a failed expectation instead of an
    // endless loop.
    for (int i = 0; i < 120 && PauseScreen::isOpen(); ++i) env.frames(1);
    EXPECT_FALSE(PauseScreen::isOpen());
    return env.rt->frameTimeMs();
}

// True when each timer's paused state equals the argument. An empty set gives true for both
// values, so a test that wants proof puts a timer in the set first.
bool allTimersPaused(const TimerManager& set, bool paused) {
    return std::all_of(set.timers().begin(), set.timers().end(),
                       [paused](const auto& h) { return h->timer()->isPaused() == paused; });
}

bool allTweensPaused(const TransitionManager& set, bool paused) {
    return std::all_of(set.transitions().begin(), set.transitions().end(),
                       [paused](const auto& h) { return h->tween()->isPaused() == paused; });
}

// Returns the channel of the first sound played with endless looping (-1), or 0 if there was none.
// Callers need to look before they start a looped effect of their own ahead of the music.
platform::Channel bgmChannel(const platform::SilentAudio& audio) {
    for (const auto& c : audio.calls())
        if (c.op == "play" && c.loops == -1) return c.channel;
    return 0;
}

// What the spy saw when the run paused or resumed its riders.
struct Seen {
    // Whether a listener for returns from the background was registered at that moment.
    bool hookSet = false;
    bool bgmPaused = false, sePaused = false;
    bool sceneTimersPaused = false, sceneTweensPaused = false;
    bool courseTimersPaused = false;
    // Counts the listeners of the whole runtime, not of one set, so the test compares it with a
    // total taken before the pause.
    size_t frameListeners = 0;
    bool physicsRunning = false;
    bool screenOpen = false;
};

TEST(PauseRun, PausesAndResumesInItsFixedOrder) {
    GameEnv env(true);
    std::vector<std::string> frameOrder;
    std::vector<std::pair<std::string, Seen>> calls;
    platform::Channel bgm = 0, se = 0;
    Game::GameScene* scene = nullptr;
    // Captures by reference, because the channels and the scene pointer get their values only
    // after the run has started. It must not be called before then, as it dereferences the scene.
    auto look = [&](const char* what) {
        Seen s;
        s.hookSet = static_cast<bool>(SystemUtility::resumeEventListener());
        s.bgmPaused = env.audio->isPaused(bgm);
        s.sePaused = env.audio->isPaused(se);
        s.sceneTimersPaused = allTimersPaused(scene->timers(), true);
        s.sceneTweensPaused = allTweensPaused(scene->transitions(), true);
        s.courseTimersPaused = allTimersPaused(scene->course()->timers(), true);
        s.frameListeners = env.rt->frameListenerCount();
        s.physicsRunning = scene->physics()->isRunning();
        s.screenOpen = PauseScreen::isOpen();
        calls.emplace_back(what, s);
    };
    // The scene has to be registered before startRun() so that the run is built with the spy in
    // place of its riders; the spy still wraps the environment's own fake player.
    env.rt->scenes().registerScene(Game::SCENE_NAME, [&] {
        auto s = env.services();
        auto p = env.player;
        s.riders = [p, &frameOrder, look] { return std::make_unique<SpyRiders>(p, frameOrder, look); };
        return std::make_unique<Game::GameScene>(s);
    });
    scene = &env.startRun();
    env.runFor(600);
    bgm = bgmChannel(*env.audio);
    ASSERT_NE(bgm, 0);
    // Looped, so the effect is still sounding when the pause comes and its paused state means
    // something.
    AudioManager::playSE("propeller", -1);
    ASSERT_FALSE(env.audio->calls().empty());
    // The newest audio call is the play just made, which gives the effect's channel.
    se = env.audio->calls().back().channel;
    ASSERT_NE(se, bgm);
    // Something timed in each set, and a frame listener of the course's and of the scene's.
    scene->timers().set(
        5000, [](const platform::TimerEvent&) {}, 1);
    scene->course()->timers().set(
        5000, [](const platform::TimerEvent&) {}, 1);
    scene->course()->loops().add([&](const platform::FrameEvent&) { frameOrder.push_back("course"); });
    scene->loops().add([&](const platform::FrameEvent&) { frameOrder.push_back("scene"); });
    frameOrder.clear();
    env.frames(1);
    // Listeners run in the order they were added: the player's while the scene was built, the
    // other two just above.
    EXPECT_EQ(frameOrder, (std::vector<std::string>{"player", "course", "scene"}));
    // Both numbers are taken after the test's own listeners were added. With 9 listeners in all
    // and 5 of them the scene's and the course's, the pause hook must see 4 and the resume hook 8.
    const size_t listeners = env.rt->frameListenerCount();
    const size_t stopped = scene->loops().size() + scene->course()->loops().size();

    env.tap(kPauseX, kPauseY);
    ASSERT_EQ(calls.size(), 1u);
    const Seen& p = calls[0].second;
    EXPECT_EQ(calls[0].first, "pause");
    EXPECT_TRUE(p.sePaused);
    EXPECT_TRUE(p.bgmPaused);
    EXPECT_FALSE(p.hookSet);
    EXPECT_TRUE(p.sceneTimersPaused);
    EXPECT_TRUE(p.sceneTweensPaused);
    EXPECT_TRUE(p.courseTimersPaused);
    EXPECT_EQ(p.frameListeners, listeners - stopped); // the scene's and the course's, not yet the player's
    // Physics still runs while the riders are being paused and has stopped once the tap is done,
    // which places its stop after theirs. The screen likewise opens only after the riders' pause.
    EXPECT_TRUE(p.physicsRunning);
    EXPECT_FALSE(p.screenOpen);
    EXPECT_FALSE(scene->physics()->isRunning());
    EXPECT_TRUE(PauseScreen::isOpen());

    frameOrder.clear();
    env.runFor(3000);
    EXPECT_TRUE(frameOrder.empty());
    backKey();
    runUntilClosed(env);
    ASSERT_EQ(calls.size(), 2u);
    const Seen& r = calls[1].second;
    EXPECT_EQ(calls[1].first, "resume");
    EXPECT_FALSE(r.sePaused);
    EXPECT_FALSE(r.bgmPaused);
    EXPECT_TRUE(r.hookSet);
    // The snapshot's flags mean "all paused", so a false there shows only that something runs
    // again. These checks on the live sets show that nothing stayed paused.
    EXPECT_TRUE(allTimersPaused(scene->timers(), false));
    EXPECT_TRUE(allTweensPaused(scene->transitions(), false));
    EXPECT_TRUE(allTimersPaused(scene->course()->timers(), false));
    EXPECT_FALSE(r.sceneTimersPaused);
    EXPECT_FALSE(r.courseTimersPaused);
    EXPECT_EQ(r.frameListeners, listeners - 1); // all back but the player's
    EXPECT_FALSE(r.physicsRunning);
    EXPECT_FALSE(r.screenOpen);
    EXPECT_TRUE(scene->physics()->isRunning());

    // The order of the resume calls is the per-frame order from now on.
    frameOrder.clear();
    env.frames(1);
    // Resuming adds the listeners anew, so the order turns from player, course, scene into scene,
    // course, player.
    EXPECT_EQ(frameOrder, (std::vector<std::string>{"scene", "course", "player"}));
}

// A timer, a tween and a frame listener in each of the scene's, the course's and the player
// rider's sets, with the real rider factory.
TEST(PauseRun, TimersAndTweensKeepTheirTimeAndListenersStandStillWhileOthersGoOn) {
    GameEnv env;
    env.rt->scenes().registerScene(Game::SCENE_NAME, [&] {
        auto s = env.services();
        s.riders = [] { return Game::makeFactoryRiders(); };
        return std::make_unique<Game::GameScene>(s);
    });
    auto& scene = env.startRun();
    env.runFor(600);
    auto rider = std::dynamic_pointer_cast<CharaManager::Rider>(scene.player()->rider());
    ASSERT_TRUE(rider);

    struct Owner {
        const char* name;
        TimerManager& timers;
        TransitionManager& tweens;
        LoopManager& loops;
        // Stays negative until the timer fires, so the sign alone tells whether it has.
        double firedAt = -1;
        std::shared_ptr<platform::Rect> dot;
        int frames = 0;
    };
    // Filled in one go and never grown afterwards: the callbacks below capture references to its
    // elements, which a reallocation would leave dangling.
    std::vector<Owner> owners = {
        {"scene", scene.timers(), scene.transitions(), scene.loops(), -1, nullptr, 0},
        {"course", scene.course()->timers(), scene.course()->transitions(), scene.course()->loops(), -1,
         nullptr, 0},
        {"rider", rider->timers(), rider->transitions(), rider->loops(), -1, nullptr, 0},
    };
    const double start = env.rt->frameTimeMs();
    for (auto& o : owners) {
        o.timers.set(
            1000, [&o, &env](const platform::TimerEvent&) { o.firedAt = env.rt->frameTimeMs(); }, 1);
        o.dot = platform::make<platform::Rect>(scene.hudLayer().get(), 1, 1);
        platform::TweenParams move;
        move.time = 1000;
        move.x = 1000;
        o.tweens.to(o.dot, move);
        o.loops.add([&o](const platform::FrameEvent&) { ++o.frames; });
    }
    int countdown = 0;
    env.runFor(400);
    // Counts frames, not milliseconds, and is set right before the pause, so both frames are still
    // to come. A single rider step too many would show up quickly in the countdown.
    rider->frameTimers().set(2, [&countdown] { ++countdown; });
    const double pausedAt = env.rt->frameTimeMs();
    std::vector<double> xs;
    std::vector<int> counts;
    for (auto& o : owners) {
        xs.push_back(o.dot->x);
        counts.push_back(o.frames);
    }
    const double riderX = rider->x();

    scene.pause();
    // The toast and the pause screen's slide belong to none of the paused sets and have to finish
    // during the pause.
    Toast::show("toast over the pause");
    env.runFor(510);
    ASSERT_TRUE(PauseScreen::isOpen());
    EXPECT_DOUBLE_EQ(PauseScreen::group()->y, 0); // its own slide went on
    env.runFor(2500);
    EXPECT_TRUE(gametest::toastTexts().empty()); // the toast came and went
    for (size_t i = 0; i < owners.size(); ++i) {
        SCOPED_TRACE(owners[i].name);
        EXPECT_LT(owners[i].firedAt, 0);
        EXPECT_DOUBLE_EQ(owners[i].dot->x, xs[i]);
        EXPECT_EQ(owners[i].frames, counts[i]);
    }
    EXPECT_EQ(countdown, 0);
    EXPECT_DOUBLE_EQ(rider->x(), riderX);

    backKey();
    const double resumedAt = runUntilClosed(env);
    env.runFor(1000);
    // Timers fire on frame boundaries, hence the tolerance of two frames. For example, started at
    // 600, paused at 1000 and resumed at 4500, a timer fires near 5100; less the 3500 paused, that
    // is 1600, or start + 1000.
    const double frame = env.rt->frameMs();
    for (size_t i = 0; i < owners.size(); ++i) {
        SCOPED_TRACE(owners[i].name);
        ASSERT_GT(owners[i].firedAt, 0);
        // The paused time is added to its delay, no more and no less.
        EXPECT_NEAR(owners[i].firedAt - (resumedAt - pausedAt), start + 1000, 2 * frame);
        EXPECT_DOUBLE_EQ(owners[i].dot->x, 1000);
        EXPECT_GT(owners[i].frames, counts[i]);
    }
    EXPECT_EQ(countdown, 1);
    EXPECT_GT(rider->x(), riderX);
}

TEST(PauseRun, PausedTimeDoesNotCountTowardTheHalfSecondBeforeTheFirstJump) {
    GameEnv env;
    auto& scene = env.startRun();
    env.runFor(200);
    scene.pause();
    env.runFor(3000);
    // The 200 ms played and the 3000 ms paused together far exceed half a second, so this holds
    // only if the paused time is left out.
    EXPECT_FALSE(scene.isJumpAllowed());
    backKey();
    const double resumedAt = runUntilClosed(env);
    // About 300 ms of the delay were left.
    env.runFor(200);
    EXPECT_FALSE(scene.isJumpAllowed());
    env.tap(kTapX, kTapY);
    EXPECT_EQ(env.player->jumps, 0);
    // Runs up to a fixed point after the resume, whatever time the tap took. With about 300 ms
    // left of the delay, 400 ms leaves some margin.
    env.runFor(resumedAt + 400 - env.rt->frameTimeMs());
    EXPECT_TRUE(scene.isJumpAllowed());
    env.tap(kTapX, kTapY);
    EXPECT_EQ(env.player->jumps, 1);
}

TEST(PauseRun, InputsWhileThePauseScreenShowsReachNothingOfTheRun) {
    GameEnv env;
    auto& scene = env.startRun();
    env.runFor(600);
    env.tap(kPauseX, kPauseY);
    ASSERT_TRUE(PauseScreen::isOpen());
    // A second pause screen would add to the layer's children, so an unchanged count shows that
    // later taps opened nothing.
    const size_t parts = scene.dialogLayer()->children().size();
    // Sliding in: the road, the pause button, the screen's own button and the back key.
    env.tap(kTapX, kTapY);
    env.tap(kPauseX, kPauseY);
    env.tap(kNextX, kNextY);
    backKey();
    env.frames(1);
    EXPECT_TRUE(PauseScreen::isOpen());
    EXPECT_FALSE(PauseScreen::button()->isEnabled);
    env.runFor(500);
    EXPECT_TRUE(PauseScreen::button()->isEnabled);
    // Open: the road and the pause button still reach nothing.
    env.tap(kTapX, kTapY);
    env.tap(kPauseX, kPauseY);
    EXPECT_EQ(env.player->jumps, 0);
    EXPECT_EQ(scene.dialogLayer()->children().size(), parts);
    // Tapping "next" again and again closes it once and resumes once.
    env.tap(kNextX, kNextY);
    env.tap(kNextX, kNextY);
    // The screen is already closing here, so the repeated tap and the back key must not start a
    // second close or resume.
    backKey();
    runUntilClosed(env);
    EXPECT_TRUE(scene.dialogLayer()->children().empty());
    EXPECT_TRUE(scene.physics()->isRunning());
    EXPECT_TRUE(SystemUtility::resumeEventListener());
    env.tap(kTapX, kTapY);
    EXPECT_EQ(env.player->jumps, 1);
    // A second pause is a fresh one.
    env.tap(kPauseX, kPauseY);
    EXPECT_TRUE(PauseScreen::isOpen());
}

TEST(PauseRun, AReturnFromTheBackgroundPausesAPlayingRunOnly) {
    GameEnv env;
    app::installLifecycle(*env.rt);
    auto& scene = env.startRun();
    env.runFor(600);
    // Both events are queued and the clock moved five seconds between them; the single frame then
    // delivers them together.
    auto away = [&env] {
        env.rt->queueSystem({platform::SystemEventType::Suspend, {}});
        env.clock->advanceMs(5000);
        env.rt->queueSystem({platform::SystemEventType::Resume, {}});
        env.frames(1);
    };
    away();
    EXPECT_TRUE(PauseScreen::isOpen());
    EXPECT_FALSE(scene.physics()->isRunning());
    // The pause has cleared the hook, which is why a second return from the background finds
    // nothing to call.
    EXPECT_FALSE(SystemUtility::resumeEventListener());
    const size_t parts = scene.dialogLayer()->children().size();
    // While paused: nothing more.
    away();
    env.runFor(600);
    EXPECT_EQ(scene.dialogLayer()->children().size(), parts);
    env.rt->queueKey("back", platform::KeyPhase::Down);
    env.rt->queueKey("back", platform::KeyPhase::Up);
    env.frames(1);
    runUntilClosed(env);
    EXPECT_TRUE(scene.physics()->isRunning());
    // Playing again: the hook is back.
    away();
    EXPECT_TRUE(PauseScreen::isOpen());
    env.runFor(600);
    backKey();
    runUntilClosed(env);
    // After the crash: nothing.
    env.sendGameover();
    away();
    EXPECT_FALSE(PauseScreen::isOpen());
    EXPECT_TRUE(scene.dialogLayer()->children().empty());
}

TEST(PauseRun, TheBackKeyDoesNothingDuringPlay) {
    GameEnv env;
    app::installLifecycle(*env.rt);
    auto& scene = env.startRun();
    env.runFor(600);
    auto pressBack = [&env] {
        env.rt->queueKey("back", platform::KeyPhase::Down);
        env.rt->queueKey("back", platform::KeyPhase::Up);
        env.frames(1);
    };
    pressBack();
    EXPECT_FALSE(env.rt->exitRequested());
    EXPECT_FALSE(PauseScreen::isOpen());
    // After a pause the gone screen took its handler with it, and the key does nothing.
    env.tap(kPauseX, kPauseY);
    env.runFor(600);
    pressBack();
    runUntilClosed(env);
    // Compared at the end to show that frames went on after the key presses.
    const int64_t frameBefore = static_cast<int64_t>(env.rt->frameCount());
    pressBack();
    pressBack();
    env.runFor(600);
    EXPECT_FALSE(env.rt->exitRequested());
    EXPECT_FALSE(PauseScreen::isOpen());
    EXPECT_TRUE(scene.dialogLayer()->children().empty());
    EXPECT_TRUE(scene.physics()->isRunning());
    EXPECT_GT(static_cast<int64_t>(env.rt->frameCount()), frameBefore);
}

// The player first, then the other riders in list order, whatever their place on the list.
TEST(PauseRun, RidersPauseAndResumeThePlayerFirst) {
    GameEnv env;
    auto& scene = env.startRun();
    (void)scene;
    // The real factory on the run's course.
    auto factory = CharaManager::create();
    std::vector<std::string> order;
    class StandIn final : public CharaManager::Rider {
    public:
        StandIn(const std::shared_ptr<CharaManager::FactoryState>& f, platform::GroupPtr world,
                CourseManager::Course& c, std::vector<std::string>& order, std::string name)
            : Rider(f, std::move(world), c, {}), m_order(order), m_name(std::move(name)) {
            build(100, -50, CharaManager::BodyParams{});
        }
        void setMaxSpeed(double) override {}
        void gameover() override {}
        // Logs the name on each step the rider gets, so a paused rider leaves no entry.
        void frameStep() override { m_order.push_back(m_name); }

    private:
        std::vector<std::string>& m_order;
        std::string m_name;
    };
    auto& course = *env.scene().course();
    factory->add(std::make_shared<StandIn>(factory->shared(), env.scene().world(), course, order, "cpu1"));
    auto player = factory->addPlayer(env.scene().world(), course);
    player->loops().add([&order](const platform::FrameEvent&) { order.push_back("player"); });
    factory->add(std::make_shared<StandIn>(factory->shared(), env.scene().world(), course, order, "cpu2"));
    env.frames(1);
    // Before any pause, the frame order is simply the order in which the riders were added.
    EXPECT_EQ(order, (std::vector<std::string>{"cpu1", "player", "cpu2"}));

    Game::pauseRiders(*factory, player.get());
    order.clear();
    env.frames(3);
    EXPECT_TRUE(order.empty());
    Game::resumeRiders(*factory, player.get());
    env.frames(1);
    // Resuming the player first moves it ahead of "cpu1", though the factory's list still has it
    // second.
    EXPECT_EQ(order, (std::vector<std::string>{"player", "cpu1", "cpu2"}));
    // The test made this factory itself, so no scene disposes of it. The riders write to the order
    // list, which is destroyed before the factory, so they are disposed of while it still exists.
    factory->dispose();
}

} // namespace
