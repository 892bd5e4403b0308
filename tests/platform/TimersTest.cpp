/*
 * Checks when timers fire, counted in whole frames of simulated time. A test builds a Rig, starts
 * timers through rig.rt.timers(), steps the clock with runFrame, runFrames or runFor, and then
 * compares what the listeners wrote into captured locals. Those locals are captured by reference,
 * so they have to outlive the frames being run. A Rig built without an argument runs at 60 fps,
 * about 16.67 ms a frame, and the expected frame numbers follow from that.
 */
#include "support/BackendRig.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

using Rig = platformtest::BackendRig;

// Zero and negative iterations both mean "repeat without end", so their rows expect the full 20
// firings.
struct IterationCase {
    int iterations;
    int expectedAfterTwoSeconds;
};

TEST(Timers, IterationCountsStopWhereAsked) {
    // 100 ms is exactly 6 frames at 60 fps, so two seconds hold 20 firings.
    for (auto c : {IterationCase{1, 1}, IterationCase{3, 3}, IterationCase{-1, 20}, IterationCase{0, 20}}) {
        SCOPED_TRACE("iterations " + std::to_string(c.iterations));
        Rig rig;
        std::vector<int> counts;
        auto t = rig.rt.timers().performWithDelay(
            100, [&](const TimerEvent& e) { counts.push_back(e.count); }, c.iterations);
        rig.backend.runFor(2000);
        ASSERT_EQ(static_cast<int>(counts.size()), c.expectedAfterTwoSeconds);
        for (size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i], static_cast<int>(i) + 1);
        // A finished timer leaves the service by itself; an endless one is still running, so it is
        // not done and still counts in size().
        EXPECT_EQ(t->isDone(), c.iterations > 0);
        EXPECT_EQ(rig.rt.timers().size(), c.iterations > 0 ? 0u : 1u);
    }
}

TEST(Timers, FireOnTheFrameTheyAreDue) {
    // 1000 ms is a whole number of frames at both rates: the timer must not slip a frame.
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        Rig rig(fps);
        int fired = 0;
        uint64_t firedFrame = 0;
        rig.rt.timers().performWithDelay(1000, [&](const TimerEvent&) {
            ++fired;
            // The frame counter already includes the frame being run, so a 1000 ms timer sees 60
            // at 60 fps and 30 at 30 fps.
            firedFrame = rig.rt.frameCount();
        });
        rig.backend.runFrames(fps * 10);
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(firedFrame, static_cast<uint64_t>(fps));
    }
}

TEST(Timers, AnHourLongTimerFiresOnItsFrame) {
    // Adding 1000/60 frame after frame drifts off the grid within an hour of frames.
    Rig rig;
    uint64_t firedFrame = 0;
    rig.rt.timers().performWithDelay(3600 * 1000,
                                     [&](const TimerEvent&) { firedFrame = rig.rt.frameCount(); });
    // One frame past the due one, so a firing that came a frame late would be recorded as 216001
    // instead of 216000.
    rig.backend.runFrames(60 * 3600 + 1);
    EXPECT_EQ(firedFrame, 60u * 3600u);
    // Exact equality on doubles: it holds when frame time is derived from the frame count, not
    // summed step by step.
    EXPECT_EQ(rig.rt.frameTimeMs(), (60.0 * 3600 + 1) * 1000.0 / 60);
}

TEST(Timers, PauseForTwoSecondsDelaysByTwoSeconds) {
    Rig rig;
    uint64_t firedFrame = 0;
    auto t =
        rig.rt.timers().performWithDelay(1000, [&](const TimerEvent&) { firedFrame = rig.rt.frameCount(); });
    rig.backend.runFor(500);
    t->pause();
    EXPECT_TRUE(t->isPaused());
    rig.backend.runFor(2000);
    EXPECT_EQ(firedFrame, 0u);
    t->resume();
    // The pause came at frame 30 with 500 ms left and lasted 120 frames, so 30 more frames are due
    // after frame 150. These 29 stop at 179, one short.
    rig.backend.runFrames(29);
    EXPECT_EQ(firedFrame, 0u);
    rig.backend.runFrame();
    EXPECT_EQ(firedFrame, 180u); // 1000 ms of running plus the 2000 ms paused
}

TEST(Timers, CancelFromInsideItsOwnListener) {
    Rig rig;
    int fired = 0;
    // The handle exists only once performWithDelay returns, so the listener captures a shared slot
    // that is filled afterwards.
    auto self = std::make_shared<TimerPtr>();
    *self = rig.rt.timers().performWithDelay(
        100,
        [&fired, self](const TimerEvent& e) {
            ++fired;
            if (e.count == 2) (*self)->cancel();
        },
        -1);
    std::weak_ptr<Timer> watch = *self;
    // From here the timer is owned through its own listener and whatever the service holds, so
    // watch can expire only if cancelling breaks that cycle.
    self.reset();
    rig.backend.runFor(2000);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(rig.rt.timers().size(), 0u);
    // The listener held its own handle; the service drops the listener so nothing leaks.
    EXPECT_TRUE(watch.expired());
}

TEST(Timers, ShorterThanAFrameFiresOncePerFrameAndLosesNoIteration) {
    Rig rig;
    std::vector<uint64_t> frames;
    rig.rt.timers().performWithDelay(
        10, [&](const TimerEvent&) { frames.push_back(rig.rt.frameCount()); }, 5);
    int forever = 0;
    rig.rt.timers().performWithDelay(
        10, [&](const TimerEvent&) { ++forever; }, -1);
    rig.backend.runFrames(60);
    // The first frame ends at 16.67 ms, past the 10 ms due time, so firing starts on frame 1 and
    // the five iterations take five frames.
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(forever, 60);
    // 100 due times have passed; the backlog is kept, one firing a frame.
    rig.backend.runFrames(40);
    EXPECT_EQ(forever, 100);
}

TEST(Timers, DueTimeThenStartOrder) {
    Rig rig;
    std::string order;
    auto& timers = rig.rt.timers();
    timers.performWithDelay(20, [&](const TimerEvent&) { order += 'A'; });
    timers.performWithDelay(18, [&](const TimerEvent&) { order += 'B'; });
    timers.performWithDelay(18, [&](const TimerEvent&) { order += 'C'; });
    timers.performWithDelay(5, [&](const TimerEvent&) { order += 'D'; });
    // Frame 1 reaches 16.67 ms, past D's 5 ms only. Frame 2 reaches 33.3 ms and takes in 18, 18
    // and 20: the earlier due time goes first, and B precedes C because it was started first.
    rig.backend.runFrame();
    EXPECT_EQ(order, "D");
    rig.backend.runFrame(); // all three are due in this one frame
    EXPECT_EQ(order, "DBCA");
}

TEST(Timers, FreezeWhileSuspended) {
    Rig rig;
    uint64_t firedFrame = 0;
    rig.rt.timers().performWithDelay(1000, [&](const TimerEvent&) { firedFrame = rig.rt.frameCount(); });
    rig.backend.runFrames(30);
    rig.rt.queueSystem({SystemEventType::Suspend, {}});
    rig.backend.runFor(5000); // the clock moves, the game does not
    EXPECT_EQ(firedFrame, 0u);
    EXPECT_EQ(rig.rt.frameCount(), 30u);
    rig.rt.queueSystem({SystemEventType::Resume, {}});
    // 30 frames ran before the suspend, so these reach frame 59. The 5000 ms spent suspended count
    // for nothing towards the delay.
    rig.backend.runFrames(29);
    EXPECT_EQ(firedFrame, 0u);
    rig.backend.runFrame();
    EXPECT_EQ(firedFrame, 60u);
}

TEST(Timers, HandleOutlivingItsRuntimeIsHarmless) {
    TimerPtr t;
    {
        Rig rig;
        t = rig.rt.timers().performWithDelay(1000, [](const TimerEvent&) {});
        t->pause();
    }
    // The runtime and its timer service are gone by now, so these calls on the handle must not
    // reach back into them.
    t->resume();
    t->pause();
    t->cancel();
    EXPECT_TRUE(t->isDone());
}

} // namespace
