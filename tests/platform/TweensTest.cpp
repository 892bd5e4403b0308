/*
 * Checks how tweens move the properties of a display object from frame to frame. A test fills a
 * TweenParams, hands it with an object to rig.rt.tweens().to(), steps simulated time, and reads
 * the object's fields directly. Properties left unset in the params are not part of the tween, and
 * without an easing the motion is linear. Values in mid-flight are mostly compared with a small
 * tolerance, while end values are compared exactly, because a tween must land on its end value and
 * not merely near it.
 */
#include "support/BackendRig.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace platform;

// Inherits the constructors so that a test can still pass a frame rate, and adds a shortcut for an
// object on the stage.
struct Rig : platformtest::BackendRig {
    using BackendRig::BackendRig;
    std::shared_ptr<Rect> rect() { return make<Rect>(&rt.stage(), 10, 10); }
};

struct Curve {
    const char* name;
    easing::Fn fn;
};

// Curves that finish at the target. continuousLoop is left out because it finishes where it
// started and so has its own test.
const Curve kEndingOnTarget[] = {
    {"linear", easing::linear},       {"outExpo", easing::outExpo}, {"outElastic", easing::outElastic},
    {"outBounce", easing::outBounce}, {"outQuad", easing::outQuad}, {"inQuad", easing::inQuad},
    {"inOutQuad", easing::inOutQuad}, {"inExpo", easing::inExpo},
};

TEST(Tweens, EndExactlyOnTheTargetThenComplete) {
    // Targets that floating-point arithmetic does not reach by from + (to - from) * 1.
    for (const auto& curve : kEndingOnTarget) {
        SCOPED_TRACE(curve.name);
        Rig rig;
        auto r = rig.rect();
        r->x = 0.1;
        r->alpha = 0.7;
        r->rotation = -33.3;
        int completions = 0;
        TweenParams p;
        p.time = 300;
        p.x = 0.3;
        p.alpha = 0.1;
        p.rotation = 1e-3;
        p.easing = curve.fn;
        p.onComplete = [&](DisplayObject& o) {
            ++completions;
            EXPECT_EQ(o.x, 0.3); // the end values are in place before the completion runs
        };
        rig.rt.tweens().to(r, p);
        // 17 frames make 283.3 ms, still short of the end, so a completion here would be a frame
        // early.
        rig.backend.runFrames(17); // 300 ms is 18 frames
        EXPECT_EQ(completions, 0);
        rig.backend.runFrame();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(r->x, 0.3);
        EXPECT_EQ(r->alpha, 0.1);
        EXPECT_EQ(r->rotation, 1e-3);
        // Runs on past the end to show that the completion is not repeated.
        rig.backend.runFrames(30);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(rig.rt.tweens().size(), 0u);
    }
}

TEST(Tweens, CurveValues) {
    // Penner's equations: exponential without any stretch, elastic with amplitude = change
    // and period = 0.3 of the length.
    EXPECT_DOUBLE_EQ(easing::outExpo(0.5, 1, 0, 1), 1 - std::pow(2, -5));
    EXPECT_EQ(easing::outExpo(1, 1, 0, 1), 1);
    EXPECT_EQ(easing::outElastic(0, 1, 0, 1), 0);
    // With a period of 0.3 the phase shift is 0.075, so the sine is taken at 510 degrees and gives
    // 0.5. The result is 1 + 2^-5 * 0.5 = 1.015625.
    EXPECT_DOUBLE_EQ(easing::outElastic(0.5, 1, 0, 1), 1.015625);
    // At the full length the result is start plus change, 5 + 10, with no rounding error left.
    EXPECT_EQ(easing::outElastic(2, 2, 5, 10), 15);
    EXPECT_GT(easing::outElastic(0.2, 1, 0, 1), 1); // overshoots, then settles
    // Falls in the second bounce: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
    EXPECT_DOUBLE_EQ(easing::outBounce(0.5, 1, 0, 1), 0.765625);
    EXPECT_EQ(easing::outBounce(1, 1, 0, 1), 1);
    EXPECT_DOUBLE_EQ(easing::outQuad(0.5, 1, 0, 1), 0.75);
    EXPECT_DOUBLE_EQ(easing::linear(0.25, 1, 2, 4), 3);
    // Reaches start plus change, 2 + 4, at half time, and passes 4 both on the way out and on the
    // way back.
    EXPECT_DOUBLE_EQ(easing::continuousLoop(0.5, 1, 2, 4), 6);
    EXPECT_DOUBLE_EQ(easing::continuousLoop(0.25, 1, 2, 4), 4);
    EXPECT_DOUBLE_EQ(easing::continuousLoop(0.75, 1, 2, 4), 4);
}

TEST(Tweens, ThereAndBackReturnsExactlyToTheStart) {
    Rig rig;
    auto r = rig.rect();
    r->y = 0.1;
    r->xScale = 0.7;
    bool done = false;
    TweenParams p;
    p.time = 400;
    p.y = 0.3;
    p.xScale = 1.3;
    p.easing = easing::continuousLoop;
    p.onComplete = [&](DisplayObject&) { done = true; };
    rig.rt.tweens().to(r, p);
    rig.backend.runFor(200);
    EXPECT_NEAR(r->y, 0.3, 1e-9); // the far point in the middle
    rig.backend.runFor(200);
    EXPECT_TRUE(done);
    // The end value depends on the curve: writing the target on the last frame, which suits the
    // other curves, would leave 0.3 here.
    EXPECT_EQ(r->y, 0.1);
    EXPECT_EQ(r->xScale, 0.7);
}

TEST(Tweens, CancelStopsWhereItIsWithoutCompletion) {
    Rig rig;
    auto r = rig.rect();
    bool done = false;
    TweenParams p;
    p.time = 1000;
    p.x = 100;
    p.onComplete = [&](DisplayObject&) { done = true; };
    auto tw = rig.rt.tweens().to(r, p);
    rig.backend.runFor(500);
    tw->cancel();
    // Read after the cancel, so the later comparison shows that the object neither jumps to the
    // target nor goes back to its start.
    double at = r->x;
    EXPECT_NEAR(at, 50, 1e-9);
    rig.backend.runFor(1000);
    EXPECT_FALSE(done);
    EXPECT_EQ(r->x, at);
    EXPECT_EQ(rig.rt.tweens().size(), 0u);
}

TEST(Tweens, PauseAndResumeKeepTheRemainingTime) {
    Rig rig;
    auto r = rig.rect();
    int done = 0;
    TweenParams p;
    p.time = 1000;
    p.x = 100;
    p.onComplete = [&](DisplayObject&) { ++done; };
    auto tw = rig.rt.tweens().to(r, p);
    rig.backend.runFor(500);
    tw->pause();
    rig.backend.runFor(1000);
    EXPECT_NEAR(r->x, 50, 1e-9);
    EXPECT_EQ(done, 0);
    tw->resume();
    rig.backend.runFor(250);
    // 500 ms ran before the pause and 250 ms after it, so 750 of 1000 ms give 75; the paused
    // second does not count.
    EXPECT_NEAR(r->x, 75, 1e-9);
    rig.backend.runFor(250);
    EXPECT_EQ(r->x, 100);
    EXPECT_EQ(done, 1);
}

TEST(Tweens, DelayHoldsTheStartAndTakesStartValuesWhenItEnds) {
    Rig rig;
    auto r = rig.rect();
    TweenParams p;
    p.time = 500;
    p.delay = 500;
    p.x = 100;
    rig.rt.tweens().to(r, p);
    rig.backend.runFor(250);
    r->x = 20; // moved by the game during the delay: the tween starts from here
    rig.backend.runFor(250);
    EXPECT_EQ(r->x, 20);
    rig.backend.runFor(250);
    // Halfway from 20 to 100 is 60. A start value taken when to() was called would have been 0 and
    // given 50.
    EXPECT_NEAR(r->x, 60, 1e-9);
    rig.backend.runFor(250);
    EXPECT_EQ(r->x, 100);
}

TEST(Tweens, SeveralPropertiesOfOneObjectAtOnce) {
    Rig rig;
    auto r = rig.rect();
    int done = 0;
    TweenParams moveX;
    moveX.time = 1000;
    moveX.x = 200;
    moveX.onComplete = [&](DisplayObject&) { ++done; };
    TweenParams fade;
    fade.time = 500;
    fade.alpha = 0;
    fade.easing = easing::outQuad;
    fade.onComplete = [&](DisplayObject&) { ++done; };
    TweenParams grow;
    grow.time = 250;
    grow.xScale = 2;
    grow.yScale = 3;
    rig.rt.tweens().to(r, moveX);
    rig.rt.tweens().to(r, fade);
    rig.rt.tweens().to(r, grow);
    rig.backend.runFor(500);
    EXPECT_NEAR(r->x, 100, 1e-9);
    EXPECT_EQ(r->alpha, 0);
    EXPECT_EQ(r->xScale, 2);
    EXPECT_EQ(r->yScale, 3);
    // Only the fade counts here. The scaling tween ended too, at 250 ms, but it has no completion,
    // and the move is still halfway.
    EXPECT_EQ(done, 1);
    rig.backend.runFor(500);
    EXPECT_EQ(r->x, 200);
    EXPECT_EQ(done, 2);
}

// Every frame, each property of one tween holds exactly what its curve gives it alone, for
// curves whose work is shared between properties as for the others.
TEST(Tweens, EachPropertyTakesItsCurveExactly) {
    for (const auto& c : kEndingOnTarget) {
        SCOPED_TRACE(c.name);
        Rig rig;
        auto r = rig.rect();
        r->x = 0.1, r->y = -37.3, r->rotation = 12.7, r->alpha = 1;
        TweenParams p;
        p.time = 733;
        p.x = 640.3, p.y = 1e-3, p.rotation = 180, p.alpha = 0;
        p.easing = c.fn;
        rig.rt.tweens().to(r, p);
        // The time base of the tween, read before a frame runs, so that elapsed time below is
        // worked out from the same origin.
        const double start = rig.rt.tweens().now();
        // Stops before the last frame, where the exact end value is written instead of the
        // curve's: 43 frames reach 716.7 ms, and the 44th would pass 733.
        for (int frame = 1; frame * rig.rt.frameMs() < 733 - 1; ++frame) {
            rig.backend.runFrames(1);
            const double t = rig.rt.frameTimeMs() - start;
            // Compared bit for bit, so the tween has to feed the curve the same operands: time
            // since the start, and the change as target minus start value. Rearranging that
            // arithmetic can break the test even when the motion looks the same.
            ASSERT_EQ(r->x, c.fn(t, 733, 0.1, 640.3 - 0.1)) << frame;
            ASSERT_EQ(r->y, c.fn(t, 733, -37.3, 1e-3 - -37.3)) << frame;
            ASSERT_EQ(r->rotation, c.fn(t, 733, 12.7, 180 - 12.7)) << frame;
            ASSERT_EQ(r->alpha, c.fn(t, 733, 1, 0 - 1)) << frame;
        }
    }
}

TEST(Tweens, TargetGoneDoesNothing) {
    Rig rig;
    int done = 0;
    TweenParams p;
    p.time = 300;
    p.x = 100;
    p.onComplete = [&](DisplayObject&) { ++done; };

    auto removed = rig.rect();
    rig.rt.tweens().to(removed, p);
    rig.backend.runFor(100);
    // About a third of the way, near 33. The test keeps this object alive, so it is the removal
    // from the stage that must stop the tween.
    double at = removed->x;
    removed->removeSelf();

    auto destroyed = rig.rect();
    rig.rt.tweens().to(destroyed, p);
    std::weak_ptr<Rect> watch = destroyed;
    destroyed->removeSelf();
    destroyed.reset();
    EXPECT_TRUE(watch.expired()); // the tween does not keep its object alive

    // A null target is accepted and must neither complete nor stay in the service.
    rig.rt.tweens().to(nullptr, p);
    rig.backend.runFor(1000);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(removed->x, at);
    EXPECT_EQ(rig.rt.tweens().size(), 0u);
}

TEST(Tweens, PausedTweenOfARemovedObjectIsDroppedWithItsCompletion) {
    Rig rig;
    auto r = rig.rect();
    auto held = std::make_shared<int>(0); // what the completion keeps alive
    std::weak_ptr<int> watch = held;
    TweenPtr tw;
    {
        TweenParams p;
        p.time = 1000;
        p.x = 100;
        p.onComplete = [held](DisplayObject&) { ++*held; };
        // The copies left are those in the params and later in the tween. The params go out of
        // scope with this block, so the tween's is the last one.
        held.reset();
        tw = rig.rt.tweens().to(r, p);
    }
    rig.backend.runFor(100);
    tw->pause();
    r->removeSelf();
    // A paused tween does not advance, yet the service must still notice on the next frame that
    // its object is gone.
    rig.backend.runFrame();
    EXPECT_EQ(rig.rt.tweens().size(), 0u);
    // The test still holds tw, so this shows that the completion is released when the tween is
    // dropped, not when its last handle goes.
    EXPECT_TRUE(watch.expired());
    tw->resume();
    rig.backend.runFor(1000);
    EXPECT_TRUE(tw->isDone());
}

TEST(Tweens, LengthOrDelayThatIsNotANumberEndsAtOnce) {
    struct Case {
        double time, delay;
        int framesToEnd;
    };
    // A negative delay is no delay: 200 ms is 12 frames.
    for (auto c : {Case{std::nan(""), 0, 1}, Case{-5, std::nan(""), 1}, Case{200, -1, 12}}) {
        SCOPED_TRACE(std::to_string(c.time) + " " + std::to_string(c.delay));
        Rig rig;
        auto r = rig.rect();
        int done = 0;
        TweenParams p;
        p.time = c.time;
        p.delay = c.delay;
        p.x = 40;
        p.easing = easing::outElastic;
        p.onComplete = [&](DisplayObject&) { ++done; };
        rig.rt.tweens().to(r, p);
        // Runs one frame fewer than needed. In the one-frame rows the loop does nothing, so the
        // check after it shows that to() does not complete the tween on the spot.
        for (int i = 1; i < c.framesToEnd; ++i) {
            rig.backend.runFrame();
            // A NaN length or delay that got into the curve would turn up here as a NaN position.
            EXPECT_FALSE(std::isnan(r->x));
        }
        EXPECT_EQ(done, 0);
        rig.backend.runFrame();
        EXPECT_EQ(done, 1);
        EXPECT_EQ(r->x, 40);
    }
}

TEST(Tweens, CompletionMayStartTheNextTween) {
    Rig rig;
    auto r = rig.rect();
    bool second = false;
    TweenParams p;
    p.time = 100;
    p.x = 10;
    p.onComplete = [&](DisplayObject& o) {
        TweenParams back;
        back.time = 100;
        back.x = 0;
        back.onComplete = [&](DisplayObject&) { second = true; };
        // The completion receives a reference, while to() takes a shared pointer, so ownership is
        // recovered from the object itself. The call comes while the service is still dealing with
        // the finished tween.
        rig.rt.tweens().to(std::static_pointer_cast<DisplayObject>(o.shared_from_this()), back);
    };
    rig.rt.tweens().to(r, p);
    rig.backend.runFor(100);
    EXPECT_EQ(r->x, 10); // the new tween starts on the next frame
    // The second tween counts from the frame that completed the first, so its 100 ms are over
    // after six more frames, not seven.
    rig.backend.runFor(100);
    EXPECT_TRUE(second);
    EXPECT_EQ(r->x, 0);
}

TEST(Tweens, EndOnTheirFrameAtBothRates) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        Rig rig(fps);
        auto r = rig.rect();
        uint64_t endFrame = 0;
        TweenParams p;
        p.time = 1000;
        p.x = 1;
        p.onComplete = [&](DisplayObject&) { endFrame = rig.rt.frameCount(); };
        rig.rt.tweens().to(r, p);
        // Twice the length of the tween: a second completion would overwrite endFrame with a later
        // frame and fail the check.
        rig.backend.runFrames(2 * fps);
        EXPECT_EQ(endFrame, static_cast<uint64_t>(fps));
    }
}

} // namespace
