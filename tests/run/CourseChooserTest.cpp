// The pattern chooser, block by block, on a scripted random source: each case gives the draws
// in the order the choice takes them, and every draw given must be taken.
#include "run/CourseEnv.hpp"

#include "core/GameData.hpp"
#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"
#include "progression/SkillList.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace coursetest;
using CourseManager::Block;
using CourseManager::DecideOptions;
using CourseManager::Step;
using CourseManager::StepList;
using Draws = std::vector<double>;
using Strings = std::vector<std::string>;

// choose() and lay() work on env.course, so a case calls this before either of them. The road laid
// here puts the cursor well past the start, which is why cases that want a course to be over can
// set an end of 30 metres.
CourseManager::Course& course(CourseEnv& env, const std::string& mode = "run") {
    auto& c = env.make(mode);
    c.createRoad(640, 0);
    return c;
}

// A limit of 20 makes the road turn back once it is more than 20 px above or below its start
// height. The title cases pass these options together with a course made in "title" mode.
DecideOptions titleOptions() {
    DecideOptions o;
    o.limit = 20;
    return o;
}

// One block chosen on these draws, all of which it must take.
Block choose(CourseEnv& env, const Draws& draws, const DecideOptions& o = {}) {
    // Whatever an earlier call or the course's own set-up left scripted would shift the order of
    // the draws, so the script starts empty.
    auto& r = env.rt->random();
    r.clearScript();
    for (double d : draws) r.script({d});
    Block b = env.course->chooseBlock(o);
    // A leftover means that the chooser took a shorter path than the case describes, even if the
    // block happens to look right. The reverse mistake, too few draws given, is not caught by this
    // check.
    EXPECT_EQ(r.scriptedLeft(), 0u) << "draws left untaken";
    // The check above does not stop the test, so leftovers are dropped here before they can feed
    // draws made later, such as those taken while the steps run.
    r.clearScript();
    return b;
}

// Besides choosing the block it builds it, so the next choice sees the cursor, last step and
// cool-downs that this block leaves behind. choose() alone is enough when a case looks at one
// block.
Block lay(CourseEnv& env, const Draws& draws, const DecideOptions& o = {}) {
    Block b = choose(env, draws, o);
    env.course->runSteps(b.steps);
    return b;
}

// Turns a number into its shortest decimal form for comparing steps as text. std::to_string writes
// six decimals: 10 becomes "10.000000", then "10.", then "10", while 0.5 stays "0.5". The decimal
// point stops the stripping, so the zeros of 10 itself survive. Differences beyond the sixth
// decimal vanish.
std::string text(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// The steps other than gems, as "type x y kind".
Strings road(const StepList& steps) {
    // An empty kind leaves a trailing blank, as in "slope 250 10 ", and the expected strings have
    // to keep it.
    Strings out;
    for (const auto& s : steps)
        if (s.type != "score") out.push_back(s.type + " " + text(s.xValue) + " " + text(s.yValue) + " " + s.kind);
    return out;
}

// With big left false the big gems are filtered out, not added in, so a block's whole gem count is
// the sum of two calls.
std::vector<Step> gems(const StepList& steps, bool big = false) {
    std::vector<Step> out;
    for (const auto& s : steps)
        if (s.type == "score" && s.isBig == big) out.push_back(s);
    return out;
}

// A block of a run that is none of the special ones: no step or hole (R mod 1000 above 700), no
// small pattern, no cannon or bridge, no variation; its slope is 70 px falling by 10.
const Draws QUIET = {702, 250, 250, 5};

// The branches are tried in the order of the flags: a case sets several at once and the lowest
// numbered branch must win. No draws are scripted here, so twenty blocks per case cover varied
// outcomes of the same branch.
TEST(Chooser, TheFirstBranchThatHoldsBuildsTheBlock) {
    enum Flag { mountain = 1, steep = 2, motor = 4, pot = 8, gold = 16, flat = 32, item = 64 };
    struct Case {
        // Bits of Flag combined; pot and gold stand for the state's dbMode and dbGoldMode.
        int flags;
        int branch;
        // The kinds a step of the block may have, not a list of kinds that must appear. Left empty
        // for branch 7, whose kinds vary too much to pin down, and then the check is skipped.
        Strings kinds; // of every step
    };
    // Each flag appears first by itself and then with flags of lower rank. The item flag picks no
    // branch of its own in these rows: with flat set, branch 6 still wins.
    const Case cases[] = {
        {mountain, 1, {"mountain", "motor"}},
        {mountain | steep | motor | pot | gold | flat, 1, {"mountain", "motor"}},
        {steep, 2, {"steepSlope", "motor"}},
        {steep | motor | pot | gold | flat, 2, {"steepSlope", "motor"}},
        {motor, 3, {"motor", "flat"}},
        {motor | pot | gold | flat | item, 3, {"motor", "flat"}},
        {pot, 4, {"db"}},
        {pot | gold | flat | item, 4, {"db"}},
        {gold, 5, {"db"}},
        {gold | flat | item, 5, {"db"}},
        {flat, 6, {"flat"}},
        {flat | item, 6, {"flat"}},
        {0, 7, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << k.flags);
        CourseEnv env;
        auto& c = course(env);
        auto& s = c.state();
        s.mountainRun = {(k.flags & mountain) != 0, -1, 2, 0};
        s.steepSlopeRun = {(k.flags & steep) != 0, 4, 2, 1};
        s.motorMode = k.flags & motor;
        // Masking gives 8 for pot, and any non-zero value converts to true, so no comparison with
        // zero is needed.
        s.dbMode = k.flags & pot;
        s.dbGoldMode = k.flags & gold;
        s.flatFlg = k.flags & flat;
        s.itemDue = k.flags & item;
        // The end lies far enough ahead that the motor and pot courses stay on for all twenty
        // blocks; were the cursor to pass it, they would switch their own flag off and the branch
        // would change.
        s.itemEndMetre = 1000;
        // Both counts are non-zero and different, so a branch that counted them down, cleared them
        // or swapped them would show up below.
        s.stepHoleCooldown = {2, 1};
        for (int i = 0; i < 20; ++i) {
            const Block b = c.chooseBlock();
            ASSERT_EQ(b.branch, k.branch);
            for (const auto& st : b.steps) {
                if (!k.kinds.empty()) {
                    EXPECT_NE(std::find(k.kinds.begin(), k.kinds.end(), st.kind), k.kinds.end()) << st.kind;
                }
            }
            if (k.branch < 7) {
                EXPECT_EQ(s.stepHoleCooldown.step, 2) << "branches 1 to 6 leave the cool-downs";
                EXPECT_EQ(s.stepHoleCooldown.hole, 1);
                EXPECT_TRUE(b.kind.empty());
            }
            c.runSteps(b.steps);
            // Put back after the steps have run, so the next block is judged from the same counts.
            s.stepHoleCooldown = {2, 1};
            // A normal block may ask for a running state of its own; the next block starts
            // from the case's flags again.
            s.mountainRun.is = (k.flags & mountain) != 0;
            s.steepSlopeRun.is = (k.flags & steep) != 0;
        }
        // Branch 7 is left out because a normal block may act on the due sign itself, which would
        // make the flag's final value depend on chance.
        if ((k.flags & item) && k.branch < 7) {
            EXPECT_EQ(s.itemDue, k.branch != 5) << "a sign waits; the gold pot cancels it";
        }
    }
}

// The slope's height is the run's direction times the second draw: -1 with 7 gives -7, and 4 with
// 5 gives 20. The third draw opens a hole when it is 1, and only then is a fourth draw taken, for
// the hole's width.
TEST(Chooser, SlopeRunsFollowTheirDirectionWithAHoleNowAndThen) {
    struct Case {
        bool steep;
        double d;
        // The odds of a hole are 1 in this number. The rows without a hole draw something else,
        // such as 2 of 3 or 4 of 4, and so give no width.
        int holeRate;
        Draws draws;
        Strings road;
        // Whether gems arch over the hole. The rows put the border at a width of 80: 79 has none,
        // 80 has them, whichever way the run slopes.
        bool arc;
    };
    const Case cases[] = {
        {false, -1, 3, {702, 7, 1, 85}, {"slope 50 -7 mountain", "hole 85 10 mountain"}, true},
        {false, -1, 3, {702, 7, 1, 80}, {"slope 50 -7 mountain", "hole 80 10 mountain"}, true},
        {false, 1, 3, {702, 6, 1, 79}, {"slope 50 6 mountain", "hole 79 10 mountain"}, false},
        {false, 1, 3, {702, 10, 2}, {"slope 50 10 mountain"}, false},
        {true, 4, 5, {702, 5, 1, 100}, {"slope 50 20 steepSlope", "hole 100 10 steepSlope"}, true},
        {true, -2, 4, {702, 9, 4}, {"slope 50 -18 steepSlope"}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.d << " " << k.draws[1]);
        CourseEnv env;
        auto& c = course(env);
        (k.steep ? c.state().steepSlopeRun : c.state().mountainRun) = {true, k.d, k.holeRate, k.d > 0 ? 1 : -1};
        const Block b = choose(env, k.draws);
        EXPECT_EQ(road(b.steps), k.road);
        const auto arc = gems(b.steps);
        EXPECT_EQ(!arc.empty(), k.arc);
        // Arc gems carry the kind "motor" even inside a mountain or steep run, unlike the road
        // steps around them.
        for (const auto& g : arc) EXPECT_EQ(g.kind, "motor");
    }
}

// While the end is ahead the course repeats a flat stretch and a gap; once the end is behind, a
// single block of ten short slopes closes it and switches motorMode off.
TEST(Chooser, TheMotorsCourseFliesOverGapsAndEndsOnTenEqualSlopes) {
    const Strings tenFlat(10, "slope 50 -2 flat");
    {
        CourseEnv env;
        auto& c = course(env);
        c.state().motorMode = true;
        c.state().itemEndMetre = 30; // the end is behind the cursor
        // One draw is enough: the closing block is fixed, so neither the gap's width nor a big gem
        // is drawn for it.
        const Block b = choose(env, {703});
        EXPECT_EQ(road(b.steps), tenFlat);
        EXPECT_FALSE(c.state().motorMode);
    }
    struct Case {
        int endMetre;
        Draws draws;
        double gap;
        bool big;
    };
    // After the first draw comes the gap's width, 1 for 500 px and 2 for 250, and then the big
    // gem, which hangs there on a 1. In the last row the width draw is missing, so its 1 is
    // already the gem's.
    const Case cases[] = {
        {200, {702, 1, 1}, 500, true},
        {200, {702, 1, 2}, 500, false},
        {200, {702, 2, 1}, 250, true},
        {200, {702, 2, 3}, 250, false},
        {60, {702, 1}, 250, true}, // no room for the wide gap, so no draw for it
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.endMetre << " " << k.draws[1]);
        CourseEnv env;
        auto& c = course(env);
        c.state().motorMode = true;
        c.state().itemEndMetre = k.endMetre;
        const Block b = choose(env, k.draws);
        EXPECT_EQ(road(b.steps), (Strings{"slope 150 0 motor", "hole " + text(k.gap) + " 50 motor"}));
        // The end is still ahead, so the mode has to survive the block.
        EXPECT_TRUE(c.state().motorMode);
        // The big gem hangs where the gems' flight ends: after one arc over the narrow gap,
        // after the second over the wide one.
        StepList scratch;
        CourseManager::Point end =
            c.addParabolaGems(scratch, {-50, -10, -30, 14, k.gap == 500 ? 200.0 : 300.0, 0, 0, "motor"});
        if (k.gap == 500) end = c.addParabolaGems(scratch, {end.x, end.y, -30, 14, 300, 0, 0, "motor"});
        const auto big = gems(b.steps, true);
        // ASSERT, because big[0] is read below and would be out of range if the gem were missing.
        ASSERT_EQ(big.size(), k.big ? 1u : 0u);
        if (k.big) {
            EXPECT_DOUBLE_EQ(big[0].xValue, end.x);
            EXPECT_DOUBLE_EQ(big[0].yValue, end.y);
            EXPECT_EQ(big[0].kind, "motor");
        }
        EXPECT_EQ(gems(b.steps).size(), gems(scratch).size());
        // The flight starts 50 px before the gap. Over the wide one it spans 200 + 300, so it ends
        // at about 450 or later, the gap's 500 less 50; over the narrow one it spans 300 and ends
        // near 250, well past the 200 asked for.
        EXPECT_GE(end.x, k.gap - 50) << "the gems reach over the gap";
    }
}

// The column's height depends on the stage and the three colours for the plain pot, and on neither
// for the gold one. Draws after the first are the slope's height and a 1 in 5 chance of a hole.
TEST(Chooser, PotColumnsByStageAndColours) {
    struct Case {
        const char* stage;
        std::array<int, 3> colours;
        bool gold;
        int gems;
    };
    // Three 2s give 21 gems whatever the stage, but {1, 2, 2} is not enough and stays at the
    // stage's 15. The spelling "nomal" is a separate stage value that counts like "normal". Gold
    // with three 2s stays at 15, so the colour rule must not reach it.
    const Case cases[] = {
        {"normal", {1, 2, 3}, false, 13},  {"nomal", {1, 1, 1}, false, 13},   {"mervane", {1, 2, 3}, false, 15},
        {"kelvarin", {3, 1, 1}, false, 15}, {"youtuber", {1, 2, 2}, false, 15}, {"normal", {2, 2, 2}, false, 21},
        {"mervane", {2, 2, 2}, false, 21}, {"normal", {3, 3, 3}, true, 15},   {"normal", {2, 2, 2}, true, 15},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.stage << " " << k.colours[0] << k.colours[1] << k.colours[2]
                                        << (k.gold ? " gold" : ""));
        CourseEnv env;
        GameData::stageType() = k.stage;
        auto& c = course(env);
        c.setSuperDropNumColor1(k.colours[0]);
        c.setSuperDropNumColor2(k.colours[1]);
        c.setSuperDropNumColor3(k.colours[2]);
        (k.gold ? c.state().dbGoldMode : c.state().dbMode) = true;
        // With the end ahead, the block is a piece of the pot course and not its exit.
        c.state().itemEndMetre = 1000;
        Block b = choose(env, {702, 15, 5});
        const auto column = gems(b.steps);
        ASSERT_EQ(column.size(), static_cast<size_t>(k.gems));
        // The column stands at x 25, the middle of the 50 px slope, and climbs in steps of 10 px
        // from -15: gem 13 is at -5 - 130 = -135. Negative y is up.
        for (size_t i = 0; i < column.size(); ++i) {
            EXPECT_DOUBLE_EQ(column[i].xValue, 25);
            EXPECT_DOUBLE_EQ(column[i].yValue, -5 - 10.0 * double(i + 1));
            EXPECT_EQ(column[i].kind, "db");
        }
        EXPECT_EQ(road(b.steps), Strings{"slope 50 15 db"});
        // The 1 asks for the hole, where the 5 before it did not. The block is chosen again on the
        // same state, since the first was not run.
        b = choose(env, {702, 10, 1});
        EXPECT_EQ(road(b.steps), (Strings{"slope 50 10 db", "hole 50 50 db"})) << "a small hole 1 in 5";
    }
}

// Once the cursor has passed the end, the next block is the exit and takes no draw beyond the
// first. The sea drops the cannon step from the plain exit but not from the gold one.
TEST(Chooser, PotCoursesEndInACannonShot) {
    struct Case {
        bool gold;
        bool sea;
        bool startFlag;
        Strings road;
    };
    // The first slope's kind is empty, hence the blank before the closing quote.
    const Strings plainExit = {"slope 250 10 ", "cannon 150 0 db", "hole 1000 0 db", "slope 220 -10 db",
                               "slope 50 0 db"};
    const Strings goldExit = {"slope 150 10 ", "cannon 150 0 db", "hole 1000 0 db", "slope 80 -10 db"};
    const Case cases[] = {
        {false, false, false, plainExit},
        {false, true, false, {"slope 250 10 ", "hole 1000 0 db", "slope 220 -10 db", "slope 50 0 db"}},
        {true, false, true, goldExit},
        {true, true, true, goldExit},
        {true, false, false, goldExit},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.gold << k.sea << k.startFlag);
        CourseEnv env;
        auto& c = course(env);
        auto& s = c.state();
        (k.gold ? s.dbGoldMode : s.dbMode) = true;
        s.seaMode = k.sea;
        s.dbGoldStartFlg = k.startFlag;
        // Cleared beforehand so that the check below can tell a gate set by the exit from one that
        // was set already.
        s.triggerGate = false;
        s.itemEndMetre = 30; // the cursor is past the end
        const Block b = choose(env, {702});
        EXPECT_EQ(road(b.steps), k.road);
        EXPECT_FALSE(gems(b.steps).empty()) << "gems along the shot";
        for (const auto& g : gems(b.steps)) EXPECT_EQ(g.kind, "db");
        EXPECT_FALSE(s.dbMode || s.dbGoldMode);
        EXPECT_EQ(s.dbGoldContinue, k.gold ? 1 : 0);
        // A gold course that still has its start flag asks for one more pot: the sign comes due,
        // the pot is marked to appear and the gate opens. The flag is cleared at the same time, so
        // the follow-up course finds it unset and asks for nothing, which ends the chain.
        const bool second = k.gold && k.startFlag;
        EXPECT_EQ(s.itemDue, second);
        EXPECT_EQ(s.dbAppearFlg, second);
        EXPECT_EQ(s.triggerGate, second);
        EXPECT_FALSE(s.dbGoldStartFlg);
    }
    // While a gold pot is built, a sign that comes due is called off.
    CourseEnv env;
    auto& c = course(env);
    c.state().dbGoldMode = true;
    c.state().itemEndMetre = 1000;
    c.state().itemDue = c.state().dbAppearFlg = true;
    // The block has to be a piece of the course, not its exit: an exit with the start flag would
    // set these two flags again.
    choose(env, {702, 15, 5});
    EXPECT_FALSE(c.state().itemDue);
    EXPECT_FALSE(c.state().dbAppearFlg);
}

// With R mod 1000 up to 700, a second draw picks a step on 1 or a hole on 3. Above 700 no such
// draw is made, so the 701 row goes straight to the draws of an ordinary slope.
TEST(Chooser, StepsAndHoles) {
    struct Case {
        bool title;
        int metres;
        Draws draws;
        const char* kind;
        Strings road;
        bool gems;
    };
    const Strings holeAfter = {"slope 120 -3 slope"};
    // Worked widths and heights: a drop is 40 plus 10 times its draw, so 3 gives 70. A run's wide
    // hole is 50 plus 10 times R, so R 8 gives 130. The title's is 50 plus 10 times R mod 3, so 9,
    // 10 and 8 give 50, 60 and 70. For a small step the last draw is the direction, 1 up and 2
    // down.
    const Case cases[] = {
        // R mod 7 = 0: a drop of 50 to 90.
        {false, 0, {7, 1, 3}, "step", {"step 0 70 step"}, false},
        {false, 0, {700, 2, 1}, "step", {"step 0 50 step"}, false},
        {false, 0, {8, 1, 25, 2}, "step", {"step 0 25 step"}, false},
        // A wall up within the first 500 m shows where to jump.
        {false, 0, {8, 1, 25, 1}, "step", {"step 0 -25 step"}, true},
        {false, 500, {8, 1, 20, 1}, "step", {"step 0 -20 step"}, true},
        {false, 501, {8, 1, 20, 1}, "step", {"step 0 -20 step"}, false},
        {false, 0, {701, 250, 250, 5}, "slope", {"slope 260 10 slope"}, false},
        // The title's steps are 20 px drops, with no draw for their height.
        {true, 0, {8, 1}, "step", {"step 0 20 step"}, false},
        {true, 0, {7, 2}, "step", {"step 0 20 step"}, false},
        // Holes: 1 in 5 by R, else 10 to 30 wide; the title's are 50 to 70 by R.
        {false, 0, {8, 3, 1}, "hole", {"hole 130 0 hole", "slope 120 -3 slope"}, true},
        {false, 0, {1, 3, 1}, "hole", {"hole 60 0 hole", "slope 120 -3 slope"}, true},
        {false, 0, {8, 3, 2, 25}, "hole", {"hole 25 0 hole", "slope 120 -3 slope"}, false},
        {false, 0, {8, 3, 2, 30}, "hole", {"hole 30 0 hole", "slope 120 -3 slope"}, true},
        {false, 0, {8, 3, 2, 29}, "hole", {"hole 29 0 hole", "slope 120 -3 slope"}, false},
        // The title's gems are steps that place nothing.
        {true, 0, {9, 3}, "hole", {"hole 50 0 hole", "slope 120 -3 slope"}, true},
        {true, 0, {10, 3}, "hole", {"hole 60 0 hole", "slope 120 -3 slope"}, true},
        {true, 0, {8, 3}, "hole", {"hole 70 0 hole", "slope 120 -3 slope"}, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.title ? "title " : "run ") << k.metres << " R " << k.draws[0]);
        CourseEnv env;
        course(env, k.title ? "title" : "run");
        GameData::scoreDistance() = k.metres;
        const Block b = choose(env, k.draws, k.title ? titleOptions() : DecideOptions{});
        EXPECT_EQ(b.kind, k.kind);
        EXPECT_EQ(road(b.steps), k.road);
        // For holes the border is a width of 30: gems at 30, none at 29.
        EXPECT_EQ(!gems(b.steps).empty(), k.gems);
        for (const auto& g : gems(b.steps)) EXPECT_EQ(g.kind, "motor");
    }
}

// The expected gems are built with the same call the chooser's own arcs are measured by,
// addParabolaGems, which appends gem steps to the list and returns the point where the flight
// ended.
TEST(Chooser, HoleGemsEndOverTheFarEdge) {
    struct Case {
        Draws draws;
        double width;
        int arcs;
    };
    // Too narrow for gems at 25, one arc at 60, two at 100. The widths of the last two come from
    // R: 50 + 10 * 1 and 50 + 10 * 5.
    const Case cases[] = {{{8, 3, 2, 25}, 25, 0}, {{1, 3, 1}, 60, 1}, {{5, 3, 1}, 100, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.width);
        CourseEnv env;
        auto& c = course(env);
        const Block b = choose(env, k.draws);
        const auto arc = gems(b.steps);
        StepList expected;
        if (k.arcs == 1) c.addParabolaGems(expected, {-50, -10, -45, 9, k.width + 50, 0, 0, "motor"});
        if (k.arcs == 2) {
            // The second arc starts where the first ended, so the order of the two calls matters.
            // For a width of 100 they span 60 and 90, which from -50 leads to 100, the far edge.
            const auto p = c.addParabolaGems(expected, {-50, -10, -45, 9, 0.6 * k.width, 30, 0, "motor"});
            c.addParabolaGems(expected, {p.x, p.y, -45, 9, 0.4 * k.width + 50, 0, 0, "motor"});
        }
        ASSERT_EQ(arc.size(), expected.size());
        for (size_t i = 0; i < arc.size(); ++i) {
            EXPECT_DOUBLE_EQ(arc[i].xValue, expected[i].xValue);
            EXPECT_DOUBLE_EQ(arc[i].yValue, expected[i].yValue);
        }
        if (k.arcs > 0) {
            // These bounds are checked apart from the comparison above, which would pass even if
            // both sides stopped short of the edge. Gems are placed at intervals, so the last one
            // may fall a little before or after it.
            EXPECT_GT(arc.back().xValue, k.width - 20);
            EXPECT_LT(arc.back().xValue, k.width + 7);
        }
        if (k.arcs == 2) {
            // The 30 is the bare stretch passed to the first arc. The first gem is then at -20 or
            // later.
            EXPECT_GE(arc.front().xValue, -50 + 30) << "the first arc leaves its start bare";
        }
    }
}

// lay() is used throughout, because the cool-downs follow the blocks that were really built.
TEST(Chooser, StepsAndHolesCoolDown) {
    CourseEnv env;
    course(env);
    // The try lists carry the draw for a step or a hole, which is still taken while the cool-down
    // refuses it. The chooser then goes on to the draws of a normal block: small pattern, cannon
    // or bridge, and variation.
    const Draws step = {8, 1, 25, 2}, tryStep = {8, 1, 250, 250, 5};
    const Draws hole = {8, 3, 2, 25}, tryHole = {8, 3, 250, 250, 5};
    EXPECT_EQ(lay(env, step).kind, "step");
    EXPECT_EQ(lay(env, tryHole).kind, "slope") << "no hole right after a step";
    EXPECT_EQ(lay(env, tryStep).kind, "slope");
    EXPECT_EQ(lay(env, tryStep).kind, "slope");
    EXPECT_EQ(lay(env, step).kind, "step") << "three other blocks after a step";

    // Uses up the cool-down of the step just laid, so what follows measures the hole's own wait.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lay(env, QUIET).kind, "slope");
    EXPECT_EQ(lay(env, hole).kind, "hole");
    EXPECT_EQ(lay(env, tryHole).kind, "slope");
    EXPECT_EQ(lay(env, hole).kind, "hole") << "one other block after a hole";
    // The hole's cool-down holds back another hole but not a step, and the last step lies more
    // than three blocks back.
    EXPECT_EQ(lay(env, step).kind, "step") << "a step may follow a hole's block";
}

TEST(Chooser, APatternAtMostEveryTenToFifteenSecondsAndNoneInsideAnItemCourse) {
    {
        CourseEnv env;
        auto& c = course(env);
        c.state().bigPatternReady = true;
        // The second draw is the wait until the next chance, in seconds. A draw of 12 means not
        // ready after 11.9 s and ready after 12.1 s.
        const Block b = choose(env, {702, 12, 1});
        EXPECT_EQ(b.kind, "big6") << "the first rivals' only pattern";
        EXPECT_EQ(road(b.steps), (Strings{"slope 400 0 big6", "slope 400 -10 big6"}));
        EXPECT_EQ(gems(b.steps, true).size(), 1u);
        EXPECT_FALSE(c.state().bigPatternReady);
        env.runFor(11900);
        EXPECT_FALSE(c.state().bigPatternReady);
        env.runFor(200);
        EXPECT_TRUE(c.state().bigPatternReady);
    }
    {
        CourseEnv env;
        auto& c = course(env);
        c.state().bigPatternReady = true;
        // The course's end lies ahead, so no pattern may be built. The wait is drawn and started
        // all the same, and the block falls through to the ordinary draws.
        c.state().itemEndMetre = 300;
        const Block b = choose(env, {702, 10, 250, 250, 5});
        EXPECT_EQ(b.kind, "slope") << "the chance is spent";
        EXPECT_TRUE(gems(b.steps, true).empty());
        EXPECT_FALSE(c.state().bigPatternReady);
        env.runFor(10010);
        EXPECT_TRUE(c.state().bigPatternReady);
    }
    {
        CourseEnv env;
        auto& c = course(env, "title");
        c.state().bigPatternReady = true;
        // The title neither draws a wait nor uses up the flag: its second draw is already the one
        // for a cannon or bridge.
        EXPECT_EQ(choose(env, {702, 250}, titleOptions()).kind, "slope");
        EXPECT_TRUE(c.state().bigPatternReady);
    }
}

// 29 is the last value that gives a small pattern and 30 the first that does not. The draw after a
// hit picks which pattern, here 3 for small3.
TEST(Chooser, SmallPatterns29In250) {
    CourseEnv env;
    course(env);
    const Block b = choose(env, {702, 29, 3});
    EXPECT_EQ(b.kind, "small3");
    EXPECT_EQ(road(b.steps), (Strings{"slope 200 0 small3", "slope 300 0 small3", "slope 400 0 small3"}));
    EXPECT_FALSE(gems(b.steps).empty());
    EXPECT_EQ(choose(env, {702, 30, 250, 5}).kind, "slope");
    CourseEnv title;
    course(title, "title");
    EXPECT_EQ(choose(title, {702, 250}, titleOptions()).kind, "slope") << "no small pattern in the title";
}

// After the small pattern's draw, 49 of 250 is the last value that leads to a cannon or bridge. A
// cannon needs a further 1 of 10; a bridge comes on 5 but not on 6. Where a cannon is ruled out by
// distance or by its timer, its draw is skipped and the next number is the bridge's.
TEST(Chooser, CannonsAndBridges) {
    // The opening shared by the cannon rows. What follows is drawn: first 1 for a second shot or 2
    // for a tail, and for a tail 1 for one with a drop or 2 for a plain one.
    const Strings shot = {"slope 200 0 cannon", "cannon 150 0 cannon", "hole 1050 0 cannon"};
    auto plus = [](Strings a, const Strings& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Strings bridge = {"bridge 300 0 bridge"};
    struct Case {
        const char* what;
        int metres;
        // The title takes no draw for a small pattern or a variation, so its rows are two draws
        // shorter than those of a run.
        bool sea, cave, notReady, title;
        Draws draws;
        const char* kind;
        Strings road;
        int bigGems;
    };
    const Case cases[] = {
        {"tail with a drop", 60, false, false, false, false, {702, 250, 49, 1, 2, 1, 5}, "cannon",
         plus(shot, {"slope 120 -10 cannon", "slope 50 0 cannon", "step 0 25 cannon", "slope 200 0 cannon"}), 0},
        {"second shot", 60, false, false, false, false, {702, 250, 49, 1, 1, 5}, "cannon",
         plus(shot, {"slope 200 -10 cannon", "cannon 150 0 cannon", "hole 1050 0 cannon"}), 0},
        {"plain tail", 60, false, false, false, false, {702, 250, 49, 1, 2, 2, 5}, "cannon",
         plus(shot, {"slope 220 -10 cannon", "slope 50 0 cannon"}), 0},
        {"9 in 10 no cannon", 60, false, false, false, false, {702, 250, 49, 2, 5, 5}, "bridge", bridge, 0},
        {"50 in 250 neither", 60, false, false, false, false, {702, 250, 50, 5}, "slope", {"slope 70 -10 slope"}, 0},
        {"at 50 m", 50, false, false, false, false, {702, 250, 49, 1, 5}, "bridge", bridge, 0},
        {"in the sea", 60, true, false, false, false, {702, 250, 49, 1, 1, 1}, "bridge", bridge, 0},
        {"not ready", 60, false, false, true, false, {702, 250, 49, 1, 5}, "bridge", bridge, 0},
        {"no bridge", 0, false, false, false, false, {702, 250, 49, 6, 5}, "slope", {"slope 70 -10 slope"}, 0},
        {"cave, gem first", 0, false, true, false, false, {702, 250, 49, 5, 1, 5}, "bridge", bridge, 1},
        {"cave", 0, false, true, false, false, {702, 250, 49, 5, 2, 5}, "bridge", bridge, 0},
        {"title bridge", 0, false, false, false, true, {702, 49, 1}, "bridge", bridge, 0},
        {"title", 0, false, false, false, true, {702, 49, 6}, "slope", {"slope 70 -10 slope"}, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        CourseEnv env;
        auto& c = course(env, k.title ? "title" : "run");
        GameData::scoreDistance() = k.metres;
        c.state().seaMode = k.sea;
        c.state().caveMode = k.cave;
        c.state().cannonReady = !k.notReady;
        const Block b = choose(env, k.draws, k.title ? titleOptions() : DecideOptions{});
        EXPECT_EQ(b.kind, k.kind);
        EXPECT_EQ(road(b.steps), k.road);
        const auto big = gems(b.steps, true);
        ASSERT_EQ(big.size(), static_cast<size_t>(k.bigGems));
        if (k.bigGems) {
            // The gem hangs over the middle of the bridge, half of 300, and 50 px above it.
            EXPECT_DOUBLE_EQ(big[0].xValue, 150);
            EXPECT_DOUBLE_EQ(big[0].yValue, -50);
            EXPECT_EQ(big[0].kind, "bridge");
        }
        // Building a cannon clears the flag; a bridge or slope leaves it as it was, also where the
        // case began with it unset.
        EXPECT_EQ(c.state().cannonReady, !k.notReady && std::string(k.kind) != "cannon");
    }
    // The next cannon waits 1000 ms.
    CourseEnv env;
    auto& c = course(env);
    // Beyond the 50 metres at which the cannon is still held back.
    GameData::scoreDistance() = 60;
    EXPECT_EQ(choose(env, {702, 250, 49, 1, 2, 2, 5}).kind, "cannon");
    env.runFor(900);
    // With the cannon still waiting, the 1 goes to the bridge. At 1100 ms the same number fires
    // the cannon.
    EXPECT_EQ(choose(env, {702, 250, 49, 1, 5}).kind, "bridge");
    env.runFor(200);
    EXPECT_TRUE(c.state().cannonReady);
    EXPECT_EQ(choose(env, {702, 250, 49, 1, 2, 2, 5}).kind, "cannon");
}

// Outside the sea the fourth draw asks for a variation on 1 or 2. A 1 next leads to a choice of
// updown, steps, mountain or steep slope by 1 to 4, and a 2 to a step. In the sea the fourth draw
// names the variation directly, 1 to 5.
TEST(Chooser, VariationRequests) {
    // Each request is seen by what it builds: steps of its kind, or its running state. The
    // draws after the chooser's own are the variation's.
    struct Case {
        bool sea;
        int metres;
        const char* lastStep;
        // Sets dbAppearFlg. With a pot about to appear no variation is even drawn, so that row
        // ends after three draws.
        bool potDue;
        Draws draws;
        const char* kind; // of the variation's steps; "" for none
        const char* run;  // the running state it starts; "" for none
    };
    const Draws seaUpdown = {5, -3}, seaStep = {50}, seaOther = {10, 1, 2};
    auto with = [](Draws a, const Draws& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Rows in pairs mark the distances: updown needs 100 metres in the sea and 250 outside, a
    // single step 100 in both. Outside the sea that step also needs a slope before it. In the sea,
    // mountain and steepSlope are built at once as steps of that kind, while outside they only
    // start a running state, which shapes the blocks that follow.
    const Case cases[] = {
        {true, 100, "slope", false, with({702, 250, 250, 1}, seaUpdown), "updown", ""},
        {true, 99, "slope", false, {702, 250, 250, 1}, "", ""},
        {true, 60, "slope", false, with({702, 250, 250, 2}, seaOther), "steps", ""},
        {true, 60, "slope", false, with({702, 250, 250, 3}, seaOther), "mountain", ""},
        {true, 60, "slope", false, with({702, 250, 250, 4}, seaOther), "steepSlope", ""},
        {true, 100, "hole", false, with({702, 250, 250, 5}, seaStep), "step", ""},
        {true, 99, "hole", false, {702, 250, 250, 5}, "", ""},
        {false, 250, "slope", false, {702, 250, 250, 2, 1, 1, 1, 1, 5, 2, -3}, "updown", ""},
        {false, 249, "slope", false, {702, 250, 250, 2, 1, 1}, "", ""},
        {false, 60, "slope", false, {702, 250, 250, 1, 1, 2, 2, 10, 1, 20, 2}, "steps", ""},
        {false, 60, "slope", false, {702, 250, 250, 2, 1, 3, 1, 2}, "", "mountain"},
        {false, 60, "slope", false, {702, 250, 250, 2, 1, 4, 1, 4, 2}, "", "steepSlope"},
        {false, 100, "slope", false, {702, 250, 250, 2, 2, 160, 120}, "step", ""},
        {false, 99, "slope", false, {702, 250, 250, 2, 2}, "", ""},
        {false, 100, "hole", false, {702, 250, 250, 2, 2}, "", ""},
        {false, 100, "step", false, {702, 250, 250, 2, 2}, "", ""},
        {false, 300, "slope", false, {702, 250, 250, 3}, "", ""},
        {false, 300, "slope", true, {702, 250, 250}, "", ""},
        // After a cannon of the same block too.
        {false, 250, "slope", false, {702, 250, 49, 1, 2, 2, 2, 1, 1, 1, 1, 5, 2, -3}, "updown", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.sea << " " << k.metres << " " << k.lastStep << " " << k.draws.size());
        CourseEnv env;
        auto& c = course(env);
        GameData::scoreDistance() = k.metres;
        c.state().seaMode = k.sea;
        // Set by hand, because the road made by course() would fix what came last.
        c.state().lastStep = {k.lastStep, 50, 0};
        c.state().dbAppearFlg = k.potDue;
        const Block b = choose(env, k.draws);
        std::set<std::string> kinds;
        // The block's own slope and cannon steps are left out, so what remains was made by the
        // variation.
        for (const auto& s : b.steps)
            if (s.kind != "slope" && s.kind != "cannon") kinds.insert(s.kind);
        // The first character of an empty string is the terminating zero, so "" selects the empty
        // set.
        EXPECT_EQ(kinds, *k.kind ? std::set<std::string>{k.kind} : std::set<std::string>{});
        EXPECT_EQ(c.state().mountainRun.is, std::string(k.run) == "mountain");
        EXPECT_EQ(c.state().steepSlopeRun.is, std::string(k.run) == "steepSlope");
        EXPECT_TRUE(b.kind == "slope" || b.kind == "cannon") << "a variation makes no kind: " << b.kind;
    }
}

// The height follows R mod 3: 0 gives -10, 1 gives 0, 2 gives 10. The length is 50 plus 10 times R
// mod 5, so 702 gives 70 and 953 gives 80; 701 and 751 are 200 longer. 702 mod 3 is 0, hence
// "slope 70 -10".
TEST(Chooser, DefaultSlopes) {
    struct Case {
        double R;
        const char* slope;
    };
    const Case cases[] = {{751, "slope 260 0 slope"},  {701, "slope 260 10 slope"}, {702, "slope 70 -10 slope"},
                          {704, "slope 90 10 slope"},  {705, "slope 50 -10 slope"},  {953, "slope 80 10 slope"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.R);
        CourseEnv env;
        course(env);
        const Block b = choose(env, {k.R, 250, 250, 5});
        EXPECT_EQ(b.kind, "slope");
        EXPECT_EQ(road(b.steps), Strings{k.slope});
    }
}

// Unscripted, over ten thousand blocks, so the bounds are tested against long unlucky rows as
// well.
TEST(Chooser, TheTitleRoadWandersNearItsStartHeight) {
    CourseEnv env;
    auto& c = course(env, "title");
    double deepest = 0, highest = 0;
    std::map<std::string, int> kinds;
    for (int i = 0; i < 10000; ++i) {
        // Read before the choice: the turn back is decided by the height at which the block
        // begins, not where it ends.
        const double y = c.state().cursor.y;
        const Block b = c.chooseBlock(titleOptions());
        ASSERT_EQ(b.branch, 7);
        ++kinds[b.kind];
        const Strings r = road(b.steps);
        // The last step turns back towards the start height once the road is 20 px off it.
        const char* back = y > 20 ? "-10" : y < -20 ? "10" : nullptr;
        if (b.kind == "step") {
            // The turn back replaces the title's usual 20 px drop by 10 px up or down.
            EXPECT_EQ(r, Strings{std::string("step 0 ") + (back ? back : "20") + " step"});
        } else if (b.kind == "hole") {
            ASSERT_EQ(r.size(), 2u);
            EXPECT_TRUE(r[0] == "hole 50 0 hole" || r[0] == "hole 60 0 hole" || r[0] == "hole 70 0 hole") << r[0];
        } else {
            EXPECT_TRUE(b.kind == "bridge" || b.kind == "slope") << b.kind;
        }
        if (back) {
            // For a hole this is the slope behind it, whose usual -3 gives way to 10 or -10.
            const auto& last = b.steps.back();
            EXPECT_EQ(text(last.yValue), back);
        }
        c.runSteps(b.steps);
        // Scroll along, so that the road behind is culled.
        env.world->x = 300 - c.state().cursor.x;
        deepest = std::max(deepest, c.state().cursor.y);
        // y grows downwards, so the highest point of the road is the smallest value.
        highest = std::min(highest, c.state().cursor.y);
    }
    // At exactly 20 the road is not yet turned, so one more 20 px drop can reach 40. At exactly
    // -20 a slope of -10 can still reach -30.
    EXPECT_LE(deepest, 40);
    EXPECT_GE(highest, -30);
    EXPECT_GT(kinds["step"], 0);
    EXPECT_GT(kinds["hole"], 0);
    EXPECT_GT(kinds["bridge"], 0);
    EXPECT_GT(kinds["slope"], 0);
    // The four look-ups above have put their names in the map, so a count of 4 means that no other
    // kind turned up.
    EXPECT_EQ(kinds.size(), 4u);
    for (const auto& o : c.state().courseObjects)
        EXPECT_NE(CourseManager::piece(*o).attr, "item_score") << "the title course has no gems";
}

// The base is 30 s, and the skill makes it 60. On the "vostrel" stage friends add to that: one
// value of 4 adds 1 s, three add 3 s. On "normal" the same friends add nothing.
TEST(Chooser, ThePotTimersLength) {
    struct Case {
        int skill;
        const char* stage;
        std::array<int, 3> friends;
        double ms;
    };
    const Case cases[] = {
        {0, "normal", {0, 0, 0}, 30000},
        {SkillList::LONGER_MAGIC_POT, "normal", {0, 0, 0}, 60000},
        {0, "normal", {4, 1, 2}, 30000},
        {0, "vostrel", {4, 0, 0}, 31000},
        {0, "vostrel", {4, 1, 3}, 35000},
        {SkillList::LONGER_MAGIC_POT, "vostrel", {4, 4, 4}, 63000},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.stage << " " << k.ms);
        CourseEnv env;
        SaveData::setSkillNo(k.skill);
        // Friends are numbered from 1, the array from 0.
        for (int n = 1; n <= 3; ++n) SaveData::setVostrelFriend(n, k.friends[static_cast<size_t>(n - 1)]);
        GameData::stageType() = k.stage;
        auto& c = course(env);
        c.setDBTimer();
        EXPECT_TRUE(c.state().dbTimerOn);
        // Stopping 20 ms short and then running 40 ms pins the end to within 20 ms on either side.
        env.runFor(k.ms - 20);
        EXPECT_TRUE(c.state().dbTimerOn);
        env.runFor(40);
        EXPECT_FALSE(c.state().dbTimerOn);
    }
    // A second call starts over; a paused course holds it.
    CourseEnv env;
    auto& c = course(env);
    c.setDBTimer();
    env.runFor(20000);
    c.setDBTimer();
    env.runFor(20000);
    // 40 s have passed since the first call but only 20 since the second, so the first timer must
    // be gone.
    EXPECT_TRUE(c.state().dbTimerOn);
    c.pause();
    env.runFor(20000);
    EXPECT_TRUE(c.state().dbTimerOn);
    c.resume();
    // The 20 s run before the pause and these 10.1 s pass the 30 s mark; the 20 s spent paused do
    // not count.
    env.runFor(10100);
    EXPECT_FALSE(c.state().dbTimerOn);
}

// Three timers are started in turn: 1 s until the next cannon, 10 s, as drawn, until the next big
// pattern, and 2 s of flat road from the item block. No time runs between the choices, so they
// start together.
TEST(Chooser, FlagTimersPauseWithTheCourse) {
    CourseEnv env;
    auto& c = course(env);
    GameData::scoreDistance() = 60;
    EXPECT_EQ(choose(env, {702, 250, 49, 1, 2, 2, 5}).kind, "cannon");
    c.state().bigPatternReady = true;
    EXPECT_EQ(choose(env, {702, 10, 1}).kind, "big6");
    c.state().itemDue = c.state().dbAppearFlg = true;
    c.state().excitement = 40;
    EXPECT_EQ(choose(env, {702}).kind, "item");
    ASSERT_TRUE(c.state().flatFlg) << "the pot starts on flat road";
    c.pause();
    // Longer than the longest of the three, so a timer that ignored the pause would have fired.
    env.runFor(12000);
    EXPECT_FALSE(c.state().cannonReady);
    EXPECT_FALSE(c.state().bigPatternReady);
    EXPECT_TRUE(c.state().flatFlg);
    c.resume();
    env.runFor(1010);
    EXPECT_TRUE(c.state().cannonReady);
    EXPECT_TRUE(c.state().flatFlg);
    // 2010 ms since the resume, just past the flat road's 2 s.
    env.runFor(1000);
    EXPECT_FALSE(c.state().flatFlg);
    // 9910 ms since the resume, still short of 10 s; the next 200 ms pass it.
    env.runFor(7900);
    EXPECT_FALSE(c.state().bigPatternReady);
    env.runFor(200);
    EXPECT_TRUE(c.state().bigPatternReady);
}

// The change is added first and the sum then picks the status: 70 and above is good, below 20 is
// bad. So 69 + 1 switches up, 21 - 1 = 20 stays in the middle and 20 - 1 = 19 drops. Any status
// outside these three is left alone, as is the title.
TEST(Chooser, ExcitementSwitchesOnlyTheRandomCommentary) {
    struct Case {
        const char* mode;
        const char* status;
        double excitement, change;
        const char* after;
    };
    const Case cases[] = {
        {"run", "situation", 69, 1, "goodsituation"},
        {"run", "goodsituation", 70, -1, "situation"},
        {"run", "goodsituation", 21, -1, "situation"},
        {"run", "situation", 20, -1, "badsituation"},
        {"run", "badsituation", 5, 20, "situation"},
        {"run", "badsituation", 100, 5, "goodsituation"}, // clamped first
        {"run", "greet", 95, 1, "greet"},
        {"run", "rival", 10, -1, "rival"},
        {"run", "jump3", 95, 1, "jump3"},
        {"run", "jumpa", 10, -1, "jumpa"},
        {"run", "feature", 95, 1, "feature"},
        {"run", "final", 95, 1, "final"},
        {"title", "situation", 95, 1, "situation"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.mode << " " << k.status << " " << k.excitement << k.change);
        CourseEnv env;
        auto& c = course(env, k.mode);
        auto& b = Broadcast::instance();
        // The broadcast is a single shared object, so its status is set anew for each case.
        b.init(k.status);
        c.state().excitement = k.excitement;
        c.exciteUp(k.change);
        EXPECT_EQ(b.getStatus().status, k.after);
    }
}

// Reading the rival line is what releases the status. It goes back to "situation" even though the
// excitement is already 91, and catches up at the next change.
TEST(Chooser, AfterTheRivalLineTheNextExcitementChangeTakesEffect) {
    CourseEnv env;
    auto& c = course(env);
    auto& b = Broadcast::instance();
    b.init("situation");
    b.change("rival");
    c.state().excitement = 90;
    c.exciteUp(1);
    EXPECT_EQ(b.getStatus().status, "rival");
    // get() has the side effect the next check needs: it hands out the line and moves the status
    // on. It must therefore be called once, between the two changes.
    EXPECT_NE(b.get().text.find(MultiLanguage::get("rival_name")), std::string::npos);
    EXPECT_EQ(b.getStatus().status, "situation");
    c.exciteUp(1);
    EXPECT_EQ(b.getStatus().status, "goodsituation");
}

} // namespace
