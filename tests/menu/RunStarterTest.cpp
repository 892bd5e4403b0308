// The menu's run starter and its entry prompts: the analytics a run reports, the heart's
// flight into the run, the no-lives road, and which prompt a build of the layer opens.
#include "app/StartUp.hpp"
#include "core/AudioManager.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/LifeTimer.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "menu/MainMenu.hpp"
#include "menu/MenuRig.hpp"
#include "support/DisplayTree.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform;
using menurig::Rig;
using Strings = std::vector<std::string>;
using testsupport::findNamed;

// Searching from position 0 matches only at the start of a call, so a call that merely contains
// "screen " is left out. Cutting 7 characters turns "screen vostrel_stage3" into "vostrel_stage3",
// and the order of the calls is kept.
Strings screens(const Strings& calls) {
    Strings out;
    for (const auto& c : calls)
        if (c.rfind("screen ", 0) == 0) out.push_back(c.substr(7));
    return out;
}

// Callers use the result unchecked, so the menu must already be built with its dialog layer.
Group* dialogs(Group& menu) { return static_cast<Group*>(findNamed(&menu, "menuDialogs")); }

// The names of the dialogs standing in the dialog layer, back to front.
Strings shownDialogs(Group& menu) {
    Strings out;
    for (const auto& c : dialogs(menu)->children())
        if (!c->name.empty()) out.push_back(c->name);
    return out;
}

TEST(RunStarter, EachStageTypeReportsItsScreensInOrder) {
    struct Case {
        std::optional<std::string> stageType;
        int bikeLevel; // of the stage type's event bike
        int skill;
        int64_t rival;
        std::string type;
        Strings screens;
    };
    // A bike at level 0 and a skill of 0 each add no entry; otherwise the order is bike, stage,
    // item. Types without an event stage report the rival's number, capped at 576: both 577 and
    // 576 give "/run/stagenum576". With no type the run is recorded as "normal", while "nomal" and
    // "pelbrix" go through unchanged.
    const Case cases[] = {
        {"vostrel", 0, 0, 1, "vostrel", {"vostrel_zenriLv1", "vostrel_stage3"}},
        {"vostrel", 4, 2, 1, "vostrel", {"vostrel_zenriLv4", "vostrel_stage3", "vostrel_item2"}},
        {"solvick", 0, 0, 1, "solvick", {"solvick_stage3"}},
        {"solvick", 2, 5, 1, "solvick", {"solvick_zenriLv2", "solvick_stage3", "solvick_item5"}},
        {"wumbel", 3, 0, 1, "wumbel", {"wumbel_zenriLv3", "wumbel_stage3"}},
        {"lunbo", 0, 1, 1, "lunbo", {"lunbo_stage3", "lunbo_item1"}},
        {"nomal", 0, 0, 577, "nomal", {"/run/stagenum576"}},
        {"nomal", 0, 4, 576, "nomal", {"/run/stagenum576", "stage_item4"}},
        {"pelbrix", 0, 0, 12, "pelbrix", {"/run/stagenum12"}},
        {std::nullopt, 0, 0, 12, "normal", {"/run/stagenum12"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stageType.value_or("(none)") + " " + std::to_string(c.bikeLevel) + " " +
                     std::to_string(c.skill) + " " + std::to_string(c.rival));
        Rig rig;
        SaveData::setLife(3);
        SaveData::setSkillNo(c.skill);
        SaveData::setChallengeNo(c.rival);
        // All four bikes get the same level, so a case need not say which bike belongs to its
        // type. The expected lists still allow one bike entry at most.
        for (int bike = 6; bike <= 9; ++bike) SaveData::setZenriHaveNo(bike, c.bikeLevel);
        SaveData::setVostrelStage(3);
        SaveData::setSolvickStage(3);
        SaveData::setWumbelStage(3);
        SaveData::setLunboStage(3);
        rig.open();
        rig.calls.clear();
        GameData::stageType() = "wumbel"; // left by an earlier run
        // Counted after the menu is open, because a prompt shown at build time can save its mark.
        const int64_t saves = SaveData::saveCount();
        MainMenu::runAction(c.stageType);
        EXPECT_EQ(screens(rig.calls), c.screens);
        EXPECT_EQ(GameData::stageType(), c.type);
        EXPECT_TRUE(rig.runs.empty()) << "not before the heart's flight";
        rig.runFor(1600);
        EXPECT_EQ(rig.runs, (std::vector<std::optional<std::string>>{c.type}));
        EXPECT_EQ(SaveData::saveCount(), saves) << "it saves nothing";
    }
}

TEST(RunStarter, TheFirstHeartFliesTurningAndGrowsThenTheRunBeginsOnce) {
    Rig rig;
    SaveData::setLife(3);
    SaveData::setBonusLife(2);
    auto& menu = rig.open();
    rig.runFor(600);
    // Without this the later check that "+2" is gone would pass even if the balloon had never been
    // drawn.
    ASSERT_TRUE(testsupport::showsText(&menu, "+2"));
    LifeTimer::setEventListener([](const LifeTimer::LifeEvent&) {});
    auto* settings = static_cast<DrawUtility::Button*>(findNamed(&menu, "settings"));
    DisplayObject* first = nullptr;
    for (const auto& c : findNamed(&menu, "heart")->parent()->children())
        if (c->name == "heart" && c->x == MainMenu::FIRST_HEART_X) first = c.get();
    ASSERT_NE(first, nullptr);
    rig.calls.clear();
    MainMenu::runAction("solvick");
    EXPECT_FALSE(testsupport::showsText(&menu, "+2")) << "the bonus balloon goes";
    EXPECT_FALSE(settings->isEnabled);
    EXPECT_FALSE(core::GameContext::current().lifeTimer().listener);
    // A marker: the run starter resets the distance, so 42 surviving the second call shows that
    // this call was turned away before the reset.
    GameData::scoreDistance() = 42;
    rig.runFor(250);
    // A second call while it flies: no second reset, report or run.
    MainMenu::runAction("vostrel");
    EXPECT_EQ(GameData::scoreDistance(), 42);
    EXPECT_EQ(GameData::stageType(), "solvick");
    // 250 and 260 ms make 510 ms since the call. By then the heart has reached the centre and made
    // one full turn, but it still has to grow, so there is no run yet.
    rig.runFor(260);
    double cx = 0, cy = 0;
    first->localToContent(0, 0, cx, cy);
    EXPECT_NEAR(cx, CONTENT_WIDTH / 2, 0.5);
    EXPECT_NEAR(cy, CONTENT_HEIGHT / 2, 0.5);
    EXPECT_NEAR(first->rotation, 360, 1e-6);
    EXPECT_TRUE(rig.runs.empty());
    // Now 1510 ms in all, just past the 1500 ms flight: the growth to scale 10 is done and the run
    // has begun.
    rig.runFor(1000);
    EXPECT_NEAR(first->xScale, 10, 1e-6);
    EXPECT_EQ(rig.runs.size(), 1u);
    EXPECT_EQ(screens(rig.calls), (Strings{"solvick_stage1"}));
    EXPECT_EQ(rig.count("displayName"), 1);
    rig.runFor(2000);
    EXPECT_EQ(rig.runs.size(), 1u);
    // Nothing of the layer answers any more: neither touches nor the back key.
    SystemUtility::callBackKeyListener();
    EXPECT_EQ(rig.count("interstitial exchanger"), 0);
    rig.tap(600, 30);
    EXPECT_TRUE(shownDialogs(menu).empty());
}

// The hearts are drawn for the lives at build time, while the run starter goes by the saved lives
// when it is called. With 0 at the build and 2 at the call there is a life to play with but no
// heart to fly, so the flight is skipped.
TEST(RunStarter, WithoutAHeartShownTheRunBeginsAtOnce) {
    Rig rig;
    SaveData::setLife(0);
    rig.open();
    SaveData::setLife(2); // the ticker's, while the layer showed none
    MainMenu::runAction();
    EXPECT_EQ(rig.runs.size(), 1u);
    EXPECT_EQ(rig.count("displayName"), 1);
}

TEST(RunStarter, WithoutLivesTheNoLivesDialogAndThenTheTitleMusic) {
    Rig rig;
    app::loadSounds();
    SaveData::setLife(0);
    auto& menu = rig.open();
    rig.runFor(600);
    AudioManager::playBGM("title", 1);
    rig.frames(1);
    // Markers of the last run. A refused start must leave both alone, since the type and the
    // distance are replaced only when a run really begins.
    GameData::stageType() = "lunbo";
    GameData::scoreDistance() = 9;
    rig.audio->clearCalls();
    rig.calls.clear();
    MainMenu::runAction("vostrel");
    EXPECT_EQ(GameData::stageType(), "lunbo");
    EXPECT_EQ(GameData::scoreDistance(), 9);
    EXPECT_EQ(screens(rig.calls), (Strings{"nolifepoint_dialog"}));
    bool stopped = false, effect = false;
    for (const auto& call : rig.audio->calls()) {
        stopped |= call.op == "stop";
        effect |= call.file.find("start") != std::string::npos;
    }
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(effect);
    EXPECT_EQ(shownDialogs(menu), (Strings{"RepairDialog", "repairSecond"}));
    EXPECT_TRUE(static_cast<DrawUtility::Button*>(findNamed(&menu, "settings"))->isEnabled);
    rig.audio->clearCalls();
    // The dialog owns the back key now, so this press closes it and the title music returns. The
    // menu's own answer to the key, counted below, must stay at 0.
    SystemUtility::callBackKeyListener();
    rig.runFor(600);
    EXPECT_EQ(findNamed(&menu, "RepairDialog"), nullptr);
    bool title = false;
    for (const auto& call : rig.audio->calls())
        title |= call.op == "play" && call.file.find("audios/title") != std::string::npos;
    EXPECT_TRUE(title);
    EXPECT_EQ(rig.count("interstitial exchanger"), 0);
    SystemUtility::callBackKeyListener();
    EXPECT_EQ(rig.count("interstitial exchanger"), 1) << "the menu's back key again";
    // The run-started flag was left alone: with a life the run starts.
    SaveData::setLife(1);
    MainMenu::runAction();
    EXPECT_EQ(rig.runs.size(), 1u);
}

TEST(EntryPrompts, AFreshInstallShowsOnlyTheTutorialAndTheSocialHelpAtTheNextBuild) {
    Rig rig;
    // Tutorial and experience both at 0 make the tutorial due. The social help and the daily
    // notice are due as well, and must wait with their marks unset.
    SaveData::setTutorialA(0);
    SaveData::setExp(0);
    SaveData::setJovalinHelpSeen(0);
    SaveData::setIsJovalinOn("1");
    SaveData::setDayNoticeOpen(0);
    auto& first = rig.open();
    EXPECT_EQ(shownDialogs(first), (Strings{"TutorialDialog"}));
    EXPECT_EQ(SaveData::getJovalinHelpSeen().toInt(), 0);
    EXPECT_EQ(SaveData::getDayNoticeOpen().toInt(), 0);
    // The tutorial ignores the back key: its four pages are read to the end.
    rig.runFor(600);
    SystemUtility::callBackKeyListener();
    for (int page = 1; page <= 4; ++page) {
        // A page's button comes 400 ms after the page is drawn, so 500 ms is enough. The button is
        // looked up afresh because each page replaces the one before.
        rig.runFor(500);
        const auto* next = findNamed(dialogs(first), "next");
        ASSERT_NE(next, nullptr) << "page " << page;
        const auto b = next->contentBounds();
        rig.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    rig.runFor(600);
    EXPECT_TRUE(shownDialogs(first).empty());
    // After the first run.
    SaveData::setExp(120);
    // Each build opens the next prompt that is due: the social help here, the daily notice at the
    // third. The mark saved by one build is what lets the next move on.
    auto& second = rig.open();
    EXPECT_EQ(shownDialogs(second), (Strings{"JovalinHelpDialog"}));
    EXPECT_EQ(SaveData::getJovalinHelpSeen().toInt(), 1);
    EXPECT_EQ(SaveData::getDayNoticeOpen().toInt(), 0) << "one prompt a build";
    auto& third = rig.open();
    EXPECT_EQ(shownDialogs(third), (Strings{"NoticeDialog"}));
    EXPECT_EQ(SaveData::getDayNoticeOpen().toInt(), MainMenu::dayNumber(rig.clock->localNow()));
}

TEST(EntryPrompts, EachPromptByItsConditionWithItsMarkSaved) {
    struct Case {
        const char* what;
        std::function<void()> set;
        Strings shown;
    };
    // The rig starts with no prompt due, as the first case shows, so each case sets only what it
    // needs. The tutorial takes both values at 0: experience 0 alone opens nothing. The Pelbrix
    // prompt needs bike 5 at level 5; level 4 is too low, and a popup mark of 1 silences it.
    const std::vector<Case> cases = {
        {"none due", [] {}, {}},
        {"tutorial done but no experience", [] { SaveData::setExp(0); }, {}},
        {"tutorial",
         [] {
             SaveData::setTutorialA(0);
             SaveData::setExp(0);
         },
         {"TutorialDialog"}},
        {"social help", [] { SaveData::setJovalinHelpSeen(0); }, {"JovalinHelpDialog"}},
        {"social help, service off",
         [] {
             SaveData::setJovalinHelpSeen(0);
             SaveData::setIsJovalinOn(0);
         },
         {}},
        {"Pelbrix bike", [] { SaveData::setZenriHaveNo(5, 5); }, {"PelbrixZenriUsableDialog"}},
        {"Pelbrix bike at level 4", [] { SaveData::setZenriHaveNo(5, 4); }, {}},
        {"Pelbrix bike, told already",
         [] {
             SaveData::setZenriHaveNo(5, 5);
             SaveData::setPelbrixUsablePopup(1);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        // Runs after the rig is made, so it changes the rig's starting record, and before the
        // count, so its own saves are not taken for the menu's.
        c.set();
        const int64_t saves = SaveData::saveCount();
        auto& menu = rig.open();
        EXPECT_EQ(shownDialogs(menu), c.shown);
        if (c.shown == Strings{"JovalinHelpDialog"}) {
            EXPECT_EQ(SaveData::getJovalinHelpSeen().toInt(), 1);
        }
        if (c.shown == Strings{"PelbrixZenriUsableDialog"}) {
            EXPECT_EQ(SaveData::getPelbrixUsablePopup().toInt(), 1);
        }
        const bool marks =
            c.shown == Strings{"JovalinHelpDialog"} || c.shown == Strings{"PelbrixZenriUsableDialog"};
        // A lower bound: a prompt with a mark must save at least once, and other saves during the
        // build do not fail the case.
        EXPECT_GE(SaveData::saveCount(), saves + (marks ? 1 : 0));
    }
}

TEST(EntryPrompts, TheReopenedMapWithADuePromptAboveIt) {
    Rig rig;
    SaveData::setAutoSce("STAGE");
    SaveData::setDayNoticeOpen(0);
    auto& menu = rig.open();
    // The map's shop layer stands right above it, the prompt above both.
    EXPECT_EQ(shownDialogs(menu), (Strings{"MainMapDialog", "mapShopLayer", "NoticeDialog"}));
    rig.runFor(600);
    SystemUtility::callBackKeyListener();
    rig.runFor(600);
    EXPECT_EQ(shownDialogs(menu), (Strings{"MainMapDialog", "mapShopLayer"}))
        << "the key went to the prompt on top";
}

TEST(EntryPrompts, TheDailyNoticeGoesByTheWholeDate) {
    struct Case {
        int64_t stored;
        int month, day;
        bool opens;
    };
    // The stored number holds year, month and day together, and the notice opens when it differs
    // from today's. 20270305 opens on 4/5 although the day is the same, and on 3/4 although the
    // stored date is later. A stored 5 opens on 3/5, so the day of the month alone does not count
    // as seen.
    for (const Case& c : {Case{20270305, 3, 5, false}, Case{20270305, 3, 6, true}, Case{20270305, 4, 5, true},
                          Case{20270305, 3, 4, true}, Case{5, 3, 5, true}, Case{0, 3, 5, true}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " on " + std::to_string(c.month) + "/" +
                     std::to_string(c.day));
        Rig rig;
        rig.clock->setEpoch(Clock::normalize(2027, c.month, c.day, 10, 0).epoch);
        SaveData::setDayNoticeOpen(c.stored);
        auto& menu = rig.open();
        EXPECT_EQ(shownDialogs(menu), c.opens ? Strings{"NoticeDialog"} : Strings{});
        // For 3/6 this is 20270000 + 300 + 6 = 20270306; when nothing opens, the stored number is
        // unchanged.
        EXPECT_EQ(SaveData::getDayNoticeOpen().toInt(),
                  c.opens ? 2027'00'00 + c.month * 100 + c.day : c.stored);
    }
}

TEST(EntryPrompts, TheRatingPromptOnTheDaysOfItsTypeFromLevelSeven) {
    struct Case {
        int level;
        bool rated;
        std::vector<int> days;
    };
    // Level 7 qualifies and level 6 does not, and a rating already given silences the prompt. With
    // type 3 the days lie 7 apart from the 4th: 4, 11, 18, 25; the next would be 32, past the
    // month's end.
    for (const Case& c : {Case{7, false, {4, 11, 18, 25}}, Case{6, false, {}}, Case{7, true, {}}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.rated ? " rated" : ""));
        std::vector<int> due;
        for (int day = 1; day <= 31; ++day) {
            Rig rig;
            rig.clock->setEpoch(Clock::normalize(2027, 3, day, 10, 0).epoch);
            // The daily notice goes by the date, so the clock is set first. A build opens one
            // prompt, and another one due could stand in place of the rating.
            rig.noPromptsDue();
            SaveData::setEvalutionType(3);
            SaveData::setLevel(c.level);
            SaveData::setEvalution(c.rated);
            auto& menu = rig.open();
            const Strings shown = shownDialogs(menu);
            if (shown == Strings{"Evaluation2Dialog"}) {
                due.push_back(day);
            } else {
                EXPECT_TRUE(shown.empty()) << day;
            }
        }
        EXPECT_EQ(due, c.days);
    }
}

} // namespace
