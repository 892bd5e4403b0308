/*
 * Drives the pause screen through stepped frames, queued touches and the back key, and checks its
 * slide in, its slide out and the events it sends. The fixture puts a touch-counting rectangle on
 * the stage first and a layer above it, so a count in underneath means that a touch got past the
 * screen. open() hands the screen that layer and a listener collecting event names, and the cases
 * look at the open screen through static accessors. A case that needs the button to work first has
 * to run past the half-second slide.
 */
#include "run/PauseScreen.hpp"
#include "core/SystemUtility.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

// Where the button stands once the group has reached y 0. The first case checks the button's own x
// and y against it, and taps aim there.
constexpr double kCentreX = 320, kCentreY = 480;

// The pause screen in a layer of its own above something that counts the touches reaching it.
class PauseScreenTest : public testsupport::HeadlessTest {
protected:
    PauseScreenTest() : HeadlessTest({.context = true, .assets = true}) {
        // Created before the layer on the same stage, so the layer lies above it. Placed by its
        // centre, it covers the whole content area.
        auto under = make<Rect>(&rt->stage(), CONTENT_WIDTH, CONTENT_HEIGHT);
        under->x = CONTENT_WIDTH / 2;
        under->y = CONTENT_HEIGHT / 2;
        under->onTouch = [this](TouchEvent& e) {
            if (e.phase == TouchPhase::Began) ++underneath;
            return true;
        };
        layer = Group::create(&rt->stage());
    }
    // Rounds to the nearest whole frame, since the cast drops the fraction after 0.5 is added: at
    // 60 frames a second 250 ms gives 15 frames and 260 ms gives 16.
    void runFor(double ms) { frames(static_cast<int>(ms / rt->frameMs() + 0.5)); }
    // Queues both phases and then steps a frame, so a tap also moves time on by one frame.
    void tap(double x, double y) {
        rt->queueTouch(TouchPhase::Began, x, y);
        rt->queueTouch(TouchPhase::Ended, x, y);
        frames(1);
    }
    void backKey() { SystemUtility::callBackKeyListener(); }
    // Names are added to events without clearing it, so a case that opens again and compares
    // events has to clear it first.
    void open() {
        PauseScreen::open(*layer, [this](const DialogEvent& e) { events.push_back(e.name); });
    }

    GroupPtr layer;
    int underneath = 0;
    std::vector<std::string> events;
};

TEST_F(PauseScreenTest, SlidesUpFromBelowInHalfASecondAndOnlyThenTakesTheButton) {
    open();
    ASSERT_TRUE(PauseScreen::isOpen());
    auto* g = PauseScreen::group();
    auto* backdrop = PauseScreen::backdrop();
    auto button = PauseScreen::button();
    ASSERT_TRUE(g && backdrop && button);
    EXPECT_DOUBLE_EQ(backdrop->alpha, 0.58);
    // Backdrop and group are siblings in the layer, so the backdrop stays in place at its full
    // 0.58 while the group slides.
    EXPECT_EQ(backdrop->parent(), layer.get());
    EXPECT_EQ(g->parent(), layer.get());
    EXPECT_DOUBLE_EQ(g->y, CONTENT_HEIGHT);
    EXPECT_DOUBLE_EQ(button->x, kCentreX);
    EXPECT_DOUBLE_EQ(button->y, kCentreY);
    EXPECT_DOUBLE_EQ(button->xScale, 1);
    ASSERT_TRUE(button->icon);
    EXPECT_EQ(button->icon->file(), "images/button_kind_next.png");
    EXPECT_FALSE(button->isEnabled);

    runFor(250);
    EXPECT_GT(g->y, 0);
    EXPECT_LT(g->y, CONTENT_HEIGHT);
    EXPECT_FALSE(button->isEnabled);
    // 250 and 260 ms make 510, just past the half second, so the slide has ended.
    runFor(260);
    EXPECT_DOUBLE_EQ(g->y, 0);
    EXPECT_DOUBLE_EQ(g->alpha, 1);
    EXPECT_TRUE(button->isEnabled);
    EXPECT_TRUE(events.empty());
}

TEST_F(PauseScreenTest, BackKeyAndButtonDoNothingWhileItSlidesIn) {
    open();
    frames(6);
    backKey();
    frames(6);
    tap(kCentreX, kCentreY);
    // Both presses fell within the first dozen frames. The further second shows that neither was
    // kept and acted on after the slide.
    runFor(1000);
    EXPECT_TRUE(PauseScreen::isOpen());
    EXPECT_DOUBLE_EQ(PauseScreen::backdrop()->alpha, 0.58);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(underneath, 0);
}

// Every way of asking twice or more closes once.
TEST_F(PauseScreenTest, ClosesOnceSlidingDownAndSendsClosedExactlyOnce) {
    struct Case {
        const char* name;
        std::vector<char> presses; // 'b' the button, 'k' the back key, each a frame apart
    };
    const std::vector<Case> cases = {
        {"button", {'b'}},
        {"back key", {'k'}},
        {"button, then back key", {'b', 'k', 'k'}},
        {"back key, then button", {'k', 'b', 'b'}},
        {"button three times", {'b', 'b', 'b'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // events and underneath belong to the fixture and live on through the loop, so this is
        // cleared here and underneath at the end of each pass.
        events.clear();
        open();
        runFor(520);
        auto* g = PauseScreen::group();
        auto* backdrop = PauseScreen::backdrop();
        ASSERT_TRUE(g && backdrop);
        for (size_t i = 0; i < c.presses.size(); ++i) {
            if (c.presses[i] == 'b')
                tap(kCentreX, kCentreY);
            else {
                backKey();
                frames(1);
            }
            // Only the first press may start the close. That the later ones add nothing shows in
            // the single "closed" at the end.
            if (i == 0) {
                // Hidden at once, still swallowing touches.
                EXPECT_DOUBLE_EQ(backdrop->alpha, 0);
                EXPECT_FALSE(PauseScreen::button()->isEnabled);
            }
        }
        // Far from the button, on the backdrop that is now invisible: if hiding it also stopped it
        // taking touches, this tap would reach the counter.
        tap(40, 900);
        runFor(200);
        EXPECT_GT(g->y, 0);
        EXPECT_LT(g->alpha, 1);
        EXPECT_EQ(underneath, 0);
        EXPECT_TRUE(events.empty()); // no "willClose"
        runFor(320);
        EXPECT_EQ(events, std::vector<std::string>{"closed"});
        EXPECT_FALSE(PauseScreen::isOpen());
        // Both the backdrop and the group have left the layer, so nothing below reads g or
        // backdrop again.
        EXPECT_TRUE(layer->children().empty());
        // Gone: the back key and a tap where it stood do nothing more.
        backKey();
        tap(kCentreX, kCentreY);
        runFor(600);
        EXPECT_EQ(events.size(), 1u);
        EXPECT_EQ(underneath, 1);
        underneath = 0;
    }
}

TEST_F(PauseScreenTest, TheBackdropSwallowsEveryTouchOutsideTheButton) {
    open();
    const std::vector<std::pair<double, double>> points = {
        {50, 50}, {320, 600}, {10, 950}, {kCentreX, kCentreY}};
    for (auto [x, y] : points) tap(x, y); // sliding in: the button lets its tap through too
    runFor(520);
    // A tap on the button would now close the screen. Comparing x alone skips both points at 320,
    // which leaves {50, 50} and {10, 950}.
    for (auto [x, y] : points)
        if (x != kCentreX) tap(x, y);
    EXPECT_EQ(underneath, 0);
    EXPECT_TRUE(PauseScreen::isOpen());
}

TEST_F(PauseScreenTest, ASecondOpenWhileShowingIsIgnored) {
    open();
    std::vector<std::string> second;
    // This listener is neither called nor put in place of the first one: the later "closed"
    // reaches events alone.
    PauseScreen::open(*layer, [&second](const DialogEvent& e) { second.push_back(e.name); });
    EXPECT_EQ(layer->children().size(), 2u); // one backdrop, one group
    runFor(520);
    backKey();
    runFor(520);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    EXPECT_TRUE(second.empty());
}

// A resume on a new day: the bonus dialog in the overlay above every scene opens first, the
// pause screen after it; the back key closes the bonus dialog first, then the pause screen.
TEST_F(PauseScreenTest, ADialogInTheOverlayAboveTakesTheKeyFirst) {
    // Joins the stage after the layer and so lies above it. The key goes by that order and not by
    // which opened last, as the pause screen opens after the dialog.
    auto overlay = Group::create(&rt->stage());
    DialogFrame bonus;
    std::vector<std::string> bonusEvents;
    bonus.open(
        *overlay, {}, [&](const DialogEvent& e) { bonusEvents.push_back(e.name); },
        [](DialogFrame& f) {
            f.addButton(DrawUtility::newCircleButton(*f.group(), "close", 0, 0, 1, 1, nullptr));
        });
    open();
    runFor(520);
    backKey();
    EXPECT_TRUE(bonus.isClosing());
    runFor(520);
    EXPECT_EQ(bonusEvents, (std::vector<std::string>{"willClose", "closed"}));
    EXPECT_TRUE(PauseScreen::isOpen());
    EXPECT_DOUBLE_EQ(PauseScreen::backdrop()->alpha, 0.58);
    backKey();
    runFor(520);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

TEST_F(PauseScreenTest, AScreenWhoseLayerWentWithItsSceneIsGone) {
    open();
    // The screen goes with its layer without a close. If it still counted as open, the next open()
    // would be ignored like a second one while showing.
    layer->removeSelf();
    EXPECT_FALSE(PauseScreen::isOpen());
    layer = Group::create(&rt->stage());
    open();
    EXPECT_TRUE(PauseScreen::isOpen());
    EXPECT_EQ(PauseScreen::group()->parent(), layer.get());
}

} // namespace
