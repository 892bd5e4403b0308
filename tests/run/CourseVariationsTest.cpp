// Course variations on a scripted random source: the steps each appends and where they leave
// the road, the sea versions with their arcs, and the mountain and steep-slope runs.
#include "run/CourseEnv.hpp"

#include "core/GameData.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace coursetest;
using CourseManager::Step;
using CourseManager::StepList;
using CourseManager::VariationRequest;
using Draws = std::vector<double>;

// Called before vary(), which reaches the course through env.course and not through a parameter.
// The reference must not outlive env, and a test that makes another course should take a new one.
CourseManager::Course& course(CourseEnv& env) {
    auto& c = env.make("run");
    c.createRoad(640, 0);
    return c;
}

// The variation's steps on these draws, all of which it must take.
StepList vary(CourseEnv& env, const VariationRequest& request, const Draws& draws) {
    // Emptied first, so that a draw left by an earlier call cannot be taken in place of the first
    // one listed here.
    auto& r = env.rt->random();
    r.clearScript();
    // Scripted one at a time in list order, so the order of a row's numbers is part of what the
    // case tests.
    for (double d : draws) r.script({d});
    StepList steps;
    env.course->addVariation(steps, request);
    // A variation that takes fewer draws than listed fails here even when its steps look right,
    // which pins down the random calls as well as their results.
    EXPECT_EQ(r.scriptedLeft(), 0u) << "draws left untaken";
    r.clearScript();
    return steps;
}

// A step list boiled down to what a table row can state. Gems are counted apart and add nothing to
// the road texts or to dx and dy, so these hold the road's net move from its start.
struct Summary {
    std::vector<std::string> road; // "type x y" of every step that is not a gem
    double dx = 0, dy = 0;         // where the road steps leave the cursor
    int gems = 0, bigGems = 0;
    bool allOfKind = true;
};

Summary summarise(const StepList& steps, const std::string& kind) {
    Summary s;
    for (const Step& st : steps) {
        // Tested before the gem branch, so gems must carry the kind too.
        if (st.kind != kind) s.allOfKind = false;
        if (st.type == "score") {
            ++(st.isBig ? s.bigGems : s.gems);
            continue;
        }
        // int() cuts fractions toward zero, so 150.5 would read 150 here. dx and dy add up the
        // uncut values, and the checks on them catch a fraction that changes the sum.
        s.road.push_back(st.type + " " + std::to_string(int(st.xValue)) + " " +
                         std::to_string(int(st.yValue)));
        s.dx += st.xValue;
        s.dy += st.yValue;
    }
    return s;
}

// dx and dy repeat the sum of a row's listed steps, so change them together. The first row has
// 50+150+100+140+120+120+50 = 730 in x and -20+20-35 = -35 in y.
TEST(CourseVariations, EachShapeAndWhereItLeavesTheRoad) {
    struct Case {
        const char* type;
        bool sea, cave;
        // In the sea, steps and the third shape keep the step's y at 30 and take the hole's y once
        // for both holes: 30 gives -30 and 5 gives -5. Each later draw is the fall of one slope,
        // so {5, 1, 1} sums to 2*(30-5-1) = 48.
        Draws draws;
        std::vector<std::string> road;
        double dx, dy;
        bool gems;
        int bigGems;
    };
    // On land updown takes a count n, then n+1 pairs. The pair (1, 20) gives a slope of 90+10*1 =
    // 100 and a hole of 120+20 = 140; a negative second number leaves the hole at 120, as (3, -35)
    // shows. Land steps also take a count, then that many pairs: (171, 3) gives a slope of 149+171
    // = 320 with y -3.
    const Case cases[] = {
        {"updown",
         false,
         false,
         {1, 1, 20, 3, -35},
         {"slope 50 0", "hole 150 -20", "slope 100 0", "hole 140 20", "slope 120 0", "hole 120 -35",
          "slope 50 0"},
         730,
         -35,
         true,
         0},
        {"updown",
         false,
         false,
         {4, 5, 36, 5, 0, 5, 1, 5, 2, 5, 3},
         {"slope 50 0", "hole 150 -20", "slope 140 0", "hole 156 36", "slope 140 0", "hole 120 0",
          "slope 140 0", "hole 121 1", "slope 140 0", "hole 122 2", "slope 140 0", "hole 123 3",
          "slope 50 0"},
         1592,
         22,
         true,
         0},
        {"step", false, false, {150, 280}, {"hole 150 280", "slope 150 10"}, 300, 290, true, 0},
        {"step", false, true, {200, 100}, {"hole 200 100", "slope 150 10"}, 350, 110, false, 0},
        {"steps",
         false,
         false,
         {2, 1, 1, 171, 3},
         {"slope 100 0", "step 0 -30", "slope 150 -1", "step 0 -30", "slope 320 -3"},
         570,
         -64,
         true,
         0},
        {"steps",
         false,
         false,
         {3, 10, 2, 20, 2, 30, 2},
         {"slope 100 0", "step 0 -30", "slope 159 -2", "step 0 -30", "slope 169 -2", "step 0 -30",
          "slope 179 -2"},
         607,
         -96,
         true,
         0},
        {"propeller",
         false,
         false,
         {2},
         {"slope 100 0", "slope 100 10", "hole 1000 0", "slope 200 -2"},
         1400,
         8,
         true,
         2},
        {"rockfall", false, false, {}, {"slope 500 0", "slope 500 0", "slope 400 0"}, 1400, 0, false, 0},
        {"nothing", false, false, {}, {}, 0, 0, false, 0},
        {"updown",
         true,
         false,
         {-35, 36},
         {"slope 200 0", "hole 100 20", "slope 100 0", "hole 50 -35", "slope 100 0", "hole 50 36",
          "slope 50 0"},
         650,
         21,
         true,
         1},
        {"step",
         true,
         false,
         {30},
         {"hole 50 30", "slope 100 10", "hole 50 -30", "slope 100 -10"},
         300,
         0,
         true,
         1},
        {"steps",
         true,
         false,
         {30, 1, 3},
         {"slope 100 0", "step 50 30", "hole 50 -30", "slope 50 -1", "step 50 30", "hole 50 -30",
          "slope 50 -3"},
         400,
         -4,
         true,
         1},
        // No running state in the sea: the third shape instead.
        {"mountain",
         true,
         false,
         {0, 2, 2},
         {"slope 100 0", "step 50 30", "hole 50 0", "slope 50 -2", "step 50 30", "hole 50 0", "slope 50 -2"},
         400,
         56,
         true,
         1},
        {"steepSlope",
         true,
         true,
         {5, 1, 1},
         {"slope 100 0", "step 50 30", "hole 50 -5", "slope 50 -1", "step 50 30", "hole 50 -5",
          "slope 50 -1"},
         400,
         48,
         true,
         1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << k.type << (k.sea ? " sea" : "") << (k.cave ? " cave" : "") << " " << k.draws.size());
        // A new environment per row, so that no road, mode or arc side carries over.
        CourseEnv env;
        auto& c = course(env);
        // The modes must be set before the variation, which picks its shape by them: "step" gives
        // two road steps on land and four in the sea.
        c.state().seaMode = k.sea;
        c.state().caveMode = k.cave;
        c.state().itemCourse = CourseManager::ItemCourse{"propeller", 0, 70};
        const Summary s = summarise(vary(env, {k.type, std::nullopt}, k.draws), k.type);
        EXPECT_EQ(s.road, k.road);
        EXPECT_DOUBLE_EQ(s.dx, k.dx);
        EXPECT_DOUBLE_EQ(s.dy, k.dy);
        // Small gems are checked for presence and not for number; big ones are counted exactly.
        EXPECT_EQ(s.gems > 0, k.gems);
        EXPECT_EQ(s.bigGems, k.bigGems);
        EXPECT_TRUE(s.allOfKind) << "every step carries the request's type";
        // None of these rows may start a timed run. The sea rows asking for mountain and
        // steepSlope depend on this check, because outside the sea those types set these states
        // and append no steps.
        EXPECT_FALSE(c.state().mountainRun.is);
        EXPECT_FALSE(c.state().steepSlopeRun.is);
    }
}

// The request's second value is a distance, and the limit itself counts as reached: 249 gives no
// steps, 250 does.
TEST(CourseVariations, ATermHoldsTheRequestBackUntilItsMetres) {
    for (int metres : {240, 249, 250, 251}) {
        SCOPED_TRACE(metres);
        CourseEnv env;
        course(env);
        GameData::scoreDistance() = metres;
        // A held request is given no draws. From 250 on, the five numbers are a count of 1 and two
        // pairs, as updown takes on land.
        const Draws draws = metres >= 250 ? Draws{1, 1, 0, 1, 0} : Draws{};
        const StepList steps = vary(env, {"updown", 250}, draws);
        EXPECT_EQ(steps.empty(), metres < 250);
    }
}

// One course serves the whole table, since each round must find the side that the round before
// left: 1, 0, 1, 0, and 1 again after the last.
TEST(CourseVariations, SeaArcsTakeTurnsOnEitherSide) {
    CourseEnv env;
    course(env);
    env.course->state().seaMode = true;
    EXPECT_EQ(CourseManager::module().arcSide, 1);
    // Side 1 has its first arc at x 50 and side 0 at 340. The larger radius shows in the big gem's
    // place: on the same side it moves from 194 to 214, the 20 between the radii 140 and 160.
    struct Expect {
        double bigX, bigY, firstArcX;
    };
    // updown (radii 140), step and the third shape (radii 160), each on the side it finds.
    const struct {
        const char* type;
        Draws draws;
        Expect e;
        int sideAfter;
    } rounds[] = {
        {"updown", {0, 0}, {194, -240, 50}, 0},
        {"updown", {0, 0}, {494, -240, 340}, 1},
        {"step", {40}, {214, -260, 50}, 0},
        {"steps", {0, 1, 1}, {514, -220, 340}, 1},
    };
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.type);
        const StepList steps = vary(env, {r.type, std::nullopt}, r.draws);
        EXPECT_EQ(CourseManager::module().arcSide, r.sideAfter);
        // The big gem comes last, the arcs between the road and it.
        ASSERT_FALSE(steps.empty());
        const Step& big = steps.back();
        EXPECT_TRUE(big.isBig);
        EXPECT_DOUBLE_EQ(big.xValue, r.e.bigX);
        EXPECT_DOUBLE_EQ(big.yValue, r.e.bigY);
        size_t firstGem = 0;
        while (steps[firstGem].type != "score") ++firstGem;
        // No road step may follow the first gem. The loop after this one leaves out the last step,
        // the big gem, and uses 161, one over the larger radius, for the smaller radius too.
        for (size_t i = firstGem; i < steps.size(); ++i) EXPECT_EQ(steps[i].type, "score");
        // Every arc gem lies within one radius of its centre line.
        for (size_t i = firstGem; i + 1 < steps.size(); ++i)
            EXPECT_LE(std::abs(steps[i].xValue - r.e.firstArcX), 161);
    }
    // A new course object starts on the first side again.
    env.make("run");
    EXPECT_EQ(CourseManager::module().arcSide, 1);
}

TEST(CourseVariations, RunningStatesAndTheirTimers) {
    struct Case {
        const char* type;
        bool cave;
        int metres;
        Draws draws; // direction draws, then the run's length in seconds
        double d;
        // The hole rate depends on type and distance: mountain has 5 at 500, 3 at 501 and 2 at
        // 1001, steepSlope 5 at 100 and 4 at 600 and 1001. isDown stays 0 for mountain and has the
        // sign of d for steepSlope.
        int holeRate, isDown;
        int seconds;
    };
    // For mountain the first draw picks the sign of d: 1 gives 1, 2 gives -1. Outside a cave
    // steepSlope takes the direction and then the size, so {2, 3, 2} is uphill by 3 for 2 s. In a
    // cave the size comes first: {2, 1, 2} is downhill by 2 and {1, 2, 3} uphill by 1.
    const Case cases[] = {
        {"mountain", false, 500, {1, 3}, 1, 5, 0, 3},
        {"mountain", false, 501, {2, 5}, -1, 3, 0, 5},
        {"mountain", false, 1001, {1, 10}, 1, 2, 0, 10},
        {"mountain", true, 1001, {2, 2}, -1, 2, 0, 2},
        // Elsewhere 3 to 5 downhill and 2 to 3 uphill; in a cave 1 or 2 either way.
        {"steepSlope", false, 100, {1, 3, 3}, 3, 5, 1, 3},
        {"steepSlope", false, 600, {1, 5, 4}, 5, 4, 1, 4},
        {"steepSlope", false, 1001, {2, 2, 6}, -2, 4, -1, 6},
        {"steepSlope", false, 1001, {2, 3, 2}, -3, 4, -1, 2},
        {"steepSlope", true, 100, {2, 1, 2}, 2, 5, 1, 2},
        {"steepSlope", true, 100, {1, 2, 3}, -1, 5, -1, 3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.type << " " << k.metres << (k.cave ? " cave" : ""));
        CourseEnv env;
        auto& c = course(env);
        c.start();
        c.state().caveMode = k.cave;
        GameData::scoreDistance() = k.metres;
        EXPECT_TRUE(vary(env, {k.type, std::nullopt}, k.draws).empty());
        const bool mountain = std::string(k.type) == "mountain";
        // A reference into the course's state, so the later reads of run.is see the timer end the
        // run.
        auto& run = mountain ? c.state().mountainRun : c.state().steepSlopeRun;
        EXPECT_TRUE(run.is);
        EXPECT_DOUBLE_EQ(run.d, k.d);
        EXPECT_EQ(run.hole_rate, k.holeRate);
        EXPECT_EQ(run.isDown, k.isDown);
        // The timer is the course's: a pause holds it.
        env.runFor(k.seconds * 1000.0 - 100);
        // Paused 100 ms before the end, for longer than the run had left. After resume, 150 ms
        // cover those 100 with 50 to spare; a 3 s run gets 2900+150 = 3050 ms of unpaused time.
        c.pause();
        env.runFor(5000);
        EXPECT_TRUE(run.is);
        c.resume();
        env.runFor(150);
        EXPECT_FALSE(run.is);
    }
}

// The two runs overlap: the first is due to end at 2000 ms, the second begins at 1500 and is due
// at 4500.
TEST(CourseVariations, ANewRequestReplacesTheRun) {
    CourseEnv env;
    auto& c = course(env);
    c.start();
    vary(env, {"steepSlope", std::nullopt}, {1, 5, 2});
    env.runFor(1500);
    vary(env, {"steepSlope", std::nullopt}, {2, 2, 3});
    EXPECT_DOUBLE_EQ(c.state().steepSlopeRun.d, -2);
    // The first run's timer is gone with it: the second lasts its own 3 s.
    env.runFor(1000);
    // Now at 2500 ms, where a timer left from the first run would already have ended the state.
    EXPECT_TRUE(c.state().steepSlopeRun.is);
    // Brings the time to 4600 ms, 100 past the second run's end.
    env.runFor(2100);
    EXPECT_FALSE(c.state().steepSlopeRun.is);
}

TEST(CoursePotImage, ByHeldGemsStageAndGoldPot) {
    struct Case {
        std::array<int, 3> gems;
        const char* stage;
        // The gold image is named by a number and a band. goldNumber wraps, as 12 gives 2 and 10
        // gives 0. The band follows goldPoint: for number 10, 6 points are still band 1 and 7
        // points are band 2.
        int goldNumber, goldPoint;
        // Just two rows draw, pelbrix with 1 1 1 and with 2 2 2: a 2 picks image 2 for the first,
        // a 3 picks image 5 for the second.
        Draws draws;
        const char* image;
    };
    // The set 3 3 3 shows gold on nomal, mervane and pelbrix, but the stage's own pot on vostrel,
    // solvick and wumbel. On nomal 3 1 2 and 3 1 3 get different event images, while 1 2 1 falls
    // back to the plain pot.
    const Case cases[] = {
        {{0, 0, 0}, "nomal", 1, 0, {}, "item_db.png"},
        {{1, 2, 1}, "nomal", 1, 0, {}, "item_db.png"},
        {{3, 1, 2}, "nomal", 1, 0, {}, "item_db_event03_1.png"},
        {{3, 1, 3}, "nomal", 1, 0, {}, "item_db_event03_2.png"},
        {{1, 1, 1}, "nomal", 1, 0, {}, "item_db_111.png"},
        {{2, 2, 2}, "nomal", 1, 0, {}, "item_db_222.png"},
        {{3, 3, 3}, "nomal", 3, 150, {}, "item_db_gold3_6.png"},
        {{3, 3, 3}, "mervane", 12, 0, {}, "item_db_gold2_1.png"},
        {{3, 3, 3}, "nomal", 10, 6, {}, "item_db_gold0_1.png"},
        {{3, 3, 3}, "nomal", 10, 7, {}, "item_db_gold0_2.png"},
        // Each stage's own pot, over the season's gold bands.
        {{3, 1, 2}, "pelbrix", 1, 0, {}, "item_db_pelbrix0.png"},
        {{1, 1, 1}, "pelbrix", 1, 0, {2}, "item_db_pelbrix2.png"},
        {{2, 2, 2}, "pelbrix", 1, 0, {3}, "item_db_pelbrix5.png"},
        {{3, 3, 3}, "pelbrix", 4, 40, {}, "item_db_gold4_4.png"},
        {{3, 3, 1}, "vostrel", 1, 0, {}, "item_db_vostrel1.png"},
        {{1, 1, 1}, "vostrel", 1, 0, {}, "item_db_vostrel2.png"},
        {{2, 2, 2}, "vostrel", 1, 0, {}, "item_db_vostrel4.png"},
        {{3, 3, 3}, "vostrel", 1, 0, {}, "item_db_vostrel3.png"},
        {{1, 2, 3}, "solvick", 1, 0, {}, "item_db_solvick1.png"},
        {{1, 1, 1}, "solvick", 1, 0, {}, "item_db_solvick3.png"},
        {{2, 2, 2}, "solvick", 1, 0, {}, "item_db_solvick4.png"},
        {{3, 3, 3}, "solvick", 1, 0, {}, "item_db_solvick2.png"},
        {{0, 0, 0}, "wumbel", 1, 0, {}, "item_db_wumbel3.png"},
        {{1, 1, 1}, "wumbel", 1, 0, {}, "item_db_wumbel0.png"},
        {{2, 2, 2}, "wumbel", 1, 0, {}, "item_db_wumbel1.png"},
        {{3, 3, 3}, "wumbel", 1, 0, {}, "item_db_wumbel2.png"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.stage << " " << k.gems[0] << k.gems[1] << k.gems[2]);
        CourseEnv env;
        GameData::stageType() = k.stage;
        SaveData::setGoldNumber(k.goldNumber);
        SaveData::setGoldPoint(k.goldPoint);
        auto& c = course(env);
        c.setSuperDropNumColor1(k.gems[0]);
        c.setSuperDropNumColor2(k.gems[1]);
        c.setSuperDropNumColor3(k.gems[2]);
        auto& r = env.rt->random();
        // Cleared after the course and its road are made, so that the script holds just what
        // potImage() is to take.
        r.clearScript();
        for (double d : k.draws) r.script({d});
        EXPECT_EQ(c.potImage(), k.image);
        EXPECT_EQ(r.scriptedLeft(), 0u);
    }
}

} // namespace
