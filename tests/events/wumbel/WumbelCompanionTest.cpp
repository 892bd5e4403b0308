// The companion app's dialogs: the link's tier codes, the incentive popup's paths, the
// deluxe edition's present page and the developer's code panel.
#include "../LevelupRig.hpp"
#include "core/GameData.hpp"
#include "events/wumbel/WumbelDebugDialog.hpp"
#include "events/wumbel/WumbelIncentiveDialog.hpp"
#include "events/wumbel/WumbelLimitDialog.hpp"
#include "events/wumbel/WumbelLinkDialog.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace leveluptest;
using platform::NativeValue;

// One code per tier in rising order, all different, so the code that was sent tells which tier was
// picked.
constexpr const char* kTierCodes = "0000000a,0000000b,0000000c,0000000d,0000000e,0000000f";
constexpr int WUMBEL = 8;

// What the extension was handed: the text of a code, or "0" for the number 0.
Strings sentCodes(const LevelupRig& rig) {
    Strings out;
    for (const auto& c : rig.ext.callsOf("toWumbelNeo")) {
        const NativeValue& v = c.args.at(0);
        out.push_back(std::holds_alternative<std::string>(v)
                          ? std::get<std::string>(v)
                          : std::to_string(static_cast<int>(std::get<double>(v))));
    }
    return out;
}

// Adds the tier codes and a recording URL opener to the level-up rig. Both are in place before a
// test opens a dialog.
struct CompanionRig : LevelupRig {
    explicit CompanionRig(bool simulator = false) : LevelupRig(simulator) {
        rt->settings().set("wumbel_tier_codes", kTierCodes);
        auto opener = std::make_unique<RecordingUrlOpener>();
        // Taken before the move, after which the local pointer is null.
        urls = opener.get();
        rt->setUrlOpener(std::move(opener));
    }
    // Opens the popup directly, with `first` as its first-play flag, records the names of its
    // events and lets 600 ms pass so that it has finished growing.
    void openIncentive(int first) {
        WumbelIncentiveDialog::open(*layer, first,
                                    [this](const DialogEvent& e) { events.push_back(e.name); });
        runMs(600);
    }
    // The dialogs the popup left above itself, bottom to top.
    Strings above() const {
        // Stays empty when the popup left no group behind, which is how a plain back key looks.
        // Only direct children whose names end in "Dialog" count, so other nodes in the group do
        // not disturb the comparison.
        Strings out;
        if (auto* upper = static_cast<Group*>(named("WumbelIncentiveDialogNext")))
            for (const auto& c : upper->children())
                if (c->name.ends_with("Dialog")) out.push_back(c->name);
        return out;
    }
    bool aboveHolds(const std::string& name) const {
        auto* upper = named("WumbelIncentiveDialogNext");
        return upper && testsupport::findNamed(upper, name);
    }
    // Borrowed: the runtime owns the opener, so this is good only while the runtime keeps it.
    RecordingUrlOpener* urls = nullptr;
};

TEST(WumbelLink, EachPressSendsTheTierOfTheStageCounterAndStaysOpen) {
    struct Case {
        int stage;
        // The tier is the stage counter divided by ten and held to 6: 59 gives 5, while 60 and 61
        // both give 6. Below stage 10 the number 0 is sent instead of a code.
        const char* code;
    } cases[] = {{9, "0"}, {10, "0000000a"}, {59, "0000000e"}, {60, "0000000f"}, {61, "0000000f"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        // A rig per case, so the recorded launches, screens and events hold this case alone.
        CompanionRig rig;
        SaveData::setWumbelStage(c.stage);
        rig.open(WumbelLinkDialog::NAME);
        EXPECT_TRUE(rig.shows("NEOウンベル栽培キットで"));
        EXPECT_TRUE(rig.shows("受け取れる報酬が増加！"));
        ASSERT_TRUE(rig.tapNamed("link"));
        EXPECT_EQ(sentCodes(rig), Strings{c.code});
        EXPECT_EQ(rig.analytics->screens, Strings{"wumbel_incentive"});
        EXPECT_NE(rig.named(WumbelLinkDialog::NAME), nullptr) << "it stays open";
        // The dialog reports events only around its closing, so a press on the link leaves the
        // list empty.
        EXPECT_TRUE(rig.events.empty());
    }
}

TEST(WumbelLink, TheTierIsTakenAtEachPressAndTheSimulatorLaunchesNothing) {
    CompanionRig rig;
    SaveData::setWumbelStage(19);
    rig.open(WumbelLinkDialog::NAME);
    ASSERT_TRUE(rig.tapNamed("link"));
    // The stage moves from 19 to 20 while the dialog stays open. The second press sends the second
    // code, so the tier is not kept from the time of opening.
    SaveData::setWumbelStage(20);
    ASSERT_TRUE(rig.tapNamed("link"));
    EXPECT_EQ(sentCodes(rig), (Strings{"0000000a", "0000000b"}));
    rig.backKey();
    rig.runMs(600);
    EXPECT_EQ(rig.events, (Strings{"willClose", "closed"}));
    EXPECT_EQ(rig.named(WumbelLinkDialog::NAME), nullptr);

    CompanionRig simulator(true);
    SaveData::setWumbelStage(30);
    simulator.open(WumbelLinkDialog::NAME);
    // On the simulator the button is still there and takes the press; only the launch is left out.
    ASSERT_TRUE(simulator.tapNamed("link"));
    EXPECT_TRUE(simulator.ext.callsOf("toWumbelNeo").empty());
}

TEST(WumbelLink, ItsButtonsWorkWhileItGrowsAndTheCloseActsOnce) {
    CompanionRig rig;
    SaveData::setWumbelStage(10);
    WumbelLinkDialog::open(*rig.layer, [&rig](const DialogEvent& e) { rig.events.push_back(e.name); });
    // Two frames are far fewer than the dialog needs to grow, so the presses below land during the
    // animation.
    rig.frames(2);
    ASSERT_TRUE(rig.tapNamed("link"));
    EXPECT_EQ(sentCodes(rig), Strings{"0000000a"});
    ASSERT_TRUE(rig.tapNamed("close"));
    // The button can still be tapped while the dialog closes, but the second press must not add
    // another pair of events.
    ASSERT_TRUE(rig.tapNamed("close"));
    rig.runMs(600);
    EXPECT_EQ(rig.events, (Strings{"willClose", "closed"}));
}

// The level shown is the stored number plus 4, held between 4 and 10. A stored 9 gives 13 and
// shows 10; -3 gives 1 and shows 4. The text "3" counts as 3, while "abc" counts as 0 and shows 4.
TEST(WumbelIncentive, TheFoundLevelIsTheStoredAchievementPlusFourHeldToTheTable) {
    struct Case {
        nlohmann::json stored;
        const char* text;
    } cases[] = {{1, "Lv5を発見！"},  {2, "Lv6を発見！"},  {5, "Lv9を発見！"},   {6, "Lv10を発見！"},
                 {9, "Lv10を発見！"}, {-3, "Lv4を発見！"}, {"3", "Lv7を発見！"}, {"abc", "Lv4を発見！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CompanionRig rig;
        SaveData::setWumbelIncentive(c.stored);
        rig.openIncentive(0);
        EXPECT_TRUE(rig.shows("新種ウンベルゼンリ"));
        EXPECT_TRUE(rig.shows(c.text));
        EXPECT_TRUE(rig.shows("\u3000\u3000レベルアップ\u3000\u3000"));
        EXPECT_TRUE(rig.analytics->screens.empty());
    }
}

// The close button leads to the explanation on a first play, to the map in mid-game and to the
// shop once all stages are cleared. The level-up button leads to the explanation if bike 8 is
// missing, otherwise to the shop with the level dialog above it. The back key leads nowhere.
TEST(WumbelIncentive, EachWayOutLeadsOnAboveThePopup) {
    enum class Way { Close, Levelup, Back };
    struct Case {
        std::string name;
        Way way;
        // Stage 61 is one past the last stage and stands for everything cleared. The last number
        // is the stored level of bike 8, where 0 means the player does not have it.
        int first, stage, bike8;
        Strings above;
        bool granted; // bike 8 given at level 1, ridden and saved
        std::string stageType;
    } cases[] = {
        {"close, first play", Way::Close, 1, 1, 0, {"WumbelExplainDialog"}, true, "wumbel"},
        {"close at stage 12", Way::Close, 0, 12, 2, {"WumbelMapDialog"}, false, "wumbel"},
        {"close, all cleared", Way::Close, 0, 61, 5, {"WumbelItemDialog"}, false, "wumbel"},
        {"level-up, no bike", Way::Levelup, 0, 12, 0, {"WumbelExplainDialog"}, true, "normal"},
        // The shop sets its own stage type.
        {"level-up, bike at 3",
         Way::Levelup,
         0,
         12,
         3,
         {"WumbelItemDialog", "WumbelLevelupDialog"},
         false,
         "wumbel"},
        {"back key, first play", Way::Back, 1, 1, 0, {}, false, "normal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompanionRig rig;
        SaveData::setWumbelStage(c.stage);
        SaveData::setZenriHaveNo(WUMBEL, c.bike8);
        // Bike 1 is ridden at the start, so a change to bike 8 can be seen, and so can its
        // absence.
        SaveData::setZenriCurrentNo(1);
        SaveData::setWumbelIncentive(3);
        SaveData::save();
        GameData::stageType() = "normal";
        // Counted after the save above, so the difference at the end holds only what the dialogs
        // saved: one save for a granted bike, none otherwise.
        const int64_t saves = SaveData::saveCount();
        rig.openIncentive(c.first);
        if (c.way == Way::Back)
            rig.backKey();
        else
            ASSERT_TRUE(rig.tapNamed(c.way == Way::Close ? "close" : "levelup"));
        rig.runMs(600);
        EXPECT_EQ(rig.events, (Strings{"willClose", "closed"}));
        EXPECT_EQ(rig.named(WumbelIncentiveDialog::NAME), nullptr);
        EXPECT_EQ(rig.above(), c.above);
        EXPECT_EQ(GameData::stageType(), c.stageType);
        EXPECT_EQ(SaveData::saveCount() - saves, c.granted ? 1 : 0);
        EXPECT_EQ(rig.menu->calls, c.granted ? Strings{"updateZenri"} : Strings{});
        int64_t gems = 0;
        // Read from disk to show that the grant was written: the level goes from 0 to 1 there.
        // Without a grant the file keeps the level saved before the popup opened.
        EXPECT_EQ(LevelupRig::onDisk(WUMBEL, &gems), c.granted ? 1 : c.bike8);
        EXPECT_EQ(SaveData::getZenriCurrentNo().toInt(), c.granted ? WUMBEL : 1);
        EXPECT_EQ(SaveData::getWumbelIncentive().toInt(), 3);
    }
}

// The mark is set by the press on "ok", before the explanation has finished closing, and it lives
// in memory only. Loading the record again brings back the 0 that was last written.
TEST(WumbelIncentive, TheExplanationMarksTheFirstPlayInMemoryUntilTheNextSave) {
    CompanionRig rig;
    rig.openIncentive(1);
    ASSERT_TRUE(rig.tapNamed("close"));
    rig.runMs(600);
    ASSERT_TRUE(rig.aboveHolds("WumbelExplainDialog"));
    EXPECT_EQ(SaveData::getWumbelFirstPlay().toInt(), 0) << "not before the explanation answers";
    ASSERT_TRUE(rig.tapNamed("ok"));
    EXPECT_EQ(SaveData::getWumbelFirstPlay().toInt(), 1);
    rig.runMs(600);
    EXPECT_EQ(SaveData::getWumbelFirstPlay().toInt(), 1);
    SaveData::load();
    EXPECT_EQ(SaveData::getWumbelFirstPlay().toInt(), 0) << "written with the next save only";
}

// The first press decides where the popup leads. If a second one got through while it closes,
// another dialog beside the map or a second pair of events would show it.
TEST(WumbelIncentive, AClosingPopupTakesNoSecondPress) {
    for (const char* second : {"close", "levelup"}) {
        SCOPED_TRACE(second);
        CompanionRig rig;
        SaveData::setWumbelStage(12);
        SaveData::setZenriHaveNo(WUMBEL, 3);
        // Live from the start: no waiting for the growth.
        WumbelIncentiveDialog::open(*rig.layer, 0,
                                    [&rig](const DialogEvent& e) { rig.events.push_back(e.name); });
        rig.frames(2);
        ASSERT_TRUE(rig.tapNamed("close"));
        ASSERT_TRUE(rig.tapNamed(second));
        rig.runMs(600);
        EXPECT_EQ(rig.above(), Strings{"WumbelMapDialog"});
        EXPECT_EQ(rig.events, (Strings{"willClose", "closed"}));
    }
}

TEST(WumbelLimit, ThePresentOpensTheStorePageWithWhereThePlayerCameFrom) {
    // The referrer is percent-encoded because it carries parameters of its own. Its inner
    // separators must not be read as separators of the outer address, or the campaign fields would
    // break off from it.
    const std::string query = "mt=8&referrer=utm%5Fsource%3DVelkaroZev%26utm%5Fmedium%3DStageSelectButton%26"
                              "utm%5Fcampaign%3DVelkaroZevRecommend";
    // The query is joined with "?" or, where the address already has one, with "&". An empty
    // setting gives an empty address, and the press then opens nothing.
    struct Case {
        const char* setting;
        std::optional<std::string> opened;
    } cases[] = {
        {"https://apps.example.com/app/id100", "https://apps.example.com/app/id100?" + query},
        {"https://apps.example.com/app?id=100", "https://apps.example.com/app?id=100&" + query},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        CompanionRig rig;
        rig.rt->settings().set("wumbel_limit_store_url", c.setting);
        EXPECT_EQ(WumbelLimitDialog::storeAddress(), c.opened.value_or(""));
        ASSERT_TRUE(ScreenRegistry::has(WumbelLimitDialog::NAME));
        rig.open(WumbelLimitDialog::NAME);
        EXPECT_EQ(rig.analytics->screens, Strings{"wumbel_limit_present"});
        EXPECT_TRUE(rig.shows("応募ページを表示します"));
        EXPECT_TRUE(rig.shows("終了の場合はご了承ください。"));
        ASSERT_TRUE(rig.tapNamed("present"));
        EXPECT_EQ(rig.urls->opened(), c.opened ? Strings{*c.opened} : Strings{});
        EXPECT_NE(rig.named(WumbelLimitDialog::NAME), nullptr);
        rig.backKey();
        rig.runMs(600);
        // Unlike the link dialog and the incentive popup, this page reports only the end of its
        // closing, so a caller waiting for willClose would wait in vain.
        EXPECT_EQ(rig.events, Strings{"closed"}) << "no willClose";
    }
}

TEST(WumbelDebug, OnlyADeveloperBuildHasItAndItSendsEachCodeAndNoEvent) {
    {
        CompanionRig rig;
        // The mode has to be set before registerScreens, which decides from it whether the panel
        // is registered. That is why both parts of this test call it again after changing the
        // mode.
        SystemUtility::setDebugMode(false);
        app::registerScreens();
        EXPECT_FALSE(ScreenRegistry::has(WumbelDebugDialog::NAME));
        EXPECT_FALSE(ScreenRegistry::open(WumbelDebugDialog::NAME, *rig.layer, {}, {}));
        // Opening a name that is not registered returns false and leaves the layer untouched.
        EXPECT_EQ(rig.layer->numChildren(), 0u);
    }
    CompanionRig rig;
    SystemUtility::setDebugMode(true);
    app::registerScreens();
    ASSERT_TRUE(ScreenRegistry::has(WumbelDebugDialog::NAME));
    rig.open(WumbelDebugDialog::NAME);
    EXPECT_TRUE(rig.shows("ウンベル遷移１"));
    // Tapped in this order so that the sent codes can be compared as one list. The last button
    // sends the number 0, as the link does below stage 10.
    for (const char* button : {"tier1", "tier2", "tier3", "tier4", "tier5", "tier6", "tier0"})
        ASSERT_TRUE(rig.tapNamed(button)) << button;
    EXPECT_EQ(sentCodes(rig),
              (Strings{"0000000a", "0000000b", "0000000c", "0000000d", "0000000e", "0000000f", "0"}));
    EXPECT_TRUE(rig.analytics->screens.empty());
    rig.backKey();
    rig.runMs(600);
    EXPECT_EQ(rig.named(WumbelDebugDialog::NAME), nullptr);
    // Even closing stays silent here, although the rig would have recorded an event.
    EXPECT_TRUE(rig.events.empty());
}

} // namespace
