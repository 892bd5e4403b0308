/*
 * Opens the map dialog on a chosen saved challenge number and checks the stop, rivals, map
 * position and events that result. Tests usually go through openAt, which writes the save before
 * opening the dialog and then runs frames until it has settled. Input is sent as touches at the
 * centre of named objects, and results are read back by finding named objects under the layer or
 * the panel. Time moves only as frames are run, so each wait has to cover the animation it stands
 * for. The fixture's page list is shared with the installed social service, which appends to it.
 */
#include "menu/MainMapDialog.hpp"

#include "MenuDialogRig.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "platform/ScrollView.hpp"
#include "progression/ChallengeList.hpp"
#include "progression/dialogs/StageItemDialog.hpp"
#include "services/Installed.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/Social.hpp"
#include "standins/screens/StandInScreens.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using namespace menutest;

// The answer carries the try count, so a test can tell which count reached the balloon: 6 tries
// give "taunt6".
struct TauntingMenu final : services::MenuRefreshers {
    std::optional<std::string> getRivalComment(int tries) override { return "taunt" + std::to_string(tries); }
};

struct PageLog final : services::Social {
    explicit PageLog(Strings& p) : pages(p) {}
    void AsyncUpdateUserAccessPage(const std::string& page) override { pages.push_back(page); }
    // A reference to the fixture's list, not a copy, so pages reported through the service show up
    // in the test. The list must outlive every call made to this object.
    Strings& pages;
};

// The same lookup yields strings or rival rows depending on the table. std::get throws on the
// wrong type, so asking a table for the wrong kind fails the test instead of giving a false value.
std::string prefecture(int row) { return std::get<std::string>(ChallengeList::get("PREFECTURES", row)); }
std::string city(int v) { return std::get<std::string>(ChallengeList::get("CITYS", v)); }
ChallengeList::RivalRow rival(int row) {
    return std::get<ChallengeList::RivalRow>(ChallengeList::get("RIVALS", row));
}
// Builds the text that label() should return. The split text ends in one character too many, while
// label() puts breaks only between characters, so the last one is dropped. The split result must
// not be empty, since pop_back needs a character to remove.
std::string vertical(const std::string& s) {
    std::string v = SystemUtility::separeteTextWithBr(s, 2);
    v.pop_back();
    return v;
}

class MainMapTest : public MenuDialogTest {
protected:
    // Runs anew for each test, before any dialog is opened, so the services and screens are in
    // place when the dialog asks for them. The page list is a member and already exists when the
    // constructor body binds it.
    MainMapTest() {
        services::install<services::MenuRefreshers>(std::make_unique<TauntingMenu>());
        services::install<services::Social>(std::make_unique<PageLog>(pages));
        standins::registerStandInScreens();
        StageItemDialog::registerScreen();
    }
    // The save must be written first, because the dialog takes its stop and rival from it. The
    // 1000 ms afterwards let the opening finish, so tests that look at the opening itself call
    // open directly.
    void openAt(int n, int tries = 0) {
        SaveData::setChallengeNo(n);
        SaveData::setChallengeCnt(tries);
        MainMapDialog::open(*layer, recorder());
        runMs(1000);
    }
    // Converts to whole frames at 60 per second, rounded to the nearest: 1000 ms is 60 frames, 250
    // ms is 15, and 320 ms is 19.2 and so 19.
    void runMs(double ms) { frames(static_cast<int>(std::lround(ms * 60 / 1000))); }
    DisplayObject* named(const std::string& name) { return findNamed(*layer, name); }
    Group* panel() { return static_cast<Group*>(named("panel")); }
    // A missing object reads as "(none)", so a comparison fails with a readable message instead of
    // following a null pointer. The panel itself must exist.
    std::string panelText(const std::string& name) {
        auto* o = findNamed(*panel(), name);
        return o ? static_cast<Text*>(o)->text() : std::string("(none)");
    }
    // The vertical label under ring i, one line per character.
    std::string label(int i) {
        auto* line = static_cast<DrawUtility::TextLine*>(findNamed(*panel(), "city" + std::to_string(i)));
        std::string out;
        for (auto& t : line->texts) {
            if (!out.empty()) out += "\n";
            out += static_cast<DrawUtility::ShadowText&>(*t).front->text();
        }
        return out;
    }
    // Looks only at the first character's front text and takes it to stand for the whole label,
    // which must not be empty.
    std::string labelHue(int i) {
        auto* line = static_cast<DrawUtility::TextLine*>(findNamed(*panel(), "city" + std::to_string(i)));
        return hue(*static_cast<DrawUtility::ShadowText&>(*line->texts[0]).front);
    }
    std::string ring(int i) {
        auto* b = static_cast<DrawUtility::Button*>(findNamed(*panel(), "ring" + std::to_string(i)));
        return imageName(*b->image);
    }
    std::string picture() { return imageName(*findNamed(*panel(), "rivalPicture")); }
    bool hasBalloon() { return findNamed(*panel(), "balloon") != nullptr; }
    // Searches only under the given root and returns false when nothing has the name. The centre
    // is worked out once, before the press, so the release lands on the same point even if the
    // press changes the object's size. Press and release take one frame each.
    bool tapNamedIn(DisplayObject& root, const std::string& name) {
        DisplayObject* o = findNamed(root, name);
        if (!o) return false;
        const auto b = o->contentBounds();
        touch(TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        touch(TouchPhase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        return true;
    }
    void touch(TouchPhase p, double x, double y) {
        rt->queueTouch(p, x, y);
        frames(1);
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on. The 1200 ms cover
    // the change to the new stop's panel.
    void selectStop(int i) {
        ASSERT_TRUE(tapNamed("stop" + std::to_string(i)));
        runMs(1200);
    }
    Strings pages;
    platform::ScrollView& strip() { return static_cast<platform::ScrollView&>(*named("stopStrip")); }
};

TEST_F(MainMapTest, TheRaceReadsItsLapStopAndPlace) {
    // A lap has 48 stops of 6 rivals, 288 in all. Stored 7 is therefore stop 2, place 1, and 289
    // is lap 2 with its count back at 1. 577 means all beaten and is read as rival 576, while 0 is
    // read as 1. The last value of each row is not compared.
    struct Case {
        int stored;
        MainMapDialog::Race race;
    } cases[] = {
        {1, {1, false, false, 1, 1, 1, 0}},      {6, {6, false, false, 6, 1, 6, 0}},
        {7, {7, false, false, 7, 2, 1, 0}},      {288, {288, false, false, 288, 48, 6, 0}},
        {289, {289, false, true, 1, 1, 1, 0}},   {576, {576, false, true, 288, 48, 6, 0}},
        {577, {576, true, true, 288, 48, 6, 0}}, {0, {1, false, false, 1, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SaveData::setChallengeNo(c.stored);
        const auto r = MainMapDialog::readRace();
        EXPECT_EQ(r.n, c.race.n);
        EXPECT_EQ(r.allClear, c.race.allClear);
        EXPECT_EQ(r.lap2, c.race.lap2);
        EXPECT_EQ(r.c, c.race.c);
        EXPECT_EQ(r.P, c.race.P);
        EXPECT_EQ(r.pos, c.race.pos);
    }
    // The panel reads row m of a lap-2 rival's name as row m + 288: they agree.
    for (int m : {1, 100, 288}) EXPECT_EQ(rival(m).name, rival(m + 288).name);
}

TEST_F(MainMapTest, ANewRecordShowsStopOneAgainstRivalOne) {
    openAt(1);
    auto* one = static_cast<DrawUtility::Button*>(named("stop1"));
    auto* two = static_cast<DrawUtility::Button*>(named("stop2"));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // The strip reaches one stop past the current one, so with stop 1 current there is a stop 2
    // but no stop 3.
    EXPECT_EQ(named("stop3"), nullptr);
    EXPECT_EQ(imageName(*one->image), "button_short_red.png");
    EXPECT_EQ(imageName(*two->image), "button_short.png");
    EXPECT_LT(two->image->tint.r, 1) << "the next stop is darkened";
    EXPECT_DOUBLE_EQ(one->image->tint.r, 1);
    EXPECT_EQ(ring(1), "map_ringr.png");
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(ring(i), "map_ringg.png");
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(label(i), vertical(city(i)));
    EXPECT_EQ(labelHue(1), "red");
    EXPECT_EQ(labelHue(2), "black");
    EXPECT_EQ(picture(), "rival/rival1.png");
    EXPECT_EQ(panelText("rivalLine"), rival(1).name + " 10,000点");
    EXPECT_EQ(panelText("stopName"), prefecture(1));
    EXPECT_DOUBLE_EQ(panel()->alpha, 1);
    EXPECT_FALSE(hasBalloon());
    EXPECT_TRUE(shows("次は" + prefecture(1)));
    EXPECT_FALSE(shows("真・全国への道"));
    // Comparing the whole list also proves that opening reports the page exactly once.
    EXPECT_EQ(pages, Strings{"mainMap"});
}

TEST_F(MainMapTest, AStopNotYetReachedHidesItsRivalsInLapOne) {
    openAt(1);
    selectStop(2);
    EXPECT_EQ(panelText("stopName"), prefecture(2));
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(label(i), vertical("？？？？？"));
        EXPECT_EQ(ring(i), "map_ringg.png");
    }
    EXPECT_EQ(picture(), "char_blind_q.png");
    EXPECT_EQ(panelText("rivalLine"), "?????? ??????点");
    // Tapping a ring must not give away a hidden rival either, so each of the six is tried.
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(tapNamedIn(*panel(), "ring" + std::to_string(i)));
        EXPECT_EQ(picture(), "char_blind_q.png");
        EXPECT_EQ(panelText("rivalLine"), "?????? ??????点");
    }
}

TEST_F(MainMapTest, LapTwoShowsEveryStopAndTheBossesAhead) {
    openAt(289);
    EXPECT_TRUE(shows("真・全国への道"));
    EXPECT_NE(named("stop48"), nullptr);
    selectStop(2);
    // Rivals are numbered straight through the stops, so stop 2 holds 7 to 12 and its ring i is
    // row 6 + i.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(label(i), vertical(city(6 + i)));
    // With no current rival at this stop, the panel starts on the sixth, row 12. In lap two the
    // name and picture of a rival ahead are shown and only the score stays hidden.
    EXPECT_EQ(picture(), "rival/rival12.png");
    EXPECT_EQ(panelText("rivalLine"), rival(12).name + " ??????点");
    ASSERT_TRUE(tapNamedIn(*panel(), "ring3"));
    EXPECT_EQ(picture(), "rival/rival9.png");
    EXPECT_EQ(panelText("rivalLine"), rival(9).name + " ??????点");
}

TEST_F(MainMapTest, EveryRivalBeatenShowsTheLastStopAllCleared) {
    openAt(577, 3);
    EXPECT_TRUE(shows("ALL CLEAR!"));
    EXPECT_EQ(imageName(*static_cast<DrawUtility::Button*>(named("stop48"))->image), "button_short.png");
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(ring(i), "map_ringb.png");
    EXPECT_EQ(labelHue(6), "black");
    // The target comes from the lap-two row, 576, adjusted for the 3 tries, while the name is read
    // from row 288.
    const auto target = static_cast<int64_t>(SystemUtility::reScore(3, rival(576).score));
    EXPECT_EQ(panelText("rivalLine"),
              rival(288).name + " " + SystemUtility::separeteNumberWithComma(target) + "点");
    ASSERT_TRUE(tapNamed("next"));
    runMs(400);
    EXPECT_NE(named("StageItemDialog"), nullptr) << "the shop still opens";
}

TEST_F(MainMapTest, TheTauntStandsBesideTheCurrentRivalAfterSixTries) {
    // Challenge 3 is place 3 of stop 1, so ring 3 is the current rival and ring 5 is one still
    // ahead. The balloon has to go with the first tap and come back with the second.
    openAt(3, 6);
    ASSERT_TRUE(hasBalloon());
    EXPECT_TRUE(shows("taunt6"));
    ASSERT_TRUE(tapNamedIn(*panel(), "ring5"));
    EXPECT_FALSE(hasBalloon());
    EXPECT_EQ(picture(), "rival/rival5.png");
    EXPECT_EQ(panelText("rivalLine"),
              rival(5).name + " " + SystemUtility::separeteNumberWithComma(rival(5).score) + "点");
    ASSERT_TRUE(tapNamedIn(*panel(), "ring3"));
    EXPECT_TRUE(hasBalloon());
    const auto all = texts();
    EXPECT_EQ(std::count(all.begin(), all.end(), "taunt6"), 1) << "the earlier balloon goes first";
}

TEST_F(MainMapTest, FiveTriesBringNoTaunt) {
    // One try below the count that brings the balloon in the test above, which pins the limit
    // between 5 and 6.
    openAt(3, 5);
    EXPECT_FALSE(hasBalloon());
}

TEST_F(MainMapTest, TwoQuickTapsBuildOnlyTheSecondStopsPanel) {
    openAt(7);
    ASSERT_TRUE(tapNamed("stop1"));
    runMs(200);
    ASSERT_TRUE(tapNamed("stop2"));
    // Checks every frame for 1.5 seconds, because stop 1's panel appearing even briefly would be
    // missed by a look at the end state alone.
    for (int i = 0; i < 90; ++i) {
        frames(1);
        ASSERT_NE(panelText("stopName"), prefecture(1)) << "frame " << i;
    }
    EXPECT_EQ(panelText("stopName"), prefecture(2));
    EXPECT_DOUBLE_EQ(panel()->alpha, 1);
    EXPECT_DOUBLE_EQ(panel()->xScale, 1);
}

TEST_F(MainMapTest, TheMapBringsEachStopUnderTheMarker) {
    // The stored numbers are the first rival of their stop: 6 * 38 + 1 = 229 is stop 39, and 283
    // is stop 48. Stops 1 and 48 share the same map position.
    struct Case {
        int stored, stop;
        double x, y;
    } cases[] = {{1, 1, -462 - 1576, -520 - 1110},
                 {6 * 38 + 1, 39, -1008 - 1576, 702 - 1110},
                 {283, 48, -462 - 1576, -520 - 1110}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        const auto at = MainMapDialog::mapPosition(c.stop);
        EXPECT_DOUBLE_EQ(at[0], c.x);
        EXPECT_DOUBLE_EQ(at[1], c.y);
        layer->removeAll();
        SaveData::setChallengeNo(c.stored);
        MainMapDialog::open(*layer, recorder());
        // One frame only, to catch the map while it is still moving; the 15 frames that follow
        // bring it exactly to its place.
        frames(1);
        EXPECT_FALSE(named("markerRing")->isVisible) << "hidden while the map moves";
        runMs(250);
        auto* map = named("map");
        EXPECT_DOUBLE_EQ(map->x, c.x);
        EXPECT_DOUBLE_EQ(map->y, c.y);
        EXPECT_TRUE(named("markerRing")->isVisible);
        EXPECT_EQ(static_cast<Text*>(named("markerName"))->text(), prefecture(c.stop));
    }
}

TEST_F(MainMapTest, ASidewaysDragPastTenPixelsScrollsTheStripInsteadOfSelecting) {
    // Ten pixels still count as a tap and select stop 4. Eleven hand the touch to the strip, and
    // the finger then goes on to 71 pixels left of where it started.
    for (double dx : {10.0, 11.0}) {
        SCOPED_TRACE(dx);
        layer->removeAll();
        events.clear();
        openAt(13); // stops 1 to 4, stop 3 current in the middle
        auto b = named("stop4")->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        const double before = strip().scrollX();
        touch(TouchPhase::Began, x, y);
        touch(TouchPhase::Moved, x - dx, y);
        EXPECT_DOUBLE_EQ(panel()->alpha, 0) << "hidden while the finger moves";
        // On sideways once the strip has the touch; lifted where it is without.
        const double end = dx > 10 ? x - dx - 60 : x - dx;
        touch(TouchPhase::Moved, end, y);
        touch(TouchPhase::Ended, end, y);
        runMs(1200);
        if (dx > 10) {
            EXPECT_LE(strip().scrollX(), before - 60) << "the strip follows the finger";
            EXPECT_EQ(panelText("stopName"), prefecture(3)) << "no stop selected";
            EXPECT_DOUBLE_EQ(panel()->alpha, 0);
        } else {
            EXPECT_EQ(panelText("stopName"), prefecture(4));
            EXPECT_DOUBLE_EQ(panel()->alpha, 1);
        }
    }
}

TEST_F(MainMapTest, NextStoresTheTargetBeforeTheShopOpensAndCloseLeavesIt) {
    // A value other than "STAGE", so the check after the tap proves that the tap wrote it. In the
    // second half it shows that closing wrote nothing.
    SaveData::setAutoSce("TOP");
    openAt(7);
    ASSERT_TRUE(tapNamed("next"));
    EXPECT_EQ(SaveData::getAutoSce().asText(), "STAGE");
    EXPECT_EQ(named("StageItemDialog"), nullptr);
    // Nineteen frames: long enough for the shop to open, yet before the map reports that it has
    // closed.
    runMs(320);
    auto* shopLayer = named("mapShopLayer");
    ASSERT_NE(shopLayer, nullptr);
    EXPECT_NE(findNamed(*shopLayer, "StageItemDialog"), nullptr);
    EXPECT_EQ(GameData::stageType(), "nomal");
    EXPECT_TRUE(events.empty());
    runMs(600);
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_EQ(named("MainMapDialog"), nullptr);
    EXPECT_NE(named("StageItemDialog"), nullptr) << "the shop outlives the map";

    // Both halves share one layer, event list and save, so these are reset to keep the first run
    // from answering for the second.
    layer->removeAll();
    events.clear();
    SaveData::setAutoSce("TOP");
    openAt(7);
    ASSERT_TRUE(tapNamed("close"));
    EXPECT_TRUE(events.empty()) << "no willClose";
    runMs(600);
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_EQ(SaveData::getAutoSce().asText(), "TOP");
    EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(MainMapTest, TheCloseButtonAndTheBackKeyAnswerAtOnce) {
    SaveData::setChallengeNo(1);
    // Opened without openAt, whose long wait would hide any growth and let the back key arrive
    // only after the opening had ended.
    MainMapDialog::open(*layer, recorder());
    frames(1);
    EXPECT_DOUBLE_EQ(named("MainMapDialog")->xScale, 1) << "no growth";
    backKey();
    runMs(600);
    EXPECT_EQ(events, Strings{"closed"});
}

} // namespace
