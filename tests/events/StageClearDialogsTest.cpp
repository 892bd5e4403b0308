// The popups after a cleared event stage: what each shows for the counters the run leaves, the
// companion-app button, the friend and item popups, the share button through the headless
// sheet, and the close that stays single while the buttons stay live.
#include "events/lunbo/LunboStageClearDialog.hpp"
#include "events/solvick/SolvickStageClearDialog.hpp"
#include "events/vostrel/VostrelFriendGetDialog.hpp"
#include "events/vostrel/VostrelStageClearDialog.hpp"
#include "events/wumbel/WumbelItemGetDialog.hpp"
#include "events/wumbel/WumbelStageClearDialog.hpp"

#include "app/Registrations.hpp"
#include "core/ScreenRegistry.hpp"
#include "platform/headless/HeadlessShareSheet.hpp"
#include "progression/dialogs/ChainDialogRig.hpp"
#include "services/EventLevelLists.hpp"
#include "support/FakePhone.hpp"

#include <functional>

namespace {

using namespace chaintest;

// Both pointers have no default and must be set before the first report. They lead to the
// fixture's own lists, which a test can clear and read while the services own the recorder.
struct Recorder final : services::Analytics {
    Strings* screens;
    Strings* events;
    void sendScreenEasyTracker(const std::string& s) override { screens->push_back(s); }
    void sendEventEasyTracker(const std::string& e) override { events->push_back(e); }
};

// Starts as an Android phone without a share sheet. Tests write the event counters, open a dialog
// on layer and read its texts, pictures, reports and close events; phone sets the launch up again
// for another platform or sheet.
class StageClearDialogsTest : public ChainDialogTest {
protected:
    StageClearDialogsTest() { phone("Android", ""); }

    // A launch as the phone given, the headless sheet set to `sheet`, the record at 100 big gems.
    void phone(const char* platformName, const char* sheet) {
        // Set before the new context is made; changed afterwards, the old platform would stay in
        // force.
        rt->device().platformName = platformName;
        ctx = std::make_unique<core::GameContext>(); // the platform is read once a launch
        SaveData::init();
        app::installServices();
        auto rec = std::make_unique<Recorder>();
        rec->screens = &screens;
        rec->events = &analyticsEvents;
        services::install<services::Analytics>(std::move(rec));
        SaveData::setLotGemNum(100);
        // Saved as well, so that gemsOnDisk finds 100 when nothing has been paid.
        SaveData::save();
        // The sheet's answer: sent, cancelled or silent. An empty value leaves no sheet, and a
        // share then brings up an alert.
        rt->settings().set("share_sheet", sheet);
        rt->setShareSheet(std::make_unique<platform::headless::HeadlessShareSheet>(*rt));
    }
    std::string title() const {
        // A missing title gives an empty string, so the comparison fails instead of the test
        // crashing. The cast relies on the name being given to text objects alone.
        const auto* t = testsupport::findNamed(layer.get(), "title");
        return t ? static_cast<const Text*>(t)->text() : std::string();
    }
    bool hasNamed(const std::string& name) const {
        return testsupport::findNamed(layer.get(), name) != nullptr;
    }
    DisplayObject* named(const std::string& name) const { return testsupport::findNamed(layer.get(), name); }
    // One frame past the tween, so that an opening or closing has finished.
    void grown() { frames(kTweenFrames + 1); }
    static std::string stageName(int stage) { return VostrelLevelList::getClearTerms(stage)->name; }
    static std::string wumbelName(int stage) { return WumbelLevelList::getClearTerms(stage)->name; }
    // Reloads the save, so a payment that was never saved does not count. Values in memory are
    // replaced, so compare those first.
    static int64_t gemsOnDisk() {
        SaveData::load();
        return SaveData::getLotGemNum().toInt(0);
    }

    Strings analyticsEvents;
    testsupport::FakeNativeExtension& ext = testsupport::FakeNativeExtension::install(*rt);
};

TEST_F(StageClearDialogsTest, VostrelNamesTheClearedAndTheNextStage) {
    // The counter normally names the stage to play next, so the cleared one is counter - 1: 60
    // gives 59. With the flag set the last stage itself is done, and 60 gives 60.
    struct Case {
        int counter, flag, cleared;
        bool allClear;
    } cases[] = {{60, 0, 59, false}, {60, 1, 60, true}, {2, 0, 1, false}};
    for (const auto& c : cases) {
        SaveData::setVostrelStage(c.counter);
        SaveData::setIsVostrelStageClear(c.flag);
        screens.clear();
        VostrelStageClearDialog::open(*layer, recorder());
        const std::string what = std::to_string(c.counter) + "/" + std::to_string(c.flag);
        EXPECT_EQ(VostrelStageClearDialog::clearedStage(), c.cleared) << what;
        EXPECT_EQ(title(), stageName(c.cleared) + "を") << what;
        EXPECT_TRUE(shows("盛り上げた！")) << what;
        EXPECT_EQ(shows("全クリアおめでとう！") && shows("くれよ！アーイ！"), c.allClear) << what;
        if (!c.allClear) {
            EXPECT_TRUE(shows(stageName(c.counter))) << what;
        }
        EXPECT_EQ(screens, Strings{"vostrel_stage_clear"}) << what;
        const auto pics = images();
        EXPECT_TRUE(std::count(pics.begin(), pics.end(), "vostrel_map_char.png")) << what;
        // Two button pictures exist and either may be up, so the counts are added and one hit is
        // enough.
        EXPECT_TRUE(std::count(pics.begin(), pics.end(), "button_vostrel_twitter1.png") +
                    std::count(pics.begin(), pics.end(), "button_vostrel_twitter2.png"))
            << what;
        // Closed completely before the next case; texts and pictures of two dialogs would
        // otherwise mix in the layer.
        backKey();
        grown();
    }
    // The five patterns in turn: the third of every five is the general invitation.
    EXPECT_NE(VostrelStageClearDialog::shareText(59).find(stageName(59)), std::string::npos);
    EXPECT_NE(VostrelStageClearDialog::shareText(60).find(stageName(60)), std::string::npos);
    // Stages 3 and 58 take the same pattern: 2 and 57 both leave 2 when divided by 5. Since it
    // names no stage, the two texts are equal.
    EXPECT_EQ(VostrelStageClearDialog::shareText(3), VostrelStageClearDialog::shareText(58));
    EXPECT_EQ(VostrelStageClearDialog::shareText(3).find(stageName(3)), std::string::npos);
    EXPECT_NE(VostrelStageClearDialog::shareText(1), VostrelStageClearDialog::shareText(2));
}

TEST_F(StageClearDialogsTest, WumbelOffersTheCompanionAppAfterEveryTenthStage) {
    ext.calls.clear();
    // One code for each tier, in order: tier 1 takes the first and tier 6 the last.
    rt->settings().set("wumbel_tier_codes", "0000000a,0000000b,0000000c,0000000d,0000000e,0000000f");
    // The counter is one ahead of the cleared stage. Clearing 9 gives no tier, 10 gives tier 1 and
    // 60 gives tier 6, the cleared stage divided by 10.
    struct Case {
        int counter;
        int tier;
    } cases[] = {{10, 0}, {11, 1}, {61, 6}};
    for (const auto& c : cases) {
        SaveData::setWumbelStage(c.counter);
        SaveData::setZenriHaveNo(8, 3);
        screens.clear();
        events.clear();
        ext.calls.clear();
        WumbelStageClearDialog::open(*layer, recorder());
        const std::string what = std::to_string(c.counter);
        const int cleared = c.counter - 1;
        EXPECT_EQ(title(), std::to_string(cleared) + "." + wumbelName(cleared)) << what;
        EXPECT_TRUE(shows("をクリアした")) << what;
        EXPECT_EQ(WumbelStageClearDialog::companionTier(), c.tier) << what;
        EXPECT_EQ(hasNamed("companion"), c.tier != 0) << what;
        // Counter 61 means that stage 60, the last, is cleared, so the closing lines are expected
        // and no next stage is looked for.
        const bool last = c.counter == 61;
        EXPECT_EQ(shows("ウンベル繁殖地域の") && shows("拡大に成功！"), last) << what;
        if (!last) {
            EXPECT_TRUE(shows("(次はステージ " + std::to_string(c.counter))) << what;
        }
        const auto pics = images();
        EXPECT_TRUE(std::count(pics.begin(), pics.end(), "rider_wumbel3.png")) << what;
        if (c.tier) {
            // Pressed twice, while the dialog still grows: the app opens each time, the dialog stays.
            ASSERT_TRUE(tapNamed("companion"));
            ASSERT_TRUE(tapNamed("companion"));
            const auto calls = ext.callsOf("toWumbelNeo");
            // Each press must go through: none is swallowed and none closes the dialog, so the
            // events stay empty.
            ASSERT_EQ(calls.size(), 2u) << what;
            EXPECT_EQ(platform::textOf(calls[0].args.at(0)), c.tier == 1 ? "0000000a" : "0000000f") << what;
            EXPECT_EQ(std::count(screens.begin(), screens.end(), "wumbel_incentive"), 2) << what;
            EXPECT_TRUE(events.empty()) << what;
        }
        EXPECT_EQ(screens.front(), "wumbel_stage_clear") << what;
        backKey();
        grown();
    }
}

TEST_F(StageClearDialogsTest, SolvickShowsTheBikeTheNextLevelBrings) {
    // The picture is one level ahead: level 0 shows bike 1. At level 10 there is none further, so
    // bike 10 stays and the all-clear line replaces the exchange line.
    struct Case {
        int counter, level;
        const char* picture;
        bool allClear;
    } cases[] = {{2, 0, "rider_solvick1.png", false}, {11, 10, "rider_solvick10.png", true}};
    for (const auto& c : cases) {
        SaveData::setSolvickStage(c.counter);
        SaveData::setZenriHaveNo(7, c.level);
        screens.clear();
        SolvickStageClearDialog::open(*layer, 123456, recorder());
        EXPECT_EQ(title(), "クリア条件達成!!");
        const auto pics = images();
        EXPECT_TRUE(std::count(pics.begin(), pics.end(), c.picture)) << c.picture;
        EXPECT_EQ(shows("全クリアおめでとう！"), c.allClear);
        EXPECT_EQ(shows("交換な。"), !c.allClear);
        EXPECT_EQ(screens, Strings{"solvick_stage_clear"});
        backKey();
        grown();
    }
    EXPECT_EQ(SolvickStageClearDialog::shareText(123456).rfind("123456", 0), 0u);
}

TEST_F(StageClearDialogsTest, LunboShowsTheNewLevelOrTheNextMission) {
    // The counter is the mission to come: 16 means 15 was cleared and 106 means 105, both the end
    // of a group of 15, so a new level is shown. At 15, mission 14 was cleared and the next goal
    // is shown instead.
    struct Case {
        int counter, level;
        bool newLevel;
        const char* growTime;
        bool allClear;
    } cases[] = {
        {15, 1, false, "", false},
        {16, 2, true, "大きくなる時間:4.5秒", false},
        {106, 8, true, "大きくなる時間:10秒", true},
    };
    for (const auto& c : cases) {
        SaveData::setLunboStage(c.counter);
        SaveData::setZenriHaveNo(9, c.level);
        screens.clear();
        LunboStageClearDialog::open(*layer, recorder());
        const std::string what = std::to_string(c.counter);
        EXPECT_EQ(LunboStageClearDialog::showsNewLevel(c.counter), c.newLevel) << what;
        const auto pics = images();
        if (c.newLevel) {
            const auto row = std::get<LunboLevelRow>(LunboLevelList::get("LEVELLIST", c.level));
            EXPECT_EQ(title(), row.jname + "ネリサゲット！") << what;
            EXPECT_TRUE(shows(c.growTime)) << what;
            EXPECT_EQ(shows("Stage All Clear!"), c.allClear) << what;
            EXPECT_TRUE(shows("ランダムで表示されます。")) << what;
            EXPECT_TRUE(
                std::count(pics.begin(), pics.end(), "lunbo/rival" + std::to_string(c.level) + ".png"));
        } else {
            EXPECT_EQ(title(), "ルンボネリサッション") << what;
            const auto goal = std::get<ClearTermRow>(LunboLevelList::get("CLEARTERM", c.counter)).explain;
            auto* clear = named("missionClear");
            auto* next = named("nextMission");
            ASSERT_TRUE(clear && next);
            EXPECT_EQ(static_cast<Text*>(next)->text(), goal);
            // The two lines slide in one after the other. The first starts at 1000 and rests at 0
            // by frame 31; the second is still on its way then and rests by frame 74 (31 + 43).
            EXPECT_DOUBLE_EQ(clear->x, 1000);
            frames(31); // the first slide has arrived, the second is on its way
            EXPECT_DOUBLE_EQ(clear->x, 0);
            EXPECT_GT(next->x, 0);
            frames(43);
            EXPECT_DOUBLE_EQ(next->x, 0);
            EXPECT_TRUE(shows("次回ミッション"));
            EXPECT_TRUE(shows("ツイートでデカ玉")); // Android
            EXPECT_TRUE(std::count(pics.begin(), pics.end(), "lunbo/rider_lunbo1.png"));
        }
        // This dialog reports no screen, unlike the Vostrel, Solvick and Wumbel ones.
        EXPECT_TRUE(screens.empty()) << what;
        backKey();
        grown();
    }
    // Milliseconds to seconds with trailing zeros dropped: 4500 gives 4.5 and 5000 a plain 5,
    // without a point.
    EXPECT_EQ(LunboStageClearDialog::secondsText(4500), "4.5");
    EXPECT_EQ(LunboStageClearDialog::secondsText(5000), "5");
    EXPECT_EQ(LunboStageClearDialog::secondsText(10000), "10");
    EXPECT_EQ(LunboStageClearDialog::secondsText(4250), "4.25");
}

TEST_F(StageClearDialogsTest, FriendGetShowsTheRewardOfTheStage) {
    // Rewards 1 to 4 bring a friend who lengthens the fever time, by 2 seconds for the first three
    // and 1 second for the fourth; reward 5 brings 5 gems. The group decides who the second friend
    // is.
    struct Case {
        int group, reward;
        const char* gain;
        Strings screens;
    } cases[] = {
        {1, 1, "フィーバー時間が2秒増加！", {"vostrel_item_get0", "vostrel_item_get1"}},
        {1, 2, "フィーバー時間が2秒増加！", {"vostrel_item_get0", "vostrel_item_get2"}},
        {3, 2, "フィーバー時間が2秒増加！", {"vostrel_item_get0", "vostrel_item_get2"}},
        {1, 3, "フィーバー時間が2秒増加！", {"vostrel_item_get0", "vostrel_item_get3"}},
        {2, 4, "フィーバー時間が1秒増加！", {"vostrel_item_get0", "vostrel_item_get4"}},
        {1, 5, "でか玉5個！", {"vostrel_item_get0", "vostrel_item_get5"}},
    };
    // Group 3 is compared with this, so the group 1 row with reward 2 has to come before it in the
    // table.
    std::string secondOfGroup1;
    for (const auto& c : cases) {
        SaveData::setVostrelUserType(c.group);
        SaveData::setSkillNo(0);
        screens.clear();
        VostrelFriendGetDialog::open(*layer, c.reward, recorder());
        const std::string what = std::to_string(c.group) + "/" + std::to_string(c.reward);
        EXPECT_TRUE(shows(c.gain)) << what;
        // Two reports in this order: the common screen 0, then the one with the reward's number.
        EXPECT_EQ(screens, c.screens) << what;
        const auto pics = images();
        // Up to GUEST the reward is a friend, with a name and picture from the level list; above
        // it the number is the amount of gems.
        if (c.reward <= VostrelFriendGetDialog::GUEST) {
            const std::string name = *VostrelLevelList::getFriendName(c.reward);
            EXPECT_EQ(title(), name + "が") << what;
            EXPECT_TRUE(shows("仲間になった！")) << what;
            EXPECT_TRUE(std::count(pics.begin(), pics.end(), *VostrelLevelList::getFriendImage(c.reward)))
                << what;
            if (c.reward < VostrelFriendGetDialog::GUEST) {
                EXPECT_NE(VostrelFriendGetDialog::shareText(c.reward).find(name), std::string::npos) << what;
            }
            if (c.reward == 2 && c.group == 1) secondOfGroup1 = name;
            if (c.reward == 2 && c.group == 3) {
                EXPECT_NE(name, secondOfGroup1) << "each group its own second";
            }
        } else {
            EXPECT_EQ(title(), "ステージクリア") << what;
            EXPECT_TRUE(std::count(pics.begin(), pics.end(), "dekadama.png")) << what;
        }
        backKey();
        grown();
    }
    EXPECT_NE(VostrelFriendGetDialog::shareText(4), VostrelFriendGetDialog::shareText(5));
}

TEST_F(StageClearDialogsTest, TheRunSceneOpensThemByNameWithTheirValues) {
    // Puts the real dialogs behind the names; isStandIn below makes sure that no placeholder
    // answers.
    app::registerScreens();
    SaveData::setSolvickStage(3);
    // Values a dialog needs travel in args: reward 7 must come out as 7 gems, which shows that it
    // was read and not replaced by a default.
    struct Case {
        const char* name;
        ScreenRegistry::Args args;
        const char* shown;
    } cases[] = {
        {VostrelStageClearDialog::NAME, {}, "盛り上げた！"},
        {VostrelFriendGetDialog::NAME, {{"reward", int64_t{7}}}, "でか玉7個！"},
        {SolvickStageClearDialog::NAME, {{"score", int64_t{42}}}, "クリア条件達成!!"},
        {WumbelStageClearDialog::NAME, {}, "をクリアした"},
        {WumbelItemGetDialog::NAME, {{"itemNum", int64_t{2}}}, "新ウンベルゼンリ発見！"},
        {LunboStageClearDialog::NAME, {}, "ルンボネリサッション"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ScreenRegistry::isStandIn(c.name)) << c.name;
        events.clear();
        ASSERT_TRUE(ScreenRegistry::open(c.name, *layer, c.args, recorder())) << c.name;
        EXPECT_TRUE(hasNamed(c.name)) << c.name;
        EXPECT_TRUE(shows(c.shown)) << c.name;
        // The first child is the backdrop, which has its full 0.58 at once, before a frame has
        // run.
        EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0.58) << c.name;
        ASSERT_TRUE(tapNamed("close")) << c.name;
        frames(kTweenFrames);
        EXPECT_EQ(events, (Strings{"willClose", "closed"})) << c.name;
    }
}

TEST_F(StageClearDialogsTest, ItemGetShowsTheVarietyStillToBeFound) {
    WumbelItemGetDialog::open(*layer, 2, recorder());
    EXPECT_EQ(title(), "新ウンベルゼンリ発見！");
    EXPECT_TRUE(shows("レベルアップで獲得しよう"));
    const auto pics = images();
    EXPECT_TRUE(std::count(pics.begin(), pics.end(), "rider_wumbel0.png"));
    // The variety was opened as 2, and that number must not appear in any text.
    for (const auto& t : texts()) EXPECT_EQ(t.find('2'), std::string::npos) << t;
    EXPECT_TRUE(screens.empty());
}

// Each dialog's share button through the headless sheet, pressed twice.
TEST_F(StageClearDialogsTest, SharesPayOnlyCompletedAndroidReports) {
    const std::function<void(DialogListener)> openers[] = {
        [this](DialogListener l) { VostrelStageClearDialog::open(*layer, std::move(l)); },
        [this](DialogListener l) { SolvickStageClearDialog::open(*layer, 5000, std::move(l)); },
        [this](DialogListener l) { WumbelStageClearDialog::open(*layer, std::move(l)); },
        [this](DialogListener l) { LunboStageClearDialog::open(*layer, std::move(l)); },
        [this](DialogListener l) { VostrelFriendGetDialog::open(*layer, 2, std::move(l)); },
        [this](DialogListener l) { WumbelItemGetDialog::open(*layer, 2, std::move(l)); },
    };
    // Same order as openers: entry d is the event that dialog d reports.
    const char* eventOf[] = {"vostrel_twitter", "solvick_twitter", "wumbel_twitter",
                             "lunbo_twitter",   "vostrel_twitter", "wumbel_twitter"};
    // A payment is 30 gems, so two give 100 + 60 = 160, and only Android with "sent" pays. Events
    // differ: Android reports a cancelled share too, the iPhone only a sent one, and nothing is
    // reported on silence or without a sheet.
    struct Case {
        const char* platformName;
        const char* sheet;
        int64_t gems;  // after two presses, for a paying dialog
        size_t events; // after two presses
        bool alert = false;
    } cases[] = {
        {"Android", "sent", 160, 2},     {"Android", "cancelled", 100, 2},   {"Android", "silent", 100, 0},
        {"Android", "", 100, 0, true},   {"iPhone OS", "cancelled", 100, 0}, {"iPhone OS", "sent", 100, 2},
        {"iPhone OS", "", 100, 0, true},
    };
    for (const auto& c : cases)
        for (size_t d = 0; d < std::size(openers); ++d) {
            // A new launch for each pair, which puts the gems back to 100 in memory and in the
            // save.
            phone(c.platformName, c.sheet);
            SaveData::setVostrelStage(12);
            SaveData::setWumbelStage(5);
            SaveData::setLunboStage(5);
            layer = Group::create(&rt->stage());
            analyticsEvents.clear();
            openers[d](recorder());
            const bool pays = d != 5; // the item-get popup pays nothing
            ASSERT_TRUE(tapNamed("share"));
            if (c.alert) {
                EXPECT_TRUE(rt->nativeAlert().isShowing());
                rt->nativeAlert().pressButton();
            }
            ASSERT_TRUE(tapNamed("share"));
            if (c.alert) rt->nativeAlert().pressButton();
            frames(2);
            const std::string what = std::string(c.platformName) + " " + c.sheet + " #" + std::to_string(d);
            EXPECT_EQ(SaveData::getLotGemNum().toInt(0), pays ? c.gems : 100) << what;
            EXPECT_EQ(gemsOnDisk(), pays ? c.gems : 100) << what << " (saved)";
            EXPECT_EQ(analyticsEvents.size(), c.events) << what;
            for (const auto& e : analyticsEvents) EXPECT_EQ(e, eventOf[d]) << what;
            EXPECT_TRUE(events.empty()) << what << ": the dialog stays open";
            layer->removeSelf();
        }
}

TEST_F(StageClearDialogsTest, AReportAfterTheDialogHasGoneStillPays) {
    phone("Android", "sent");
    VostrelStageClearDialog::open(*layer, recorder());
    ASSERT_TRUE(tapNamed("share"));
    // The answer comes in the frames after this, when the dialog is no longer on the stage.
    // Payment and report must not depend on it: 100 + 30 = 130.
    layer->removeSelf(); // the run scene went before the sheet answered
    frames(2);
    EXPECT_EQ(gemsOnDisk(), 130);
    EXPECT_EQ(analyticsEvents, Strings{"vostrel_twitter"});
}

TEST_F(StageClearDialogsTest, CloseIsSingleWhileTheButtonsStayLive) {
    SaveData::setVostrelStage(12);
    VostrelStageClearDialog::open(*layer, recorder());
    ASSERT_TRUE(named("character"));
    // Held by shared pointer, so the object can still be read after the dialog has gone.
    const auto character = named("character")->shared_from_this();
    const auto backdrop = layer->children().front();
    // The close button answers at once, while the dialog grows, and only once.
    frames(3);
    ASSERT_TRUE(tapNamed("close"));
    // The button is still found and still takes the tap, but a close already under way ignores it,
    // and the back key as well.
    ASSERT_TRUE(tapNamed("close"));
    backKey();
    EXPECT_EQ(events, Strings{"willClose"});
    // The backdrop goes at once with willClose; closed comes only when the tween has ended.
    EXPECT_DOUBLE_EQ(backdrop->alpha, 0);
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
    EXPECT_EQ(layer->numChildren(), 0u);
    // The bob stopped with it.
    frames(15);
    // A bob that was still running would move y during the 60 frames that follow.
    const double y = character->y;
    frames(60);
    EXPECT_DOUBLE_EQ(character->y, y);
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
}

TEST_F(StageClearDialogsTest, TheBackKeyClosesWhileTheDialogGrows) {
    WumbelItemGetDialog::open(*layer, 1, recorder());
    // Only 2 frames in, the opening is still under way, and the close must not wait for it to end.
    frames(2);
    backKey();
    EXPECT_EQ(events, Strings{"willClose"});
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
}

TEST_F(StageClearDialogsTest, TheCharactersBob) {
    // y grows downwards, so lowest is the larger number. Vostrel's character only rises by 10 and
    // returns; the other two swing 10 either way.
    struct Case {
        std::function<void()> open;
        double lowest, highest; // relative to the resting place
    } cases[] = {
        {[this] { VostrelStageClearDialog::open(*layer, recorder()); }, 0, -10},
        {[this] { SolvickStageClearDialog::open(*layer, 1, recorder()); }, 10, -10},
        {[this] { WumbelStageClearDialog::open(*layer, recorder()); }, 10, -10},
    };
    for (auto& c : cases) {
        c.open();
        auto* character = named("character");
        ASSERT_TRUE(character);
        // Read before a frame has run, so this is the resting place.
        const double rest = character->y;
        double low = rest, high = rest;
        for (int i = 0; i < 120; ++i) {
            frames(1);
            low = std::max(low, character->y);
            high = std::min(high, character->y);
        }
        EXPECT_NEAR(low - rest, c.lowest, 0.01);
        EXPECT_NEAR(high - rest, c.highest, 0.01);
        backKey();
        grown();
    }
}

} // namespace
