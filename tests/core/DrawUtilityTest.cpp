/*
 * Checks the drawing kit: buttons and their press handling, texts with shadows and several lines,
 * images, framed panels and full-screen touch blockers. Objects are created into one root group,
 * later ones above earlier ones, and that order decides which of them a touch meets first. A
 * pressed button takes the runtime's focus and must give it back however the press ends: by
 * release, sliding out, cancelling, disabling or removal. Several tests put a counting rectangle
 * underneath to see whether a touch was taken or passed on.
 */
#include "core/DrawUtility.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

namespace {

using namespace platform;

class DrawUtilityTest : public testsupport::HeadlessTest {
protected:
    DrawUtilityTest() : HeadlessTest({.context = true}) {}
    // Runs a frame after each touch, so the phase has been delivered before the caller checks
    // anything.
    void touch(TouchPhase phase, double x, double y) {
        rt->queueTouch(phase, x, y);
        frames(1);
    }
    // Something under the kit objects that counts the touches reaching it.
    std::shared_ptr<Rect> floorCounter(int& hits) {
        auto r = make<Rect>(root.get(), CONTENT_WIDTH, CONTENT_HEIGHT);
        r->x = CONTENT_WIDTH / 2;
        r->y = CONTENT_HEIGHT / 2;
        // The caller's counter is held by reference and must live for as long as touches can reach
        // the rectangle. Only Began counts, so a full tap adds one.
        r->onTouch = [&hits](TouchEvent& e) {
            if (e.phase == TouchPhase::Began) ++hits;
            return true;
        };
        return r;
    }

    GroupPtr root = Group::create(&rt->stage());
};

// A missing image keeps the placeholder size of 64 × 64, so a button at (200, 200) at
// scale 1 covers 168..232.
TEST_F(DrawUtilityTest, ButtonPressStateMachine) {
    using P = TouchPhase;
    struct Step {
        P phase;
        double x, y;
    };
    // Each case gives the touches in order and how often the handler must run. A cancel while
    // pressed counts as a release and fires; after sliding out the press is already lost, so
    // neither a return nor a cancel fires.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool cancelAtEnd;
        int fires;
    } cases[] = {
        {"release inside", {{P::Began, 200, 200}, {P::Ended, 200, 200}}, false, 1},
        {"move inside then release",
         {{P::Began, 200, 200}, {P::Moved, 220, 210}, {P::Ended, 220, 210}},
         false,
         1},
        {"slide out abandons", {{P::Began, 200, 200}, {P::Moved, 300, 200}, {P::Ended, 300, 200}}, false, 0},
        {"coming back does not re-arm",
         {{P::Began, 200, 200}, {P::Moved, 300, 200}, {P::Moved, 200, 200}, {P::Ended, 200, 200}},
         false,
         0},
        {"began elsewhere, ended over it",
         {{P::Began, 400, 400}, {P::Moved, 200, 200}, {P::Ended, 200, 200}},
         false,
         0},
        {"cancelled while pressed", {{P::Began, 200, 200}}, true, 1},
        {"cancelled after sliding out", {{P::Began, 200, 200}, {P::Moved, 400, 400}}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the button of the previous case, which would otherwise stand in the same place
        // and could take the touches.
        root->removeAll();
        int fires = 0;
        DrawUtility::Button* firedWith = nullptr;
        auto b = DrawUtility::newButton(*root, "b.png", 200, 200, 1, 1, [&](DrawUtility::Button& self) {
            ++fires;
            firedWith = &self;
            // The handler sees the scales of before the press.
            EXPECT_DOUBLE_EQ(self.xScale, 1);
        });
        // (220, 210) is inside 168..232 in both directions, so that move keeps the press; (300,
        // 200) is outside and ends it.
        for (const auto& s : c.steps) touch(s.phase, s.x, s.y);
        if (c.cancelAtEnd) rt->cancelTouch();
        EXPECT_EQ(fires, c.fires);
        if (c.fires) {
            EXPECT_EQ(firedWith, b.get());
        }
        // Scale, pressed state and focus must be back to rest after every kind of ending,
        // including those that did not fire.
        EXPECT_DOUBLE_EQ(b->xScale, 1);
        EXPECT_DOUBLE_EQ(b->yScale, 1);
        EXPECT_FALSE(b->isPressed());
        EXPECT_EQ(rt->focus(), nullptr);
    }
}

// Pressing subtracts 0.05 from both scales, so 0.5 becomes 0.45 and 0.8 becomes 0.75. A common
// factor of 0.9 would give 0.72 for the second, so the two are not interchangeable.
TEST_F(DrawUtilityTest, PressShrinksByASubtractionAndKeepsTheFocus) {
    auto b = DrawUtility::newButton(*root, "b.png", 200, 200, 0.5, 0.8, nullptr);
    touch(TouchPhase::Began, 200, 200);
    EXPECT_DOUBLE_EQ(b->xScale, 0.45);
    EXPECT_DOUBLE_EQ(b->yScale, 0.75);
    EXPECT_EQ(rt->focus(), b.get());
    // The edge of the shrunken button still counts as inside.
    Bounds box = b->contentBounds();
    // The test for inside uses the shrunken bounds: 64 × 0.45 is 28.8 wide, so the right edge is
    // at 214.4. That edge is included, and half a unit further ends the press.
    touch(TouchPhase::Moved, box.xMax, box.yMax);
    EXPECT_TRUE(b->isPressed());
    touch(TouchPhase::Moved, box.xMax + 0.5, box.yMax);
    EXPECT_FALSE(b->isPressed());
    EXPECT_DOUBLE_EQ(b->xScale, 0.5);
    EXPECT_DOUBLE_EQ(b->yScale, 0.8);
}

// A disabled button does not take the touch at all, so whatever lies below reacts to it. Enabled
// again, it takes the touch and the count below stays at 1.
TEST_F(DrawUtilityTest, DisabledButtonLetsTouchesThrough) {
    int below = 0;
    floorCounter(below);
    int fires = 0;
    auto b = DrawUtility::newButton(*root, "b.png", 200, 200, 1, 1, [&](DrawUtility::Button&) { ++fires; });
    b->isEnabled = false;
    touch(TouchPhase::Began, 200, 200);
    touch(TouchPhase::Ended, 200, 200);
    EXPECT_EQ(fires, 0);
    EXPECT_EQ(below, 1);
    EXPECT_DOUBLE_EQ(b->xScale, 1);

    b->isEnabled = true;
    touch(TouchPhase::Began, 200, 200);
    touch(TouchPhase::Ended, 200, 200);
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(below, 1);
}

TEST_F(DrawUtilityTest, ButtonDisabledDuringAPressGivesTheTouchBack) {
    int fires = 0;
    auto b = DrawUtility::newButton(*root, "b.png", 200, 200, 1, 1, [&](DrawUtility::Button&) { ++fires; });
    touch(TouchPhase::Began, 200, 200);
    // Clearing the flag changes nothing by itself during a press; the button looks at it when the
    // next touch event arrives, then drops the focus and restores its scale.
    b->isEnabled = false; // a timer of its dialog, say
    touch(TouchPhase::Moved, 201, 201);
    EXPECT_EQ(rt->focus(), nullptr);
    EXPECT_FALSE(b->isPressed());
    EXPECT_DOUBLE_EQ(b->xScale, 1);
    // The button is still under the finger, but the press has ended, so this release must not
    // fire.
    touch(TouchPhase::Ended, 201, 201);
    EXPECT_EQ(fires, 0);
}

TEST_F(DrawUtilityTest, ButtonRemovedDuringAPressKeepsNoFocus) {
    int fires = 0, below = 0;
    floorCounter(below);
    auto b = DrawUtility::newButton(*root, "b.png", 200, 200, 1, 1, [&](DrawUtility::Button&) { ++fires; });
    touch(TouchPhase::Began, 200, 200);
    ASSERT_EQ(rt->focus(), b.get());
    b->removeSelf(); // its dialog went away under the finger
    // Checked before another frame runs: the removal itself must clear the focus, or the runtime
    // would go on sending touches to an object that is off the stage.
    EXPECT_EQ(rt->focus(), nullptr);
    touch(TouchPhase::Ended, 200, 200);
    EXPECT_EQ(fires, 0);
    touch(TouchPhase::Began, 200, 200);
    touch(TouchPhase::Ended, 200, 200);
    EXPECT_EQ(below, 1); // the next touch reaches what lies below
}

// Handlers often close the dialog that holds their button, so the button has to stay alive until
// its handler has returned.
TEST_F(DrawUtilityTest, ReleaseHandlerMayRemoveItsButton) {
    int fires = 0;
    auto b = DrawUtility::newButton(*root, "b.png", 200, 200, 1, 1, [&](DrawUtility::Button& self) {
        ++fires;
        self.removeSelf();
    });
    std::weak_ptr<DrawUtility::Button> weak = b;
    // Drops the test's own reference, so the parent group is the owner and removeSelf() inside the
    // handler gives that up as well.
    b.reset();
    touch(TouchPhase::Began, 200, 200);
    touch(TouchPhase::Ended, 200, 200);
    EXPECT_EQ(fires, 1);
    // The button must really be freed afterwards; a focus or handler still holding it would show
    // here.
    EXPECT_TRUE(weak.expired());
}

TEST_F(DrawUtilityTest, CircleAndTextButtons) {
    auto close = DrawUtility::newCircleButton(*root, "close", 500, 100, 0.5, 0.5, nullptr);
    ASSERT_TRUE(close->image && close->icon);
    EXPECT_EQ(close->image->file(), "images/button_true.png");
    // The icon file is built from the kind, so "close" gives button_kind_close.png; another kind
    // needs an image named in the same pattern.
    EXPECT_EQ(close->icon->file(), "images/button_kind_close.png");
    EXPECT_EQ(close->icon->folder(), Folder::Resource);
    EXPECT_EQ(close->numChildren(), 2u);
    EXPECT_EQ(close->child(1), close->icon); // the icon on top
    EXPECT_TRUE(close->isEnabled);

    // After the two scales come the label's offset from the button's centre, 4 and -2, and its
    // font size of 45.
    auto ok = DrawUtility::newTextButton(*root, "mydialog_button_black.png", "OK", 320, 700, 1, 1, 4, -2, 45,
                                         nullptr);
    ASSERT_TRUE(ok->text);
    EXPECT_EQ(ok->text->text(), "OK");
    EXPECT_DOUBLE_EQ(ok->text->x, 4);
    EXPECT_DOUBLE_EQ(ok->text->y, -2);
    EXPECT_DOUBLE_EQ(ok->text->fontSize(), 45);
    ok->text->setText("ON"); // callers change it in place
    EXPECT_EQ(ok->text->text(), "ON");
}

TEST_F(DrawUtilityTest, TextsShadowsAndColours) {
    auto blank = DrawUtility::newText(*root, std::nullopt, 10, 20, 30);
    // With no text given the object holds a single space, so it exists and can be filled later
    // with setText().
    EXPECT_EQ(blank->text(), " ");
    EXPECT_DOUBLE_EQ(blank->anchorX, 0.5);
    EXPECT_DOUBLE_EQ(blank->fill.r, 1);
    // The last argument is the horizontal anchor: 0 makes the text start at x, and leaving it out
    // centres the text on x.
    auto left = DrawUtility::newText(*root, "abc", 10, 20, 30, 0);
    EXPECT_DOUBLE_EQ(left->anchorX, 0);
    EXPECT_DOUBLE_EQ(left->fontSize(), 30);

    auto s = DrawUtility::newTextWithShadow(*root, "影", 100, 200, 40, 1);
    ASSERT_EQ(s->numChildren(), 2u);
    EXPECT_EQ(s->child(0), s->shadow); // the shadow below
    // The shadow is a black copy at alpha 0.2, shifted by 3 to the right and down; the front text
    // stays at the group's origin.
    EXPECT_DOUBLE_EQ(s->shadow->x, 3);
    EXPECT_DOUBLE_EQ(s->shadow->y, 3);
    EXPECT_DOUBLE_EQ(s->shadow->alpha, 0.2);
    EXPECT_DOUBLE_EQ(s->shadow->fill.r, 0);
    EXPECT_DOUBLE_EQ(s->shadow->anchorX, 1);
    EXPECT_DOUBLE_EQ(s->front->x, 0);
    // Colours normally run from 0 to 1, and 255 is accepted as 1. Only the front is recoloured;
    // the shadow stays black.
    s->setFillColor(255, 0, 0.5); // 255 counts as a full component
    EXPECT_DOUBLE_EQ(s->front->fill.r, 1);
    EXPECT_DOUBLE_EQ(s->front->fill.b, 0.5);
    EXPECT_DOUBLE_EQ(s->shadow->fill.r, 0);
    // Both copies must change together, or the old word would show through as the shadow.
    s->setText("光");
    EXPECT_EQ(s->front->text(), "光");
    EXPECT_EQ(s->shadow->text(), "光");
}

TEST_F(DrawUtilityTest, MultiLineTextIsCentredOnItsOrigin) {
    struct Case {
        const char* text;
        double lineHeight;
        std::vector<double> ys;
    } cases[] = {
        {"一\n二\n三", 30, {-30, 0, 30}},
        {"one", 40, {0}},
        {"a\n\nb\n", 20, {-30, -10, 10, 30}}, // empty lines are kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = DrawUtility::newTextLine(*root, c.text, 320, 480, 30, c.lineHeight);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(t->texts.size(), c.ys.size());
        for (size_t i = 0; i < c.ys.size(); ++i) {
            EXPECT_DOUBLE_EQ(t->texts[i]->y, c.ys[i]);
            EXPECT_DOUBLE_EQ(t->texts[i]->x, 0);
            EXPECT_NE(dynamic_cast<Text*>(t->texts[i].get()), nullptr);
        }
    }
    auto shadowed = DrawUtility::newTextLine(*root, "x\ny", 0, 0, 30, 30, DrawUtility::TextLineOptions{true});
    shadowed->setFillColor(0, 0, 1);
    for (auto& line : shadowed->texts) {
        // With the shadow option the lines are another type than the plain Text above, so code
        // that reaches into texts has to know which option was used.
        auto* st = dynamic_cast<DrawUtility::ShadowText*>(line.get());
        ASSERT_NE(st, nullptr);
        EXPECT_DOUBLE_EQ(st->front->fill.b, 1);
        EXPECT_DOUBLE_EQ(st->front->fill.r, 0);
        EXPECT_DOUBLE_EQ(st->shadow->fill.b, 0);
    }
}

TEST_F(DrawUtilityTest, ImagesComeFromTheImageFolder) {
    auto img = DrawUtility::newImage(*root, "title_logo.png", 10, 20, 0.5, 2);
    EXPECT_EQ(img->file(), "images/title_logo.png");
    EXPECT_EQ(img->folder(), Folder::Resource);
    EXPECT_DOUBLE_EQ(img->xScale, 0.5);
    EXPECT_DOUBLE_EQ(img->yScale, 2);
    EXPECT_EQ(root->child(root->numChildren() - 1), img); // on top
}

// A batch asks each file once while the first image of it lives; its later images match that one.
TEST_F(DrawUtilityTest, ImageBatchAsksEachFileOnce) {
    std::vector<std::string> asked;
    // Stands in for reading image sizes from disk and notes each request. The path is cut from
    // "images/" on, because what comes before depends on where the resources lie.
    setImageSizeProbe([&](const std::string& path, Folder, int& w, int& h, std::string&) {
        asked.push_back(path.substr(path.find("images/")));
        w = 30, h = 20;
        return true;
    });
    DrawUtility::ImageBatch batch;
    auto a = batch.newImage(*root, "ground_grass.png", 0, 0, 0.4, 0.4);
    auto b = batch.newImage(*root, "ground_grass.png", 10, 0, 0.4, 0.4);
    auto gem = batch.newImage(*root, "item_score.png", 20, 5, 0.1, 0.1);
    b = batch.newImage(*root, "ground_grass.png", 20, 0, 0.4, 0.4);
    // Four images were made from two files, so two requests are enough; the later ones take the
    // size of 30 × 20 from the first of their file.
    EXPECT_EQ(asked, (std::vector<std::string>{"images/ground_grass.png", "images/item_score.png"}));
    EXPECT_EQ(b->file(), "images/ground_grass.png");
    EXPECT_TRUE(b->loaded());
    EXPECT_EQ(b->width(), 30);
    EXPECT_EQ(b->height(), 20);
    EXPECT_DOUBLE_EQ(b->x, 20);
    EXPECT_DOUBLE_EQ(b->xScale, 0.4);
    // Once the first image of the file is gone, the next one asks again.
    a->removeSelf();
    a.reset();
    batch.newImage(*root, "ground_grass.png", 0, 0);
    // The other two grass images are still on the stage, yet the file is asked for again: the
    // batch follows only the first image, not the later ones.
    EXPECT_EQ(asked.size(), 3u);
    // The probe is global and writes into a local vector, so it has to be taken out before the
    // test returns.
    setImageSizeProbe({});
}

TEST_F(DrawUtilityTest, FramedPanelIsAWhitePanelInABlackFrame) {
    // The white panel is 5 smaller on each side than the black one beneath it: 500 × 63 outside
    // leaves 490 × 53 inside, and the difference forms the frame.
    auto panel = DrawUtility::newRoudRectDouble(*root, 320, 200, 500, 63, 15);
    EXPECT_DOUBLE_EQ(panel->x, 320);
    ASSERT_EQ(panel->numChildren(), 2u);
    auto& outer = static_cast<RoundedRect&>(*panel->child(0));
    auto& inner = static_cast<RoundedRect&>(*panel->child(1));
    EXPECT_DOUBLE_EQ(outer.width(), 500);
    EXPECT_DOUBLE_EQ(outer.height(), 63);
    EXPECT_DOUBLE_EQ(outer.fill.r, 0);
    EXPECT_DOUBLE_EQ(inner.width(), 490);
    EXPECT_DOUBLE_EQ(inner.height(), 53);
    EXPECT_DOUBLE_EQ(inner.fill.r, 1);
    EXPECT_DOUBLE_EQ(inner.radius, 15);
}

// Alpha 0 must still block touches, since dialogs use an invisible backdrop to keep the screen
// below from reacting.
TEST_F(DrawUtilityTest, BackdropSwallowsEveryTouchEvenWhenTransparent) {
    struct Case {
        double alpha;
        bool centred;
    } cases[] = {{0, false}, {0.58, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        root->removeAll();
        int below = 0;
        floorCounter(below);
        int fires = 0;
        // Created before the blocker and therefore below it, at the first of the tapped points, so
        // the blocker has to win against a live button as well.
        DrawUtility::newButton(*root, "b.png", 50, 900, 1, 1, [&](DrawUtility::Button&) { ++fires; });
        std::shared_ptr<Rect> blocker;
        if (c.centred) {
            auto centre = Group::create(root.get());
            centre->x = 320;
            centre->y = 480;
            // The position is relative to the parent, which already stands in the middle of the
            // screen, so (0, 0) gives the same full cover as the plain version.
            blocker = DrawUtility::createBlockerWithXY(*centre, c.alpha, 0, 0);
        } else {
            blocker = DrawUtility::createBlocker(*root, c.alpha);
        }
        EXPECT_DOUBLE_EQ(blocker->alpha, c.alpha);
        Bounds box = blocker->contentBounds();
        EXPECT_DOUBLE_EQ(box.xMin, 0);
        EXPECT_DOUBLE_EQ(box.yMax, 960);
        // Besides the button's place, two points next to opposite corners are tapped, which a
        // blocker that is too small or off-centre would miss.
        for (auto [x, y] : {std::pair{50.0, 900.0}, {1.0, 1.0}, {639.0, 959.0}}) {
            touch(TouchPhase::Began, x, y);
            touch(TouchPhase::Ended, x, y);
        }
        EXPECT_EQ(below, 0);
        EXPECT_EQ(fires, 0);
        // With the blocker gone the same kind of tap reaches the counter, so the zeros above came
        // from the blocker and not from touches that never arrived.
        blocker->removeSelf();
        touch(TouchPhase::Began, 1, 1);
        touch(TouchPhase::Ended, 1, 1);
        EXPECT_EQ(below, 1);
    }
}

} // namespace
