/*
 * Drives a sideways ScrollView with queued touches and checks where its content goes: following
 * the finger, gliding, springing back from an end, scrolling to a given position and taking over a
 * child's touch. Strip builds the view on a headless runtime's stage and turns each touch into a
 * queued event plus the frames that deliver it. Scroll positions run from 0 at the start down to
 * viewport width minus content width at the far end, so moving on through the content makes
 * scrollX more negative. Each result is read only after frames have been stepped, because touches
 * and movement take effect there.
 */
#include "platform/ScrollView.hpp"
#include "platform/Render.hpp"
#include "platform/Runtime.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace platform;
using testsupport::HeadlessEnv;

// A strip 600 × 100 at (20, 100) over content 2000 wide, scrolling sideways only.
struct Strip {
    // Keeps a reference to the environment, which must outlive the strip. On the stage the
    // viewport covers x 20 to 620 and y 100 to 200, so touches at y 150 run along its middle.
    explicit Strip(HeadlessEnv& env, double contentWidth = 2000) : env(env) {
        ScrollViewOptions o;
        o.left = 20, o.top = 100, o.width = 600, o.height = 100;
        o.verticalScrollDisabled = true;
        view = ScrollView::create(env.rt->stage(), o);
        auto r = make<Rect>(&view->content(), contentWidth, 100);
        // With the anchor at 0 the rectangle starts at the content's origin and spans 0 to
        // contentWidth instead of being centred there.
        r->anchorX = r->anchorY = 0;
        r->fill = {1, 0, 0, 1};
    }
    void touch(TouchPhase p, double x, double y, int frames = 1) {
        env.rt->queueTouch(p, x, y);
        env.frames(frames);
    }
    // A drag from x0 to x1 in `steps` moves one frame apart, then a release.
    void drag(double x0, double x1, int steps) {
        touch(TouchPhase::Began, x0, 150);
        for (int i = 1; i <= steps; ++i) touch(TouchPhase::Moved, x0 + (x1 - x0) * i / steps, 150);
        touch(TouchPhase::Ended, x1, 150);
    }
    void settle() {
        // The bound of 600 frames keeps a view that never comes to rest from hanging the test.
        for (int i = 0; i < 600 && view->isMoving(); ++i) env.frames(1);
    }
    HeadlessEnv& env;
    ScrollViewPtr view;
};

class ScrollViewTest : public testsupport::HeadlessTest {};

TEST_F(ScrollViewTest, ContentFollowsTheFingerOnItsOwnAxisOnly) {
    Strip s(*this);
    s.touch(TouchPhase::Began, 300, 150);
    s.touch(TouchPhase::Moved, 250, 170);
    s.touch(TouchPhase::Moved, 200, 190);
    // The finger went from 300 to 200, hence -100; its 40 units of downward travel count for
    // nothing because vertical scrolling is disabled.
    EXPECT_DOUBLE_EQ(s.view->scrollX(), -100);
    EXPECT_DOUBLE_EQ(s.view->scrollY(), 0);
    EXPECT_TRUE(s.view->isDragging());
    // Past the start the content gives way at half the finger's pace.
    s.touch(TouchPhase::Moved, 500, 150);
    // The finger moves 300 to the right. The first 100 bring the content from -100 back to 0, and
    // the other 200 count half, which gives 100.
    EXPECT_DOUBLE_EQ(s.view->scrollX(), 100);
}

TEST_F(ScrollViewTest, AGlideComesToRestAndNeverStaysPastAnEnd) {
    struct Case {
        const char* name;
        // startAt is a scroll position, while from and to are finger positions on the stage.
        double startAt, from, to;
        int steps, holdFrames;
        double restMin, restMax; // where it must come to rest
        bool carriesPastTheEnd;
        // The lowest scrollX allowed between release and rest; -1e9 sets no bound where crossing
        // the end is expected.
        double neverBelow;
    };
    // Limits: 0 at the start, 600 - 2000 = -1400 at the far end.
    const Case cases[] = {
        {"gentle fling glides on and stops inside", 0, 400, 300, 5, 0, -1400, -101, false, -1400},
        {"hard fling springs back from the far end", -900, 600, 400, 2, 0, -1400, -1400, true, -1e9},
        {"dragged past the start springs back to it", 0, 100, 400, 10, 0, 0, 0, false, 0},
        {"finger held still leaves no glide", 0, 400, 300, 5, 10, -100, -100, false, -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh runtime for each case, so that no touch or movement left from one reaches the
        // next.
        HeadlessEnv env;
        Strip s(env);
        s.view->scrollToPosition(c.startAt, {}, 0);
        env.frames(1);
        s.touch(TouchPhase::Began, c.from, 150);
        for (int i = 1; i <= c.steps; ++i)
            s.touch(TouchPhase::Moved, c.from + (c.to - c.from) * i / c.steps, 150);
        // Frames without a move before the release let the finger's speed die away, so the held
        // case ends where it was dragged.
        env.frames(c.holdFrames);
        s.touch(TouchPhase::Ended, c.to, 150);
        // Taken before the loop as well, so that the position at release counts towards the
        // minimum.
        double least = s.view->scrollX();
        for (int i = 0; i < 600 && s.view->isMoving(); ++i) {
            env.frames(1);
            least = std::min(least, s.view->scrollX());
        }
        EXPECT_FALSE(s.view->isMoving());
        EXPECT_GE(s.view->scrollX(), c.restMin);
        EXPECT_LE(s.view->scrollX(), c.restMax);
        if (c.restMin == c.restMax) {
            EXPECT_DOUBLE_EQ(s.view->scrollX(), c.restMin);
        }
        // Checks both directions: the hard fling must cross -1400, and the other cases must not.
        EXPECT_EQ(least < -1400, c.carriesPastTheEnd);
        EXPECT_GE(least, c.neverBelow) << "a spring stops at its end rather than cross it";
    }
}

TEST_F(ScrollViewTest, ScrollToPositionTakesItsTimeAndLandsExactly) {
    Strip s(*this);
    // The empty second argument leaves the vertical position alone.
    s.view->scrollToPosition(-300, std::nullopt, 700);
    frames(21); // 350 ms
    EXPECT_LT(s.view->scrollX(), 0);
    EXPECT_GT(s.view->scrollX(), -300);
    EXPECT_TRUE(s.view->isMoving());
    // Now 42 frames have passed, 700 ms in all, so the scroll must have landed exactly on its
    // target.
    frames(21);
    EXPECT_DOUBLE_EQ(s.view->scrollX(), -300);
    EXPECT_DOUBLE_EQ(s.view->scrollY(), 0);
    EXPECT_FALSE(s.view->isMoving());
    // A finger stops a scroll on its way.
    s.view->scrollToPosition(0, std::nullopt, 700);
    frames(6);
    s.touch(TouchPhase::Began, 300, 150);
    // Read after the frame that delivered the touch. The scroll was 100 ms into its 700, and the
    // 60 frames that follow would have finished it had it not been stopped.
    double held = s.view->scrollX();
    frames(60);
    EXPECT_DOUBLE_EQ(s.view->scrollX(), held);
}

TEST_F(ScrollViewTest, AChildHandsItsTouchOverPastTenPixelsAndHearsNoCancel) {
    // One distance on each side of the limit: exactly 10 stays with the child, and 11 hands over.
    for (double dx : {10.0, 11.0}) {
        SCOPED_TRACE(dx);
        HeadlessEnv env;
        Strip s(env);
        std::vector<TouchPhase> heard;
        auto child = make<Rect>(&s.view->content(), 100, 80);
        // Content (280, 50) is (300, 150) on the stage, so the touch begins at the child's centre.
        child->x = 280, child->y = 50;
        // The handler belongs to a child inside the view's own content; a shared pointer here
        // would form a cycle that keeps the view alive.
        std::weak_ptr<ScrollView> view = s.view;
        child->onTouch = [&heard, view](TouchEvent& e) {
            heard.push_back(e.phase);
            if (e.phase == TouchPhase::Began) Runtime::current().setFocus(e.target);
            if (e.phase == TouchPhase::Moved && std::fabs(e.x - e.xStart) > 10) view.lock()->takeFocus(e);
            return true;
        };
        s.touch(TouchPhase::Began, 300, 150);
        s.touch(TouchPhase::Moved, 300 - dx, 150);
        // Then on sideways after a hand-over, or only up and down without one.
        const double x = dx > 10 ? 300 - dx - 50 : 300 - dx, y = dx > 10 ? 150 : 180;
        s.touch(TouchPhase::Moved, x, y);
        s.touch(TouchPhase::Ended, x, y);
        s.settle();
        if (dx > 10) {
            EXPECT_EQ(heard, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved}));
            // The glide after the release may carry the content further, so -50 is only the least
            // it must have moved.
            EXPECT_LE(s.view->scrollX(), -50) << "the drag goes on from the hand-over point";
        } else {
            EXPECT_EQ(heard, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                                      TouchPhase::Ended}));
            EXPECT_DOUBLE_EQ(s.view->scrollX(), 0);
        }
    }
}

TEST_F(ScrollViewTest, DrawingAndTouchesStopAtTheViewport) {
    Strip s(*this);
    // Content that reaches out of the viewport above and below it.
    auto tall = make<Rect>(&s.view->content(), 100, 400);
    // Centred on content (300, 50), it covers x 270 to 370 and y -50 to 350 on the stage, far
    // beyond the viewport's 100 to 200.
    tall->x = 300, tall->y = 50;
    tall->fill = {0, 0, 1, 1};
    int heard = 0;
    tall->onTouch = [&heard](TouchEvent&) {
        ++heard;
        return true;
    };
    SoftwareCanvas canvas(640, 960, nullptr);
    ASSERT_TRUE(canvas.ok());
    canvas.draw(rt->stage());
    EXPECT_EQ(canvas.pixel(320, 150).b, 255);
    EXPECT_EQ(canvas.pixel(100, 150).r, 255);
    EXPECT_EQ(canvas.pixel(320, 95).b, 0) << "above the viewport";
    EXPECT_EQ(canvas.pixel(320, 205).b, 0) << "below the viewport";
    EXPECT_EQ(canvas.pixel(10, 150).r, 0) << "left of the viewport";
    EXPECT_EQ(canvas.pixel(630, 150).r, 0) << "right of the viewport";
    // This point lies on the tall rectangle but 10 above the viewport, so the child must not hear
    // it.
    s.touch(TouchPhase::Began, 320, 90);
    s.touch(TouchPhase::Ended, 320, 90);
    EXPECT_EQ(heard, 0);
    s.touch(TouchPhase::Began, 320, 150);
    s.touch(TouchPhase::Ended, 320, 150);
    // One call for Began and one for Ended.
    EXPECT_EQ(heard, 2);
    Bounds b = s.view->contentBounds();
    // The bounds are those of the visible part, not of the 400 high content.
    EXPECT_DOUBLE_EQ(b.yMin, 100);
    EXPECT_DOUBLE_EQ(b.yMax, 200);
}

TEST_F(ScrollViewTest, ThirtyAndSixtyFramesPerSecondMoveAlike) {
    auto path = [](int fps) {
        HeadlessEnv::Options o;
        o.fps = fps;
        HeadlessEnv env(o);
        Strip s(env);
        std::vector<double> at;
        auto every100 = [&](int n) {
            for (int i = 0; i < n; ++i) {
                // A tenth of a second at either rate: 3 frames at 30 per second, 6 at 60.
                env.frames(fps / 10);
                at.push_back(s.view->scrollX());
            }
        };
        // A fling toward the far end, each touch delivered in the frame at the same game time
        // at either rate.
        auto feed = [&](TouchPhase p, double x) {
            // Waits 0 frames at 30 per second and 1 at 60; with the delivering frame below, each
            // touch takes a thirtieth of a second at both rates.
            env.frames(fps / 30 - 1);
            env.rt->queueTouch(p, x, 150);
            env.frames(1);
        };
        feed(TouchPhase::Began, 500);
        for (double x : {460.0, 420.0, 380.0, 340.0}) feed(TouchPhase::Moved, x);
        feed(TouchPhase::Ended, 340);
        every100(40);
        return at;
    };
    auto slow = path(30), fast = path(60);
    ASSERT_EQ(slow.size(), fast.size());
    for (size_t i = 0; i < slow.size(); ++i)
        EXPECT_NEAR(slow[i], fast[i], 1e-6) << "at " << (i + 1) * 100 << " ms";
    // The drag itself covers only 160, from 500 to 340, so passing -300 shows that a glide was
    // compared and not just the drag.
    EXPECT_LT(slow.back(), -300);
}

} // namespace
