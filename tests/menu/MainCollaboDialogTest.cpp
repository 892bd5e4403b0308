/*
 * Runs the carousel of collaboration stages through touches, back keys and counted frames, and
 * checks what it shows, stores and opens. GameData::stageType picks the entry it opens on; tabs
 * and side buttons change the choice, and the next button stores it, then opens a screen in the
 * carousel's own layer or a store page. Spies log the menu calls, visited pages and opened
 * addresses, while the rig's recorder collects events and reported screens. Time has to be
 * advanced between steps, since the panel, the back key and the next button act at set moments.
 * Loops reuse one runtime, so the cases empty the layer and reset the state they depend on.
 */
#include "menu/MainCollaboDialog.hpp"

#include "MenuDialogRig.hpp"
#include "app/Registrations.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "events/wumbel/WumbelIncentiveDialog.hpp"
#include "platform/Files.hpp"
#include "platform/NativeUi.hpp"
#include "platform/ScrollView.hpp"
#include "progression/ChallengeList.hpp"
#include "services/Installed.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/Social.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using namespace menutest;

// Logs the two menu calls a choice can lead to. An action without a value is written as "run -",
// so it can't be mistaken for one with an empty text.
struct MenuSpy final : services::MenuRefreshers {
    explicit MenuSpy(Strings& c) : calls(c) {}
    void updateZenri() override { calls.push_back("updateZenri"); }
    void runAction(const std::optional<std::string>& t) override {
        calls.push_back("run " + t.value_or("-"));
    }
    Strings& calls;
};

struct PageLog final : services::Social {
    explicit PageLog(Strings& p) : pages(p) {}
    void AsyncUpdateUserAccessPage(const std::string& page) override { pages.push_back(page); }
    Strings& pages;
};

// Takes the expected score from the same list the game uses, so the tests hold the choice of row
// and not the numbers in the table.
int rivalScore(int n) { return std::get<ChallengeList::RivalRow>(ChallengeList::get("RIVALS", n)).score; }

class MainCollaboTest : public MenuDialogTest {
protected:
    MainCollaboTest() {
        // The carousel opens its screens by registered name, so they have to be registered before
        // a test presses next.
        app::registerScreens();
        services::install<services::MenuRefreshers>(std::make_unique<MenuSpy>(menu));
        services::install<services::Social>(std::make_unique<PageLog>(pages));
        auto opener = std::make_unique<RecordingUrlOpener>();
        // Kept as a plain pointer because the runtime takes the opener over in the next line; it
        // is valid until another opener is installed.
        opened = opener.get();
        rt->setUrlOpener(std::move(opener));
    }
    // Sets the stage type before opening, because the carousel picks its entry from it. The
    // default of 1000 ms lies past the growth, with the panel shown and the back key active; a
    // shorter time stops in between.
    void openOn(const std::string& stageType, double ms = 1000) {
        GameData::stageType() = stageType;
        MainCollaboDialog::open(*layer, recorder());
        runMs(ms);
    }
    // Rounds to the nearest frame at 60 fps: 350 ms is 21 frames, and 399 ms is 23.94, so 24.
    void runMs(double ms) { frames(static_cast<int>(std::lround(ms * 60 / 1000))); }
    DisplayObject* named(const std::string& name) { return findNamed(*layer, name); }
    Group* panel() { return static_cast<Group*>(named("panel")); }
    // Searches the panel, not the whole layer. The carousel must be open, as the panel is used
    // without a check.
    std::string picture() { return imageName(*findNamed(*panel(), "picture")); }
    platform::ScrollView& strip() { return static_cast<platform::ScrollView&>(*named("tabStrip")); }
    DrawUtility::Button* closeButton() { return static_cast<DrawUtility::Button*>(named("close")); }
    // Counts the children by name; a search by name would return one button and hide that a second
    // had been added.
    int nextButtons() {
        int n = 0;
        for (const auto& c : static_cast<Group*>(named(MainCollaboDialog::NAME))->children())
            n += c->name == "next";
        return n;
    }
    // The screen opened from the carousel, in its layer.
    bool opens(const std::string& name) {
        auto* l = named("collaboLayer");
        return l && findNamed(*l, name);
    }
    void choose(int i, bool side = false) {
        ASSERT_TRUE(tapNamed((side ? "side" : "tab") + std::to_string(i)));
        runMs(1200);
    }
    // Looks in the current panel and returns false if there is no panel or it has no icon, so the
    // caller's assertion reports it.
    bool tapNamedIcon() {
        auto* icon = panel() ? findNamed(*panel(), "howIcon") : nullptr;
        if (icon) tapCentre(*icon);
        return icon != nullptr;
    }
    // The chosen screen opens about 300 ms after the tap; 350 ms is past that but leaves the
    // carousel still closing behind it.
    void next() {
        ASSERT_TRUE(tapNamed("next"));
        runMs(350);
    }
    Strings menu, pages;
    RecordingUrlOpener* opened = nullptr;
};

// Covers the first, a middle and the last entry, and both spellings "normal" and "nomal", which
// lead to entry 1.
TEST_F(MainCollaboTest, OpensOnTheRunsStageTypeWithTheStripCentred) {
    struct Case {
        const char* stageType;
        int entry;
        const char* picture;
    } cases[] = {{"vostrel", 3, "collabo_img_vostrel.png"},
                 {"normal", 1, "collabo_img_lunbo.png"},
                 {"nomal", 1, "collabo_img_lunbo.png"},
                 {"kv", 8, "collabo_img_kv.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stageType);
        layer->removeAll();
        // The page is reported on each open, so the list starts empty for each case.
        pages.clear();
        EXPECT_EQ(MainCollaboDialog::entryFor(c.stageType), c.entry);
        openOn(c.stageType, 350);
        EXPECT_DOUBLE_EQ(panel()->alpha, 0) << "hidden until 400 ms";
        EXPECT_EQ(nextButtons(), 0);
        runMs(650);
        // Brings the chosen tab to x 320, the centre: tab 3 lies at 120 + 520 = 640 in the strip,
        // and a scroll of 460 - 780 = -320 moves it to 320.
        EXPECT_DOUBLE_EQ(strip().scrollX(), 460 - 260.0 * c.entry);
        EXPECT_EQ(picture(), c.picture);
        EXPECT_DOUBLE_EQ(panel()->alpha, 1);
        EXPECT_EQ(nextButtons(), 1);
        EXPECT_EQ(findNamed(*panel(), "howIcon") != nullptr, c.entry == 3);
        EXPECT_EQ(shows("次へをクリックすると、ヴェルカロKVページに移動します。"), c.entry == 8);
        EXPECT_TRUE(shows("コラボステージ"));
        EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0.8);
        EXPECT_EQ(pages, Strings{"mainMap"});
        // The tabs in order, each 260 apart.
        for (int i = 1; i <= 8; ++i) {
            auto* tab = static_cast<DrawUtility::Button*>(named("tab" + std::to_string(i)));
            EXPECT_DOUBLE_EQ(tab->x, 120 + 260.0 * (i - 1));
            EXPECT_EQ(tab->text->text(), MainCollaboDialog::entries()[i - 1].label);
            EXPECT_EQ(imageName(*static_cast<DrawUtility::Button*>(named("side" + std::to_string(i)))->image),
                      "btn_collabo_mini_" + std::string(MainCollaboDialog::entries()[i - 1].stageType) +
                          ".png");
        }
        MainCollaboDialog::open(*layer, recorder());
        runMs(600);
        EXPECT_EQ(pages.size(), 1u) << "a second open while one shows does nothing";
    }
}

// Selects a second entry while the first selection is still under way; the first must neither show
// its picture nor leave its tab enlarged or a second next button behind.
TEST_F(MainCollaboTest, TheLastOfTwoQuickSelectionsWins) {
    openOn("normal");
    ASSERT_TRUE(tapNamed("tab4"));
    runMs(200);
    ASSERT_TRUE(tapNamed("side2"));
    // Looks at each frame for 1.5 s, since the dropped picture might show for a single frame and
    // be gone by the end.
    for (int i = 0; i < 90; ++i) {
        frames(1);
        ASSERT_NE(picture(), "collabo_img_solvick.png") << "frame " << i;
    }
    EXPECT_EQ(picture(), "collabo_img_wumbel.png");
    EXPECT_DOUBLE_EQ(panel()->alpha, 1);
    EXPECT_DOUBLE_EQ(panel()->xScale, 1);
    // The resting scales differ: 0.6 for the side buttons, 0.8 for the tabs.
    EXPECT_DOUBLE_EQ(named("side2")->xScale, 0.6);
    EXPECT_DOUBLE_EQ(named("tab4")->xScale, 0.8) << "a cancelled pulse is set back by the next one's end";
    EXPECT_DOUBLE_EQ(strip().scrollX(), 460 - 260.0 * 2);
    EXPECT_EQ(nextButtons(), 1);
}

TEST_F(MainCollaboTest, TouchesWhileItGrowsEndWithOneNextAndTheCloseEnabled) {
    // The times lie at the start, before the panel shows, at its 400 ms mark (399 rounds to 24
    // frames, which is 400 ms) and shortly after. Each must end in the same state, without a
    // growth cut short or a button left disabled.
    for (double at : {0.0, 100.0, 399.0, 450.0}) {
        SCOPED_TRACE(at);
        layer->removeAll();
        GameData::stageType() = "normal";
        MainCollaboDialog::open(*layer, recorder());
        runMs(at);
        ASSERT_TRUE(tapNamed("side5"));
        runMs(2000);
        EXPECT_EQ(nextButtons(), 1);
        EXPECT_EQ(picture(), "collabo_img_pelbrix.png");
        EXPECT_DOUBLE_EQ(named(MainCollaboDialog::NAME)->xScale, 1) << "the growth went on";
        EXPECT_TRUE(closeButton()->isEnabled);
        EXPECT_TRUE(static_cast<DrawUtility::Button*>(named("next"))->isEnabled);
    }
}

// Tries both sides of the limit: 10 pixels still count as a tap and choose tab 4, 11 pixels hand
// the touch to the strip.
TEST_F(MainCollaboTest, ASidewaysDragPastTenPixelsScrollsTheStripInsteadOfSelecting) {
    for (double dx : {10.0, 11.0}) {
        SCOPED_TRACE(dx);
        layer->removeAll();
        // Opening on entry 3 puts tab 4 one step of 260 right of the centre, at 580, so its middle
        // can be touched.
        openOn("vostrel");
        auto b = named("tab4")->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        const double before = strip().scrollX();
        // The longer drag moves another 60 pixels after crossing the limit; those are the ones the
        // strip must follow. The short one ends where it is.
        const double end = dx > 10 ? x - dx - 60 : x - dx;
        for (auto [phase, px] : {std::pair{TouchPhase::Began, x},
                                 {TouchPhase::Moved, x - dx},
                                 {TouchPhase::Moved, end},
                                 {TouchPhase::Ended, end}}) {
            // One phase a frame, so that each is handled before the next arrives.
            rt->queueTouch(phase, px, y);
            frames(1);
        }
        runMs(1200);
        if (dx > 10) {
            EXPECT_LE(strip().scrollX(), before - 60) << "the strip follows the finger";
            EXPECT_EQ(picture(), "collabo_img_vostrel.png") << "nothing chosen";
        } else {
            EXPECT_EQ(picture(), "collabo_img_solvick.png");
        }
    }
}

// Pressed at 450 ms the key does nothing, and the press is not kept for later: 600 ms on, the
// carousel is still open. The next press closes it.
TEST_F(MainCollaboTest, TheBackKeyClosesOnlyFromTheEndOfTheGrowth) {
    GameData::stageType() = "normal";
    MainCollaboDialog::open(*layer, recorder());
    runMs(450);
    backKey();
    runMs(600);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(MainCollaboDialog::isOpen());
    backKey();
    EXPECT_TRUE(events.empty()) << "\"closed\" once gone, no \"willClose\"";
    // Pressed again during the close, where it must not bring a second "closed".
    backKey();
    runMs(600);
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_EQ(layer->numChildren(), 0u) << "the empty layer goes with it";
}

TEST_F(MainCollaboTest, TouchesDuringTheCloseChangeNothingAndItStillCloses) {
    openOn("normal");
    ASSERT_TRUE(tapNamed("close"));
    runMs(100);
    // Holds the group beyond its removal from the layer, so its final scale and alpha can still be
    // read.
    auto group = named(MainCollaboDialog::NAME)->shared_from_this();
    ASSERT_TRUE(tapNamed("tab3"));
    ASSERT_TRUE(tapNamed("side4"));
    runMs(100);
    EXPECT_LT(group->xScale, 1) << "still shrinking";
    runMs(600);
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_DOUBLE_EQ(group->xScale, 0.5);
    EXPECT_DOUBLE_EQ(group->alpha, 0);
    EXPECT_EQ(layer->numChildren(), 0u);
    // Tab 3 is the vostrel entry; the touch on it during the close must not have become the
    // choice.
    EXPECT_NE(GameData::stageType(), "vostrel");

    // Nor does the icon open its notice once the close has begun.
    events.clear();
    openOn("vostrel");
    ASSERT_TRUE(tapNamed("close"));
    ASSERT_TRUE(tapNamedIcon());
    runMs(700);
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_EQ(layer->numChildren(), 0u);
}

// The notice takes the back key from the carousel while it shows and gives it back afterwards, so
// two presses are needed to close both.
TEST_F(MainCollaboTest, TheIconOpensItsNoticeAndTheBackKeyComesBack) {
    struct Case {
        const char* stageType;
        const char* screen;
    } cases[] = {{"vostrel", "kestrovan_notice1_dialog"},
                 {"wumbel", "wumbel_notice1_dialog"},
                 {"solvick", "solvick_notice1_dialog"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stageType);
        layer->removeAll();
        screens.clear();
        events.clear();
        openOn(c.stageType);
        ASSERT_TRUE(tapNamedIcon());
        EXPECT_TRUE(opens("CollaboNoticeDialog"));
        EXPECT_EQ(screens, Strings{c.screen});
        // The notice has to finish its own growth before its back key is pressed.
        runMs(700);
        backKey(); // the notice's
        runMs(700);
        EXPECT_FALSE(opens("CollaboNoticeDialog"));
        // Back at its resting scale after the tap.
        EXPECT_DOUBLE_EQ(findNamed(*panel(), "howIcon")->xScale, 0.54);
        backKey(); // the carousel's again
        runMs(700);
        EXPECT_EQ(events, Strings{"closed"});
    }
}

// Checks which names are reported for each entry. Pelbrix adds the level of bike 5 even when it is
// 0; Wumbel adds that of bike 8 only in the row where it is owned, at level 3.
TEST_F(MainCollaboTest, NextSendsTheEntrysScreensAndStoresTheRace) {
    struct Case {
        int entry;
        int bike5, bike8;
        Strings screens;
    } cases[] = {
        {1, 0, 0, {"run/lunbo"}},
        {2, 0, 0, {"run/wumbel"}},
        {2, 0, 3, {"run/wumbel", "run/wumbel_level3"}},
        {3, 0, 0, {"run/vostrel"}},
        {4, 0, 0, {"run/solvick"}},
        {5, 0, 0, {"run/pelbrix", "run/pelbrix_level0"}},
        {5, 7, 0, {"run/pelbrix", "run/pelbrix_level7"}},
        {6, 0, 0, {"run/fizzlow"}},
        {7, 0, 0, {"run/mervane"}},
        {8, 0, 0, {"/run/recommend/velkarokv/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        layer->removeAll();
        SaveData::init();
        // A pending incentive would open its own popup ahead of the usual route.
        SaveData::setCheckWumbelIncentive(0);
        SaveData::setWumbelFirstPlay(1); // the Wumbel bike's level is the case's
        SaveData::setZenriHaveNo(5, c.bike5);
        SaveData::setZenriHaveNo(8, c.bike8);
        SaveData::setChallengeNo(40);
        SaveData::setAutoSce("TOP");
        openOn(std::string(MainCollaboDialog::entries()[c.entry - 1].stageType));
        screens.clear();
        events.clear();
        ASSERT_TRUE(tapNamed("next"));
        runMs(250);
        // Looked at shortly before and after the 300 ms mark: the panel is hidden first and the
        // names follow later.
        EXPECT_TRUE(screens.empty()) << "at 300 ms";
        EXPECT_FALSE(panel()->isVisible);
        runMs(100);
        EXPECT_EQ(screens, c.screens);
        EXPECT_EQ(GameData::stageType(), MainCollaboDialog::entries()[c.entry - 1].stageType);
        // The last entry leads to a store page instead of a race, so no target score or scene is
        // stored for it.
        if (c.entry != 8) {
            EXPECT_EQ(SaveData::getChallengeTargetScore().toInt(0), rivalScore(40));
            EXPECT_EQ(SaveData::getAutoSce().asText(), "COLLABO");
        }
        runMs(600);
        EXPECT_EQ(events, Strings{"closed"});
    }
}

TEST_F(MainCollaboTest, TheCompleteRaceStoresTheLastRivalsScore) {
    // One past the last rival, row 576, whose score is used instead of a row that would lie beyond
    // the list.
    SaveData::setChallengeNo(577);
    openOn("youtuber");
    next();
    EXPECT_EQ(SaveData::getChallengeTargetScore().toInt(0), rivalScore(576));
    EXPECT_TRUE(opens("StageItemDialog"));
}

// This entry goes to the store, so the file must be the same byte for byte afterwards. The address
// gets a language on Android and a media type on iOS, then the referrer, whose own "=" and "&" are
// encoded so that it stays one parameter.
TEST_F(MainCollaboTest, TheSiblingEntryOpensTheStoreAndLeavesTheRecordAlone) {
    struct Case {
        const char* platformName;
        std::string opened;
    } cases[] = {
        {"Android",
         "https://play.example/details?id=kv&hl=ja&referrer=utm%5Fsource%3DVelkaroZev%26utm%5Fmedium%3D"
         "StageSelectButton%26utm%5Fcampaign%3DVelkaroZevRecommend"},
        {"iPhone OS", "https://apps.example/app/id9?mt=8&referrer=utm%5Fsource%3DVelkaroZev%26utm%5Fmedium%3D"
                      "StageSelectButton%26utm%5Fcampaign%3DVelkaroZevRecommend"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platformName);
        layer->removeAll();
        events.clear();
        rt->device().platformName = c.platformName;
        // The platform is remembered once read; without the reset the second case would still see
        // Android.
        core::GameContext::current().systemUtility().platform.reset(); // read again
        // This address already has a query, so its parameters are joined with "&"; the iOS one has
        // none and starts with "?".
        rt->settings().set("sibling_store_url_android", "https://play.example/details?id=kv");
        rt->settings().set("sibling_store_url_ios", "https://apps.example/app/id9");
        // A new opener starts with an empty log, so each case finds exactly one address in it.
        auto opener = std::make_unique<RecordingUrlOpener>();
        opened = opener.get();
        rt->setUrlOpener(std::move(opener));
        SaveData::init();
        SaveData::setChallengeNo(40);
        SaveData::setAutoSce("TOP");
        // Writes the file before the comparison, so there is a known content to hold against the
        // later one.
        ASSERT_TRUE(SaveData::save());
        const auto saves = SaveData::saveCount();
        const auto file = std::filesystem::path(rt->files().path(SaveData::CURRENT_FILE));
        std::stringstream before;
        before << std::ifstream(file).rdbuf();
        openOn("kv");
        next();
        EXPECT_EQ(opened->opened(), Strings{c.opened});
        EXPECT_EQ(GameData::stageType(), "kv");
        EXPECT_EQ(SaveData::saveCount(), saves);
        EXPECT_EQ(SaveData::getAutoSce().asText(), "TOP");
        // Still the constant, not the score of rival 40 that a race entry would have stored.
        EXPECT_EQ(SaveData::getChallengeTargetScore().toInt(-1), GameConst::CHARITY_SOCRE);
        std::stringstream after;
        after << std::ifstream(file).rdbuf();
        EXPECT_EQ(after.str(), before.str());
        runMs(600);
        EXPECT_EQ(events, Strings{"closed"});
        EXPECT_EQ(layer->numChildren(), 0u) << "nothing opened from it";
    }
}

TEST_F(MainCollaboTest, NextTakesEachEntrysRouteInOrder) {
    using Setup = std::function<void()>;
    // One route: the setup of the record, the dialog expected after next, the bike given on the
    // way (0 for none) and the flag that the page sets.
    struct Row {
        const char* what;
        const char* stageType;
        Setup setup;
        const char* opens;
        int bike = 0; // ridden and owned at level 1 afterwards, the menu told
        // Read after the opened dialog's first event; null for none to check.
        std::function<int64_t()> mark = nullptr;
    };
    // Sets the first-play flags of all five events, so a row that calls it depends only on the
    // stage it sets afterwards.
    const auto played = [] {
        SaveData::setPelbrixFirstPlay(1);
        SaveData::setVostrelFirstPlay(1);
        SaveData::setSolvickFirstPlay(1);
        SaveData::setWumbelFirstPlay(1);
        SaveData::setLunboFirstPlay(1);
    };
    // The pairs sit on the limits: Wumbel stage 60 still opens the map and 61 the item dialog;
    // Lunbo stage 106 the map and 107 the ordinary shop. First plays open the explanation, and
    // three of them give a bike: 6, 8 or 9.
    const Row rows[] = {
        {"pelbrix first", "pelbrix", [] {}, "PelbrixExplainDialog", 0,
         [] { return SaveData::getPelbrixFirstPlay().toInt(0); }},
        {"pelbrix again", "pelbrix", played, "StageItemDialog"},
        {"vostrel first", "vostrel", [] {}, "VostrelExplainDialog", 6,
         [] { return SaveData::getVostrelFirstPlay().toInt(0); }},
        {"vostrel cleared", "vostrel",
         [played] {
             played();
             SaveData::setIsVostrelStageClear(1);
         },
         "VostrelItemDialog"},
        {"vostrel again", "vostrel", played, "VostrelMapDialog"},
        {"solvick first", "solvick", [] {}, "SolvickExplainDialog", 0,
         [] { return SaveData::getSolvickFirstPlay().toInt(0); }},
        {"solvick again", "solvick", played, "SolvickItemDialog"},
        {"wumbel first", "wumbel", [] {}, "WumbelExplainDialog", 8,
         [] { return SaveData::getWumbelFirstPlay().toInt(0); }},
        {"wumbel below 61", "wumbel",
         [played] {
             played();
             SaveData::setWumbelStage(60);
         },
         "WumbelMapDialog"},
        {"wumbel all cleared", "wumbel",
         [played] {
             played();
             SaveData::setWumbelStage(61);
         },
         "WumbelItemDialog"},
        {"lunbo first", "lunbo", [] {}, "LunboExplainDialog", 9,
         [] { return SaveData::getLunboFirstPlay().toInt(0); }},
        {"lunbo below 107", "lunbo",
         [played] {
             played();
             SaveData::setLunboStage(106);
         },
         "LunboMapDialog"},
        {"lunbo at 107", "lunbo",
         [played] {
             played();
             SaveData::setLunboStage(107);
         },
         "StageItemDialog"},
        {"youtuber", "youtuber", [] {}, "StageItemDialog"},
        {"mervane", "mervane", [] {}, "StageItemDialog"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        layer->removeAll();
        menu.clear();
        SaveData::init();
        // Bike 2 is none of those given, so both a change and the lack of one can be seen.
        SaveData::setZenriCurrentNo(2);
        r.setup();
        openOn(r.stageType);
        const auto saves = SaveData::saveCount();
        next();
        EXPECT_GT(SaveData::saveCount(), saves);
        ASSERT_TRUE(opens(r.opens));
        if (r.bike) {
            EXPECT_EQ(SaveData::getZenriCurrentNo().toInt(0), r.bike);
            EXPECT_EQ(SaveData::getZenriHaveNo(r.bike).toInt(0), 1);
            EXPECT_EQ(menu, Strings{"updateZenri"});
        } else {
            EXPECT_EQ(SaveData::getZenriCurrentNo().toInt(0), 2);
            EXPECT_TRUE(menu.empty());
        }
        if (r.mark) {
            // Opening the page is not enough to mark it as seen. The flag is still 0 here and
            // turns 1 with the back key, the page's first event, before another frame is run.
            EXPECT_EQ(r.mark(), 0) << "marked at its first event";
            runMs(600);
            backKey(); // the explanation's
            EXPECT_EQ(r.mark(), 1);
            if (r.bike) {
                // The bike was given when the page opened, and closing it must not take it back.
                EXPECT_EQ(SaveData::getZenriCurrentNo().toInt(0), r.bike);
            }
        }
        runMs(700);
    }
}

TEST_F(MainCollaboTest, APendingIncentiveComesFirstAndOnlyOnce) {
    // The real popup, and what the carousel hands it.
    Strings firsts;
    // Registers the popup's name again with a wrapper that notes the argument and then opens the
    // real dialog. The fallback of -1 would show up in the list if the carousel passed no "first".
    ScreenRegistry::addDialog(WumbelIncentiveDialog::NAME,
                              {[&firsts](Group& parent, const ScreenRegistry::Args& args, DialogListener l) {
                                   const auto first =
                                       static_cast<int>(ScreenRegistry::intArg(args, "first", -1));
                                   firsts.push_back(std::to_string(first));
                                   WumbelIncentiveDialog::open(parent, first, std::move(l));
                               },
                               {}});
    // The flag and the argument are opposites: flag 0, not played yet, must hand over "1", and
    // flag 1 must hand over "0".
    for (int first : {0, 1}) {
        SCOPED_TRACE(first);
        layer->removeAll();
        firsts.clear();
        SaveData::init();
        SaveData::setWumbelFirstPlay(first);
        SaveData::setCheckWumbelIncentive(2);
        openOn("wumbel");
        next();
        ASSERT_TRUE(opens("WumbelIncentiveDialog"));
        EXPECT_EQ(firsts, Strings{first ? "0" : "1"});
        EXPECT_TRUE(menu.empty()) << "no bike given yet";
        // The pending incentive is used up as the popup opens, not when it is closed.
        EXPECT_EQ(SaveData::getCheckWumbelIncentive().toInt(-1), 0);
        // Reads the file over the record, so a 2 left there would come back.
        SaveData::load();
        EXPECT_EQ(SaveData::getCheckWumbelIncentive().toInt(-1), 0) << "saved";
        runMs(700);
        backKey(); // the incentive's
        runMs(700);
        layer->removeAll();
        openOn("wumbel");
        // The second time the usual route is taken: the map for a player who has played, the
        // explanation otherwise.
        next();
        EXPECT_FALSE(opens("WumbelIncentiveDialog"));
        EXPECT_TRUE(opens(first ? "WumbelMapDialog" : "WumbelExplainDialog"));
        runMs(700);
        // In the first round that explanation gave the bike and told the menu; the next round must
        // start without the entry.
        menu.clear();
    }
}

TEST_F(MainCollaboTest, AFirstVostrelPlayRidesBikeSixAndComesBackToTheMap) {
    // A bike other than 6, so that the switch shows.
    SaveData::setZenriCurrentNo(3);
    openOn("vostrel");
    next();
    ASSERT_TRUE(opens("VostrelExplainDialog"));
    runMs(700);
    backKey();
    runMs(700);
    EXPECT_EQ(SaveData::getZenriCurrentNo().toInt(0), 6);
    // Drops the first carousel, so the one opened next reads the stage type and the record afresh.
    layer->removeAll();
    openOn("vostrel");
    EXPECT_EQ(picture(), "collabo_img_vostrel.png") << "reopens on the entry chosen";
    next();
    EXPECT_TRUE(opens("VostrelMapDialog"));
    // Holds over both visits: the second one finds the flag set and goes to the map without giving
    // the bike again.
    EXPECT_EQ(menu, Strings{"updateZenri"}) << "the bike is given once";
}

TEST_F(MainCollaboTest, APageLeftByTheBackKeyIsShownOncePerProcess) {
    // The flag is a plain function pointer, which the rows can fill with lambdas because they
    // capture nothing.
    struct Row {
        const char* stageType;
        const char* page;
        const char* then; // the second pick's
        int64_t (*flag)();
    };
    const Row rows[] = {
        {"vostrel", "VostrelExplainDialog", "VostrelMapDialog",
         [] { return SaveData::getVostrelFirstPlay().toInt(0); }},
        {"solvick", "SolvickExplainDialog", "SolvickItemDialog",
         [] { return SaveData::getSolvickFirstPlay().toInt(0); }},
        {"wumbel", "WumbelExplainDialog", "WumbelMapDialog",
         [] { return SaveData::getWumbelFirstPlay().toInt(0); }},
        {"lunbo", "LunboExplainDialog", "LunboMapDialog",
         [] { return SaveData::getLunboFirstPlay().toInt(0); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stageType);
        layer->removeAll();
        SaveData::init();
        openOn(r.stageType);
        next();
        ASSERT_TRUE(opens(r.page));
        runMs(600);
        backKey();
        runMs(600);
        EXPECT_FALSE(opens(r.page));
        // The layer meant for the page's next screen. It exists even after a back key, so its
        // being empty is what shows that nothing followed.
        auto* pageLayer = named(std::string(r.page) + "Next");
        ASSERT_NE(pageLayer, nullptr);
        EXPECT_EQ(static_cast<Group*>(pageLayer)->numChildren(), 0u) << "the back key opens nothing";
        // Leaving by the back key counts as having seen the page, and so the second visit goes
        // straight on.
        EXPECT_EQ(r.flag(), 1);
        layer->removeAll();
        openOn(r.stageType);
        next();
        EXPECT_FALSE(opens(r.page));
        EXPECT_TRUE(opens(r.then));
        runMs(700);
    }
}

// Walks from a new record to the end of each route by pressing buttons alone, so a screen that
// fails to open the following one stops the walk at the button named in the message.
TEST_F(MainCollaboTest, EveryEntryReachesARunThroughItsPagesAndMaps) {
    struct Case {
        const char* stageType;
        Strings path; // the buttons pressed after "次へ", screen by screen
        // The action the menu must receive last; null where the route ends in the ordinary shop
        // instead of starting a run.
        const char* run;
    } cases[] = {
        {"solvick", {"OK", "PLAY"}, "run solvick"},
        {"vostrel", {"OK", "次へ", "PLAY"}, "run vostrel"},
        {"wumbel", {"OK", "変更する", "次へ", "PLAY"}, "run wumbel"},
        {"lunbo", {"OK", "変更する", "次へ"}, nullptr},
        {"pelbrix", {"OK"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stageType);
        layer->removeAll();
        menu.clear();
        SaveData::init();
        openOn(c.stageType);
        next();
        for (const auto& button : c.path) {
            // Each screen has to finish growing before its button is pressed.
            runMs(700);
            ASSERT_TRUE(tapText(button)) << button;
        }
        runMs(700);
        if (c.run) {
            // The last call, because an earlier "updateZenri" for a given bike may stand before
            // it.
            EXPECT_EQ(menu.back(), c.run);
        } else {
            // The ordinary shop, on the event's stage type.
            EXPECT_TRUE(opens("StageItemDialog"));
            // The shop is shared with the ordinary stages, so the event must still be the stage
            // type when it opens.
            EXPECT_EQ(GameData::stageType(), c.stageType);
        }
    }
}

} // namespace
