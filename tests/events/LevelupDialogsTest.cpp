// The event bikes' level-up dialogs: which condition each button tests, what a level-up pays
// and saves, the lines after the animation, the top level, and Wumbel's three buttons.
#include "events/LevelupRig.hpp"
#include "events/wumbel/WumbelLevelupDialog.hpp"

#include "platform/Runtime.hpp"

namespace {

using namespace leveluptest;

// Bike numbers, used as keys for the stored level of each bike.
constexpr int VOSTREL = 6, SOLVICK = 7, WUMBEL = 8;

// Through the panel and the OK or close button, back to the level-up dialog.
void finishAnimation(LevelupRig& rig, const char* button) {
    // The first wait lets the animation reach its button, the second lets the panel close after
    // the tap. The ASSERT leaves just this helper when it fails, not the calling test.
    rig.runMs(1100);
    ASSERT_TRUE(rig.tapNamed(button));
    rig.runMs(600);
}

TEST(VostrelLevelup, TheButtonTestsTheShownPriceAndPlayerLevel) {
    // Level 3 asks 200 big gems (Android) and player level 5; level 1 asks 100 and no level.
    struct Case {
        int level, gems, player;
        const char* offer; // empty: levelled up
        bool starShown;
    } cases[] = {
        {3, 200, 5, "", true},
        {3, 199, 4, "VostrelAdLevelupDialog lvdb 200 5", true},
        {3, 200, 4, "VostrelAdLevelupDialog lv 200 5", true},
        {3, 199, 5, "VostrelAdLevelupDialog db 200 5", true},
        {1, 99, 1, "VostrelAdLevelupDialog db 100 0", false},
        {-1, 100, 1, "", false}, // nothing stored reads as level 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.gems) + " " + std::to_string(c.player));
        // A new rig for each case keeps offers, menu calls and the record from leaking into the
        // next row.
        LevelupRig rig;
        rig.record(VOSTREL, c.level, c.gems);
        SaveData::setLevel(c.player);
        rig.open("VostrelLevelupDialog");
        EXPECT_EQ(rig.shows("プレイヤーレベル "), c.starShown);
        EXPECT_TRUE(rig.shows(c.level == 3 ? "でか玉：200個" : "でか玉：100個"));
        ASSERT_TRUE(rig.tapNamed("levelup"));
        if (*c.offer) {
            EXPECT_EQ(rig.offers, Strings{c.offer});
            // An offer changes nothing yet, so the menu must not have been told to refresh.
            EXPECT_TRUE(rig.menu->calls.empty());
            continue;
        }
        EXPECT_TRUE(rig.offers.empty());
        // Saved before the animation has shown anything.
        int64_t gems = 0;
        // A stored level below 1 counts as 1, so -1 goes up to 2 and not to 0.
        const int from = c.level < 1 ? 1 : c.level;
        EXPECT_EQ(LevelupRig::onDisk(VOSTREL, &gems), from + 1);
        // The rows that succeed hold exactly the price, 200 or 100, so paying leaves 0.
        EXPECT_EQ(gems, 0);
        // The gem count is refreshed at the tap, when the price is paid; the bike list follows
        // once the animation is over.
        EXPECT_EQ(rig.menu->calls, Strings{"updateDekatama"});
        EXPECT_NE(rig.named("VostrelLevelupMvDialog"), nullptr);
        finishAnimation(rig, "ok");
        EXPECT_EQ(rig.menu->calls, (Strings{"updateDekatama", "updateZenri"}));
        EXPECT_TRUE(rig.shows("ゼンリレベル " + std::to_string(from + 1)));
    }
}

TEST(VostrelLevelup, ReachingTheTopEndsTheButtonAndReopeningSaysSo) {
    LevelupRig rig;
    // Level 9 costs 800 here, so the purse is emptied by the step to the top level, 10.
    rig.record(VOSTREL, 9, 800);
    SaveData::setLevel(25);
    rig.open("VostrelLevelupDialog");
    EXPECT_TRUE(rig.shows("土鍋ボーナス 18%"));
    ASSERT_TRUE(rig.tapNamed("levelup"));
    finishAnimation(rig, "ok");
    EXPECT_TRUE(rig.shows("LV：10 MAX"));
    EXPECT_TRUE(rig.shows("レベルMAXになりました！"));
    EXPECT_TRUE(rig.shows("土鍋ボーナス 18%")) << "the bonus line keeps its text";
    // tapNamed() returning false means the button can no longer be used, so a second tap cannot go
    // past level 10.
    EXPECT_FALSE(rig.tapNamed("levelup"));
    EXPECT_EQ(SaveData::getLotGemNum().toInt(), 0);

    rig.backKey();
    rig.runMs(600);
    EXPECT_EQ(rig.events, (Strings{"willClose", "closed"}));
    // 12 lies above the table and must be shown like 10.
    for (int stored : {10, 12}) {
        SCOPED_TRACE(stored);
        rig.record(VOSTREL, stored, 5000);
        rig.open("VostrelLevelupDialog");
        EXPECT_TRUE(rig.shows("レベルMAXです！"));
        EXPECT_TRUE(rig.shows("土鍋ボーナス 20%")) << "the row of level 10";
        EXPECT_EQ(rig.named("levelup"), nullptr);
        rig.backKey();
        rig.runMs(600);
        // Showing the row of level 10 must not write it back: a stored 12 stays 12.
        EXPECT_EQ(SaveData::getZenriHaveNo(VOSTREL).toInt(), stored);
    }
}

TEST(VostrelLevelup, TheDialogGrowsLightAndTheBackKeyWaitsForTheCloseButton) {
    LevelupRig rig;
    rig.record(VOSTREL, 1, 0);
    // Opened directly and inspected before a frame has run, so the scale of 0.8 and the alpha of
    // 0.6 below are where the growth starts.
    ASSERT_TRUE(ScreenRegistry::open("VostrelLevelupDialog", *rig.layer, {},
                                     [&rig](const DialogEvent& e) { rig.events.push_back(e.name); }));
    // Backdrop, group, animation layer, offer layer.
    ASSERT_EQ(rig.layer->numChildren(), 4u);
    EXPECT_DOUBLE_EQ(rig.layer->child(0)->alpha, 0.2);
    EXPECT_DOUBLE_EQ(rig.layer->child(1)->xScale, 0.8);
    EXPECT_DOUBLE_EQ(rig.layer->child(1)->alpha, 0.6);
    // This press comes too early and must be dropped, not kept for later: 600 ms on there is still
    // no event.
    rig.backKey();
    rig.runMs(600);
    EXPECT_TRUE(rig.events.empty());
    // With no gems the tap brings up an offer, which shows that the buttons are live by now. The
    // same back key then closes the dialog.
    ASSERT_TRUE(rig.tapNamed("levelup"));
    ASSERT_EQ(rig.offers.size(), 1u);
    rig.backKey();
    rig.runMs(600);
    EXPECT_EQ(rig.events, (Strings{"willClose", "closed"}));
    // Of the four children the backdrop and the group go with the dialog.
    EXPECT_EQ(rig.layer->numChildren(), 2u) << "the two layers stay";
}

TEST(SolvickLevelup, TheChallengeAndThePurseChooseAtTheTap) {
    // Level 1 costs 100 big gems on Android, level 4 costs 300.
    struct Case {
        int level, challenge, gems;
        const char* offer;
    } cases[] = {
        {0, 1, 1000, "SolvickAdDialog score 100 1"},
        {0, 2, 100, ""},
        {3, 4, 1000, "SolvickAdDialog score 300 4"},
        {3, 5, 299, "SolvickAdDialog db 300 4"},
        {3, 5, 300, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.challenge) + " " +
                     std::to_string(c.gems));
        LevelupRig rig;
        rig.record(SOLVICK, c.level, c.gems);
        SaveData::setSolvickStage(c.challenge);
        // Rides a different bike on purpose, so that the check after the level-up can show that
        // the ridden bike was not switched.
        SaveData::setZenriCurrentNo(2);
        rig.open("SolvickLevelupDialog");
        const int next = c.level + 1;
        EXPECT_TRUE(rig.shows("ソルヴィクからの挑戦" + std::to_string(next) + "をクリアする"));
        EXPECT_TRUE(rig.shows("を手に入れる"));
        const auto* pic = dynamic_cast<Image*>(rig.named("picture"));
        ASSERT_NE(pic, nullptr);
        // The dialog pictures the bike to be won, not the one owned: level 3 shows picture 4.
        EXPECT_EQ(pic->file(), "images/rider_solvick" + std::to_string(next) + ".png");
        ASSERT_TRUE(rig.tapNamed("levelup"));
        if (*c.offer) {
            EXPECT_EQ(rig.offers, Strings{c.offer});
            EXPECT_EQ(SaveData::getZenriHaveNo(SOLVICK).toInt(), c.level);
            continue;
        }
        // Starts at -1 so that the 0 expected below has to come from the saved record.
        int64_t gems = -1;
        EXPECT_EQ(LevelupRig::onDisk(SOLVICK, &gems), next);
        EXPECT_EQ(gems, 0);
        EXPECT_EQ(SaveData::getZenriCurrentNo().toInt(), 2) << "the ridden bike stays";
        finishAnimation(rig, "close");
        const auto* after = dynamic_cast<Image*>(rig.named("picture"));
        ASSERT_NE(after, nullptr);
        // The dialog moves on by one step after the level-up. From level 3 it showed 4, and now it
        // shows 5, both here and in the challenge line.
        EXPECT_EQ(after->file(), "images/rider_solvick" + std::to_string(next + 1) + ".png");
        EXPECT_TRUE(rig.shows("ソルヴィクからの挑戦" + std::to_string(next + 1) + "をクリアする"));
    }
}

TEST(SolvickLevelup, TheTopShowsTheNineMirroredBikesWithoutAButton) {
    LevelupRig rig;
    rig.record(SOLVICK, 10, 5000);
    rig.open("SolvickLevelupDialog");
    EXPECT_TRUE(rig.shows("レベルMAXです！"));
    EXPECT_TRUE(rig.shows("リアルソルヴィクを手に入れる"));
    EXPECT_FALSE(rig.shows("必要条件"));
    EXPECT_EQ(rig.named("levelup"), nullptr);
    int arc = 0;
    // Counts direct children of the dialog, since the mirrored bikes all share the name arc. A
    // negative xScale is what mirrors them.
    for (const auto& c : static_cast<Group*>(rig.named("SolvickLevelupDialog"))->children())
        if (c->name == "arc") {
            ++arc;
            EXPECT_LT(c->xScale, 0);
        }
    EXPECT_EQ(arc, 9);
}

// The stored values that the Wumbel dialog decides by. A stage counts as cleared once the stored
// one is past it, so 25 means that 24 is done.
struct WumbelCase {
    int level, achievement, stage, gems;
};

// Saves last, so that the record on disk matches memory before the dialog opens.
void wumbelRecord(LevelupRig& rig, const WumbelCase& c) {
    rig.record(WUMBEL, c.level, c.gems);
    SaveData::setWumbelIncentive(c.achievement);
    SaveData::setWumbelStage(c.stage);
    SaveData::save();
}

TEST(WumbelLevelup, TheButtonIsChosenWhenBuiltAndTheOfferKindAtTheTap) {
    // Level 4 asks achievement 1, stage 24 cleared and 30 big gems.
    struct Case {
        WumbelCase record;
        const char* label;
        const char* offer; // empty: levelled up or the companion app
    } cases[] = {
        {{4, 0, 25, 30}, "NEOウンベルを遊ぶ！", ""},
        {{4, 0, 24, 30}, "レベルアップしますか？", "WumbelAdDialog stage 30 4"},
        {{4, 0, 24, 29}, "レベルアップしますか？", "WumbelAdDialog db 30 4"},
        {{4, 1, 24, 30}, "レベルアップしますか？", "WumbelAdDialog stage 30 4"},
        {{4, 1, 25, 29}, "レベルアップしますか？", "WumbelAdDialog db 30 4"},
        {{4, 1, 25, 30}, "レベルアップしますか？", ""},
    };
    for (const auto& c : cases) {
        const auto& r = c.record;
        SCOPED_TRACE(std::to_string(r.achievement) + " " + std::to_string(r.stage) + " " +
                     std::to_string(r.gems));
        LevelupRig rig;
        // Six codes separated by commas. The level 4 case asks achievement 1 and expects the
        // second code to be handed over.
        rig.rt->settings().set("wumbel_tier_codes", "0000000a,0000000b,0000000c,0000000d,0000000e,0000000f");
        wumbelRecord(rig, r);
        rig.open("WumbelLevelupDialog");
        EXPECT_TRUE(rig.shows(c.label));
        EXPECT_TRUE(rig.shows("ステージ24("));
        EXPECT_TRUE(rig.shows("NEOウンベルで「はじめての芽」達成"));
        const bool app = std::string(c.label) == "NEOウンベルを遊ぶ！";
        ASSERT_TRUE(rig.tapNamed(app ? "companion" : "levelup"));
        EXPECT_EQ(rig.offers, *c.offer ? Strings{c.offer} : Strings{});
        if (app) {
            const auto calls = rig.ext.callsOf("toWumbelNeo");
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)), "0000000b");
            EXPECT_EQ(rig.analytics->screens, Strings{"wumbel_incentive"});
            EXPECT_NE(rig.named("WumbelLevelupDialog"), nullptr) << "the dialog stays";
            // Launching the companion app is not a level-up, so the stored level stays 4.
            EXPECT_EQ(SaveData::getZenriHaveNo(WUMBEL).toInt(), 4);
        } else if (!*c.offer) {
            int64_t gems = -1;
            EXPECT_EQ(LevelupRig::onDisk(WUMBEL, &gems), 5);
            EXPECT_EQ(gems, 0);
        }
    }
}

TEST(WumbelLevelup, ALevelUpRefreshesTheLinesAndChoosesTheButtonAgain) {
    LevelupRig rig;
    // Level 3 asks no achievement, so the level-up goes through with none. It costs 20, leaving
    // 80, and with stage 25 stored that is enough for all of level 4 but its achievement.
    wumbelRecord(rig, {3, 0, 25, 100});
    rig.open("WumbelLevelupDialog");
    EXPECT_TRUE(rig.shows("獲得でか玉 40%アップ"));
    ASSERT_TRUE(rig.tapNamed("levelup"));
    finishAnimation(rig, "close");
    // Level 4 asks an achievement the player does not have: the companion app.
    EXPECT_TRUE(rig.shows("でか玉 50%アップ"));
    // The bonus line loses its first word after the level-up, so the old wording must be gone as
    // well as the new one shown.
    EXPECT_FALSE(rig.shows("獲得でか玉"));
    EXPECT_TRUE(rig.shows("ゼンリレベル 5"));
    EXPECT_TRUE(rig.shows("でか玉：30個"));
    EXPECT_TRUE(rig.shows("NEOウンベルを遊ぶ！"));
    EXPECT_FALSE(rig.shows("レベルアップしますか？"));
    EXPECT_EQ(SaveData::getLotGemNum().toInt(), 80);
}

TEST(WumbelLevelup, TheTopAndAStoredLevelOutsideTheTable) {
    // 11 lies above the table and must look the same as 10, down to picture 10.
    for (int stored : {10, 11}) {
        SCOPED_TRACE(stored);
        LevelupRig rig;
        wumbelRecord(rig, {stored, 6, 61, 5000});
        rig.open("WumbelLevelupDialog");
        EXPECT_TRUE(rig.shows("レベルMAXです！"));
        // The companion button is offered at the top level too, where there is nothing left to
        // buy.
        EXPECT_TRUE(rig.shows("NEOウンベルを遊ぶ！"));
        EXPECT_FALSE(rig.shows("必要条件"));
        EXPECT_LT(rig.named("arc")->xScale, 0);
        EXPECT_EQ(dynamic_cast<Image*>(rig.named("picture"))->file(), "images/rider_wumbel10.png");
    }
    // Level 0 was never a level: it reads the first row and asks the first step.
    LevelupRig rig;
    wumbelRecord(rig, {0, 0, 1, 0});
    rig.open("WumbelLevelupDialog");
    EXPECT_TRUE(rig.shows("ステージ3("));
    EXPECT_TRUE(rig.shows("でか玉：20個"));
}

TEST(WumbelLevelup, TheSimulatorLaunchesNothing) {
    // The argument makes the rig a simulator; the record is the one that gives the companion
    // button in the test of the three buttons.
    LevelupRig rig(true);
    wumbelRecord(rig, {4, 0, 25, 30});
    rig.open("WumbelLevelupDialog");
    ASSERT_TRUE(rig.tapNamed("companion"));
    EXPECT_TRUE(rig.ext.callsOf("toWumbelNeo").empty());
    // The screen is still reported although the launch is skipped.
    EXPECT_EQ(rig.analytics->screens, Strings{"wumbel_incentive"});
}

TEST(WumbelLevelup, TheAchievementTexts) {
    // Texts exist for steps up to 6, and the values just outside, 0 and 7, give an empty text.
    // Step 6 is worded differently from the others, so it is compared in full.
    EXPECT_EQ(WumbelLevelupDialog::achievementText(0), "");
    EXPECT_EQ(WumbelLevelupDialog::achievementText(5), "NEOウンベルで「栽培マスター」達成");
    EXPECT_EQ(WumbelLevelupDialog::achievementText(6), "NEOウンベル「全ウンベル図鑑コンプリート」達成");
    EXPECT_EQ(WumbelLevelupDialog::achievementText(7), "");
}

} // namespace
