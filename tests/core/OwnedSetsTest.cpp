/*
 * Tests the sets that hold timers, tweens, frame listeners and frame countdowns for an owner, so
 * that the owner can pause or cancel them together. Time moves when a test runs the environment's
 * virtual clock or frames; the countdowns have no clock and move by one at each update call. The
 * cases look at when an entry leaves its set, and at what a callback may do to the set that is
 * calling it. They also check that pausing, clearing or destroying a set leaves nothing running.
 */
#include "CoreEnv.hpp"

#include "core/FrameTimerManager.hpp"
#include "core/LoopManager.hpp"
#include "core/SystemUtility.hpp"
#include "core/TimerManager.hpp"
#include "core/TransitionManager.hpp"
#include "platform/Display.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using coretest::CoreEnv;

platform::TweenParams moveX(double time, double x, std::function<void(platform::DisplayObject&)> done = {}) {
    platform::TweenParams p;
    p.time = time;
    p.x = x;
    p.onComplete = std::move(done);
    return p;
}

platform::ObjectPtr rect(CoreEnv& env) {
    auto r = std::make_shared<platform::Rect>(10, 10);
    env.rt->stage().insert(r);
    return r;
}

TEST(TimerManagerTest, HandleLeavesTheSetAfterItsLastFiring) {
    struct Case {
        int iterations;
        int firingsIn1s; // 100 ms timer
        bool inSetAfter;
    };
    // A positive count is the number of firings; -1 and 0 both repeat until cancelled, which gives
    // 10 firings of a 100 ms timer in one second.
    const Case cases[] = {{1, 1, false}, {3, 3, false}, {-1, 10, true}, {0, 10, true}};
    for (const auto& c : cases) {
        CoreEnv env;
        TimerManager timers;
        int fired = 0;
        bool inSetDuringLast = false;
        auto h = timers.set(
            100,
            [&](const platform::TimerEvent& ev) {
                ++fired;
                // Looks at the set from inside the last firing: the handle must still be there and
                // go only after the listener returns. For -1 and 0 there is no last firing, so the
                // flag is not checked.
                if (ev.count == c.iterations) inSetDuringLast = timers.timers().size() == 1;
            },
            c.iterations);
        ASSERT_EQ(timers.timers().size(), 1u);
        for (int ms = 0; ms < 1000; ms += 50) {
            env.runFor(50);
            // Taken after the step, so it tells whether firings are still to come. The 1000 for
            // endless timers is a bound that the 10 firings of this run don't reach.
            bool before = fired < (c.iterations > 0 ? c.iterations : 1000);
            if (before) {
                EXPECT_EQ(timers.timers().size(), 1u) << c.iterations << " at " << ms;
            }
        }
        EXPECT_EQ(fired, c.firingsIn1s) << c.iterations;
        EXPECT_EQ(timers.timers().size(), c.inSetAfter ? 1u : 0u) << c.iterations;
        if (c.iterations > 0) {
            EXPECT_TRUE(inSetDuringLast) << c.iterations;
        }
        h->cancel();
        h->cancel();
        EXPECT_TRUE(timers.timers().empty());
        env.runFor(500);
        EXPECT_EQ(fired, c.firingsIn1s) << c.iterations;
    }
}

TEST(TimerManagerTest, CancelIsIdempotentAndRemovesOnlyItsOwnHandle) {
    CoreEnv env;
    TimerManager timers;
    int a = 0, b = 0;
    auto ha = timers.set(100, [&](const platform::TimerEvent&) { ++a; }, 1);
    auto hb = timers.set(100, [&](const platform::TimerEvent&) { ++b; }, 1);
    ha->cancel();
    // The second cancel comes when the other timer is the sole entry, so it would show if a cancel
    // removed anything but its own handle.
    ha->cancel();
    ASSERT_EQ(timers.timers().size(), 1u);
    EXPECT_EQ(timers.timers()[0], hb);
    env.runFor(200);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    hb->cancel(); // after its last firing: nothing to do
    EXPECT_TRUE(timers.timers().empty());
}

TEST(TimerManagerTest, ListenerMayCancelEverythingOrReArmItself) {
    CoreEnv env;
    TimerManager timers;
    int chain = 0, other = 0;
    // The function names itself, so it is captured by reference and must outlive the timers that
    // call it. Each firing arms a new one-shot timer while the old handle is still in the set:
    // firings at about 100, 200 and 300 ms, then the chain stops.
    std::function<void(const platform::TimerEvent&)> step = [&](const platform::TimerEvent&) {
        if (++chain < 3) timers.set(100, step, 1);
    };
    timers.set(100, step, 1);
    env.runFor(1000);
    EXPECT_EQ(chain, 3);
    EXPECT_TRUE(timers.timers().empty());

    timers.set(100, [&](const platform::TimerEvent&) { ++other; }, -1);
    // Due at 50 ms, before the first firing of the 100 ms timer, so that one never runs. The call
    // empties the set while one of its own listeners is running.
    timers.set(50, [&](const platform::TimerEvent&) { timers.cancelAll(); }, 1);
    env.runFor(500);
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(timers.timers().empty());
    // The set stays usable.
    timers.set(100, [&](const platform::TimerEvent&) { ++other; }, 1);
    env.runFor(200);
    EXPECT_EQ(other, 1);
}

TEST(TimerManagerTest, DestroyingTheSetCancelsItsTimers) {
    CoreEnv env;
    int fired = 0;
    {
        // The inner block ends the set's life while its endless timer is still pending. The
        // counter lives outside, so a late firing could still be seen.
        TimerManager timers;
        timers.set(100, [&](const platform::TimerEvent&) { ++fired; }, -1);
    }
    env.runFor(500);
    EXPECT_EQ(fired, 0);
}

TEST(TransitionManagerTest, CompletionRunsWhileTheTweenIsStillInTheSet) {
    CoreEnv env;
    auto obj = rect(env);
    TransitionManager tweens;
    // Starts at a value that the set never has here, so a completion that did not run fails the
    // check for 1.
    size_t sizeInCompletion = 99;
    platform::DisplayObject* completedWith = nullptr;
    tweens.to(obj, moveX(100, 50, [&](platform::DisplayObject& o) {
                  sizeInCompletion = tweens.transitions().size();
                  completedWith = &o;
              }));
    env.runFor(200);
    EXPECT_EQ(sizeInCompletion, 1u);
    EXPECT_EQ(completedWith, obj.get());
    EXPECT_TRUE(tweens.transitions().empty());
    EXPECT_EQ(obj->x, 50);
}

TEST(TransitionManagerTest, CancelAllCallsNoCompletionAndWorksFromInsideOne) {
    CoreEnv env;
    auto obj = rect(env);
    TransitionManager tweens;
    int doneA = 0, doneB = 0;
    tweens.to(obj, moveX(100, 10, [&](platform::DisplayObject&) {
                  ++doneA;
                  tweens.cancelAll(); // a closing dialog does this
              }));
    tweens.to(obj, moveX(1000, 20, [&](platform::DisplayObject&) { ++doneB; }));
    // Runs past the 1000 ms of the second tween, so its completion would have shown if the cancel
    // from inside the first had missed it.
    env.runFor(1500);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneB, 0);
    EXPECT_TRUE(tweens.transitions().empty());

    tweens.to(obj, moveX(100, 30, [&](platform::DisplayObject&) { ++doneB; }));
    tweens.cancelAll();
    env.runFor(300);
    EXPECT_EQ(doneB, 0);
    auto h = tweens.to(obj, moveX(100, 40, [&](platform::DisplayObject&) { ++doneB; }));
    h->cancel();
    h->cancel();
    EXPECT_TRUE(tweens.transitions().empty());
    tweens.to(obj, moveX(100, 40, [&](platform::DisplayObject&) { ++doneB; }));
    env.runFor(200);
    EXPECT_EQ(doneB, 1);
}

// Both pairs start together with 1000 ms to go. Set A stops at 500 ms and resumes at 2500 ms with
// 500 ms left, so it ends at 3000 ms, while set B ends at 1000 ms as if nothing had happened.
TEST(OwnedSetsTest, PausingOneSetForTwoSecondsDelaysOnlyThatSet) {
    CoreEnv env;
    auto objA = rect(env);
    auto objB = rect(env);
    TimerManager timersA, timersB;
    TransitionManager tweensA, tweensB;
    double firedA = -1, firedB = -1, doneA = -1, doneB = -1;
    auto now = [&] { return env.rt->frameTimeMs(); };
    double t0 = now();
    timersA.set(1000, [&](const platform::TimerEvent&) { firedA = now() - t0; }, 1);
    timersB.set(1000, [&](const platform::TimerEvent&) { firedB = now() - t0; }, 1);
    tweensA.to(objA, moveX(1000, 100, [&](platform::DisplayObject&) { doneA = now() - t0; }));
    tweensB.to(objB, moveX(1000, 100, [&](platform::DisplayObject&) { doneB = now() - t0; }));
    env.runFor(500);
    timersA.pauseAll();
    tweensA.pauseAll();
    env.runFor(2000);
    timersA.resumeAll();
    tweensA.resumeAll();
    env.runFor(1500);
    EXPECT_NEAR(firedB, 1000, 1);
    EXPECT_NEAR(doneB, 1000, 1);
    EXPECT_NEAR(firedA, 3000, 1);
    EXPECT_NEAR(doneA, 3000, 1);
}

TEST(LoopManagerTest, ResumeRegistersBehindEveryListenerRegisteredNow) {
    CoreEnv env;
    std::vector<std::string> calls;
    LoopManager a, b;
    auto mark = [&](const char* name) { return [&calls, name](const platform::FrameEvent&) { calls.push_back(name); }; };
    a.add(mark("a1"));
    a.add(mark("a2"));
    b.add(mark("b1"));
    // Registered with the runtime directly, so no manager pauses it. It keeps its place while the
    // others leave, and those that resume line up behind it.
    env.rt->addFrameListener(mark("x"));
    env.frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b1", "x"}));

    a.pauseAll();
    b.pauseAll();
    calls.clear();
    env.frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"x"}));

    b.resumeAll();
    a.resumeAll();
    calls.clear();
    env.frames(1);
    // The sets come back in the order of their resume calls, b before a, but inside a set the
    // listeners keep the order in which they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"x", "b1", "a1", "a2"}));
}

TEST(LoopManagerTest, RemoveClearAllAndPauseLeaveNoRegistrationBehind) {
    CoreEnv env;
    // The environment may have listeners of its own, so the counts are taken relative to this one.
    size_t base = env.rt->frameListenerCount();
    int calls = 0;
    LoopManager loops;
    auto l1 = loops.add([&](const platform::FrameEvent&) { ++calls; });
    auto l2 = loops.add([&](const platform::FrameEvent&) { ++calls; });
    EXPECT_EQ(loops.add(l1), l1); // already in the set: not registered twice
    EXPECT_EQ(env.rt->frameListenerCount(), base + 2);
    env.frames(1);
    EXPECT_EQ(calls, 2);

    loops.remove(l1);
    loops.remove(l1); // not in the set any more: ignored
    EXPECT_EQ(env.rt->frameListenerCount(), base + 1);
    loops.pauseAll();
    loops.resumeAll();
    loops.resumeAll(); // resuming twice registers once
    EXPECT_EQ(env.rt->frameListenerCount(), base + 1);

    loops.pauseAll();
    // Cleared while paused, when nothing is registered. The set must forget its listeners too, or
    // the resume below would bring them back.
    loops.clearAll();
    EXPECT_EQ(env.rt->frameListenerCount(), base);
    loops.resumeAll();
    EXPECT_EQ(env.rt->frameListenerCount(), base);
    calls = 0;
    env.frames(2);
    EXPECT_EQ(calls, 0);
    (void)l2;
}

TEST(LoopManagerTest, ListenerMayRemoveAnotherDuringTheFrame) {
    CoreEnv env;
    LoopManager loops;
    int second = 0;
    LoopManager::Listener victim;
    // The victim is captured by reference because it is assigned after this listener is added.
    // This one was added first and runs first, so the victim must be skipped even in the very
    // frame that removes it. In the later frames the removal finds nothing and is ignored.
    loops.add([&](const platform::FrameEvent&) { loops.remove(victim); });
    victim = loops.add([&](const platform::FrameEvent&) { ++second; });
    env.frames(3);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(loops.size(), 1u);
}

TEST(FrameTimerManagerTest, EntryFiresOnTheFthUpdate) {
    FrameTimerManager countdowns;
    std::vector<std::string> fired;
    // Two entries with the same count end in the same update and fire in the order they were set.
    // The third has 2 updates left by then and stays in the list.
    countdowns.set(2, [&] { fired.push_back("a"); });
    countdowns.set(2, [&] { fired.push_back("b"); });
    countdowns.set(4, [&] { fired.push_back("c"); });
    countdowns.update();
    EXPECT_TRUE(fired.empty());
    countdowns.update();
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(countdowns.timers().size(), 1u);
    countdowns.update();
    countdowns.update();
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(countdowns.timers().empty());
}

TEST(FrameTimerManagerTest, EntrySetInsideOnCompleteWaitsForTheNextUpdate) {
    FrameTimerManager countdowns;
    int inner = 0;
    countdowns.set(1, [&] {
        // If the running update also counted the new entries down, their count of 1 would end at
        // once and the inner counter would not be 0. Adding 20 can also move the list's storage,
        // so the update must not hold on to old positions in it.
        for (int i = 0; i < 20; ++i) countdowns.set(1, [&] { ++inner; }); // grows the list while it runs
    });
    countdowns.update();
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(countdowns.timers().size(), 20u);
    countdowns.update();
    EXPECT_EQ(inner, 20);
    EXPECT_TRUE(countdowns.timers().empty());
}

TEST(FrameTimerManagerTest, ShortFlagsLastTwoFramesTimesTheRateFactor) {
    for (int fps : {30, 60}) {
        CoreEnv env(fps);
        FrameTimerManager countdowns;
        int updates = 0, firedAt = 0;
        LoopManager loops;
        loops.add([&](const platform::FrameEvent&) {
            // Counted before the countdowns move, so the value stored on completion is the number
            // of the update that fired it.
            ++updates;
            countdowns.update();
        });
        // The factor is 1 at 30 frames a second and 2 at 60, so the flag lasts 2 or 4 updates, the
        // same length of time at both rates.
        countdowns.set(2 * SystemUtility::FPS_C(), [&] { firedAt = updates; });
        env.frames(10);
        EXPECT_EQ(firedAt, fps == 30 ? 2 : 4) << fps;
        // A paused owner loop holds the countdown still.
        countdowns.set(2, [&] { firedAt = -1; });
        loops.pauseAll();
        env.frames(5);
        EXPECT_NE(firedAt, -1);
        loops.resumeAll();
        env.frames(2);
        EXPECT_EQ(firedAt, -1);
    }
}

} // namespace
