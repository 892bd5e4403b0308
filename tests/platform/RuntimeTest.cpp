/*
 * Drives the platform Runtime one frame at a time and checks what runs, in which order, at what
 * time, and whether the result is drawn. Each test builds its own Runtime from config(), nearly
 * always on a VirtualClock, so time moves only when a backend, a listener or the loop moves it.
 * Callbacks write into local vectors, strings or counters, which are compared with the expected
 * sequence once the frames have run. Tests that install their own backend record its calls and
 * detach it with setBackend(nullptr) at the end. The two RuntimeRealTime tests hand control to
 * runRealTime(), so a listener in them has to request the exit that ends the loop.
 */
#include "platform/Physics.hpp"
#include "platform/Runtime.hpp"
#include "platform/SilentAudio.hpp"
#include "platform/headless/HeadlessBackend.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

// The seed is the same for every runtime, which lets two runtimes be compared draw for draw.
RuntimeConfig config(int fps) {
    RuntimeConfig c;
    c.fps = fps;
    c.seed = 1;
    return c;
}

// Writes down the backend's two steps of every frame.
class RecordingBackend final : public Backend {
public:
    RecordingBackend(Runtime& rt, std::vector<std::string>& log) : m_rt(rt), m_log(log) {}
    void pumpEvents() override { m_log.push_back("pump"); }
    void present() override { m_log.push_back("draw"); }
    bool isHeadless() const override { return true; }
    // Runs one frame by hand. The clock moves first, so the step finds a full frame's time
    // elapsed. It needs a runtime built on a VirtualClock.
    void frame() {
        m_rt.virtualClock()->advanceMs(m_rt.frameMs());
        m_rt.stepFrame();
    }

private:
    Runtime& m_rt;
    std::vector<std::string>& m_log;
};

// Registers one callback for each kind of work a frame does, lets each append a word to a shared
// log, and compares the whole log after a single frame. Physics keeps a step of 1/60 s at either
// rate, so a 60 fps frame takes one substep and a 30 fps frame takes two.
TEST(Runtime, FrameRunsItsStepsInOrder) {
    struct Case {
        int fps;
        std::string physics;
    };
    for (auto c : {Case{60, "physics 1/60 x1"}, Case{30, "physics 1/60 x2"}}) {
        SCOPED_TRACE(c.fps);
        Runtime rt(config(c.fps), std::make_unique<VirtualClock>());
        std::vector<std::string> log;
        RecordingBackend backend(rt, log);
        rt.setBackend(&backend);

        auto obj = make<Rect>(&rt.stage(), 1, 1);
        rt.addSystemListener([&](const SystemEvent& e) {
            if (e.type == SystemEventType::Start) log.push_back("start");
        });
        rt.addKeyListener([&](const KeyEvent&) {
            log.push_back("key");
            return true;
        });
        rt.timers().performWithDelay(0, [&](const TimerEvent&) { log.push_back("timer"); });
        rt.addFrameListener([&](const FrameEvent&) { log.push_back("listener"); });
        rt.setPhysicsStepper(
            [&](double step, int subSteps) {
                // The step is compared exactly, so a step scaled to the frame rate would be logged
                // as "?" and fail the comparison.
                log.push_back("physics " + std::string(step == 1.0 / 60 ? "1/60" : "?") + " x" +
                              std::to_string(subSteps));
                return true;
            },
            [&] { log.push_back("sync"); });
        TweenParams p;
        // A tween of zero length completes in its first frame, so its callback lands in the one
        // frame this test runs. The timer's delay of 0 serves the same end.
        p.time = 0;
        p.x = 5;
        p.onComplete = [&](DisplayObject&) { log.push_back("tween"); };
        rt.tweens().to(obj, p);
        rt.post([&] { log.push_back("posted"); });
        rt.queueKey("a", KeyPhase::Down);
        rt.queueSystem({SystemEventType::Start, {}});

        backend.frame();
        std::vector<std::string> expected{"pump",     "key",     "start", "posted", "timer",
                                          "listener", c.physics, "sync",  "tween",  "draw"};
        EXPECT_EQ(log, expected);
        // Locals are destroyed in reverse order, so the backend goes before the runtime. Detaching
        // it here keeps the runtime from holding a pointer to a dead object.
        rt.setBackend(nullptr);
    }
}

// Checks that the event and the runtime agree on time and frame number while a frame is being
// dispatched.
TEST(Runtime, FrameTimeIsFixedWithinAFrameAndStepsByOneFrame) {
    Runtime rt(config(30), std::make_unique<VirtualClock>());
    headless::HeadlessBackend backend(rt);
    std::vector<double> times;
    rt.addFrameListener([&](const FrameEvent& e) {
        times.push_back(e.timeMs);
        EXPECT_EQ(e.timeMs, rt.frameTimeMs());
        EXPECT_EQ(e.frame, rt.frameCount());
    });
    backend.runFrames(3);
    // At 30 fps a frame lasts 100/3 ms, and the first frame is already one frame in. Comparing
    // vectors of doubles allows no tolerance, so a change in how frame times are summed or rounded
    // can fail here.
    EXPECT_EQ(times, (std::vector<double>{100.0 / 3, 200.0 / 3, 100.0}));
}

TEST(Runtime, FrameListenersAddedOrRemovedDuringDispatch) {
    Runtime rt(config(60), std::make_unique<VirtualClock>());
    headless::HeadlessBackend backend(rt);
    std::string calls;
    // The lambdas capture these by reference because an id exists only once addFrameListener has
    // returned. By the time a frame runs, both hold their real values.
    ListenerId b = 0, self = 0;
    rt.addFrameListener([&](const FrameEvent& e) {
        calls += 'A';
        // Frames count from 1. Limiting this to the first frame keeps a further N from being added
        // in the second.
        if (e.frame == 1) {
            rt.removeFrameListener(b); // registered after A: not called this frame
            rt.addFrameListener([&](const FrameEvent&) { calls += 'N'; }); // starts next frame
        }
    });
    b = rt.addFrameListener([&](const FrameEvent&) { calls += 'B'; });
    self = rt.addFrameListener([&](const FrameEvent&) {
        calls += 'S';
        rt.removeFrameListener(self);
    });
    rt.addFrameListener([&](const FrameEvent&) { calls += 'C'; });
    backend.runFrame();
    // In frame 1, A removes B before its turn and adds N, S runs once and removes itself, and C
    // still follows, so a removal during dispatch must not skip a neighbour. Frame 2 then calls A,
    // C and N in order of registration. Five were added and two removed, which leaves three.
    EXPECT_EQ(calls, "ASC");
    calls.clear();
    backend.runFrame();
    EXPECT_EQ(calls, "ACN");
    EXPECT_EQ(rt.frameListenerCount(), 3u);
}

TEST(Runtime, ListenerAddedAndRemovedInTheSameDispatchNeverRuns) {
    Runtime rt(config(60), std::make_unique<VirtualClock>());
    headless::HeadlessBackend backend(rt);
    int ran = 0;
    bool once = false;
    rt.addFrameListener([&](const FrameEvent&) {
        // Restricts the add and remove to the first frame; the two later frames would reveal a
        // listener that had merely been postponed.
        if (once) return;
        once = true;
        ListenerId id = rt.addFrameListener([&](const FrameEvent&) { ++ran; });
        rt.removeFrameListener(id);
    });
    backend.runFrames(3);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(rt.frameListenerCount(), 1u);
}

TEST(Runtime, ApplicationEvents) {
    Runtime rt(config(60), std::make_unique<VirtualClock>());
    headless::HeadlessBackend backend(rt);
    std::vector<std::string> seen;
    std::vector<std::string> launchArgs;
    rt.addSystemListener([&](const SystemEvent& e) {
        // Indexed by the enum's numeric value, so this list must keep the order and length of
        // SystemEventType. A new or moved enumerator needs the same change here.
        const char* names[] = {"start", "suspend", "resume", "exit"};
        seen.push_back(names[static_cast<int>(e.type)]);
        if (e.type == SystemEventType::Start) launchArgs = e.launchArgs;
    });
    rt.queueSystem({SystemEventType::Start, {"--headless", "--seed", "3"}});
    EXPECT_TRUE(seen.empty()); // delivered in the next frame
    backend.runFrame();
    EXPECT_EQ(launchArgs, (std::vector<std::string>{"--headless", "--seed", "3"}));

    rt.queueSystem({SystemEventType::Suspend, {}});
    // The suspended state changes as soon as the event is queued, with no frame in between. The
    // same holds for Resume below.
    EXPECT_TRUE(rt.isSuspended());
    rt.queueSystem({SystemEventType::Suspend, {}}); // already suspended: no second event
    // Taken while suspended, as the base for two checks: ten runFrames steps add nothing to the
    // count, and the exit later adds exactly one.
    uint64_t frames = rt.frameCount();
    backend.runFrames(10);
    EXPECT_EQ(rt.frameCount(), frames);
    rt.queueSystem({SystemEventType::Resume, {}});
    // A Resume while already running is dropped like the repeated Suspend, so "resume" appears
    // once in the final list.
    rt.queueSystem({SystemEventType::Resume, {}});
    EXPECT_FALSE(rt.isSuspended());

    rt.queueSystem({SystemEventType::Exit, {}});
    backend.runFrame();
    EXPECT_TRUE(rt.exitRequested());
    rt.requestExit(); // the process's own orderly quit after a script's exit
    backend.runFrames(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "suspend", "resume", "exit"}));
    // The one extra frame is the one that delivered the exit. Neither requestExit() nor the five
    // further steps add a frame or a second "exit" event.
    EXPECT_EQ(rt.frameCount(), frames + 1); // no frame runs after the exit
}

TEST(Runtime, ResumeDoesNotCountTheSuspendedTime) {
    Runtime rt(config(60), std::make_unique<VirtualClock>());
    headless::HeadlessBackend backend(rt);
    backend.runFor(1000);
    rt.queueSystem({SystemEventType::Suspend, {}});
    backend.runFor(60000);
    rt.queueSystem({SystemEventType::Resume, {}});
    backend.runFrame();
    // One second of play plus one frame gives about 1016.67 ms. Had the suspended minute been
    // counted, this would be near 61016.67. The tolerance absorbs the rounding of some sixty
    // additions.
    EXPECT_NEAR(rt.frameTimeMs(), 1000 + 1000.0 / 60, 1e-6);
}

TEST(Runtime, SystemListenerRemovedByAnEarlierOneIsNotCalled) {
    Runtime rt(config(60), std::make_unique<VirtualClock>());
    headless::HeadlessBackend backend(rt);
    int second = 0;
    ListenerId id = 0;
    // Reads id when the event arrives, by which time it names the listener registered on the next
    // line.
    rt.addSystemListener([&](const SystemEvent&) { rt.removeSystemListener(id); });
    id = rt.addSystemListener([&](const SystemEvent&) { ++second; });
    rt.queueSystem({SystemEventType::Start, {}});
    backend.runFrame();
    EXPECT_EQ(second, 0);
}

TEST(Runtime, KeysGoNewestFirstUntilOneConsumes) {
    Runtime rt(config(60), std::make_unique<VirtualClock>());
    headless::HeadlessBackend backend(rt);
    std::vector<std::string> log;
    rt.addKeyListener([&](const KeyEvent& e) {
        log.push_back(std::string("old ") + (e.phase == KeyPhase::Down ? "down " : "up ") + e.keyName);
        return true;
    });
    rt.addKeyListener([&](const KeyEvent& e) {
        log.push_back(std::string("new ") + (e.phase == KeyPhase::Down ? "down " : "up ") + e.keyName);
        return e.keyName == "a"; // takes "a", passes everything else
    });
    rt.queueKey("a", KeyPhase::Down);
    rt.queueKey("a", KeyPhase::Up);
    rt.queueKey("back", KeyPhase::Down);
    backend.runFrame();
    // The newer listener takes both phases of "a", so the older one never sees that key. It
    // declines "back", which then reaches the older one.
    EXPECT_EQ(log, (std::vector<std::string>{"new down a", "new up a", "new down back", "old down back"}));
    // The older listener returned true for "back", and a consumed back key does not quit the
    // application.
    EXPECT_FALSE(rt.exitRequested());
}

// Only the press of an unclaimed back key leads to an exit; the release does not. The Exit event
// reaches system listeners within the same frame that handles the key.
TEST(Runtime, BackKeyNobodyTakesLeavesTheApplication) {
    struct Case {
        KeyPhase phase;
        bool exits;
    };
    for (auto c : {Case{KeyPhase::Up, false}, Case{KeyPhase::Down, true}}) {
        Runtime rt(config(60), std::make_unique<VirtualClock>());
        headless::HeadlessBackend backend(rt);
        int exits = 0;
        rt.addSystemListener([&](const SystemEvent& e) { exits += e.type == SystemEventType::Exit; });
        // A listener is present but declines, so the test covers a key that was offered and
        // refused, not just one with no listener.
        rt.addKeyListener([](const KeyEvent&) { return false; });
        rt.queueKey("back", c.phase);
        backend.runFrame();
        EXPECT_EQ(rt.exitRequested(), c.exits);
        EXPECT_EQ(exits, c.exits ? 1 : 0);
    }
}

TEST(Runtime, PostedWorkArrivesInTheNextFrame) {
    Runtime rt(config(60), std::make_unique<VirtualClock>());
    headless::HeadlessBackend backend(rt);
    std::vector<uint64_t> frames;
    rt.post([&] {
        frames.push_back(rt.frameCount());
        rt.post([&] { frames.push_back(rt.frameCount()); }); // one posted while delivering waits a frame
    });
    backend.runFrames(3);
    // The frame count has already gone up when posted work runs, so the first entry is 1. Work
    // posted from inside that callback is held for frame 2 and does not extend the current
    // delivery.
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
}

TEST(Runtime, RandomIsSeededFromTheConfiguration) {
    Runtime a(config(60), std::make_unique<VirtualClock>());
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) first.push_back(a.random().range(1, 1000));
    Runtime b(config(60), std::make_unique<VirtualClock>());
    std::vector<int> second;
    for (int i = 0; i < 8; ++i) second.push_back(b.random().range(1, 1000));
    EXPECT_EQ(first, second);
}

// A draw taken from the side generator leaves the main sequence as it was.
TEST(Runtime, SideDrawsLeaveTheMainSequenceAlone) {
    // With side set, takes one side draw before each main draw, so a shared generator would shift
    // the main sequence from its first value.
    auto draws = [](Runtime& rt, bool side) {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) {
            if (side) rt.sideRandom().range(1, 1000);
            out.push_back(rt.random().range(1, 1000));
        }
        return out;
    };
    Runtime a(config(60), std::make_unique<VirtualClock>());
    Runtime b(config(60), std::make_unique<VirtualClock>());
    EXPECT_EQ(draws(a, false), draws(b, true));
    a.seedRandom(77);
    b.seedRandom(77);
    // By now b has made eight side draws and a none, so equal values show that seedRandom()
    // restarts the side generator along with the main one.
    EXPECT_EQ(a.sideRandom().range(1, 1 << 30), b.sideRandom().range(1, 1 << 30));
    // The side generator must not simply mirror the main one. The wide range makes a chance match
    // very unlikely.
    EXPECT_NE(a.sideRandom().range(1, 1 << 30), a.random().range(1, 1 << 30));
}

// A backend with no display: presenting returns at once, as it does without vsync. It writes
// down which frames drew and which were left as they stood.
class PacedBackend final : public Backend {
public:
    explicit PacedBackend(Runtime& rt) : m_rt(rt) {}
    void pumpEvents() override {
        // Calling an empty std::function throws, and most tests leave this hook unset.
        if (onPump) onPump();
    }
    void present() override { drawn.push_back(m_rt.frameCount()); }
    void presentUnchanged() override { still.push_back(m_rt.frameCount()); }
    bool isHeadless() const override { return true; }
    std::function<void()> onPump;
    std::vector<uint64_t> drawn, still;

private:
    Runtime& m_rt;
};

// CPU time used by the calling thread, in milliseconds. Time spent asleep does not count, which is
// how the real-clock test tells waiting from spinning.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// On a virtual clock: each frame starts on its time; a frame more than a frame late runs without
// drawing and play catches up; a loop far behind lets the backlog go; while suspended it waits
// and starts afresh on resume.
TEST(RuntimeRealTime, FramesKeepTheirScheduleOnTheClock) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        Runtime rt(config(fps), std::make_unique<VirtualClock>());
        PacedBackend backend(rt);
        rt.setBackend(&backend);
        const double f = rt.frameMs();
        std::vector<double> at; // the clock at each frame, in frames
        // Shared by the frame listener, which sets it on suspending, and the pump hook, which
        // waits for it.
        double resumeAt = 0;
        rt.addFrameListener([&](const FrameEvent& e) {
            at.push_back(rt.clock().monotonicMs() / f);
            auto& clock = *rt.virtualClock();
            // Frame 5 starts at 4 and ends at 6.5. Frame 6 was due at 5, so it is 1.5 frames late
            // and runs undrawn at once. Frame 7 was due at 6, only half a frame late, so it is
            // drawn, also at 6.5. Frame 8 is back on time at 7.
            if (e.frame == 5) clock.advanceMs(2.5 * f); // a slow frame
            // Frame 10 starts at 9 and ends at 19. Instead of running the missed frames in a
            // burst, the loop starts frame 11 at 19 and counts on from there.
            if (e.frame == 10) clock.advanceMs(10 * f); // a stall
            if (e.frame == 14) {
                rt.queueSystem({SystemEventType::Suspend, {}});
                // Resume falls due at 25.5 frames. At 60 fps, 100 ms is 6 frames, so the first
                // look is at 28. At 30 fps it is 3 frames, so the looks come at 25, too early, and
                // at 28. The 3.5 thus gives both rates the same expected list.
                resumeAt = clock.monotonicMs() + 3.5 * f;
            }
            if (e.frame == 16) rt.requestExit();
        });
        backend.onPump = [&] {
            // The suspended check comes first because resumeAt is 0 until frame 14. Queueing
            // Resume clears the state at once, so it is sent a single time.
            if (rt.isSuspended() && rt.clock().monotonicMs() >= resumeAt)
                rt.queueSystem({SystemEventType::Resume, {}});
        };
        rt.runRealTime();
        // Suspended at 22, the loop looks again every 100 ms and goes on from where it resumed.
        const std::vector<double> expected{0, 1, 2, 3, 4, 6.5, 6.5, 7, 8, 9, 19, 20, 21, 22, 28, 29};
        // Stops the test on a length mismatch, before the loop below could index past the end of
        // expected.
        ASSERT_EQ(at.size(), expected.size());
        for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], expected[i], 1e-9) << "frame " << i + 1;
        std::vector<uint64_t> drawn;
        for (uint64_t k = 1; k <= 16; ++k)
            if (k != 6) drawn.push_back(k);
        EXPECT_EQ(backend.drawn, drawn) << "only the frame that catches up goes undrawn";
        rt.setBackend(nullptr);
    }
}

// On the real clock with a present that returns at once: the loop sleeps out each frame's time
// instead of spinning through it.
TEST(RuntimeRealTime, APresentThatReturnsAtOnceStillWaitsForTheFrameTime) {
    Runtime rt(config(60), std::make_unique<SystemClock>());
    PacedBackend backend(rt);
    rt.setBackend(&backend);
    constexpr int FRAMES = 30;
    std::vector<double> at;
    rt.addFrameListener([&](const FrameEvent&) {
        at.push_back(rt.clock().monotonicMs());
        if (at.size() == FRAMES) rt.requestExit();
    });
    const double cpu0 = threadCpuMs();
    rt.runRealTime();
    const double cpu = threadCpuMs() - cpu0;
    ASSERT_EQ(at.size(), static_cast<size_t>(FRAMES));
    // Each start is measured from the first frame, not from the one before, so small early starts
    // cannot add up unnoticed. Half a millisecond is allowed for clock precision.
    for (size_t k = 1; k < at.size(); ++k)
        EXPECT_GE(at[k] - at[0], k * rt.frameMs() - 0.5) << "frame " << k + 1 << " ran early";
    const double wall = at.back() - at.front();
    EXPECT_GE(wall, (FRAMES - 1) * rt.frameMs() - 0.5);
    // Thirty frames span 29 intervals, about 483 ms, which allows roughly 97 ms of CPU time. A
    // loop that spun through the waits would use nearly all of the wall time.
    EXPECT_LT(cpu, 0.2 * wall) << "busy for " << cpu << " ms of " << wall << " ms";
    rt.setBackend(nullptr);
}

// A frame in which nothing that could change the stage ran leaves the picture standing.
TEST(Runtime, AStageNothingTouchedIsPresentedAsUnchanged) {
    // Two frames run before touch and four after it. Frame 1 is drawn in every case and frame 2 in
    // none, so whatever is listed from 3 on comes from the touch.
    struct Case {
        const char* name;
        std::function<void(Runtime&)> touch; // done between frames 2 and 3
        std::vector<uint64_t> drawn;
    };
    auto obj = std::make_shared<Rect>(1, 1);
    // Held outside the cases so that what a touch creates lives on through the four frames after
    // it.
    std::unique_ptr<PhysicsWorld> world;
    std::unique_ptr<SilentAudio> audio;
    // The touch happens at frame 2's time, 33.3 ms. A 40 ms timer is due at 73.3, after frame 4 at
    // 66.7, so it fires in frame 5 at 83.3. Waiting for it draws nothing.
    const Case cases[] = {
        {"nothing", [](Runtime&) {}, {1}},
        {"a touch", [](Runtime& rt) { rt.queueTouch(TouchPhase::Began, 1, 1); }, {1, 3}},
        {"a key", [](Runtime& rt) { rt.queueKey("a", KeyPhase::Down); }, {1, 3}},
        {"posted work", [](Runtime& rt) { rt.post([] {}); }, {1, 3}},
        {"a suspend and resume",
         [](Runtime& rt) {
             rt.queueSystem({SystemEventType::Suspend, {}});
             rt.queueSystem({SystemEventType::Resume, {}});
         },
         {1, 3}},
        {"a timer, drawn when it fires",
         [](Runtime& rt) { rt.timers().performWithDelay(40, [](const TimerEvent&) {}); },
         {1, 5}},
        {"a running world",
         [&](Runtime& rt) {
             // A started world redraws every frame while it exists. One that is never started, or
             // is destroyed before the next frame, leaves the picture unchanged.
             world = std::make_unique<PhysicsWorld>(rt);
             world->start();
         },
         {1, 3, 4, 5, 6}},
        {"a frozen world", [&](Runtime& rt) { world = std::make_unique<PhysicsWorld>(rt); }, {1}},
        {"a world gone", [](Runtime& rt) { PhysicsWorld(rt).start(); }, {1}},
        {"a sound playing for ever",
         [&](Runtime& rt) {
             audio = std::make_unique<SilentAudio>(rt);
             audio->setDuration("loop.wav", 100);
             // Looping without end, the sound causes no redraws, unlike the one below, which
             // causes them up to the frame in which it finishes: 33.3 + 40 = 73.3 ms, so frame 5.
             audio->play(audio->loadSound("loop.wav"), -1);
         },
         {1}},
        {"a sound that ends",
         [&](Runtime& rt) {
             audio = std::make_unique<SilentAudio>(rt);
             audio->setDuration("once.wav", 40);
             audio->play(audio->loadSound("once.wav"), 0);
         },
         {1, 3, 4, 5}},
        {"a frame listener",
         [](Runtime& rt) { rt.addFrameListener([](const FrameEvent&) {}); },
         {1, 3, 4, 5, 6}},
        {"a tween",
         [&](Runtime& rt) {
             TweenParams p;
             // Ends at 63.3 ms, so frame 4 at 66.7 completes it and frame 5 is unchanged again.
             p.time = 30;
             p.x = 5;
             rt.tweens().to(obj, p);
         },
         {1, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt(config(60), std::make_unique<VirtualClock>());
        PacedBackend backend(rt);
        rt.setBackend(&backend);
        auto step = [&](int n) {
            for (int i = 0; i < n; ++i) {
                rt.virtualClock()->advanceMs(rt.frameMs());
                rt.stepFrame();
            }
        };
        step(2);
        c.touch(rt);
        step(4);
        EXPECT_EQ(backend.drawn, c.drawn);
        EXPECT_EQ(backend.drawn.size() + backend.still.size(), 6u)
            << "every frame presents one way or the other";
        // Both were built on this pass's runtime, which is destroyed at the end of the loop body,
        // so they are released first.
        world.reset();
        audio.reset();
        rt.setBackend(nullptr);
    }
}

// A scene change done after a frame's drawing shows in the next one.
TEST(Runtime, ASceneChangeAfterTheDrawingIsDrawnNextFrame) {
    Runtime rt(config(60), std::make_unique<VirtualClock>());
    PacedBackend backend(rt);
    rt.setBackend(&backend);
    rt.scenes().registerScene("a", [] { return std::make_unique<Scene>(); });
    auto step = [&] {
        rt.virtualClock()->advanceMs(rt.frameMs());
        rt.stepFrame();
    };
    step();
    // An idle second frame, left undrawn, shows that frame 3 is drawn because of the scene change.
    step();
    rt.scenes().gotoScene("a");
    step(); // applied before this frame
    rt.addFrameListener([&](const FrameEvent& e) {
        if (e.frame == 4) rt.scenes().gotoScene("a"); // applied after this frame's drawing
    });
    step();
    EXPECT_EQ(backend.drawn, (std::vector<uint64_t>{1, 3, 4}));
    rt.setBackend(nullptr);
}

} // namespace
