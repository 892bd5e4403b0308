/*
 * Drives a DialogFrame through opening, closing, reopening and destruction on a virtual clock and
 * checks what it leaves on the stage and which events it sends. Opening puts a backdrop and then a
 * group on the parent layer and grows or slides the group in over 500 ms, which is 30 frames here.
 * Closing takes another 30 frames, with an optional willClose at its start and closed at its end.
 * Because time moves only through frames(), and tap() itself runs one, the frame counts in the
 * tests decide which phase a key or touch meets.
 */
#include "core/DialogFrame.hpp"
#include "core/SystemUtility.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Holds one layer with a touch counter at the bottom and one DialogFrame to open above it. With no
// dialog showing the layer has exactly one child, the counter, and the child counts in the tests
// build on that.
class DialogFrameTest : public testsupport::HeadlessTest {
protected:
    DialogFrameTest() : HeadlessTest({.context = true}) {
        // What lies under the dialog: it counts the touches that reach it.
        auto under = make<Rect>(layer.get(), CONTENT_WIDTH, CONTENT_HEIGHT);
        // A Rect is placed by its centre, so the middle of the content area makes it cover the
        // whole screen.
        under->x = CONTENT_WIDTH / 2;
        under->y = CONTENT_HEIGHT / 2;
        // Only Began is counted, so a tap of two touches adds one. The counter outlives single
        // dialogs, which lets a test sum over several of them.
        under->onTouch = [this](TouchEvent& e) {
            if (e.phase == TouchPhase::Began) ++underneath;
            return true;
        };
    }
    // The frame goes first, while the layer holding its objects still exists, then the layer, and
    // the runtime stops last. Left to the member destructors, this would happen only after stop().
    void TearDown() override {
        frame.reset();
        layer.reset();
        stop();
    }
    // Both touches are queued before the frame runs, so a tap costs one frame of animation time,
    // not two.
    void tap(double x, double y) {
        rt->queueTouch(TouchPhase::Began, x, y);
        rt->queueTouch(TouchPhase::Ended, x, y);
        frames(1);
    }
    void backKey() { SystemUtility::callBackKeyListener(); }
    // Each event is stored with the frame it arrived in, such as "closed@60", so a test can check
    // order and timing from one string.
    DialogListener recorder() {
        return [this](const DialogEvent& e) {
            events.push_back(e.name + "@" + std::to_string(rt->frameCount()));
        };
    }
    // The usual dialog: a close button in the window's top right corner.
    bool openCommon(DialogStyle style = {}) {
        // The button handler keeps a reference to the frame, so the frame must outlive the button.
        // The shared pointer in closeButton lets tests read the button's state even after the
        // dialog is gone.
        return frame->open(*layer, style, recorder(), [this](DialogFrame& f) {
            closeButton = f.addButton(DrawUtility::newCircleButton(
                *f.group(), "close", 200, -300, 0.5, 0.5, [&f](DrawUtility::Button&) { f.close(); }));
        });
    }
    // Screen position of the close button at rest (scale 1 of the dialog group).
    static constexpr double kCloseX = 320 + 200, kCloseY = 480 - 300;

    // Member initialisers run after the base constructor and before the constructor body, so the
    // runtime exists here and the layer is ready when the counter is added to it.
    GroupPtr layer = Group::create(&rt->stage());
    std::unique_ptr<DialogFrame> frame = std::make_unique<DialogFrame>();
    DrawUtility::ButtonPtr closeButton;
    std::vector<std::string> events;
    int underneath = 0;
};

// The group starts at scale 0.8 and half alpha and reaches full size after 500 ms; the backdrop
// has its full alpha from the first moment and takes no part in the growth.
TEST_F(DialogFrameTest, OpensGrowingWithItsButtonsInert) {
    ASSERT_TRUE(openCommon());
    Group* g = frame->group();
    ASSERT_NE(g, nullptr);
    EXPECT_DOUBLE_EQ(g->x, 320);
    EXPECT_DOUBLE_EQ(g->y, 480);
    EXPECT_DOUBLE_EQ(g->xScale, 0.8);
    EXPECT_DOUBLE_EQ(g->alpha, 0.5);
    EXPECT_DOUBLE_EQ(frame->backdrop()->alpha, 0.58);
    // The backdrop lies under the group, both above what was there.
    EXPECT_EQ(layer->child(1).get(), frame->backdrop());
    EXPECT_EQ(layer->child(2).get(), g);
    EXPECT_FALSE(closeButton->isEnabled);
    // After 29 frames about 483 ms have passed, so this check and the one a frame later pin the
    // enabling to the very end of the growth.
    frames(29);
    EXPECT_FALSE(closeButton->isEnabled);
    frames(1); // 500 ms
    EXPECT_TRUE(closeButton->isEnabled);
    EXPECT_DOUBLE_EQ(g->xScale, 1);
    EXPECT_DOUBLE_EQ(g->yScale, 1);
    EXPECT_DOUBLE_EQ(g->alpha, 1);
}

// A key press during the growth is dropped, not saved for later: after the growth has finished the
// dialog is still open.
TEST_F(DialogFrameTest, BackKeyIgnoredWhileGrowingThenClosesWithEventsInOrder) {
    openCommon();
    frames(10);
    backKey();
    frames(20);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(frame->isClosing());
    // No frame runs between this reading and the check below, so willClose must be sent inside the
    // key call itself.
    uint64_t at = rt->frameCount();
    backKey();
    EXPECT_EQ(events, std::vector<std::string>{"willClose@" + std::to_string(at)});
    EXPECT_DOUBLE_EQ(frame->backdrop()->alpha, 0); // at once
    EXPECT_FALSE(closeButton->isEnabled);
    // Keeps the group alive past its removal, so that its end state can still be read. The frame
    // gives up its own hold when the close is done.
    auto group = frame->group()->shared_from_this();
    frames(29);
    EXPECT_EQ(events.size(), 1u);
    frames(1); // 500 ms after the close began
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "closed@" + std::to_string(at + 30));
    EXPECT_TRUE(group->isRemoved());
    EXPECT_EQ(layer->numChildren(), 1u); // backdrop gone too
    EXPECT_FALSE(frame->isShowing());
    // Closing shrinks to 0.5, not back to the 0.8 the opening started from.
    EXPECT_DOUBLE_EQ(group->xScale, 0.5);
    EXPECT_DOUBLE_EQ(group->alpha, 0);
}

// Four more close attempts follow the first: key, direct call and tap while shrinking, and a key
// after the dialog is gone. None may add an event or restart the animation.
TEST_F(DialogFrameTest, TwoCloseRequestsCloseOnce) {
    openCommon();
    frames(30);
    tap(kCloseX, kCloseY);
    ASSERT_EQ(events.size(), 1u);
    frames(5);
    backKey();             // ignored: the close button is disabled now
    frame->close();        // and a direct second close does nothing either
    tap(kCloseX, kCloseY); // inert while shrinking
    frames(40);
    backKey(); // the stale handler of a gone dialog does nothing
    ASSERT_EQ(events.size(), 2u);
    // A search limited to position 0 is a starts-with test; the frame number behind the name does
    // not matter here.
    EXPECT_EQ(events[0].rfind("willClose", 0), 0u);
    EXPECT_EQ(events[1].rfind("closed", 0), 0u);
}

TEST_F(DialogFrameTest, BackdropSwallowsTapsWhileOpenAndClosing) {
    openCommon();
    tap(kCloseX, kCloseY); // the button is inert while growing: the backdrop takes it
    tap(20, 900);
    frames(30);
    backKey();
    tap(20, 900); // backdrop at alpha 0 still swallows
    EXPECT_EQ(underneath, 0);
    // The tap above already used one frame of the closing, so 31 have passed, the backdrop is
    // removed, and the next tap reaches the counter.
    frames(30);
    tap(20, 900);
    EXPECT_EQ(underneath, 1);
}

// Timers, loops and tweens made through the frame belong to the dialog and must end with it, even
// if the build function never cancels them.
TEST_F(DialogFrameTest, ClosingCancelsTheDialogsOwnSets) {
    DialogStyle style;
    style.withTimers = true;
    style.withLoops = true;
    int timerFired = 0, loopCalls = 0, tweenDone = 0;
    // Taken before opening, so a listener left behind by the dialog shows as a difference after
    // the close.
    size_t listenersBefore = rt->frameListenerCount();
    frame->open(*layer, style, recorder(), [&](DialogFrame& f) {
        f.addButton(DrawUtility::newCircleButton(*f.group(), "close", 0, 0, 1, 1, nullptr));
        f.timers()->set(
            700, [&](const TimerEvent&) { ++timerFired; }, -1);
        f.loops()->add([&](const FrameEvent&) { ++loopCalls; });
        auto spinner = make<Rect>(f.group(), 10, 10);
        TweenParams p;
        p.time = 5000;
        p.rotation = 360;
        p.onComplete = [&](DisplayObject&) { ++tweenDone; };
        f.tweens()->to(spinner, p);
    });
    frames(30);
    backKey();
    frames(30);
    ASSERT_EQ(events.size(), 2u);
    int firedSoFar = timerFired, loopsSoFar = loopCalls;
    // Growing and shrinking take 1000 ms together, so the 700 ms timer fires once, in the middle
    // of the shrinking. The dialog's timers therefore keep running after a close has begun.
    EXPECT_EQ(firedSoFar, 1);
    EXPECT_EQ(rt->frameListenerCount(), listenersBefore);
    // These frames bring the total to 460, about 7.7 seconds. The 5000 ms tween would have
    // completed by then if closing had not cancelled it.
    frames(400);
    EXPECT_EQ(timerFired, firedSoFar);
    EXPECT_EQ(loopCalls, loopsSoFar);
    EXPECT_EQ(tweenDone, 0);
}

// One frame object serves all the cases in turn, so the test also shows that a closed frame can be
// opened again with another style.
TEST_F(DialogFrameTest, VariationsOfOpeningAndClosing) {
    struct Case {
        const char* name;
        DialogStyle style;
        double startY, startScale, startAlpha;
        bool willClose;
    };
    // Starts from the default style and changes only what the case names, so the other settings
    // stay at their defaults.
    auto with = [](auto fn) {
        DialogStyle s;
        fn(s);
        return s;
    };
    Case cases[] = {
        {"common", {}, 480, 0.8, 0.5, true},
        {"invisible backdrop", with([](DialogStyle& s) { s.backdropAlpha = 0; }), 480, 0.8, 0.5, true},
        {"backdrop 0.2", with([](DialogStyle& s) { s.backdropAlpha = 0.2; }), 480, 0.8, 0.5, true},
        {"backdrop 0.5", with([](DialogStyle& s) { s.backdropAlpha = 0.5; }), 480, 0.8, 0.5, true},
        {"backdrop 0.7", with([](DialogStyle& s) { s.backdropAlpha = 0.7; }), 480, 0.8, 0.5, true},
        {"backdrop 0.84", with([](DialogStyle& s) { s.backdropAlpha = 0.84; }), 480, 0.8, 0.5, true},
        {"opaque backdrop", with([](DialogStyle& s) { s.backdropAlpha = 1; }), 480, 0.8, 0.5, true},
        {"from 0.6", with([](DialogStyle& s) { s.startAlpha = 0.6; }), 480, 0.8, 0.6, true},
        {"slide", with([](DialogStyle& s) {
             // A slide moves the group instead of scaling it: it starts 960 below groupY at full
             // scale and alpha, and leaves the same way.
             s.slide = true;
             s.groupX = 0;
             s.groupY = 0;
             s.sendsWillClose = false;
         }),
         960, 1, 1, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        ASSERT_TRUE(openCommon(c.style));
        Group* g = frame->group();
        EXPECT_DOUBLE_EQ(frame->backdrop()->alpha, c.style.backdropAlpha);
        EXPECT_DOUBLE_EQ(g->y, c.startY);
        EXPECT_DOUBLE_EQ(g->xScale, c.startScale);
        EXPECT_DOUBLE_EQ(g->alpha, c.startAlpha);
        frames(30);
        EXPECT_DOUBLE_EQ(g->y, c.style.groupY);
        EXPECT_DOUBLE_EQ(g->xScale, 1);
        EXPECT_DOUBLE_EQ(g->alpha, 1);
        EXPECT_TRUE(closeButton->isEnabled);
        // Whatever its alpha, the backdrop takes every tap beside the dialog.
        tap(20, 900);
        // The count is never reset between cases, so it must stay 0 through the whole loop.
        EXPECT_EQ(underneath, 0);
        auto keep = g->shared_from_this();
        backKey();
        EXPECT_DOUBLE_EQ(frame->backdrop()->alpha, 0);
        frames(30);
        if (c.style.slide) {
            // With groupY 0 the group ends at 960, one screen height down.
            EXPECT_DOUBLE_EQ(keep->y, c.style.groupY + 960);
            EXPECT_DOUBLE_EQ(keep->xScale, 1);
        } else {
            EXPECT_DOUBLE_EQ(keep->xScale, 0.5);
        }
        EXPECT_DOUBLE_EQ(keep->alpha, 0);
        std::vector<std::string> names;
        // Cuts the frame stamp off, so "closed@61" becomes "closed" and the cases can be compared
        // by name alone.
        for (auto& e : events) names.push_back(e.substr(0, e.find('@')));
        std::vector<std::string> expected{"willClose", "closed"};
        if (!c.willClose) expected.erase(expected.begin());
        EXPECT_EQ(names, expected);
    }
}

// send() only passes an event to the listener. Reporting a result and closing are separate steps,
// and a caller that wants both must ask for both.
TEST_F(DialogFrameTest, AResultLeavesTheDialogOpen) {
    std::vector<DialogEvent> got;
    frame->open(
        *layer, {}, [&](const DialogEvent& e) { got.push_back(e); },
        [](DialogFrame& f) {
            f.addButton(DrawUtility::newTextButton(*f.group(), "mydialog_button_black.png", "OK", 0, 100, 1,
                                                   1, 0, 0, 40,
                                                   [&f](DrawUtility::Button&) { f.send({"reboot"}); }));
        });
    frames(30);
    // The button stands at (0, 100) in a group resting at (320, 480), which puts it at (320, 580)
    // on the screen.
    tap(320, 580);
    frame->send({"repairedAllBike", 3});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].name, "reboot");
    EXPECT_EQ(got[1].name, "repairedAllBike");
    EXPECT_EQ(got[1].added, 3);
    EXPECT_TRUE(frame->isShowing());
    EXPECT_FALSE(frame->isClosing());
}

// Replace swaps the dialog at once, with no closing animation and no events; the default refuses
// the second open and returns false.
TEST_F(DialogFrameTest, ReopenWhileShowing) {
    DialogStyle replace;
    replace.reopen = DialogStyle::Reopen::Replace;
    ASSERT_TRUE(openCommon(replace));
    auto first = frame->group()->shared_from_this();
    frames(10);
    ASSERT_TRUE(openCommon(replace));
    EXPECT_TRUE(first->isRemoved());
    EXPECT_TRUE(events.empty());         // the replaced one went without events
    EXPECT_EQ(layer->numChildren(), 3u); // one backdrop and one group
    // The full 30 frames are needed again, since the replacement starts its own growth and ignores
    // the key until that is over.
    frames(30);
    backKey();
    frames(30);
    EXPECT_EQ(events.size(), 2u);

    // By default a second open while one shows is ignored.
    events.clear();
    ASSERT_TRUE(openCommon());
    auto showing = frame->group();
    EXPECT_FALSE(openCommon());
    EXPECT_EQ(frame->group(), showing);
    EXPECT_EQ(layer->numChildren(), 3u);
}

// With keepReplacedListeners a replaced dialog's listener is carried over, so the opener that lost
// its dialog still learns of the final close. Each is told once, the latest first.
TEST_F(DialogFrameTest, ReplacedListenersHearTheCloseNewestFirst) {
    DialogStyle style;
    style.reopen = DialogStyle::Reopen::Replace;
    style.keepReplacedListeners = true;
    style.sendsWillClose = false;
    std::vector<std::string> heard;
    auto build = [](DialogFrame& f) {
        f.addButton(DrawUtility::newCircleButton(*f.group(), "close", 0, 0, 1, 1, nullptr));
    };
    frame->open(
        *layer, style, [&](const DialogEvent& e) { heard.push_back("first " + e.name); }, build);
    frame->open(
        *layer, style, [&](const DialogEvent& e) { heard.push_back("second " + e.name); }, build);
    frames(30);
    backKey();
    frames(30);
    EXPECT_EQ(heard, (std::vector<std::string>{"second closed", "first closed"}));
}

// A dialog without buttons has none that could be inert, so the back key closes it even during the
// growth.
TEST_F(DialogFrameTest, OverlayWithoutButtonsClosesByBackKeyAtAnyTime) {
    auto centred = Group::create(layer.get());
    centred->x = 320;
    centred->y = 480;
    DialogStyle style;
    // The parent already sits at (320, 480), so the backdrop must be at its origin to cover the
    // screen from 0 to 640.
    style.backdropAt = std::array<double, 2>{0, 0};
    style.groupX = style.groupY = 0;
    style.sendsWillClose = false;
    frame->open(*centred, style, recorder(), nullptr);
    Bounds box = frame->backdrop()->contentBounds();
    EXPECT_DOUBLE_EQ(box.xMin, 0);
    EXPECT_DOUBLE_EQ(box.yMin, 0);
    EXPECT_DOUBLE_EQ(box.xMax, 640);
    EXPECT_DOUBLE_EQ(frame->group()->x, 0);
    frames(5);
    backKey(); // while still growing
    // The key has already started the close, so this call adds nothing, and a single closed is all
    // that arrives.
    frame->close();
    frames(30);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("closed", 0), 0u);
}

TEST_F(DialogFrameTest, ButtonsThatAnswerFromTheStart) {
    DialogStyle style;
    style.inertWhileAnimating = false;
    openCommon(style);
    EXPECT_TRUE(closeButton->isEnabled);
    // At scale 0.8 the button's centre would be at (480, 240) and at rest it is at (540, 180). Two
    // frames in it lies between, so the tap position is taken from its bounds.
    frames(2);
    // Tap where the button stands at this point of the growth.
    Bounds b = closeButton->contentBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    ASSERT_EQ(events.size(), 1u);
    backKey();
    frame->close();
    frames(30);
    EXPECT_EQ(events.size(), 2u);
}

// A direct close() works during the growth, where the back key would be ignored.
TEST_F(DialogFrameTest, CloseDuringTheOpeningTweenWins) {
    openCommon();
    frames(10);
    frame->close(); // the caller's own close, e.g. an answer that has come
    // 40 frames run past the point where the opening would have finished, so a surviving opening
    // tween would have had its chance to enable the button.
    frames(40);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(closeButton->isEnabled); // the opening never re-enabled it
}

// Key handlers stack, and the top one takes the key even when it does nothing with it. Otherwise
// one press on an animating dialog would also act on the screen below.
TEST_F(DialogFrameTest, TheDialogHoldsTheKeyOverItsOpenerUntilItIsGone) {
    int openerBack = 0;
    SystemUtility::backKeyListener(*layer, [&] { ++openerBack; });
    openCommon();
    frames(10);
    backKey(); // growing: the dialog ignores it, and the opener below does not get it
    frames(20);
    backKey(); // closes the dialog
    frames(15);
    backKey(); // shrinking: still the dialog's, still ignored
    EXPECT_EQ(openerBack, 0);
    // Completes the 30 frames of the closing; only then is the dialog's handler taken off the
    // stack.
    frames(15);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(SystemUtility::backKeyListenerCount(), 1u);
    backKey(); // gone: the opener's handler is on top again, without reinstalling it
    EXPECT_EQ(openerBack, 1);
}

// The extra layer is the topmost child of the parent, so what is put there lies over the group and
// the backdrop. It is removed when the dialog closes, together with its contents.
TEST_F(DialogFrameTest, SubDialogLayerLiesAboveTheGroupAndGoesWithIt) {
    Group* sub = nullptr;
    openCommon();
    sub = frame->subLayer();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(layer->child(layer->numChildren() - 1).get(), sub);
    auto keep = sub->shared_from_this();
    frames(30);
    backKey();
    frames(30);
    EXPECT_TRUE(keep->isRemoved());
}

// Removing the parent bypasses close(), so the frame must notice by itself that its instance is
// gone. If it still counted as showing, the default style would refuse the next open.
TEST_F(DialogFrameTest, AnInstanceLostWithItsParentDoesNotBlockTheNextOpen) {
    auto scene = Group::create(layer.get());
    ASSERT_TRUE(frame->open(*scene, {}, recorder(), nullptr));
    frames(10);
    scene->removeSelf(); // the scene went away under the dialog
    frames(60);
    ASSERT_TRUE(openCommon());
    EXPECT_EQ(frame->group()->parent(), layer.get());
}

// The destructor removes the backdrop, group and key handler at once and sends nothing, so an
// owner waiting for closed does not get it this way.
TEST_F(DialogFrameTest, DestroyingTheFrameTakesItsInstanceAway) {
    openCommon();
    auto g = frame->group()->shared_from_this();
    frame.reset();
    EXPECT_TRUE(g->isRemoved());
    EXPECT_EQ(layer->numChildren(), 1u);
    EXPECT_EQ(SystemUtility::backKeyListenerCount(), 0u);
    // With no handler registered the key does nothing, and the frames after it show that no
    // animation callback still runs for the destroyed frame.
    backKey();
    frames(40);
    EXPECT_TRUE(events.empty());
}

} // namespace
