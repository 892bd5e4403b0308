// The main menu layer: hearts and the life ticker, the heal and social heart buttons, the level
// bar, the rival card, the bike button, the module's first draws, the run it enters, the rival
// number it keeps, the refresh functions and the back key behind its dialogs.
#include "menu/MainMenu.hpp"

#include "app/Registrations.hpp"
#include "app/StartUp.hpp"
#include "core/GameConst.hpp"
#include "core/LifeTimer.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "progression/ChallengeList.hpp"
#include "progression/LevelList.hpp"
#include "services/Ads.hpp"
#include "services/GameService.hpp"
#include "services/Installed.hpp"
#include "services/Social.hpp"
#include "support/DisplayTree.hpp"
#include "support/HeadlessEnv.hpp"

#include "menu/MenuRig.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace platform;
using Strings = std::vector<std::string>;
using menurig::Rig;
using testsupport::findNamed;

// The hearts of a layer in creation order, read from their x.
std::vector<const Image*> hearts(Group& menu) {
    // The bar is found through a heart, so at least one must be on the layer: findNamed gives
    // nullptr when none is there, and the result is used at once. Tests that start with no lives
    // look hearts up by name instead.
    std::vector<const Image*> out;
    auto* bar = findNamed(&menu, "heart")->parent();
    for (const auto& c : bar->children())
        if (c->name == "heart") out.push_back(static_cast<const Image*>(c.get()));
    // Child order is no guide to left and right, because the first heart is kept in front of the
    // others and so sits behind them in the child list. Sorting by x puts it back at index 0.
    std::sort(out.begin(), out.end(), [](const Image* a, const Image* b) { return a->x < b->x; });
    return out;
}

// Reads either a plain Text or a ShadowText, whose readable string is on its front copy. A missing
// node or another type gives a marker string, so a comparison fails with a readable message
// instead of a crash on null.
std::string textOf(DisplayObject* o) {
    if (!o) return "(none)";
    if (o->type() == NodeType::Text) return static_cast<Text*>(o)->text();
    if (auto* s = dynamic_cast<DrawUtility::ShadowText*>(o)) return s->front->text();
    return "(not a text)";
}
// The cast is unchecked, so a non-null argument must really be an Image.
std::string fileOf(DisplayObject* o) { return o ? static_cast<Image*>(o)->file() : "(none)"; }

TEST(MainMenuHearts, IconsFollowTheStageCycleFromTheStoredIndex) {
    Rig rig;
    // The record is filled before the layer is opened, since the row of hearts is built from it.
    // With stored index 6 and seven lives, the third and seventh hearts carry their own pictures.
    SaveData::setStageIndex(6);
    SaveData::setLife(7);
    auto& menu = rig.open();
    const auto shown = hearts(menu);
    ASSERT_EQ(shown.size(), 7u);
    const Strings want = {"button_heart.png",       "button_heart.png", "button_heart_dorvo.png",
                          "button_heart.png",       "button_heart.png", "button_heart.png",
                          "button_heart_tevlin.png"};
    // The size assertion above comes first, so want[i] stays inside its seven entries. Heart i
    // stands at FIRST_HEART_X plus i steps; the seventh is therefore six steps from the first.
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i]->file(), "images/" + want[i]);
        EXPECT_EQ(shown[i]->x, MainMenu::FIRST_HEART_X + MainMenu::HEART_STEP * static_cast<double>(i));
        EXPECT_EQ(shown[i]->y, MainMenu::HEART_Y);
        EXPECT_EQ(shown[i]->xScale, 0.25);
    }
    // The first heart stays in front of the rest.
    auto* bar = shown[0]->parent();
    // Later children are drawn over earlier ones. lastHeartAt is overwritten at each heart and
    // ends as the highest heart index, so being equal to firstAt means that the leftmost heart is
    // drawn above the other six.
    size_t firstAt = 0, lastHeartAt = 0;
    for (size_t i = 0; i < bar->numChildren(); ++i) {
        if (bar->child(i).get() == shown[0]) firstAt = i;
        if (bar->child(i)->name == "heart") lastHeartAt = i;
    }
    EXPECT_EQ(firstAt, lastHeartAt);
    EXPECT_EQ(findNamed(&menu, "timerBox"), nullptr) << "no clock at full lives";
    EXPECT_EQ(findNamed(&menu, "heal"), nullptr);
    // The bar slides down into place.
    EXPECT_EQ(bar->y, -100);
    rig.runFor(520);
    EXPECT_EQ(bar->y, MainMenu::HEART_BAR_Y);
    EXPECT_EQ(rig.count("page mainmenu"), 1);
}

TEST(MainMenuHearts, NoLivesShowTheHealButtonWhichOpensAtMostOnceInTwoSeconds) {
    Rig rig;
    // Only that it opens: the free repair's own grant would take the heal button away.
    ScreenRegistry::addDialog("LifePresentDialog",
                              {[](Group& parent, const ScreenRegistry::Args&, DialogListener) {
                                   Group::create(&parent)->name = "LifePresentDialog";
                               },
                               {}});
    // No lives, a life time of now and a started timer give the layer a running countdown. The
    // single frame lets the ticker run before the menu is built.
    SaveData::setLife(0);
    SaveData::setLifeTime(rig.clock->epochSeconds());
    LifeTimer::start();
    rig.frames(1);
    auto& menu = rig.open();
    EXPECT_EQ(findNamed(&menu, "heart"), nullptr);
    auto* heal = findNamed(&menu, "heal");
    ASSERT_NE(heal, nullptr);
    EXPECT_NE(findNamed(&menu, "timerBox"), nullptr);
    // The bar is still sliding in when the layer opens, so the button's screen position is read
    // after the slide has ended. Read earlier, the tap would land where the button no longer is.
    rig.runFor(600);
    double cx = 0, cy = 0;
    heal->localToContent(0, 0, cx, cy);
    rig.tap(cx, cy);
    EXPECT_EQ(rig.count("screen ad_life"), 1);
    EXPECT_NE(findNamed(findNamed(&menu, "socialDialogs"), "LifePresentDialog"), nullptr);
    // Only about one second passes between the taps, which is inside the two-second guard, so the
    // count must still be 1.
    rig.runFor(1000);
    rig.tap(cx, cy);
    EXPECT_EQ(rig.count("screen ad_life"), 1) << "a second tap within 2 s opens nothing";
    // A life from the ticker: the first heart at 165, the heal button still there.
    SaveData::setLife(1);
    // Taken by reference, so it is the very slot the menu filled. The test then plays the ticker's
    // part: the record gets the life first, the event follows.
    auto& listener = core::GameContext::current().lifeTimer().listener;
    ASSERT_TRUE(listener);
    listener({"addedLife", 1});
    ASSERT_NE(findNamed(&menu, "heart"), nullptr);
    EXPECT_EQ(findNamed(&menu, "heart")->x, MainMenu::FIRST_HEART_X);
    // The clock's text is child 1 of the box. If the box were not a group, nullptr would go to
    // textOf and the comparison would fail on "(none)" instead of casting a wrong type.
    EXPECT_EQ(textOf(findNamed(&menu, "timerBox")->type() == NodeType::Group
                         ? static_cast<Group*>(findNamed(&menu, "timerBox"))->child(1).get()
                         : nullptr),
              "Ready!");
    rig.runFor(600);
    EXPECT_EQ(findNamed(&menu, "heart")->xScale, 0.25);
    EXPECT_NE(findNamed(&menu, "heal"), nullptr);
    // Gaining a life left the heal button standing; this call is what takes it away.
    MainMenu::movieAdHide();
    EXPECT_EQ(findNamed(&menu, "heal"), nullptr);
}

TEST(MainMenuHearts, TheTimerBoxHearsTheTickerUntilLivesAreFull) {
    Rig rig;
    // Five lives leave two to gain, so both a partial step (5 to 6) and the final one (6 to 7) can
    // be played through the same box.
    SaveData::setLife(5);
    SaveData::setLifeTime(rig.clock->epochSeconds());
    LifeTimer::start();
    rig.frames(1);
    ASSERT_TRUE(LifeTimer::isEnabled());
    auto& menu = rig.open();
    auto* box = static_cast<Group*>(findNamed(&menu, "timerBox"));
    ASSERT_NE(box, nullptr);
    // The box stands 110 to the right of the last heart. With five lives that heart has index 4,
    // hence four steps; the sixth life moves the box one step on.
    EXPECT_EQ(box->x, MainMenu::FIRST_HEART_X + 4 * MainMenu::HEART_STEP + 110);
    EXPECT_TRUE(testsupport::showsText(box, LifeTimer::getString()));
    // A reference is needed here: a copy would stay set after the menu empties the slot, and the
    // check for that at seven lives would fail.
    auto& listener = core::GameContext::current().lifeTimer().listener;
    ASSERT_TRUE(listener);
    SaveData::setLife(6);
    listener({"addedLife", 1});
    EXPECT_TRUE(testsupport::showsText(box, "Ready!"));
    rig.runFor(300);
    EXPECT_EQ(box->x, MainMenu::FIRST_HEART_X + 5 * MainMenu::HEART_STEP + 110);
    // "Ready!" stands until the next time update, which puts the countdown string back.
    listener({"updatedTime", 0});
    EXPECT_TRUE(testsupport::showsText(box, LifeTimer::getString()));
    SaveData::setLife(7);
    listener({"addedLife", 1});
    EXPECT_FALSE(listener) << "full: the slot is emptied";
    // At full lives the box fades out and is not removed at once, so the pointer can still be read
    // for its alpha.
    rig.runFor(300);
    EXPECT_EQ(box->alpha, 0);
    EXPECT_EQ(hearts(menu).size(), 7u);
}

TEST(MainMenuHearts, AddLifeAndToastFillsWhatIsMissingOnly) {
    // Seven lives is the case with nothing to fill and no save; three lives is filled up to seven
    // with one save. Both must end with a life time of 0, the value that goes with full lives.
    for (int livesBefore : {7, 3}) {
        SCOPED_TRACE(livesBefore);
        Rig rig;
        SaveData::setLife(livesBefore);
        SaveData::setLifeTime(livesBefore < 7 ? rig.clock->epochSeconds() : 0);
        auto& menu = rig.open();
        // Counted after the layer is open, so saves made while building it are left out of the
        // sum.
        const int64_t saves = SaveData::saveCount();
        MainMenu::addLifeAndToast();
        EXPECT_EQ(SaveData::getLife().toInt(), 7);
        EXPECT_EQ(SaveData::getLifeTime().toInt(), 0);
        EXPECT_EQ(SaveData::saveCount(), saves + (livesBefore < 7 ? 1 : 0));
        EXPECT_EQ(hearts(menu).size(), 7u);
    }
}

TEST(MainMenuHearts, BonusBalloonShowsOnlyWithBonusLives) {
    Rig rig;
    SaveData::setBonusLife(0);
    auto& menu = rig.open();
    EXPECT_FALSE(testsupport::showsText(&menu, "+"));
    SaveData::setBonusLife(3);
    MainMenu::showPlusLife();
    EXPECT_TRUE(testsupport::showsText(&menu, "+3"));
    // Showing the balloon is one-way: a call with no bonus lives adds nothing and clears nothing,
    // so the old "+3" remains until the layer is built again.
    SaveData::setBonusLife(0);
    MainMenu::showPlusLife();
    EXPECT_TRUE(testsupport::showsText(&menu, "+3")) << "0 leaves the layer as it is";
}

TEST(MainMenuLevelBar, PercentInWholeNumbersAndItsPicture) {
    // needexp of a level is the experience at which it begins, so the percent runs from one
    // level's value to the next one's. The cases take both ends of that span.
    const int need10 = LevelList::getData(10)->needexp, need11 = LevelList::getData(11)->needexp;
    const int need50 = LevelList::getData(50)->needexp, need51 = LevelList::getData(51)->needexp;
    struct Case {
        int level;
        int64_t exp;
        int percent;
        const char* picture;
    };
    // The percent is cut down, not rounded: one point short of the next level reads 99. Level 100
    // has no next level to measure against and reads 0 even with 99999999 points. Level 10 with
    // 553 points reads 29, which picks the picture for 30.
    for (const Case& c :
         {Case{10, need10, 0, "level_bar_0.png"}, Case{10, need11 - 1, 99, "level_bar_98.png"},
          Case{50, need51 - 1, 99, "level_bar_98.png"}, Case{10, 553, 29, "level_bar_30.png"},
          Case{50, need50, 0, "level_bar_0.png"}, Case{100, 99999999, 0, "level_bar_0.png"}}) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.exp));
        EXPECT_EQ(MainMenu::levelPercent(c.level, c.exp), c.percent);
        EXPECT_EQ(MainMenu::levelBarPicture(c.percent), c.picture);
    }
    // The pairs sit on both sides of each picture's limit. Up to 70 the steps are tens and a half
    // goes down: 15 takes 10, 16 takes 20. From 74 on they are finer: 74 to 78 takes 75, 91 and 92
    // take 92, 93 to 95 take 95, and 96 and above take 98. Values outside 0 to 100 fall to the end
    // pictures.
    for (const auto& [percent, picture] : std::vector<std::pair<int, std::string>>{
             {-7, "level_bar_0.png"},  {5, "level_bar_0.png"},   {6, "level_bar_10.png"},
             {15, "level_bar_10.png"}, {16, "level_bar_20.png"}, {65, "level_bar_60.png"},
             {66, "level_bar_70.png"}, {73, "level_bar_70.png"}, {74, "level_bar_75.png"},
             {78, "level_bar_75.png"}, {79, "level_bar_80.png"}, {88, "level_bar_85.png"},
             {89, "level_bar_90.png"}, {90, "level_bar_90.png"}, {91, "level_bar_92.png"},
             {92, "level_bar_92.png"}, {93, "level_bar_95.png"}, {95, "level_bar_95.png"},
             {96, "level_bar_98.png"}, {140, "level_bar_98.png"}}) {
        SCOPED_TRACE(percent);
        EXPECT_EQ(MainMenu::levelBarPicture(percent), picture);
    }
    // The same level 10 and 553 points now go through a built layer, so the label and the bar must
    // agree with the two functions tested above.
    Rig rig;
    SaveData::setLevel(10);
    SaveData::setExp(553);
    SaveData::setLotGemNum(42);
    auto& menu = rig.open();
    EXPECT_EQ(textOf(findNamed(&menu, "level")), "レベル 10");
    EXPECT_EQ(textOf(findNamed(&menu, "levelPercent")), "29%");
    EXPECT_EQ(fileOf(findNamed(&menu, "levelBar")), "images/level_bar_30.png");
    EXPECT_TRUE(testsupport::showsText(&menu, "でか玉:42"));
    // The label is read from the record when the layer is built, so a later change shows only
    // after the update call.
    SaveData::setLotGemNum(50);
    MainMenu::updateDekatama();
    EXPECT_TRUE(testsupport::showsText(&menu, "でか玉:50"));
}

TEST(MainMenuRivalCard, ByRivalNumberAndTries) {
    struct Case {
        // Kept as JSON because the stored number can be out of range; reads is what the record
        // gives back once the menu has opened, and the later checks go by it.
        nlohmann::json stored;
        int tries;
        std::string lineHas, picture, background;
        bool taunt;
        int reads;
    };
    // A list entry can hold something other than a string. Such a row reads as one space here, so
    // the comparison with the card still has a text to look for.
    const auto prefecture = [](int row) {
        auto v = ChallengeList::get("PREFECTURES", row);
        return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string(" ");
    };
    // The pictures repeat after 288 rivals: number 300 is the twelfth of the second lap and shows
    // rival12. Number 577 comes after two full laps and has a picture of its own, rival289, with
    // its score masked. A stored 600 is brought down to 577 and gives the same card. For rival 8,
    // seven tries bring a taunt and five do not.
    for (const Case& c :
         {Case{1, 0, "点", "rival/rival1.png", "bg_top1.png", false, 1},
          Case{8, 7, "33,250点", "rival/rival8.png", "bg_top1.png", true, 8},
          Case{8, 5, "点", "rival/rival8.png", "bg_top1.png", false, 8},
          Case{300, 0, "点", "rival/rival12.png", "bg_top1.png", false, 300},
          Case{211, 0, "点", "rival/rival211.png", "bg_top3.png", false, 211},
          Case{577, 9, "ペスカ ??,???,???点", "rival/rival289.png", "bg_top1.png", false, 577},
          Case{600, 9, "ペスカ ??,???,???点", "rival/rival289.png", "bg_top1.png", false, 577}}) {
        SCOPED_TRACE(c.stored.dump());
        Rig rig;
        SaveData::setChallengeNo(c.stored);
        SaveData::setChallengeCnt(c.tries);
        auto& menu = rig.open();
        EXPECT_EQ(SaveData::getChallengeNo().toInt(), c.reads);
        const std::string line = textOf(findNamed(&menu, "rivalLine"));
        EXPECT_NE(line.find(c.lineHas), std::string::npos) << line;
        EXPECT_EQ(fileOf(findNamed(&menu, "rival")), "images/" + c.picture);
        // Six rivals share a prefecture row, and adding 5 before the division rounds up: rival 1
        // gives row 1, rival 8 gives 13 / 6 = 2, rival 300 gives 305 / 6 = 50.
        EXPECT_TRUE(testsupport::showsText(&menu, prefecture((c.reads + 5) / 6)));
        EXPECT_EQ(MainMenu::backgroundPicture(c.reads), c.background);
        EXPECT_EQ(findNamed(&menu, "taunt") != nullptr, c.taunt);
        if (c.taunt) {
            EXPECT_TRUE(testsupport::showsText(findNamed(&menu, "taunt"), "点数を"));
        }
        if (c.reads <= ChallengeList::RIVAL_NUM) {
            // rfind with start 0 can match only at the very front, so this checks that the line
            // begins with the rival's name and a space.
            const auto row = std::get<ChallengeList::RivalRow>(ChallengeList::get("RIVALS", c.reads));
            EXPECT_EQ(line.rfind(row.name + " ", 0), 0u) << line;
        }
    }
    EXPECT_EQ(prefecture(50), prefecture(2)) << "row 50 is the second lap's Kanagawa";
}

TEST(MainMenuRivalCard, BackgroundsByPrefectureGroupOfTheLap) {
    // Numbers are taken at the first and last rival of a group where the picture changes, such as
    // 12 and 13 or 252 and 253. The last three test the laps: 499 is 211 + 288 and 540 is 252 +
    // 288, so they repeat the pictures of 211 and 252, while 577 is 1 + 2 * 288 and starts over.
    for (const auto& [number, picture] : std::vector<std::pair<int, std::string>>{{1, "bg_top1.png"},
                                                                                  {12, "bg_top1.png"},
                                                                                  {13, "bg_top5.png"},
                                                                                  {36, "bg_top5.png"},
                                                                                  {37, "bg_top6.png"},
                                                                                  {43, "bg_top6.png"},
                                                                                  {61, "bg_top4.png"},
                                                                                  {85, "bg_top8.png"},
                                                                                  {132, "bg_top8.png"},
                                                                                  {133, "bg_top7.png"},
                                                                                  {162, "bg_top7.png"},
                                                                                  {163, "bg_top6.png"},
                                                                                  {181, "bg_top5.png"},
                                                                                  {211, "bg_top3.png"},
                                                                                  {252, "bg_top3.png"},
                                                                                  {253, "bg_top1.png"},
                                                                                  {499, "bg_top3.png"},
                                                                                  {540, "bg_top3.png"},
                                                                                  {577, "bg_top1.png"}}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(MainMenu::backgroundPicture(number), picture);
    }
}

TEST(MainMenuRivalCard, TauntsByBucketsOfFiveTries) {
    // Above five tries the index is (tries - 6) / 5, held at 17. So 10 gives 4 / 5 = 0, 11 gives
    // 1, 90 gives 84 / 5 = 16, and 91 and everything beyond, 5000 included, stays on the last
    // taunt.
    const auto& t = MainMenu::taunts();
    for (const auto& [tries, want] :
         std::vector<std::pair<int, std::optional<std::string_view>>>{{0, std::nullopt},
                                                                      {5, std::nullopt},
                                                                      {6, t[0]},
                                                                      {10, t[0]},
                                                                      {11, t[1]},
                                                                      {86, t[16]},
                                                                      {90, t[16]},
                                                                      {91, t[17]},
                                                                      {95, t[17]},
                                                                      {5000, t[17]}}) {
        SCOPED_TRACE(tries);
        const auto got = MainMenu::rivalComment(tries);
        EXPECT_EQ(got.has_value(), want.has_value());
        // If just one side has a value, the check above has already failed; the guard keeps that
        // case from reading an empty optional.
        if (got && want) {
            EXPECT_EQ(*got, *want);
        }
    }
    for (const auto& taunt : t) EXPECT_EQ(SystemUtility::lineNum(taunt, "\n"), 2) << taunt;
    // The refresh function answers only once a layer stands.
    Rig rig;
    EXPECT_FALSE(MainMenu::getRivalComment(6));
    rig.open();
    EXPECT_EQ(MainMenu::getRivalComment(6), std::string(t[0]));
}

TEST(MainMenuTips, TwentyFiveShortTipsOneCountingTheRivals) {
    // Counts the tips that contain the number of rivals. It is built from RIVAL_NUM, so the tip
    // has to follow the constant when the list changes.
    int counting = 0;
    for (int i = 0; i < MainMenu::TIP_NUM; ++i) {
        const std::string tip = MainMenu::tip(i);
        const int lines = SystemUtility::lineNum(tip, "\n");
        EXPECT_TRUE(lines == 2 || lines == 3) << tip;
        counting += tip.find(std::to_string(ChallengeList::RIVAL_NUM)) != std::string::npos;
        // A percent sign left in the text would mean that a format placeholder reached the player
        // unfilled.
        EXPECT_EQ(tip.find('%'), std::string::npos) << tip;
    }
    EXPECT_EQ(counting, 1);
}

TEST(MainMenuBike, PictureAndLevelByTheRiddenBike) {
    struct Case {
        int bike;
        std::string picture;
        double scale;
        std::string level;
    };
    // Bikes 9 and 1005 get levels 3 and 2 from the record below, and their pictures come from two
    // different folders at half the player's scale. Numbers 0 and 77 are given no bike here and
    // fall back to the picture, scale and level of bike 1.
    for (const Case& c : {Case{1, "player1.png", 1.1, "Lv1"}, Case{9, "lunbo/rival3.png", 0.55, "Lv3"},
                          Case{1005, "rival/rival5.png", 0.55, "Lv2"}, Case{0, "player1.png", 1.1, "Lv1"},
                          Case{77, "player1.png", 1.1, "Lv1"}}) {
        SCOPED_TRACE(c.bike);
        Rig rig;
        SaveData::setZenriHaveNo(9, 3);
        SaveData::setZenriHaveNo(1005, 2);
        SaveData::setZenriCurrentNo(1);
        auto& menu = rig.open();
        // The layer is built with bike 1 and the number changed afterwards, so the picture must
        // come from the refresh function. The button is looked up after that call, not before it.
        SaveData::setZenriCurrentNo(c.bike);
        MainMenu::updateZenri();
        auto* bike = static_cast<DrawUtility::Button*>(findNamed(&menu, "bike"));
        ASSERT_NE(bike, nullptr);
        EXPECT_EQ(bike->image->file(), "images/" + c.picture);
        EXPECT_EQ(bike->xScale, c.scale);
        EXPECT_EQ(textOf(findNamed(&menu, "bikeLevel")), c.level);
    }
    // An unset bike becomes bike 1 and is saved.
    Rig rig;
    SaveData::setZenriCurrentNo(0);
    MainMenu::load(); // its own draws saved first
    // load() draws and saves the user types on its first call. With that done, the only save left
    // for opening the menu is the one that stores bike 1.
    const int64_t saves = SaveData::saveCount();
    rig.open();
    EXPECT_EQ(SaveData::getZenriCurrentNo().toInt(), 1);
    EXPECT_EQ(SaveData::saveCount(), saves + 1);
}

TEST(MainMenuBadges, TicketAndRecordBadgesFollowTheRecord) {
    Rig rig;
    SaveData::setGachaTicketNum(0);
    // Both flags are cleared so that the badge starts hidden; setting just one of them further
    // down is enough to show it.
    SaveData::setFlgYamanotesen(0);
    SaveData::setFlgNankyoku(0);
    auto& menu = rig.open();
    EXPECT_FALSE(findNamed(&menu, "ticketBadge")->isVisible);
    EXPECT_FALSE(findNamed(&menu, "recordBadge")->isVisible);
    SaveData::setGachaTicketNum(3);
    SaveData::setFlgNankyoku(1);
    MainMenu::updateGachaAble();
    MainMenu::showRecordNewIcon();
    EXPECT_TRUE(findNamed(&menu, "ticketBadge")->isVisible);
    EXPECT_EQ(textOf(findNamed(&menu, "ticketCount")), "3");
    EXPECT_TRUE(findNamed(&menu, "recordBadge")->isVisible);
    // With no tickets the count is still rewritten to "0" before it is hidden, so no old number is
    // left in it for the next time it shows.
    SaveData::setGachaTicketNum(0);
    MainMenu::updateGachaAble();
    EXPECT_EQ(textOf(findNamed(&menu, "ticketCount")), "0");
    EXPECT_FALSE(findNamed(&menu, "ticketCount")->isVisible);
}

TEST(MainMenuModule, UserTypesDrawnOnceWhileUnsetAndSaved) {
    // 0 stands for a type not drawn yet, 4 for one that is already there and must survive the
    // load.
    for (int stored : {0, 4}) {
        SCOPED_TRACE(stored);
        Rig rig;
        SaveData::setVostrelUserType(stored);
        SaveData::setEvalutionType(stored);
        const int64_t saves = SaveData::saveCount();
        MainMenu::load();
        const int64_t v = SaveData::getVostrelUserType().toInt(), e = SaveData::getEvalutionType().toInt();
        if (stored == 0) {
            EXPECT_GE(v, 1);
            EXPECT_LE(v, 6);
            EXPECT_GE(e, 1);
            EXPECT_LE(e, 6);
            // Each of the two draws saves by itself, hence two saves.
            EXPECT_EQ(SaveData::saveCount(), saves + 2);
        } else {
            EXPECT_EQ(v, 4);
            EXPECT_EQ(e, 4);
            EXPECT_EQ(SaveData::saveCount(), saves);
        }
        // The draw belongs to the first load alone: a type set back to 0 afterwards is not drawn
        // again.
        SaveData::setVostrelUserType(0);
        MainMenu::load();
        EXPECT_EQ(SaveData::getVostrelUserType().toInt(), 0) << "once per process";
    }
}

TEST(MainMenuModule, KeepsTheRivalNumberWithinTheList) {
    struct Case {
        nlohmann::json stored;
        int64_t reads;
        bool kept;
    };
    // Numbers above 577 are brought down to it and kept. Zero, negatives, text and fractions count
    // as no number: they read as 1 and the key is missing from the saved file. A genuine 1 also
    // reads as 1 but is written, and the kept column tells the two apart.
    for (const Case& c : {Case{1, 1, true}, Case{300, 300, true}, Case{577, 577, true}, Case{578, 577, true},
                          Case{5000, 577, true}, Case{0, 1, false}, Case{-4, 1, false}, Case{"x", 1, false},
                          Case{2.5, 1, false}}) {
        SCOPED_TRACE(c.stored.dump());
        Rig rig;
        SaveData::setChallengeNo(c.stored);
        SaveData::setIsBossClear(1);
        // Run before the count is taken, so that the saves of the first draws are not put down to
        // the menu.
        MainMenu::load();
        const int64_t saves = SaveData::saveCount();
        rig.open();
        EXPECT_EQ(SaveData::getChallengeNo().toInt(), c.reads);
        EXPECT_EQ(SaveData::getIsBossClear().toInt(), 0);
        EXPECT_EQ(SaveData::saveCount(), saves) << "the menu stores them; the next save writes them";
        // Opening the menu changes the record in memory only, so the file has to be written here
        // before it can be checked for the key.
        SaveData::save();
        const auto main = nlohmann::json::parse(std::ifstream(rig.dir / SaveData::CURRENT_FILE))["main"];
        EXPECT_EQ(main.contains("challenge_number3"), c.kept);
    }
}

TEST(MainMenuRun, OncePerLayerAndNoneWithoutLives) {
    Rig rig;
    MainMenu::runAction("normal");
    EXPECT_TRUE(rig.runs.empty()) << "no layer built";
    SaveData::setLife(0);
    rig.open();
    // Refused for want of lives, and the refusal does not use up the layer's one run: the
    // "vostrel" call below still starts on this same layer.
    MainMenu::runAction("normal");
    EXPECT_TRUE(rig.runs.empty());
    SaveData::setLife(1);
    // Puts a listener in the slot so that the later check has something to find gone: starting a
    // run must empty it.
    LifeTimer::setEventListener([](const LifeTimer::LifeEvent&) {});
    MainMenu::runAction("vostrel");
    MainMenu::runAction("vostrel");
    // The layer was built without lives and has no heart to fly, so the run is there at once, with
    // no time passed. The second call added nothing.
    EXPECT_EQ(rig.runs, (std::vector<std::optional<std::string>>{"vostrel"})) << "once per built layer";
    EXPECT_FALSE(core::GameContext::current().lifeTimer().listener);
    // A layer built again starts again.
    rig.open();
    MainMenu::runAction();
    rig.runFor(1600); // a heart shows now: the run follows its flight
    EXPECT_EQ(rig.runs.size(), 2u);
}

TEST(MainMenuDialogs, EachControlOpensItsDialogAndGivesTheBackKeyBack) {
    // Each pass uses a fresh rig, so the interstitial count starts at zero for each control.
    for (const auto& [control, dialog] :
         std::vector<std::pair<std::string, std::string>>{{"settings", "SettingDialog"},
                                                          {"options", "OptionDialog"},
                                                          {"play", "MainMapDialog"},
                                                          {"bike", "UpdateZenriDialog"},
                                                          {"collabo", "MainCollaboDialog"}}) {
        SCOPED_TRACE(control);
        Rig rig;
        auto& menu = rig.open();
        rig.runFor(600);
        auto* button = findNamed(&menu, control);
        ASSERT_NE(button, nullptr);
        // Bounds are taken after the wait above, when the entry movement is over, so the centre is
        // where the button stays.
        auto b = button->contentBounds();
        rig.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        ASSERT_NE(findNamed(findNamed(&menu, "menuDialogs"), dialog), nullptr);
        rig.runFor(600);
        // The first press must go to the dialog and close it with no interstitial shown. The
        // second shows that the menu's own handler is back in place: it asks for the interstitial
        // once.
        SystemUtility::callBackKeyListener();
        rig.runFor(600);
        EXPECT_EQ(findNamed(&menu, dialog), nullptr);
        EXPECT_EQ(rig.count("interstitial exchanger"), 0);
        SystemUtility::callBackKeyListener();
        EXPECT_EQ(rig.count("interstitial exchanger"), 1);
    }
}

TEST(MainMenuDialogs, TheDebugButtonOnlyWithTheSwitchOpeningThePanelAboveTheMenu) {
    {
        // The inner block ends this rig before the next one is made, so the two layers do not
        // stand at the same time.
        Rig rig;
        auto& menu = rig.open();
        EXPECT_EQ(findNamed(&menu, "debug"), nullptr) << "none in the shipped build";
    }
    Rig rig;
    // The switch has to be on before the layer is opened, because the button is added while the
    // menu is built.
    SystemUtility::setDebugMode(true);
    auto& menu = rig.open();
    rig.runFor(600);
    auto* button = findNamed(&menu, "debug");
    ASSERT_NE(button, nullptr);
    auto b = button->contentBounds();
    rig.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    auto* debugLayer = findNamed(&menu, "debugDialogs");
    ASSERT_NE(debugLayer, nullptr);
    EXPECT_NE(findNamed(debugLayer, "DebugDialog"), nullptr);
    // The last child is drawn on top, so the panel covers the menu's other dialogs too.
    EXPECT_EQ(menu.children().back().get(), debugLayer) << "the top group of the menu";
    rig.runFor(600);
    SystemUtility::callBackKeyListener();
    rig.runFor(600);
    EXPECT_EQ(findNamed(&menu, "DebugDialog"), nullptr);
    EXPECT_EQ(rig.count("interstitial exchanger"), 0);
    SystemUtility::callBackKeyListener();
    EXPECT_EQ(rig.count("interstitial exchanger"), 1);
}

TEST(MainMenuDialogs, TheReopenedMapAndADialogOverItGoBeforeTheMenusBackKey) {
    Rig rig;
    // With "STAGE" stored, the menu puts the map up itself as it opens, and no tap is needed.
    SaveData::setAutoSce("STAGE");
    auto& menu = rig.open();
    auto* dialogs = static_cast<Group*>(findNamed(&menu, "menuDialogs"));
    ASSERT_NE(findNamed(dialogs, "MainMapDialog"), nullptr);
    // What an entry prompt does: a dialog above the map.
    ScreenRegistry::open("SettingDialog", *dialogs, {}, {});
    rig.runFor(600);
    // Three presses take the stack down from the top: the settings first, then the map, then the
    // menu's own handler. The interstitial count must stay 0 until the third.
    SystemUtility::callBackKeyListener();
    rig.runFor(600);
    EXPECT_EQ(findNamed(dialogs, "SettingDialog"), nullptr);
    EXPECT_NE(findNamed(dialogs, "MainMapDialog"), nullptr);
    SystemUtility::callBackKeyListener();
    rig.runFor(600);
    EXPECT_EQ(findNamed(dialogs, "MainMapDialog"), nullptr);
    EXPECT_EQ(rig.count("interstitial exchanger"), 0);
    SystemUtility::callBackKeyListener();
    EXPECT_EQ(rig.count("interstitial exchanger"), 1);
}

// The centre of the first text that reads `text` under root; false when none does.
bool centreOfText(DisplayObject* root, const std::string& text, double& x, double& y) {
    const Text* found = nullptr;
    // A std::function, because the lambda has to call itself for nested groups. The search goes
    // depth first and needs the whole text to match; once found is set, the rest of the walk
    // cannot replace it.
    std::function<void(DisplayObject*)> find = [&](DisplayObject* o) {
        if (!found && o->type() == NodeType::Text && static_cast<Text*>(o)->text() == text)
            found = static_cast<Text*>(o);
        if (o->type() == NodeType::Group)
            for (const auto& c : static_cast<Group*>(o)->children()) find(c.get());
    };
    find(root);
    // x and y are left untouched on failure, so callers may use them only after a true result.
    if (!found) return false;
    auto b = found->contentBounds();
    x = (b.xMin + b.xMax) / 2;
    y = (b.yMin + b.yMax) / 2;
    return true;
}

// The map opened from the menu, and its "次へ" tapped once it stands.
bool tapTheMapsNext(Rig& rig, DisplayObject& menu) {
    ScreenRegistry::open("MainMapDialog", *static_cast<Group*>(findNamed(&menu, "menuDialogs")), {}, {});
    // The map needs time to stand before its text is measured; its position would still be
    // changing right after the call.
    rig.runFor(1000);
    double x, y;
    if (!centreOfText(&menu, "次へ", x, y)) return false;
    rig.tap(x, y);
    return true;
}

TEST(MainMenuDialogs, TheMapsNextChoosesARivalRaceRun) {
    Rig rig;
    // With "TOP" the menu leaves the map closed, so the helper's map is the only one.
    SaveData::setAutoSce("TOP");
    auto& menu = rig.open();
    ASSERT_TRUE(tapTheMapsNext(rig, menu));
    double x, y;
    // Checked before any time passes: the tap itself stores "STAGE", without waiting for the map
    // to close.
    EXPECT_EQ(SaveData::getAutoSce().asText(), "STAGE");
    rig.runFor(1000);
    EXPECT_EQ(findNamed(&menu, "MainMapDialog"), nullptr);
    ASSERT_TRUE(centreOfText(&menu, "PLAY", x, y)) << "the item shop";
    rig.tap(x, y);
    // The first heart flies to the centre and grows before the run begins.
    rig.runFor(1900);
    // The run kind is compared as an exact string, so the spelling here has to match what the shop
    // sends.
    EXPECT_EQ(rig.runs, (std::vector<std::optional<std::string>>{"nomal"}));
}

// The map's "closed" reaches the menu 500 ms after the shop opened over it: the shop, drawn on
// top, still answers the back key, and the menu's own handler waits under it.
TEST(MainMenuDialogs, TheShopTheMapOpenedKeepsTheBackKeyOnceTheMapHasClosed) {
    Rig rig;
    auto& menu = rig.open();
    ASSERT_TRUE(tapTheMapsNext(rig, menu));
    // Long enough for the map's closed event to have reached the menu. A shorter wait would press
    // the back key before the moment this test is about.
    rig.runFor(1000);
    ASSERT_EQ(findNamed(&menu, "MainMapDialog"), nullptr);
    ASSERT_NE(findNamed(&menu, "StageItemDialog"), nullptr);
    SystemUtility::callBackKeyListener();
    rig.runFor(600);
    EXPECT_EQ(findNamed(&menu, "StageItemDialog"), nullptr);
    EXPECT_EQ(rig.count("interstitial exchanger"), 0);
    // Leaving the shop by the back key must not count as choosing a race.
    EXPECT_TRUE(rig.runs.empty());
    SystemUtility::callBackKeyListener();
    EXPECT_EQ(rig.count("interstitial exchanger"), 1);
}

TEST(MainMenuSocial, TheHeartButtonOpensByTheListsAndPulsesUntilSeen) {
    struct Case {
        bool friends, presents, requests;
        const char* dialog;
        bool pulses;
    };
    // Without friends the lists do not matter: the plain dialog opens and the button rests. With
    // friends, waiting presents come before requests, as the first row has both and opens the Get
    // dialog; with requests alone the Request dialog opens. These two also make the button pulse.
    for (const Case& c : {Case{true, true, true, "JovalinLifePresentGetDialog", true},
                          Case{true, false, true, "JovalinLifePresentRequestDialog", true},
                          Case{false, true, true, "JovalinLifePresentDialog", false},
                          Case{true, false, false, "JovalinLifePresentDialog", false}}) {
        SCOPED_TRACE(c.dialog);
        Rig rig;
        SaveData::setIsJovalinOn("1");
        auto& s = JovalinService::state();
        if (c.friends) s.JOVALIN_FRIEND_LIST.push_back({});
        if (c.presents) s.JOVALIN_PRESENT_LIST.push_back({});
        if (c.requests) s.JOVALIN_PRESENT_REQUEST_LIST.push_back({});
        auto& menu = rig.open();
        auto* heart = findNamed(&menu, "socialHeart");
        ASSERT_NE(heart, nullptr);
        rig.runFor(600);
        // Collects the distinct scales over 30 frames: a resting button gives one value, a pulsing
        // one gives several.
        std::set<double> scales;
        for (int i = 0; i < 30; ++i) {
            rig.frames(1);
            scales.insert(heart->xScale);
        }
        EXPECT_EQ(scales.size() > 1, c.pulses);
        if (!c.pulses) {
            EXPECT_EQ(heart->xScale, MainMenu::HEART_BUTTON_SCALE);
        }
        // Marking both alerts as seen stops the pulse but leaves the lists alone, so the tap below
        // still opens the dialog of this row.
        MainMenu::SeenJovalinPresentAlert(true);
        MainMenu::SeenJovalinRequestAlert(true);
        rig.runFor(400);
        // The 400 ms before this let a pulse already under way come to its end. From then on the
        // scale must not change, and the tap can aim at a button that holds still.
        const double rest = heart->xScale;
        rig.runFor(600);
        EXPECT_EQ(heart->xScale, rest) << "seen: the pulse stops";
        auto b = heart->contentBounds();
        rig.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        EXPECT_NE(findNamed(findNamed(&menu, "socialDialogs"), c.dialog), nullptr);
        // Both alerts go back to unseen, since the next row may expect a pulse again.
        MainMenu::SeenJovalinPresentAlert(false);
        MainMenu::SeenJovalinRequestAlert(false);
    }
    Rig rig;
    // With the service switched off in the record, the button is not built at all.
    SaveData::setIsJovalinOn(0);
    auto& menu = rig.open();
    EXPECT_EQ(findNamed(&menu, "socialHeart"), nullptr);
}

TEST(MainMenuSocial, PresentCountsAskedForOnlyOnlineWithFriendsTheServiceOnAndPresentsFetched) {
    struct Case {
        int network;
        bool friends;
        int on;
        int fetched;
        bool asks;
    };
    // The first row meets the four conditions and each other row breaks just one, so a failure
    // points to its condition. Fetched must be exactly 1: both 0 and 2 send no request.
    for (const Case& c :
         {Case{1, true, 1, 1, true}, Case{0, true, 1, 1, false}, Case{1, false, 1, 1, false},
          Case{1, true, 0, 1, false}, Case{1, true, 1, 2, false}, Case{1, true, 1, 0, false}}) {
        // The trace is four digits in the order network, friends, on, fetched; the offline row
        // reads "0111".
        SCOPED_TRACE(std::to_string(c.network) + std::to_string(c.friends) + std::to_string(c.on) +
                     std::to_string(c.fetched));
        Rig rig;
        SaveData::setIsJovalinOn(c.on);
        auto& s = JovalinService::state();
        // The state is set before the layer opens, because the request is decided while the menu
        // is built.
        s.isNetworkStatus = c.network;
        s.isFetchPresents = c.fetched;
        if (c.friends) s.JOVALIN_FRIEND_LIST.push_back({});
        rig.open();
        EXPECT_EQ(rig.count("presents"), c.asks ? 1 : 0);
    }
}

} // namespace
