// The Vostrel, Wumbel and Lunbo maps: where the stored stage puts the marker and the scroll,
// the marker picture by bike, the older-iOS lap scale, the Lunbo strip and teaser, and how the
// maps close and hand over to their shops.
#include "app/Registrations.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "events/EventMap.hpp"
#include "events/lunbo/LunboMapDialog.hpp"
#include "events/vostrel/VostrelMapDialog.hpp"
#include "events/wumbel/WumbelMapDialog.hpp"
#include "menu/MenuDialogRig.hpp"
#include "platform/ScrollView.hpp"
#include "services/EventLevelLists.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace menutest;

// Goals may run over two lines; the first one is enough to tell them apart.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Fixture shared by the map tests. Its constructor installs the services and registers the screens
// before a map opens, because one test expects the shops to open from the maps. The helpers search
// the current layer by name, so a map has to be open first: marker(), scrollY() and stripX() use
// what named() finds without a null check.
class EventMapTest : public MenuDialogTest {
protected:
    EventMapTest() {
        app::installServices();
        app::registerScreens();
    }
    // Converts milliseconds to whole frames at 60 a second, rounded to the nearest: 200 ms is 12
    // frames, 210 ms is 12.6 and so 13.
    void runMs(double ms) { frames(static_cast<int>(std::lround(ms * 60 / 1000))); }
    DisplayObject* named(const std::string& name) { return findNamed(*layer, name); }
    DisplayObject& marker() { return *named("marker"); }
    double scrollY() { return static_cast<platform::ScrollView*>(named("mapView"))->scrollY(); }
    double stripX() { return static_cast<platform::ScrollView*>(named("signStrip"))->scrollX(); }
    int count(const std::string& name) { return countNamed(*layer, name); }
    // Sets the ridden bike and that bike's level together, since the marker picture can depend on
    // both.
    void ride(int bike, int level) {
        SaveData::setZenriCurrentNo(bike);
        SaveData::setZenriHaveNo(bike, level);
    }
};

TEST_F(EventMapTest, TheStoredStagePlacesTheMarkerAndScrollsTheLap) {
    struct Row {
        int stored;
        int lap;
        double x, y;
        bool facesLeft;
        double offset, ms;
    };
    // A lap has 20 stages, so 21 expects lap 2 with the same spot as stage 1, and 40 and 60 the
    // same spot as 20. The last two rows lie outside the range: 0 expects the place of stage 1,
    // and 75 that of stage 60.
    const Row rows[] = {
        {1, 1, 314, 190, true, 0, 0},          {2, 1, 110, 240, true, -50, 100},
        {20, 1, 311, 1236, false, -800, 1000}, {21, 2, 314, 190, true, 0, 0},
        {40, 2, 311, 1236, false, -800, 1000}, {60, 3, 311, 1236, false, -800, 1000},
        {0, 1, 314, 190, true, 0, 0},          {75, 3, 311, 1236, false, -800, 1000},
    };
    // Bike 6 has its own picture, which stands directly on the spot, so the y values in the table
    // need no lift of 76 as for other bikes.
    ride(6, 1);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stored);
        layer->removeAll();
        SaveData::setVostrelStage(r.stored);
        // The goal text below is looked up by the limited stage, so a stored 0 or 75 still has an
        // entry to compare with.
        const int stage = EventMap::limitStage(r.stored);
        EXPECT_EQ(EventMap::placeOf(stage).lap, r.lap);
        const auto scroll = EventMap::scrollOf(EventMap::placeOf(stage).spot);
        EXPECT_DOUBLE_EQ(scroll.offset, r.offset);
        EXPECT_DOUBLE_EQ(scroll.ms, r.ms);

        VostrelMapDialog::open(*layer, recorder());
        EXPECT_DOUBLE_EQ(marker().x, r.x);
        EXPECT_DOUBLE_EQ(marker().y, r.y) << "the Vostrel character rests on the spot";
        // The sign of xScale carries the facing and its size the scale, so the two are checked
        // apart.
        EXPECT_EQ(marker().xScale < 0, r.facesLeft);
        EXPECT_DOUBLE_EQ(std::fabs(marker().xScale), 0.96);
        EXPECT_EQ(imageName(*named("lap")), "vostrel_map" + std::to_string(r.lap) + ".png");
        EXPECT_TRUE(shows(std::to_string(r.lap) + "周目"));
        EXPECT_TRUE(shows(firstLine(VostrelLevelList::getClearTerms(stage)->explain)));
        // Offsets are negative, so a scroll under way is still greater than its target: for stage
        // 20, after 500 of 1000 ms, it must be above -800. Rows with no duration have nothing to
        // catch halfway.
        if (r.ms > 0) {
            runMs(r.ms / 2);
            EXPECT_GT(scrollY(), r.offset) << "still on its way";
        }
        // Comes on top of the half already run, so the clock is well past the end of the scroll
        // and the position must have settled.
        runMs(r.ms + 100);
        EXPECT_NEAR(scrollY(), r.offset, 1e-6);
        backKey();
        runMs(600);
        EXPECT_FALSE(VostrelMapDialog::isOpen());
    }
}

TEST_F(EventMapTest, TheMarkerShowsTheRiddenBikeAtItsLevel) {
    // Must come before the rows, because building them already calls pelbrix() and so reads the
    // level list.
    PelbrixLevelList::init();
    const auto pelbrix = [](int level) {
        return "rider_pelbrix" + std::to_string(PelbrixLevelList::getData(level)->costume) + ".png";
    };
    struct Row {
        int bike, level;
        std::string picture;
    };
    // The rows cover the ways a picture is chosen: a fixed one for bike 1, one numbered from the
    // level for bike 8, and a costume looked up in a list for bike 5. Levels past the end keep the
    // last picture, as with bike 9 at level 12, which shows number 8. Bike 1005 takes zenri5.
    const Row rows[] = {
        {1, 0, "rider1.png"},           {5, 3, pelbrix(3)},
        {5, 25, pelbrix(20)}, // above the ladder: its last rung
        {6, 1, "vostrel_map_char.png"}, {7, 0, "rider_solvick1.png"},
        {8, 4, "rider_wumbel4.png"},    {9, 12, "lunbo/rider_lunbo8.png"},
        {1005, 0, "zenri/zenri5.png"},  {4000, 0, "rider1.png"}, // no such bike
    };
    SaveData::setVostrelStage(3); // spot 3 at y 350
    for (const auto& r : rows) {
        SCOPED_TRACE(r.bike);
        layer->removeAll();
        ride(r.bike, r.level);
        VostrelMapDialog::open(*layer, recorder());
        EXPECT_EQ(imageName(marker()), r.picture);
        // Bikes other than 6 are drawn 76 above the spot, here at 350 - 76 = 274.
        EXPECT_DOUBLE_EQ(marker().y, r.bike == 6 ? 350 : 350 - 76);
        // Opening again while the map is up must add nothing, or the layer would hold two markers.
        VostrelMapDialog::open(*layer, recorder()); // one map at a time
        EXPECT_EQ(count("marker"), 1);
        backKey();
        runMs(600);
    }
}

TEST_F(EventMapTest, TheLapPictureIsLargerOnTheOlderIosModels) {
    struct Row {
        bool ios;
        const char* model;
        double scale;
    };
    // "iPhone10,3" guards the reading of the model number: taken as text or by its first digit, 10
    // would sort below 4 and wrongly get the large scale. "iPhone" has no number and keeps 0.96,
    // and so does an old model name when the platform is not iOS.
    const Row rows[] = {
        {true, "iPad2,1", 1.4},     {true, "iPod5,1", 0.96}, {true, "iPhone4,1", 1.4},
        {true, "iPhone10,3", 0.96}, {true, "iPhone", 0.96},  {false, "iPhone4,1", 0.96},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.model);
        EXPECT_DOUBLE_EQ(EventMap::lapScale(r.ios, r.model), r.scale);
    }
    // Set before the map opens, so that the lap picture is built for this device.
    rt->device().platformName = "iPhone OS";
    rt->device().model = "iPad2,1";
    VostrelMapDialog::open(*layer, recorder());
    EXPECT_DOUBLE_EQ(named("lap")->xScale, 1.4);
    EXPECT_DOUBLE_EQ(std::fabs(marker().xScale), 0.96) << "only the lap picture changes";
}

TEST_F(EventMapTest, TheBobbingRunsUntilTheCloseAndEndsWithIt) {
    ride(2, 1);
    SaveData::setVostrelStage(5);
    VostrelMapDialog::open(*layer, recorder());
    // Stage 5 has its spot at y 344 and bike 2 is lifted by 76, so the marker rests at 268 and its
    // bob peaks at 258.
    const double rest = 344 - 76;
    auto* window = named("termWindow");
    // Read before a frame has run, while the window is still at rest.
    const double windowRest = window->y;
    // Within a frame's travel of each turning point.
    constexpr double kFrameTravel = 1;
    // The three runs add up to 200, 410 and 620 ms: up by 10, back at rest, then up again. That
    // puts one full bob of the marker at about 400 ms.
    runMs(200);
    EXPECT_NEAR(marker().y, rest - 10, kFrameTravel);
    runMs(210);
    EXPECT_NEAR(marker().y, rest, kFrameTravel);
    runMs(210);
    EXPECT_NEAR(marker().y, rest - 10, kFrameTravel) << "the next cycle";
    // Brings the clock from 620 to 700 ms, where the window reaches its own top. It bobs more
    // slowly than the marker.
    runMs(700 - 620);
    EXPECT_NEAR(window->y, windowRest - 10, kFrameTravel);
    // Shows that timers really are pending while the map is open, which gives the zero after the
    // close its meaning.
    EXPECT_GT(VostrelMapDialog::pendingTimers(), 0u);

    ASSERT_TRUE(tapNamed("close"));
    EXPECT_EQ(events, Strings{"willClose"});
    runMs(600);
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
    EXPECT_EQ(VostrelMapDialog::pendingTimers(), 0u);
    EXPECT_EQ(named(VostrelMapDialog::NAME), nullptr);
    // A step that survived the close could start a new cycle later, so the count is read again
    // after another second.
    runMs(1000);
    EXPECT_EQ(VostrelMapDialog::pendingTimers(), 0u) << "no step left to start a cycle";
}

TEST_F(EventMapTest, NextOpensOneShopAtOnceAboveTheShrinkingMap) {
    struct Row {
        const char* name;
        // All three maps open through the same signature, which lets one loop drive them.
        void (*open)(Group&, DialogListener);
        const char* shop;
    };
    const Row rows[] = {
        {VostrelMapDialog::NAME, VostrelMapDialog::open, "VostrelItemDialog"},
        {WumbelMapDialog::NAME, WumbelMapDialog::open, "WumbelItemDialog"},
        {LunboMapDialog::NAME, LunboMapDialog::open, "StageItemDialog"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        layer->removeAll();
        events.clear();
        r.open(*layer, recorder());
        // A single frame leaves the map still growing, so this tap comes before the opening
        // animation is over.
        frames(1);
        ASSERT_TRUE(tapNamed("next")) << "live while it grows";
        EXPECT_EQ(events, Strings{"willClose"});
        // These taps still find their buttons but must have no effect: the event list stays at one
        // willClose, and the shop count at the end stays 1 although next was tapped twice.
        EXPECT_TRUE(tapNamed("next"));
        EXPECT_TRUE(tapNamed("close"));
        EXPECT_EQ(events, Strings{"willClose"}) << "nothing of the map answers once it goes";
        runMs(600);
        EXPECT_EQ(events, (Strings{"willClose", "closed"}));
        EXPECT_EQ(named(r.name), nullptr);
        EXPECT_EQ(count(r.shop), 1) << "the shop outlives the map";
    }
}

TEST_F(EventMapTest, TheWumbelMapNumbersItsGoalAndLinksFromStageTen) {
    // 9 and 10 lie on either side of the stage from which the present box appears.
    for (int stage : {9, 10}) {
        SCOPED_TRACE(stage);
        // The map of stage 9 is never closed here, just removed with its parent. The next open
        // must notice this and build a new map instead of taking the old one as still open.
        layer->removeAll();
        SaveData::setWumbelStage(stage);
        WumbelMapDialog::open(*layer, recorder());
        ASSERT_NE(named("lap"), nullptr) << "built afresh once its parent emptied";
        EXPECT_EQ(imageName(*named("lap")), "wumbel_map1.png");
        EXPECT_TRUE(
            shows(firstLine(std::to_string(stage) + ". " + WumbelLevelList::getClearTerms(stage)->explain)));
        ASSERT_EQ(named("presentBox") != nullptr, stage == 10);
        if (stage == 10) {
            ASSERT_TRUE(tapNamed("presentBox"));
            EXPECT_EQ(count("WumbelLinkDialog"), 1);
            EXPECT_TRUE(WumbelMapDialog::isOpen()) << "the link opens above the map";
        }
    }
}

TEST_F(EventMapTest, TheLunboStripStandsOnTheMissionToPlay) {
    struct Row {
        int stored, level;
        int sign; // the rider's
        double bar;
        std::string teaser; // empty: none
        std::string line;   // empty: the mission's goal
    };
    const auto jname = [](int level) {
        const auto e = LunboLevelList::get("LEVELLIST", level);
        return std::get<LunboLevelRow>(e).jname;
    };
    // A level has 15 missions, so 16 is sign 1 of level 2 and 105 = 7 * 15 is sign 15 of level 7.
    // The teaser counts down to sign 16: 15 to go at sign 1, 1 to go at sign 15. Past the last
    // mission, at 106, the rider stands on sign 16; the teaser is gone at level 8 but still says 1
    // at level 7.
    const Row rows[] = {
        {1, 1, 1, 0.13, "あと 15 ミッションクリアで", ""},
        {15, 1, 15, 1.89, "あと 1 ミッションクリアで", ""},
        {16, 2, 1, 0.13, "あと 15 ミッションクリアで", ""},
        {105, 7, 15, 1.89, "あと 1 ミッションクリアで", ""},
        {0, 0, 1, 0.13, "あと 15 ミッションクリアで", ""},
        {106, 8, 16, 2.03, "", "STAGE ALL CLEAR!"},
        {106, 7, 16, 2.03, "あと 1 ミッションクリアで", "STAGE ALL CLEAR!"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stored);
        layer->removeAll();
        SaveData::setLunboStage(r.stored);
        ride(9, r.level);
        LunboMapDialog::open(*layer, recorder());
        const auto mission = LunboMapDialog::missionOf(r.stored);
        auto* rider = named("rider");
        EXPECT_DOUBLE_EQ(rider->x, named("sign" + std::to_string(r.sign))->x);
        EXPECT_DOUBLE_EQ(named("progress")->xScale, r.bar);
        if (r.teaser.empty()) {
            EXPECT_EQ(named("teaser"), nullptr);
        } else {
            // A stored level 0 counts as level 1, so its teaser names level 2.
            const int level = std::max(r.level, 1);
            EXPECT_TRUE(shows(r.teaser));
            EXPECT_TRUE(shows(jname(level + 1) + "ルンボネリサ"));
            EXPECT_EQ(imageName(*named("nextRival")), "lunbo/rival" + std::to_string(level + 1) + ".png");
        }
        const std::string line =
            r.line.empty() ? std::to_string(mission.m) + ". " +
                                 std::get<ClearTermRow>(LunboLevelList::get("CLEARTERM", mission.m)).explain
                           : r.line;
        EXPECT_TRUE(shows(firstLine(line)));
        runMs(800);
        // One place along moves the strip by 144: p 1 gives 0, p 15 gives 144 - 2160 = -2016.
        EXPECT_NEAR(stripX(), 144 - 144 * mission.p, 1e-6);
        backKey();
        runMs(600);
    }
    EXPECT_EQ(LunboMapDialog::signPicture(2, 1), "lunbo/lunbo_s16.png");
    EXPECT_EQ(LunboMapDialog::signPicture(7, 15), "lunbo/lunbo_s5.png");
}

TEST_F(EventMapTest, EveryCloseOfTheLunboMapLeavesALunboRun) {
    for (const char* how : {"close", "back", "next"}) {
        SCOPED_TRACE(how);
        layer->removeAll();
        // Starts from another event's type, so that finding lunbo afterwards shows that the map
        // set it.
        GameData::stageType() = "wumbel";
        LunboMapDialog::open(*layer, recorder());
        runMs(600);
        if (std::string(how) == "back")
            backKey();
        else
            ASSERT_TRUE(tapNamed(how));
        // Checked before more frames run: the type must be in place as soon as the close begins,
        // not when its animation ends.
        EXPECT_EQ(GameData::stageType(), "lunbo");
        runMs(600);
        EXPECT_FALSE(LunboMapDialog::isOpen());
    }
}

} // namespace
