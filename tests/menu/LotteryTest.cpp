// The gem lottery: the entry's four cases, the second-draw dialog, the draw and its odds, what a
// draw saves before its entrance, the repair item, a miss, and the Vostrel entry.
#include "core/GameConst.hpp"
#include "core/Toast.hpp"
#include "menu/LotDialog1.hpp"
#include "menu/LotDialog2.hpp"
#include "menu/LotResultDialog.hpp"
#include "menu/MenuDialogRig.hpp"
#include "progression/SkillList.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/Social.hpp"

#include <algorithm>
#include <map>

namespace {

using namespace menutest;

constexpr int kEntranceFrames = 90; // 1500 ms at 60 fps

struct MenuSpy final : services::MenuRefreshers {
    explicit MenuSpy(int& n) : dekatama(n) {}
    void updateDekatama() override { ++dekatama; }
    int& dekatama;
};

// Starts with full lives, which keeps item 5, the repair, out of the draw; tests that want it
// lower the lives first. Several dialogs can be open at once, so events carry the name of the
// listener that heard them.
class LotteryTest : public MenuDialogTest {
protected:
    LotteryTest() {
        SkillList::init();
        Toast::createLayer();
        services::install<services::Social>(std::make_unique<PageSpy>(pages));
        services::install<services::MenuRefreshers>(std::make_unique<MenuSpy>(dekatama));
        SaveData::setLife(GameConst::MAX_LIFE_NUM);
    }
    // Puts the name before each event, as in "entry closed", and also collects the number of lives
    // a repair reports. The name is captured by value because the listener outlives this call.
    DialogListener named(const std::string& who) {
        return [this, who](const DialogEvent& e) {
            events.push_back(who + " " + e.name);
            if (e.name == "repairedAllBike") added.push_back(e.added);
        };
    }
    int64_t gems() const { return SaveData::getLotGemNum().toInt(); }
    // The entry, grown, and a tap on its draw button.
    void openEntry() {
        LotDialog1::open(*layer, named("entry"));
        frames(kTweenFrames);
    }
    // The entry and LotDialog2 use the same label; with both open the tap reaches the upper one.
    void tapDraw() { ASSERT_TRUE(tapText("交換する")); }
    // The draw's close, once its entrance has ended, and the shrink.
    void closeDraw() {
        frames(kEntranceFrames);
        ASSERT_TRUE(tapNamed("close"));
        frames(kTweenFrames);
    }
    // Queues the next random values. One lottery draw takes two of them: r, which chooses between
    // win and miss, then the item.
    void script(std::initializer_list<double> draws) { rt->random().script(draws); }

    Strings pages;
    int dekatama = 0;
    std::vector<int> added;
};

TEST_F(LotteryTest, TheEntryShowsTheGemsAndReportsItsPage) {
    SaveData::setLotGemNum(35);
    openEntry();
    EXPECT_EQ(pages, Strings{"gacha"});
    EXPECT_EQ(texts(), (Strings{"でか玉 35", "交換する"}));
    EXPECT_EQ(hues()[0], "red");
    EXPECT_EQ(images(), (Strings{"dialog_back.png", "button_true.png", "button_kind_close.png", "lot.png",
                                 "mydialog_button_black.png"}));
    EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0.58);
    ASSERT_TRUE(tapNamed("close"));
    frames(kTweenFrames);
    EXPECT_EQ(events, Strings{"entry closed"}) << "no \"willClose\"";
    EXPECT_EQ(layer->numChildren(), 0u);
}

// 9 gems: a toast; 10 with no draw since the last run: the draw at once, which leaves 0 and
// refreshes the count as it begins to close; then 0 gems: the toast again.
TEST_F(LotteryTest, TheButtonDrawsOnlyWithTheGemsAndBelowTheLimit) {
    SaveData::setLotGemNum(9);
    openEntry();
    // The save counter shows that a refused draw leaves the file alone, which the record's values
    // could not tell.
    const int64_t saves = SaveData::saveCount();
    tapDraw();
    EXPECT_EQ(toasts(), Strings{"でか玉が足りないよ!"});
    EXPECT_FALSE(LotResultDialog::isOpen());
    EXPECT_EQ(SaveData::saveCount(), saves);
    ASSERT_TRUE(tapNamed("close"));
    frames(kTweenFrames);

    // Exactly the price of one draw, and a count of 0, so the button skips LotDialog2.
    SaveData::setLotGemNum(10);
    SaveData::setLotLimitCount(0);
    openEntry();
    tapDraw();
    EXPECT_TRUE(LotResultDialog::isOpen());
    EXPECT_FALSE(LotDialog2::isOpen());
    // The price is taken as the draw opens, while the entry's label below still reads 10.
    EXPECT_EQ(gems(), 0);
    EXPECT_TRUE(shows("でか玉 10")) << "refreshed when the draw begins to close";
    frames(kEntranceFrames);
    ASSERT_TRUE(tapNamed("close"));
    EXPECT_TRUE(shows("でか玉 0"));
    frames(kTweenFrames);
    EXPECT_FALSE(LotResultDialog::isOpen());
    // The key is the entry's again.
    ASSERT_TRUE(tapText("交換する"));
    EXPECT_EQ(toasts().back(), "でか玉が足りないよ!");
    EXPECT_FALSE(LotResultDialog::isOpen());
    backKey();
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"entry closed", "entry closed"}));
}

// The gems would pay for 50 draws, so the refusal can only come from the count of draws. Neither
// dialog opens, nothing is paid and nothing is saved.
TEST_F(LotteryTest, AtTheLimitTheButtonOnlyToasts) {
    SaveData::setLotGemNum(500);
    SaveData::setLotLimitCount(GameConst::LOT_LIMIT_PER_PLAY);
    openEntry();
    const int64_t saves = SaveData::saveCount();
    tapDraw();
    EXPECT_EQ(toasts(), (Strings{"これ以上は回せないよ。", "ひと走りしてからまた来てね!"})); // one line each
    EXPECT_FALSE(LotResultDialog::isOpen());
    EXPECT_FALSE(LotDialog2::isOpen());
    EXPECT_EQ(gems(), 500);
    EXPECT_EQ(SaveData::saveCount(), saves);
}

// A second draw before the next run goes through LotDialog2, which shows what the first one
// gave; the draw from it takes LotDialog2 away at once, with "usedGem" and "closed".
TEST_F(LotteryTest, ASecondDrawShowsTheItemItWouldReplace) {
    // Each row scripts the first draw and names what LotDialog2 must then show. {3, 2} wins item
    // 2, {9, 8} misses with item 8, and {1, 5} with 3 lives is the repair, which leaves no item
    // behind and so shows "なし".
    struct Case {
        const char* name;
        int lives;
        std::initializer_list<double> firstDraw; // r, then the item
        const char* shown;
        Strings heard;
    } cases[] = {
        {"an item", 7, {3, 2}, "ロング土鍋", {"entry closed"}},
        {"a miss", 7, {9, 8}, "ふしぎな洞窟", {"entry closed"}},
        {"a repair", 3, {1, 5}, "なし", {"entry repairedAllBike", "entry closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        SaveData::setLife(c.lives);
        SaveData::setLotGemNum(25);
        SaveData::setLotLimitCount(0);
        // An item from before the first draw; the panel has to show what that draw put in its
        // place.
        SaveData::setSkillNo(11);
        openEntry();
        // The second draw is not scripted. Lives are at 7 by then in each row, the repair having
        // filled them in the last one, so it can't give another repair and the expected events
        // don't depend on its outcome.
        rt->random().script(c.firstDraw);
        tapDraw();
        closeDraw();
        tapDraw();
        ASSERT_TRUE(LotDialog2::isOpen());
        EXPECT_FALSE(LotResultDialog::isOpen());
        EXPECT_TRUE(shows("現在の効果"));
        EXPECT_TRUE(shows(c.shown));
        EXPECT_EQ(hue(*textObject("現在の効果")), "red");
        // Above the entry: its invisible backdrop and its panel.
        ASSERT_EQ(layer->numChildren(), 4u);
        EXPECT_DOUBLE_EQ(layer->child(2)->alpha, 0);
        frames(kTweenFrames);
        tapDraw(); // LotDialog2's own button, on top
        ASSERT_TRUE(LotResultDialog::isOpen());
        // 25 - 10 - 10 = 5. The entry's label still shows 15, the amount after the first draw,
        // until it hears "usedGem".
        EXPECT_EQ(gems(), 5);
        EXPECT_EQ(SaveData::getLotLimitCount().toInt(), 2);
        EXPECT_TRUE(shows("でか玉 15"));
        frames(kEntranceFrames);
        ASSERT_TRUE(tapNamed("close"));
        EXPECT_FALSE(LotDialog2::isOpen()) << "gone at once";
        EXPECT_TRUE(shows("でか玉 5")) << "refreshed on \"usedGem\"";
        frames(kTweenFrames);
        EXPECT_TRUE(LotDialog1::isOpen());
        backKey();
        frames(kTweenFrames);
        EXPECT_EQ(events, c.heard);
        EXPECT_EQ(layer->numChildren(), 0u);
    }
}

// Opens LotDialog2 without the entry, to hear its events directly: a plain close sends "closed"
// alone, a close after a draw sends "usedGem" before it.
TEST_F(LotteryTest, TheSecondDrawDialogSendsUsedGemOnlyAfterADraw) {
    SaveData::setLotGemNum(10);
    SaveData::setSkillNo(0);
    LotDialog2::open(*layer, named("second"));
    frames(kTweenFrames);
    ASSERT_TRUE(tapNamed("close"));
    frames(kTweenFrames);
    EXPECT_EQ(events, Strings{"second closed"});

    events.clear();
    LotDialog2::open(*layer, named("second"));
    frames(kTweenFrames);
    SaveData::setLotGemNum(0); // it checks no gems itself
    tapDraw();
    ASSERT_TRUE(LotResultDialog::isOpen());
    // The check of the gems is the entry's; here the price comes off whatever is there, 0 - 10.
    EXPECT_EQ(gems(), -10);
    closeDraw();
    EXPECT_EQ(events, (Strings{"second usedGem", "second closed"}));
}

// Every r from 1 to 10, with full lives, fewer, and more (bonus lives): the lowest and the
// highest item each branch can give.
TEST_F(LotteryTest, TheDrawPicksTheBranchByRAndTheLives) {
    for (int lives : {7, 3, 0, 9})
        for (int r = 1; r <= 10; ++r) {
            SCOPED_TRACE("lives " + std::to_string(lives) + ", r " + std::to_string(r));
            // r from 8 to 10 misses and gives 6 to 8; r from 1 to 7 wins and gives 1 to 4, or up
            // to 5 when a repair is possible. The test for the repair is "not exactly 7", so 9
            // lives can draw it too.
            const int low = r > 7 ? 6 : 1;
            const int high = r > 7 ? 8 : lives == 7 ? 4 : 5;
            // 0 and 99 lie outside each item range, so they yield its two ends.
            script({double(r), 0});
            EXPECT_EQ(LotResultDialog::drawItem(lives), low);
            script({double(r), 99});
            EXPECT_EQ(LotResultDialog::drawItem(lives), high);
            // Holds the number of random values a draw takes; a third one would shift the scripts
            // of the other tests.
            EXPECT_EQ(rt->random().scriptedLeft(), 0u) << "two draws each";
        }
}

TEST_F(LotteryTest, TheOddsOverTheSeededGenerator) {
    constexpr int kDraws = 40000;
    struct Case {
        int lives;
        std::map<int, double> expected;
    } cases[] = {
        {7, {{1, .175}, {2, .175}, {3, .175}, {4, .175}, {6, .1}, {7, .1}, {8, .1}}},
        {2, {{1, .14}, {2, .14}, {3, .14}, {4, .14}, {5, .14}, {6, .1}, {7, .1}, {8, .1}}},
    };
    // A fixed seed makes the counts the same on each run.
    rt->seedRandom(20270310);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lives);
        std::map<int, int> counts;
        for (int i = 0; i < kDraws; ++i) ++counts[LotResultDialog::drawItem(c.lives)];
        EXPECT_EQ(counts.size(), c.expected.size()) << "no other id";
        // With 40000 draws the standard deviation of a 0.175 share is about 0.002, so 0.01 leaves
        // some five deviations and still tells 0.175 from 0.14.
        for (const auto& [id, share] : c.expected)
            EXPECT_NEAR(counts[id] / double(kDraws), share, 0.01) << id;
    }
}

// The draw, its record changes and the save come before anything moves; the count of draws,
// its save and the menu's refresh too.
TEST_F(LotteryTest, TheDrawIsSavedWhenTheResultOpens) {
    SaveData::setLotGemNum(42);
    SaveData::setLotLimitCount(3);
    SaveData::setTotalGachaCount(8);
    SaveData::setSkillNo(13);
    // r = 2 wins, and the item is 3; it must replace the 13 set above.
    script({2, 3});
    const int64_t saves = SaveData::saveCount();
    LotResultDialog::open(*layer, named("draw"));
    EXPECT_EQ(SaveData::getSkillNo().toInt(), 3);
    EXPECT_EQ(gems(), 32);
    EXPECT_EQ(SaveData::getLotLimitCount().toInt(), 4);
    EXPECT_EQ(SaveData::getTotalGachaCount().toInt(), 9);
    // One save for the draw's own changes and one for the counts.
    EXPECT_EQ(SaveData::saveCount() - saves, 2);
    EXPECT_EQ(dekatama, 1);
    EXPECT_EQ(screens, Strings{"lot_result_dialog/3"});
    // Saved as it stands: a fresh load reads the draw.
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getSkillNo().toInt(), 3);
    EXPECT_EQ(gems(), 32);
    EXPECT_EQ(texts(), (Strings{"でか玉ガチャ", "アタリ!!", "洞窟の暗さがやわらいで先が見やすくなる！",
                                "洞窟の暗さがやわらいで先が見やすくなる！"}));
    EXPECT_EQ(hues(), (Strings{"black", "red", "black", "black"}));
    EXPECT_EQ(images(), (Strings{"dialog_back.png", "button_true.png", "button_kind_close.png", "lot_03.png",
                                 "effect_shiny.png"}));
}

// The panel turns, grows to twice and settles in 1500 ms, the close button inert until then;
// the glow turns at the screen centre outside it.
TEST_F(LotteryTest, TheEntranceAndTheGlow) {
    SaveData::setLotGemNum(10);
    script({1, 1});
    LotResultDialog::open(*layer, named("draw"));
    Group* panel = LotResultDialog::panel();
    Image* glow = LotResultDialog::glow();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(glow, nullptr);
    EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0);
    // The panel is scaled and turned during the entrance; a glow inside it would be scaled and
    // turned along.
    EXPECT_NE(glow->parent(), panel);
    EXPECT_DOUBLE_EQ(glow->x, 320);
    EXPECT_DOUBLE_EQ(glow->y, 480);
    EXPECT_DOUBLE_EQ(panel->xScale, 0.25);
    EXPECT_DOUBLE_EQ(panel->alpha, 0.25);
    frames(15);
    // 15 frames are 250 ms, by which the panel has made about half a turn; the tolerance leaves
    // room for where the frame falls. The glow turns 60 degrees a second, so 15 degrees in the
    // same time.
    EXPECT_NEAR(panel->rotation, 180, 15);
    EXPECT_DOUBLE_EQ(panel->xScale, 0.25) << "it turns first";
    EXPECT_NEAR(glow->rotation, 15, 1e-9);
    double largest = 0;
    // Runs up to frame 84 of 90, which leaves 100 ms of the entrance for the presses below.
    for (int i = 15; i < kEntranceFrames - 6; ++i) {
        frames(1);
        largest = std::max(largest, panel->xScale);
        EXPECT_DOUBLE_EQ(glow->xScale, 1) << "outside the entrance";
    }
    // Equality holds only if a frame lands on the peak itself, so the largest scale seen is the
    // full 2.
    EXPECT_DOUBLE_EQ(largest, 2);
    backKey();
    ASSERT_TRUE(tapNamed("close"));
    EXPECT_TRUE(events.empty()) << "inert for the whole entrance";
    EXPECT_TRUE(LotResultDialog::isOpen());
    frames(4);
    EXPECT_DOUBLE_EQ(panel->xScale, 1);
    EXPECT_DOUBLE_EQ(panel->alpha, 1);
    EXPECT_DOUBLE_EQ(panel->y, 480) << "a win does not slump";
    EXPECT_DOUBLE_EQ(panel->rotation, 0);
    backKey();
    EXPECT_EQ(LotResultDialog::glow(), nullptr) << "the glow goes at once";
    EXPECT_EQ(events, Strings{"draw willClose"});
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"draw willClose", "draw closed"}));
    EXPECT_EQ(layer->numChildren(), 0u);
    backKey();
    // The back key was given up with the close, so a further press adds no third event.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(LotteryTest, AMissSlumpsAndShowsNoCongratulations) {
    SaveData::setLotGemNum(10);
    // 8 is the lowest r that misses. The 1 lies below the miss range of 6 to 8, so the draw gives
    // the lowest item in it.
    script({8, 1});
    LotResultDialog::open(*layer, named("draw"));
    EXPECT_EQ(SaveData::getSkillNo().toInt(), SkillList::UGLIER_BIRDS);
    EXPECT_FALSE(shows("アタリ!!"));
    // The same position holds "lot_03.png" after a win with item 3; a miss shows one fixed
    // picture.
    EXPECT_EQ(images()[3], "lot_00.png");
    Group* panel = LotResultDialog::panel();
    // The extra frames let the slump after the entrance finish: 20 from the 480 where a winning
    // panel rests, with a tilt of 5 degrees.
    frames(kEntranceFrames + 4);
    EXPECT_DOUBLE_EQ(panel->y, 500);
    EXPECT_DOUBLE_EQ(panel->rotation, 5);
    EXPECT_TRUE(events.empty()) << "no repair told";
}

// The lives are filled at once, the event waits for the entrance. From 3 lives it reports 7 - 3 =
// 4 and the clock goes to 0; 9 lives are not cut down to 7, the clock keeps its 12345 and nothing
// is reported.
TEST_F(LotteryTest, TheRepairFillsLivesAndTellsAfterTheEntrance) {
    struct Case {
        int lives;
        int livesAfter;
        int64_t clockAfter;
        std::vector<int> told;
    } cases[] = {
        {3, 7, 0, {4}},
        {0, 7, 0, {7}},
        {9, 9, 12345, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lives);
        events.clear();
        added.clear();
        SaveData::setLife(c.lives);
        SaveData::setLifeTime(12345);
        // An earlier item, which the repair must clear to 0.
        SaveData::setSkillNo(2);
        SaveData::setLotGemNum(10);
        script({4, 5});
        LotResultDialog::open(*layer, named("draw"));
        EXPECT_EQ(SaveData::getLife().toInt(), c.livesAfter);
        EXPECT_EQ(SaveData::getLifeTime().toInt(), c.clockAfter);
        EXPECT_EQ(SaveData::getSkillNo().toInt(), 0);
        EXPECT_TRUE(shows("アタリ!!"));
        // Looks just before the end, at frame 84, and again at 90, so an event sent too early is
        // caught.
        frames(kEntranceFrames - 6);
        EXPECT_TRUE(added.empty());
        frames(6);
        EXPECT_EQ(added, c.told);
        closeDraw();
    }
}

// The entry passes the repair on unchanged, from a direct draw and through LotDialog2.
TEST_F(LotteryTest, TheEntryPassesTheRepairOn) {
    SaveData::setLotGemNum(30);
    SaveData::setLotLimitCount(0);
    SaveData::setLife(3);
    openEntry();
    script({1, 5});
    tapDraw();
    closeDraw();
    // The first repair has filled the lives, and with 7 the repair can't be drawn, so they are
    // lowered again. 7 - 1 gives the 6 expected below.
    SaveData::setLife(1);
    // Queued before LotDialog2 opens; opening it draws nothing, so the two values are still there
    // for the tap inside it.
    script({1, 5});
    tapDraw();
    ASSERT_TRUE(LotDialog2::isOpen());
    frames(kTweenFrames);
    tapDraw();
    closeDraw();
    EXPECT_EQ(added, (std::vector<int>{4, 6}));
    EXPECT_EQ(events, (Strings{"entry repairedAllBike", "entry repairedAllBike"}));
}

TEST_F(LotteryTest, TheVostrelEntryDrawsDirectlyAndReportsNoPage) {
    SaveData::setLotGemNum(30);
    // With a count above 0 the ordinary entry would go through LotDialog2; this one must not,
    // although it raises the same count.
    SaveData::setLotLimitCount(5);
    VostrelLotDialog1::open(*layer, named("vostrel"));
    frames(kTweenFrames);
    EXPECT_TRUE(pages.empty());
    for (int draw = 1; draw <= 2; ++draw) {
        SCOPED_TRACE(draw);
        tapDraw();
        EXPECT_TRUE(VostrelLotResultDialog::isOpen());
        EXPECT_FALSE(LotResultDialog::isOpen());
        EXPECT_FALSE(LotDialog2::isOpen());
        EXPECT_EQ(SaveData::getLotLimitCount().toInt(), 5 + draw);
        closeDraw();
    }
    EXPECT_EQ(gems(), 10);
    EXPECT_TRUE(shows("でか玉 10"));
    // 10 gems draw once more, then none.
    tapDraw();
    closeDraw();
    // The third draw paid with the last 10 gems and was not refused; the next tap is the first to
    // toast.
    EXPECT_TRUE(toasts().empty());
    tapDraw();
    EXPECT_FALSE(VostrelLotResultDialog::isOpen());
    EXPECT_EQ(toasts(), Strings{"でか玉が足りないよ!"});
}

} // namespace
