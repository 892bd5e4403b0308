// The clay-pot festival on the virtual clock: the count-up, the break, the reward and the close.
#include "progression/dialogs/DonabeEventDialog.hpp"

#include "core/AudioManager.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "progression/GoldItemList.hpp"
#include "progression/GoldPot.hpp"
#include "run/CourseEnv.hpp"
#include "support/DisplayTree.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace platform;

using testsupport::findNamed;
using testsupport::shownTexts;

// Checks read the display tree by node name, the recorded sound calls and the save record, so a
// test sees what the dialog shows, plays and stores rather than its internal state.
class DonabeEventDialogTest : public testsupport::HeadlessTest {
protected:
    // The record, the reward table and the audio manager must be ready before a test opens the
    // dialog. SaveData::init leaves pot 1 without damage, and the tests that set nothing count on
    // that.
    DonabeEventDialogTest() : HeadlessTest({.context = true, .audio = true, .assets = true, .log = DropLog}) {
        SaveData::init();
        GoldItemList::init();
        AudioManager::init();
        layer = Group::create(&rt->stage());
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame, so the clock may stop up to
    // half a frame off the wanted time. Checks therefore belong a little before or after an
    // expected moment, not on it.
    void runFor(double ms) { frames(static_cast<int>(ms / rt->frameMs() + 0.5)); }
    // To `ms` after opening.
    void runTo(double ms) { runFor(ms - (clock->monotonicMs() - openedAt)); }
    // The start time is taken before the dialog is built, so every runTo counts from the opening,
    // also when one test opens twice. The callback holds the fixture and keeps event names in the
    // order they arrive.
    void open(int64_t points, int64_t gold = 0, int64_t season = 0) {
        openedAt = clock->monotonicMs();
        DonabeEventDialog::open(*layer, points, gold, season,
                                [this](const DialogEvent& e) { events.push_back(e.name); });
    }
    DisplayObject* named(const std::string& name) { return findNamed(DonabeEventDialog::group(), name); }
    // A missing node and a node that is no text both give "", so comparing with a real text also
    // proves that the node is there.
    std::string text(const std::string& name) {
        auto* t = named(name);
        return t && t->type() == NodeType::Text ? static_cast<Text*>(t)->text() : "";
    }
    bool hasText(const std::string& part) { return testsupport::showsText(DonabeEventDialog::group(), part); }
    // Counts from the start of the test and over both ways a sound can be logged. The number only
    // grows, so later checks in one test include the earlier sounds.
    int sounds(const std::string& part) {
        const auto& calls = audio->calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const auto& c) {
            return (c.op == "play" || c.op == "event") && c.file.find(part) != std::string::npos;
        }));
    }
    // The panel may exist while still hidden, so being in the tree is not enough.
    bool rewardShown() {
        auto* r = named("rewardPanel");
        return r && r->isVisible;
    }
    bool closeShown() { return named("closeButton") != nullptr; }
    // A removed picture counts as none, and so does a node of another type; both give "".
    std::string image(const std::string& name) {
        auto* p = named(name);
        return p && !p->isRemoved() && p->type() == NodeType::Image ? static_cast<Image*>(p)->file() : "";
    }
    std::string potImage() { return image("pot"); }

    GroupPtr layer;
    double openedAt = 0;
    std::vector<std::string> events;
};

// The ticks come 150 ms apart, at 150, 300 and 450 ms, and the close button follows 1000 ms after
// the last one, at 1450.
TEST_F(DonabeEventDialogTest, ThreePointsCountUpOnTheTicksAndTheCloseButtonFollows) {
    open(3, 2, 1);
    // The durability label starts from the state before the hit and counts down with the ticks,
    // while the pot picture below already shows the state after it: 3 of 50 is 6 percent, which is
    // stage 2.
    EXPECT_EQ(text("durability"), "土鍋耐久度 50 / 50");
    EXPECT_EQ(text("damage"), "0");
    EXPECT_TRUE(hasText("1回目"));
    EXPECT_TRUE(hasText("金の土鍋"));
    EXPECT_TRUE(hasText("季節の土鍋"));
    EXPECT_EQ(potImage(), "images/item_db_gold1_2.png"); // 6 percent
    EXPECT_EQ(image("goldPots"), "images/item_db_gold1_1.png");
    const std::pair<double, std::string> ticks[] = {{140, "0"}, {160, "1"}, {310, "2"}, {460, "3"}};
    for (const auto& [at, shown] : ticks) {
        runTo(at);
        EXPECT_EQ(text("damage"), shown) << at;
    }
    EXPECT_EQ(text("durability"), "土鍋耐久度 47 / 50");
    // Every second tick sounds, beginning with the first: 2 sounds for 3 ticks here, and 10 for 20
    // ticks in the next test.
    EXPECT_EQ(sounds("break"), 2); // the first and the third tick
    runTo(1440);
    EXPECT_FALSE(closeShown());
    runTo(1460);
    EXPECT_TRUE(closeShown());
    EXPECT_FALSE(rewardShown());
    EXPECT_EQ(SaveData::getGoldPoint().toInt(), 3);
}

// 30 old damage and 20 points make exactly 50. The last tick falls at 20 * 150 = 3000 ms, the
// reward appears 4500 ms after it, at 7500, and the close button another 2000 ms later, at 9500.
TEST_F(DonabeEventDialogTest, ABreakRevealsTheRewardAndTheCloseButtonComesLater) {
    SaveData::setGoldPoint(30);
    open(20);
    EXPECT_EQ(text("durability"), "土鍋耐久度 20 / 50");
    runTo(2990);
    EXPECT_EQ(text("damage"), "19");
    runTo(3010);
    EXPECT_EQ(text("damage"), "20");
    EXPECT_EQ(text("durability"), "土鍋耐久度 0 / 50");
    EXPECT_EQ(sounds("break"), 10);
    // The pot blinks, then breaks into halves under the flash.
    runTo(3260);
    ASSERT_NE(named("pot"), nullptr);
    EXPECT_LT(named("pot")->alpha, 1);
    runTo(4550);
    EXPECT_EQ(named("pot"), nullptr);
    // The break adds one sound to the ten of the ticks.
    EXPECT_EQ(sounds("break"), 11);
    ASSERT_NE(named("flash"), nullptr);
    // Just before the switch the pot's panel is still in place; just after it the panel is gone
    // and the reward is visible, so the two do not overlap.
    runTo(7480);
    EXPECT_FALSE(rewardShown());
    EXPECT_NE(named("potPanel"), nullptr);
    runTo(7520);
    EXPECT_TRUE(rewardShown());
    EXPECT_EQ(named("potPanel"), nullptr);
    EXPECT_EQ(sounds("result"), 1);
    // Breaking pot 1 gives row 2 without a draw, so no random script is needed here.
    EXPECT_TRUE(hasText(GoldItemList::getData(2)->name));
    runTo(8600);
    EXPECT_EQ(named("flash"), nullptr);
    runTo(9480);
    EXPECT_FALSE(closeShown());
    runTo(9520);
    EXPECT_TRUE(closeShown());
}

// 45 + 14 is 59, nine more than pot 1 can take. The label reaches 0 at the fifth tick and stays
// there, while the damage number goes on to 14.
TEST_F(DonabeEventDialogTest, ShownDurabilityStopsAtZeroAndTheSurplusIsLost) {
    SaveData::setGoldPoint(45);
    open(14);
    EXPECT_EQ(text("durability"), "土鍋耐久度 5 / 50");
    // The first tick is at 150 ms, so 160 + 150 * 3 = 610 ms lies just after the fourth: 5 - 4
    // leaves 1.
    runTo(160 + 150 * 3);
    EXPECT_EQ(text("durability"), "土鍋耐久度 1 / 50");
    runTo(160 + 150 * 4);
    EXPECT_EQ(text("durability"), "土鍋耐久度 0 / 50");
    runTo(160 + 150 * 12);
    EXPECT_EQ(text("durability"), "土鍋耐久度 0 / 50");
    EXPECT_EQ(text("damage"), "13");
    runTo(160 + 150 * 13);
    EXPECT_EQ(text("damage"), "14");
    // The nine surplus points are not carried over: pot 2 starts with no damage.
    EXPECT_EQ(SaveData::getGoldNumber().toInt(), 2);
    EXPECT_EQ(SaveData::getGoldPoint().toInt(), 0);
}

// With no ticks to wait for, the close button comes 1000 ms after the opening. The percentage is
// rounded down: 59 * 100 / 60 gives 98, not yet a break.
TEST_F(DonabeEventDialogTest, NoPointsShowTheRemainingDurabilityAtOnce) {
    SaveData::setGoldNumber(2);
    SaveData::setGoldPoint(59);
    open(0);
    EXPECT_EQ(text("durability"), "土鍋耐久度 1 / 60");
    EXPECT_EQ(potImage(), "images/item_db_gold2_6.png"); // 98 percent
    runTo(990);
    EXPECT_FALSE(closeShown());
    EXPECT_EQ(sounds("break"), 0);
    runTo(1010);
    EXPECT_TRUE(closeShown());
}

// Two ticks end at 300 ms, so the close button is due at 1300. A back key pressed before that is
// dropped, not kept for later.
TEST_F(DonabeEventDialogTest, TheBackKeyWaitsForTheCloseButtonAndClosedComesOnce) {
    open(2);
    runTo(600);
    SystemUtility::callBackKeyListener();
    runTo(1290);
    EXPECT_TRUE(DonabeEventDialog::isOpen());
    EXPECT_TRUE(events.empty());
    runTo(1310);
    ASSERT_TRUE(closeShown());
    SystemUtility::callBackKeyListener();
    SystemUtility::callBackKeyListener();
    EXPECT_TRUE(events.empty()); // no "willClose"
    // The dialog is already closing here. Neither the second back key nor this tap may add another
    // event.
    rt->queueTouch(TouchPhase::Began, 320, 480 + 320);
    rt->queueTouch(TouchPhase::Ended, 320, 480 + 320);
    runFor(600);
    EXPECT_FALSE(DonabeEventDialog::isOpen());
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    EXPECT_EQ(layer->numChildren(), 0u);
}

// hitPot changes the record and leaves the hit waiting; the opening takes that hit for display
// instead of applying its own points. Applying them again would put 50 damage on pot 2.
TEST_F(DonabeEventDialogTest, TheSettlementsHitIsShownOnceAndNeverAppliedTwice) {
    // The run's settlement: 50 points on a fresh record.
    const GoldPot::Hit hit = GoldPot::hitPot(50);
    ASSERT_TRUE(hit.broken);
    EXPECT_EQ(SaveData::getGoldNumber().toInt(), 2);
    EXPECT_EQ(SaveData::getZenriHaveNo(2).toInt(), 1);
    open(50);
    EXPECT_EQ(SaveData::getGoldNumber().toInt(), 2);
    EXPECT_EQ(SaveData::getGoldPoint().toInt(), 0);
    EXPECT_EQ(SaveData::getZenriHaveNo(2).toInt(), 1);
    // The heading counts the pot that was hit, number 1, though the record already holds pot 2.
    EXPECT_TRUE(hasText("1回目"));
    EXPECT_EQ(potImage(), "images/item_db_gold2_6.png"); // the next pot's design, at 100 percent
    EXPECT_EQ(image("goldPots"), "images/item_db_gold2_1.png");
    // Fifty ticks end at 7500 ms, so the reward is due at 12000 and the close button at 14000.
    // Both waits stop 100 ms past those times.
    runTo(150 * 50 + 4600);
    EXPECT_TRUE(rewardShown());
    ASSERT_NE(named("rewardImage"), nullptr);
    EXPECT_EQ(static_cast<Image*>(named("rewardImage"))->file(), "images/player2.png");
    // Bike 2 was not owned before this hit, which is what earns the badge.
    ASSERT_NE(named("newBadge"), nullptr);
    EXPECT_DOUBLE_EQ(named("newBadge")->rotation, -10);
    runTo(150 * 50 + 6600);
    SystemUtility::callBackKeyListener();
    runFor(600);
    ASSERT_EQ(events, std::vector<std::string>{"closed"});

    // Nothing waits now: the next opening applies its own points to pot 2.
    open(50);
    EXPECT_TRUE(hasText("2回目"));
    EXPECT_EQ(SaveData::getGoldNumber().toInt(), 2);
    EXPECT_EQ(SaveData::getGoldPoint().toInt(), 50);
    EXPECT_EQ(SaveData::getZenriHaveNo(2).toInt(), 1);
    // The first opening's close button is gone with it: the back key waits for this one's.
    runTo(600);
    SystemUtility::callBackKeyListener();
    runFor(600);
    EXPECT_TRUE(DonabeEventDialog::isOpen());
    EXPECT_EQ(events.size(), 1u);
}

// 400 points would cover pots 1 to 5, which take 50 + 60 + 70 + 80 + 90 = 350. Still only pot 1
// breaks, and the rest is dropped.
TEST_F(DonabeEventDialogTest, AHitOnlyOnePotBreaksHoweverManyPoints) {
    open(400);
    EXPECT_EQ(SaveData::getGoldNumber().toInt(), 2);
    EXPECT_EQ(SaveData::getGoldPoint().toInt(), 0);
}

// One point finishes pot 2, at 59 + 1 = 60. At level 100 there is no next level to fill up to, so
// the experience stays at 777, yet the reward must still be presented.
TEST_F(DonabeEventDialogTest, TheExperienceRewardAtTheTopLevelStillShowsItself) {
    SaveData::setGoldNumber(2);
    SaveData::setGoldPoint(59);
    SaveData::setLevel(100);
    SaveData::setExp(777);
    rt->sideRandom().script({6}); // class 2: experience
    open(1);
    EXPECT_EQ(SaveData::getExp().toInt(), 777);
    runTo(150 + 4600);
    EXPECT_TRUE(rewardShown());
    EXPECT_TRUE(hasText(GoldItemList::getData(7)->name));
    EXPECT_EQ(static_cast<Image*>(named("rewardImage"))->file(), "images/donabeitem_exp.png");
    EXPECT_EQ(named("newBadge"), nullptr);
}

// Calls the reward step alone, without the festival around it. Draw 10 in class 0 gives row 5, so
// the gems go from 1 to 501, and the grant must also reach the save.
TEST_F(DonabeEventDialogTest, GetItemFuncGrantsAndShowsTheDrawnReward) {
    auto panel = Group::create(layer.get());
    SaveData::setLotGemNum(1);
    rt->sideRandom().script({10}); // class 0: 500 gems
    const int64_t saves = SaveData::saveCount();
    DonabeEventDialog::getItemFunc(*panel, 0);
    EXPECT_EQ(SaveData::getLotGemNum().toInt(), 501);
    EXPECT_GT(SaveData::saveCount(), saves);
    std::vector<std::string> texts;
    shownTexts(panel.get(), texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), GoldItemList::getData(5)->name), texts.end());
}

// The course's gold-pot sign and the festival draw the same pot from the same record.
TEST(GoldPotPicture, TheRunsSignAndTheFestivalAgree) {
    coursetest::CourseEnv env;
    // Pot 3 takes 70, so 35 damage is 50 percent and stage 4. Opening with 0 points leaves the
    // damage as it is, which lets both pictures be compared.
    SaveData::setGoldNumber(3);
    SaveData::setGoldPoint(35);
    auto& c = env.make("run");
    c.createRoad(640, 0);
    c.setSuperDropNumColor1(3);
    c.setSuperDropNumColor2(3);
    c.setSuperDropNumColor3(3);
    EXPECT_EQ(c.potImage(), "item_db_gold3_4.png");
    auto layer = Group::create(&env.rt->stage());
    DonabeEventDialog::open(*layer, 0, 0, 0, {});
    auto* pot = findNamed(DonabeEventDialog::group(), "pot");
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(static_cast<Image*>(pot)->file(), "images/item_db_gold3_4.png");
    EXPECT_EQ(DonabeEventDialog::getDonabeName(3), "item_db_gold3_4.png");
}

} // namespace
