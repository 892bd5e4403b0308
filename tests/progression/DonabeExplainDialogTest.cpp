// The clay-pot explanation's pages, its pot animation and its close.
#include "progression/dialogs/DonabeExplainDialog.hpp"

#include "core/SystemUtility.hpp"
#include "support/DisplayTree.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

using testsupport::findNamed;

// The dialog is reached through its static functions and its group, so the fixture keeps only the
// parent layer and the event names.
class DonabeExplainDialogTest : public testsupport::HeadlessTest {
protected:
    DonabeExplainDialogTest() : HeadlessTest({.context = true, .assets = true, .log = DropLog}) {
        layer = Group::create(&rt->stage());
    }
    void runFor(double ms) { frames(static_cast<int>(ms / rt->frameMs() + 0.5)); }
    void open() {
        DonabeExplainDialog::open(*layer, [this](const DialogEvent& e) { events.push_back(e.name); });
    }
    DisplayObject* named(const std::string& name) { return findNamed(DonabeExplainDialog::group(), name); }
    // Taps the middle of the node and runs one frame so that the queued touches are handled. The
    // assertion leaves only this helper when the node is missing; the calling test goes on.
    void press(const std::string& name) {
        auto* b = named(name);
        ASSERT_NE(b, nullptr) << name;
        const Bounds box = b->contentBounds();
        const double x = (box.xMin + box.xMax) / 2, y = (box.yMin + box.yMax) / 2;
        rt->queueTouch(TouchPhase::Began, x, y);
        rt->queueTouch(TouchPhase::Ended, x, y);
        frames(1);
    }
    // Gives "" both for a missing pot and for a hidden one.
    std::string pot() {
        auto* p = named("explainPot");
        return p && p->isVisible ? static_cast<Image*>(p)->file() : "";
    }
    bool shows(const std::string& part) { return testsupport::showsText(DonabeExplainDialog::group(), part); }

    GroupPtr layer;
    std::vector<std::string> events;
};

// Turning stops at both ends: "previous" on page 1 and "next" on page 3 leave the page as it is,
// and page turns send no event.
TEST_F(DonabeExplainDialogTest, PagesTurnWithoutWrappingAround) {
    open();
    runFor(600);
    EXPECT_EQ(DonabeExplainDialog::currentPage(), 1);
    EXPECT_TRUE(shows("- 1 / 3 -"));
    EXPECT_TRUE(shows("土鍋モードとは！？"));
    press("previous");
    EXPECT_EQ(DonabeExplainDialog::currentPage(), 1);
    EXPECT_TRUE(shows("土鍋モードとは！？"));
    press("next");
    EXPECT_TRUE(shows("- 2 / 3 -"));
    EXPECT_FALSE(shows("土鍋モードとは！？"));
    press("next");
    EXPECT_EQ(DonabeExplainDialog::currentPage(), 3);
    EXPECT_TRUE(shows("記録ボタン"));
    EXPECT_NE(named("page3"), nullptr);
    press("next");
    EXPECT_EQ(DonabeExplainDialog::currentPage(), 3);
    EXPECT_TRUE(shows("- 3 / 3 -"));
    press("previous");
    EXPECT_EQ(DonabeExplainDialog::currentPage(), 2);
    EXPECT_EQ(named("page3"), nullptr);
    EXPECT_TRUE(events.empty());
}

// The pot moves up a stage every 300 ms, from stage 1 at once to stage 6 at 1500 ms, and breaks at
// 1800. The waits below stop about 10 ms to either side of these steps.
TEST_F(DonabeExplainDialogTest, PageTwosPotGrowsBreaksAndStartsAgainWhenShownAgain) {
    open();
    runFor(600);
    auto& group = *DonabeExplainDialog::group();
    DonabeExplainDialog::getPage(group, 2);
    EXPECT_EQ(pot(), "images/item_db_gold0_1.png");
    runFor(310);
    EXPECT_EQ(pot(), "images/item_db_gold0_2.png");
    // Away mid-growth: the animation stops with its page.
    press("previous");
    // 3000 ms is well past the break. A timer left running would have brought the pot or the rider
    // back on the wrong page.
    runFor(3000);
    EXPECT_EQ(named("explainPot"), nullptr);
    EXPECT_EQ(named("explainRider"), nullptr);
    press("next");
    EXPECT_EQ(pot(), "images/item_db_gold0_1.png");
    runFor(290);
    EXPECT_EQ(pot(), "images/item_db_gold0_1.png");
    // Together with the 290 ms already run this makes 1510 ms, just after the last stage and
    // before the break.
    runFor(1500 - 290 + 10);
    EXPECT_EQ(pot(), "images/item_db_gold0_6.png");
    EXPECT_EQ(named("explainFlash"), nullptr);
    // The break, 1800 ms after the page showed.
    runFor(300);
    ASSERT_NE(named("explainFlash"), nullptr);
    EXPECT_LT(named("explainFlash")->xScale, 1.8);
    // About 2330 ms after the page showed, the pot and the flash are both hidden, though the flash
    // node still exists. The rider is there by now and fully opaque a second later.
    runFor(520);
    EXPECT_EQ(pot(), "");
    EXPECT_FALSE(named("explainFlash")->isVisible);
    ASSERT_NE(named("explainRider"), nullptr);
    runFor(1000);
    EXPECT_DOUBLE_EQ(named("explainRider")->alpha, 1);
}

// The back key is accepted 100 ms into the opening. From then on the close button is disabled and
// further keys and taps do nothing, so the page stays at 1 and "closed" comes once.
TEST_F(DonabeExplainDialogTest, TheBackKeyClosesWhileItGrowsAndNothingActsAfterwards) {
    open();
    runFor(100);
    SystemUtility::callBackKeyListener();
    // The group outlives the key press because closing takes time; the node lookups below rely on
    // that.
    ASSERT_TRUE(DonabeExplainDialog::group());
    auto* close = static_cast<DrawUtility::Button*>(named("close"));
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->isEnabled);
    SystemUtility::callBackKeyListener();
    press("close");
    press("next");
    EXPECT_EQ(DonabeExplainDialog::currentPage(), 1);
    runFor(600);
    EXPECT_FALSE(DonabeExplainDialog::isOpen());
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(DonabeExplainDialogTest, TheCloseButtonActsDuringTheOpeningAndPageTwoStopsWithTheDialog) {
    open();
    runFor(600);
    press("next");
    // Page 2 is now between its first two stages. The 600 ms after the close tap run past its next
    // steps, which must not act on a dialog that is gone.
    runFor(100);
    press("close");
    runFor(600);
    EXPECT_FALSE(DonabeExplainDialog::isOpen());
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    // A fresh opening starts at page 1 and its close button answers at once.
    events.clear();
    open();
    EXPECT_EQ(DonabeExplainDialog::currentPage(), 1);
    // Two frames are far less than the opening takes, so this tap lands while the dialog is still
    // growing.
    frames(2);
    press("close");
    runFor(600);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

} // namespace
