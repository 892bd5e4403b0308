/*
 * Checks how the course builder lays gems, from the path arithmetic up to whole random courses.
 * The path tests let addParabolaGems and addArcGems append score steps to a StepList and compare
 * the points; the spawn tests call spawnGem and read back the object, its piece data and the
 * colour index that the course keeps between calls. Save records, the stage type and the
 * clearTerms hook are set after a CourseEnv exists and before make builds the course, while values
 * such as excitement are changed on the course once made. The last test drives decideCourseType
 * and follows each chain end back to its gems.
 */
#include "run/CourseEnv.hpp"

#include "core/GameData.hpp"
#include "core/PhysicsConst.hpp"
#include "core/SaveData.hpp"
#include "progression/SkillList.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

using namespace coursetest;
using CourseManager::EllipseArc;
using CourseManager::ParabolaPath;
using CourseManager::SpawnOptions;
using CourseManager::Step;
using CourseManager::StepList;
using platform::ObjectPtr;

// The object must be a course piece, because the result of pieceOf is dereferenced here without a
// null test. Code that walks arbitrary course objects has to call pieceOf itself and test the
// pointer, as the chooser test does.
const CourseManager::CoursePiece& fields(const ObjectPtr& o) { return *CourseManager::pieceOf(*o); }

// The image file without the image folder.
std::string imageOf(const ObjectPtr& o) {
    const std::string& f = static_cast<const platform::Image&>(*o).file();
    // Searching with rfind from position 0 matches the folder only at the very start of the name,
    // so "images/item_score.png" becomes "item_score.png" and a name without the folder comes back
    // whole.
    return f.rfind("images/", 0) == 0 ? f.substr(7) : f;
}

// Rounds to hundredths so that computed points can be compared exactly with table values written
// to two decimals: -5.874 becomes -587 / 100, the same double as the literal -5.87.
double round2(double v) { return std::round(v * 100) / 100; }

struct XY {
    double x, y;
};

// On a size mismatch ASSERT_EQ leaves only this helper, so the loop never indexes past the shorter
// list and the calling test goes on with its remaining checks. Points are compared in order, and
// each one must be a small gem of the given kind.
void expectPoints(const StepList& steps, const std::vector<XY>& want, const std::string& kind) {
    ASSERT_EQ(steps.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].type, "score");
        EXPECT_EQ(steps[i].kind, kind);
        EXPECT_FALSE(steps[i].isBig);
        EXPECT_DOUBLE_EQ(round2(steps[i].xValue), want[i].x);
        EXPECT_DOUBLE_EQ(round2(steps[i].yValue), want[i].y);
    }
}

// Starts at the origin, 45 degrees upwards since y grows downwards, with speed 9 over a length of
// 100 and no margins. Each tick moves 9 × cos 45° = 6.364 to the right.
const ParabolaPath throwExample{0, 0, -45, 9, 100, 0, 0, "motor"};
const std::vector<XY> throwGems = {
    {6.36, -5.87}, {25.46, -20.56}, {44.55, -30.83}, {63.64, -36.69}, {82.73, -38.14}};

TEST(GemPaths, ThrownBallPathKeepsOneCandidateInMByExcitement) {
    struct Case {
        double excitement;
        std::vector<size_t> kept; // indices into the five candidates
    };
    const Case cases[] = {
        {90, {0, 1, 2, 3, 4}}, {70, {0, 1, 2, 3, 4}}, {69, {0, 2, 4}}, {50, {0, 2, 4}},
        {20, {0, 2, 4}},       {19, {0, 3}},          {10, {0, 3}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.excitement);
        CourseEnv env;
        auto& c = env.make("run");
        c.state().excitement = k.excitement;
        StepList steps;
        // The returned end is the first tick beyond the length of 100: 15 ticks reach 95.46 and 16
        // reach 101.82. It is expected to be the same for each excitement, so thinning the gems
        // must not move it.
        const auto end = c.addParabolaGems(steps, throwExample);
        std::vector<XY> want;
        for (size_t i : k.kept) want.push_back(throwGems[i]);
        expectPoints(steps, want, "motor");
        EXPECT_DOUBLE_EQ(round2(end.x), 101.82);
    }
}

TEST(GemPaths, ThrownBallPathMarginsAndEmptyWindow) {
    CourseEnv env;
    auto& c = env.make("run");
    // Steps already in the list stay in front.
    StepList steps{Step("slope", 50, 0)};
    ParabolaPath p = throwExample;
    p.x = 10;
    p.y = 5;
    // The margins are cut from both ends of the shifted path: 10 + 20 = 30 and 10 + 100 - 30 = 80.
    // Tick 3 at x 29.09 is just outside and so is tick 11 at 80.004. The spacing of three ticks
    // counts from the first tick inside the window, not from the start of the path.
    p.sdiff = 20; // the window runs from x 30 to 80: ticks 4 to 10, candidates 4, 7 and 10
    p.ediff = 30;
    c.addParabolaGems(steps, p);
    ASSERT_EQ(steps.size(), 1u + 3u);
    EXPECT_EQ(steps[0].type, "slope");
    EXPECT_DOUBLE_EQ(round2(steps[1].xValue), 35.46);
    EXPECT_DOUBLE_EQ(round2(steps[1].yValue), 5 - 20.56);
    EXPECT_DOUBLE_EQ(round2(steps[3].xValue), 73.64);

    StepList none;
    p = throwExample;
    // A front margin longer than the path leaves a window from 150 to 100, which holds no tick. No
    // gem is added, yet the end of the path is still computed and returned.
    p.sdiff = 150;
    const auto end = c.addParabolaGems(none, p);
    EXPECT_TRUE(none.empty());
    EXPECT_DOUBLE_EQ(round2(end.x), 101.82);
}

// A thrown path ends only if each tick gains x. At 90 and -90 degrees the horizontal speed is
// practically zero, at 120 it is negative, and a speed of 0 or -9 fails in the same way; a NaN
// length can never be reached because comparisons with NaN are false. An arc whose angle step is 0
// or -10 never gets from 0 to 90. These inputs must add nothing rather than loop, and the refused
// throw returns its own start, here (3, 4).
TEST(GemPaths, PathsThatNeverEndAreLeftOut) {
    CourseEnv env;
    auto& c = env.make("run");
    StepList steps;
    for (double angle : {90.0, -90.0, 120.0}) {
        auto end = c.addParabolaGems(steps, {3, 4, angle, 9, 100, 0, 0, "motor"});
        EXPECT_DOUBLE_EQ(end.x, 3);
        EXPECT_DOUBLE_EQ(end.y, 4);
    }
    c.addParabolaGems(steps, {0, 0, -45, 0, 100, 0, 0, "motor"});
    c.addParabolaGems(steps, {0, 0, -45, -9, 100, 0, 0, "motor"});
    c.addParabolaGems(steps, {0, 0, -45, 9, NAN, 0, 0, "motor"});
    c.addArcGems(steps, {0, 0, 50, 50, 0, 90, 0, std::nullopt, "db"});
    c.addArcGems(steps, {0, 0, 50, 50, 0, 90, -10, std::nullopt, "db"});
    EXPECT_TRUE(steps.empty());
}

// The tilt of 20 degrees turns the whole arc about its centre (50, -240). The first point, at 180
// degrees, ends up at 200: x is 50 + 140 × cos 200° = -81.56 and y is -240 + 140 × sin 200° =
// -287.88. Both limits of the angle range count, so 180 to 250 in steps of 10 gives eight points.
TEST(GemPaths, TiltedArcAndItsThinning) {
    struct Case {
        double excitement;
        size_t count;
        XY last;
    };
    const EllipseArc arc{50, -240, 140, 140, 180, 250, 10, 20.0, "mountain"};
    // Thinning follows the same limits as the thrown path. At 69 the indices 0, 2, 4 and 6 remain
    // and at 19 the indices 0, 3 and 6, so both end on index 6, which is 240 + 20 = 260 degrees,
    // instead of on the last point at 270.
    const Case cases[] = {{90, 8, {50, -380}}, {69, 4, {25.69, -377.87}}, {19, 3, {25.69, -377.87}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.excitement);
        CourseEnv env;
        auto& c = env.make("run");
        c.state().excitement = k.excitement;
        StepList steps;
        c.addArcGems(steps, arc);
        ASSERT_EQ(steps.size(), k.count);
        EXPECT_DOUBLE_EQ(round2(steps.front().xValue), -81.56);
        EXPECT_DOUBLE_EQ(round2(steps.front().yValue), -287.88);
        EXPECT_DOUBLE_EQ(round2(steps.back().xValue), k.last.x);
        EXPECT_DOUBLE_EQ(round2(steps.back().yValue), k.last.y);
        EXPECT_EQ(steps.back().kind, "mountain");
    }
    // Without a tilt the ellipse stands upright.
    CourseEnv env;
    auto& c = env.make("run");
    StepList steps;
    // With radii 100 and 50 a step of 90 degrees yields just the two ends of the quarter: (100, 0)
    // on the x radius and (0, 50) on the y radius.
    c.addArcGems(steps, {0, 0, 100, 50, 0, 90, 90, std::nullopt, "x"});
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_DOUBLE_EQ(round2(steps[0].xValue), 100);
    EXPECT_DOUBLE_EQ(round2(steps[0].yValue), 0);
    EXPECT_DOUBLE_EQ(round2(steps[1].xValue), 0);
    EXPECT_DOUBLE_EQ(round2(steps[1].yValue), 50);
}

// Places big gems (chance of a grow gem taken away by grow mode) and counts their colours.
std::map<int, int> bigGemColours(CourseManager::Course& c, int n) {
    CharaManager::setGrowStatus(true);
    std::map<int, int> seen;
    SpawnOptions big;
    big.isBig = true;
    big.kind = "db";
    for (int i = 0; i < n; ++i) {
        auto gem = c.spawnGem(100, -50, big);
        ++seen[fields(gem).dropColor];
    }
    // Grow mode is left off whatever it was before, so a caller that places more big gems
    // afterwards and wants no grow gems has to switch it on again.
    CharaManager::setGrowStatus(false);
    return seen;
}

// Each gem first advances the shared colour index, which wraps after 2, and then takes its colour
// from the new value. Starting from 0, the four gems get 1, 2, 0 and 1. Big gems use their own
// palette with the same index and record a dropColor of index + 1, while small gems record 0.
TEST(GemSpawn, SmallChainEndAndBigGemsFollowTheColourCycle) {
    CourseEnv env;
    auto& c = env.make("run");
    CharaManager::setGrowStatus(true); // no grow gems
    SpawnOptions small, last, big;
    last.isLast = true;
    big.isBig = true;
    auto a = c.spawnGem(10, -20, small);
    auto b = c.spawnGem(20, -30, last);
    auto g = c.spawnGem(30, -40, big);
    auto d = c.spawnGem(40, -50, small);

    EXPECT_EQ(fields(a).attr, "item_score");
    EXPECT_EQ(fields(a).attr2, "normal");
    EXPECT_EQ(fields(b).attr2, "last");
    EXPECT_EQ(fields(g).attr2, "big");
    EXPECT_EQ(fields(g).dropColor, 1); // index 0
    EXPECT_EQ(fields(a).dropColor, 0);
    struct Want {
        ObjectPtr gem;
        double scale;
        platform::Color tint;
    };
    const Want wants[] = {{a, 0.1, CourseManager::gemColours[1]},
                          {b, 0.2, CourseManager::gemColours[2]},
                          {g, 0.4, CourseManager::bigGemColours[0]},
                          {d, 0.1, CourseManager::gemColours[1]}};
    for (const auto& w : wants) {
        EXPECT_DOUBLE_EQ(w.gem->xScale, w.scale);
        EXPECT_DOUBLE_EQ(w.gem->tint.r, w.tint.r);
        EXPECT_DOUBLE_EQ(w.gem->tint.g, w.tint.g);
        EXPECT_DOUBLE_EQ(w.gem->tint.b, w.tint.b);
        EXPECT_DOUBLE_EQ(fields(w.gem).color.g, w.tint.g);
        EXPECT_EQ(imageOf(w.gem), "item_score.png");
        EXPECT_EQ(w.gem->parent(), &env.courseLayer());
        EXPECT_TRUE(platform::bodyOf(*w.gem).isValid());
        EXPECT_EQ(platform::bodyOf(*w.gem).bodyType(), platform::BodyType::Static);
    }
    EXPECT_DOUBLE_EQ(a->x, 10);
    EXPECT_DOUBLE_EQ(a->y, -20);
    // The course lists its pieces in the order they were placed; other tests here rely on that
    // when they take the newest gem from the back of the list.
    ASSERT_EQ(c.state().courseObjects.size(), 4u);
    EXPECT_EQ(c.state().courseObjects[2], g);
}

// A gem that is refused must have no side effects: spawnGem returns null, nothing joins
// courseObjects and the colour index does not advance. In title mode this holds for small and big
// gems alike. In a run only the kind "big6" is refused once three big gems are held, while "db" is
// still placed.
TEST(GemSpawn, TitleModeAndTheBigGemCap) {
    {
        CourseEnv env;
        auto& c = env.make("title");
        SpawnOptions big;
        big.isBig = true;
        EXPECT_EQ(c.spawnGem(0, 0, {}), nullptr);
        EXPECT_EQ(c.spawnGem(0, 0, big), nullptr);
        EXPECT_TRUE(c.state().courseObjects.empty());
        EXPECT_EQ(c.state().gemColourIndex, 0);
    }
    CourseEnv env;
    auto& c = env.make("run");
    CharaManager::setGrowStatus(true);
    GameData::superDropNum() = 3;
    SpawnOptions big;
    big.isBig = true;
    big.kind = "big6";
    EXPECT_EQ(c.spawnGem(0, 0, big), nullptr);
    EXPECT_EQ(c.state().gemColourIndex, 0);
    big.kind = "db";
    EXPECT_NE(c.spawnGem(0, 0, big), nullptr);
    EXPECT_NE(c.spawnGem(0, 0, {}), nullptr) << "small gems have no cap";

    // A big step that places nothing still counts as built, and joins no chain.
    StepList steps{Step("score", 10, -20), Step("score", 20, -20)};
    // With three big gems held, this first step places nothing. The second step is then the end of
    // a chain without members, so its scoreObjs must be empty.
    steps[0].isBig = true;
    steps[0].kind = "big6";
    c.runSteps(steps);
    EXPECT_EQ(c.state().lastStep.type, "score");
    EXPECT_EQ(fields(c.state().courseObjects.back()).attr2, "last");
    EXPECT_TRUE(fields(c.state().courseObjects.back()).scoreObjs.empty());
}

// The saved percentage counts only on bike 5 or on the pelbrix stage; elsewhere a fixed chance of
// about a quarter applies. Grow mode, an active item on the rider and cave mode each rule grow
// gems out, even at 100 percent.
TEST(GemSpawn, GrowGemChance) {
    struct Case {
        const char* name;
        int bike;
        const char* stage;
        int perGrow;
        bool grown, model, cave;
        int expectGrow; // of 200 big gems; -1: about a quarter
    };
    const Case cases[] = {
        {"pelbrix bike, 100", 5, "normal", 100, false, false, false, 200},
        {"pelbrix stage, 100", 1, "pelbrix", 100, false, false, false, 200},
        {"pelbrix bike, 0", 5, "normal", 0, false, false, false, 0},
        {"other bike ignores the record", 1, "normal", 100, false, false, false, -1},
        {"grown", 5, "normal", 100, true, false, false, 0},
        {"item active", 5, "normal", 100, false, true, false, 0},
        {"cave", 5, "normal", 100, false, false, true, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CourseEnv env;
        SaveData::setZenriCurrentNo(k.bike);
        SaveData::setPelbrixPerGrow(k.perGrow);
        GameData::stageType() = k.stage;
        // The percentage, the bike and the stage are in place before the course is made, whereas
        // the rider, cave mode and grow mode are set on the finished course and are looked at when
        // a gem is placed.
        auto& c = env.make("run");
        auto rider = std::make_shared<ScriptedRider>();
        rider->model = k.model;
        c.setPlayer(rider);
        c.state().caveMode = k.cave;
        CharaManager::setGrowStatus(k.grown);
        SpawnOptions big;
        big.isBig = true;
        big.kind = "db";
        int grow = 0;
        for (int i = 0; i < 200; ++i) {
            auto gem = c.spawnGem(100, -50, big);
            if (fields(gem).attr2 == "pelbrix") {
                ++grow;
                const auto& f = fields(gem);
                EXPECT_EQ(f.attr, "item_score");
                EXPECT_EQ(f.dropColor, 3);
                EXPECT_EQ(f.type, "pbGrow");
                EXPECT_EQ(f.pbType, "pbGrow");
                EXPECT_EQ(imageOf(gem), "item_pelbrixGrow.png");
                // A grow gem sits 10 above the requested height: -50 becomes -60. It has its own
                // image, so it stays untinted, which the colour parts summing to 3 show.
                EXPECT_DOUBLE_EQ(gem->y, -60);
                EXPECT_DOUBLE_EQ(gem->xScale, 0.4);
                EXPECT_DOUBLE_EQ(gem->tint.r + gem->tint.g + gem->tint.b, 3);
                EXPECT_TRUE(platform::bodyOf(*gem).isValid());
            }
        }
        if (k.expectGrow >= 0) {
            EXPECT_EQ(grow, k.expectGrow);
        } else {
            // A quarter of 200 is 50, with a standard deviation of about 6, so a margin of 20 lets
            // a random run pass while a clearly different chance fails.
            EXPECT_NEAR(grow, 50, 20);
        }
        if (k.expectGrow == 200) {
            EXPECT_EQ(c.state().gemColourIndex, 0) << "grow gems leave the cycle alone";
        }
    }
}

TEST(GemSpawn, ThePropellerBlocksOnlyTheNextGrowGem) {
    CourseEnv env;
    SaveData::setZenriCurrentNo(5);
    SaveData::setPelbrixPerGrow(100);
    auto& c = env.make("run");
    // The block is used up by the first big gem, which comes out as an ordinary one although the
    // chance is 100 percent. The second big gem is a grow gem again.
    c.state().propellerGrowBlock = true;
    SpawnOptions big;
    big.isBig = true;
    EXPECT_EQ(fields(c.spawnGem(0, 0, big)).attr2, "big");
    EXPECT_FALSE(c.state().propellerGrowBlock);
    EXPECT_EQ(fields(c.spawnGem(0, 0, big)).attr2, "pelbrix");
    // Small gems neither use nor clear the block.
    c.state().propellerGrowBlock = true;
    c.spawnGem(0, 0, {});
    EXPECT_TRUE(c.state().propellerGrowBlock);
}

TEST(GemSpawn, BigGemColoursOnBikeTwoAndOnEventStages) {
    {
        // The inner block ends this environment before the stage loop below creates its own.
        CourseEnv env;
        SaveData::setZenriCurrentNo(2);
        SaveData::setZenriHaveNo(2, 3);
        auto& c = env.make("run");
        auto seen = bigGemColours(c, 4000);
        // On bike 2 the big gem colour is drawn at random instead of following the cycle. Code 3
        // is favoured and the other two share the rest: (1 - 0.46) / 2 = 0.27. Over 4000 gems the
        // standard deviation is below 0.008, so 0.025 is about three of them.
        EXPECT_NEAR(seen[3] / 4000.0, 0.46, 0.025);
        EXPECT_NEAR(seen[1] / 4000.0, 0.27, 0.025);
        EXPECT_NEAR(seen[2] / 4000.0, 0.27, 0.025);
        // The drawn index stays in the cycle: the next small gem follows it.
        c.state().gemColourIndex = 2;
        SpawnOptions big;
        big.isBig = true;
        // bigGemColours switched grow mode off when it returned, so without this line the next big
        // gem could be a grow gem.
        CharaManager::setGrowStatus(true);
        int drop = fields(c.spawnGem(0, 0, big)).dropColor;
        EXPECT_EQ(c.state().gemColourIndex, drop - 1);
    }
    for (const char* stage : {"vostrel", "solvick"}) {
        SCOPED_TRACE(stage);
        CourseEnv env;
        GameData::stageType() = stage;
        auto& c = env.make("run");
        CharaManager::setGrowStatus(true);
        SpawnOptions big;
        big.isBig = true;
        auto gem = c.spawnGem(0, 0, big); // cycle index 1
        EXPECT_EQ(imageOf(gem), std::string(stage) + "_gem1.png");
        EXPECT_DOUBLE_EQ(gem->tint.r + gem->tint.g + gem->tint.b, 3) << "not tinted";
        EXPECT_DOUBLE_EQ(fields(gem).color.r, CourseManager::bigGemColours[1].r);
        EXPECT_EQ(fields(gem).dropColor, 2);
        EXPECT_EQ(imageOf(c.spawnGem(0, 0, {})), "item_score.png") << "small gems stay plain";
    }
}

// With the fixing item on an event stage, big gems take only the colours named by the clear terms.
// A term code is one more than the colour code: terms 2 and 4 allow colours 1 and 3, and 3 twice
// allows only colour 2. Term 1 names no colour, so its place gets a random colour that differs
// from the other. On a plain stage both places are random but different.
TEST(GemSpawn, FixedBigGemColours) {
    struct Case {
        const char* name;
        const char* stage;
        int terms1, terms2;
        bool fix;
        std::set<int> allowed; // colour codes; empty: any two different ones
    };
    const Case cases[] = {
        {"green and gold", "vostrel", 2, 4, true, {1, 3}}, {"one code twice", "wumbel", 3, 3, true, {2}},
        {"second code only", "vostrel", 1, 3, true, {}},   {"no fix item", "vostrel", 2, 4, false, {}},
        {"plain stage", "normal", 2, 4, true, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CourseEnv env;
        GameData::stageType() = k.stage;
        if (k.fix) SaveData::setSkillNo(SkillList::DB_KIND_FIX);
        std::string asked;
        // The hook has to be installed before make, because the course picks its pair of colours
        // while it is being made. It notes the stage and number it was asked for, so the test can
        // check the question as well as the answer.
        CourseManager::module().clearTerms = [&](const std::string& stage, int no) {
            asked = stage + ":" + std::to_string(no);
            return CourseManager::ClearTermCodes{k.terms1, k.terms2};
        };
        auto& c = env.make("run");
        const auto pair = c.state().dbKindFixColours;
        if (k.fix && k.allowed.size() == 1) {
            EXPECT_EQ(pair[0], pair[1]);
        } else {
            EXPECT_NE(pair[0], pair[1]);
        }
        // Laying 300 gems gives each permitted colour room to turn up, so the set of codes seen
        // can be compared with the whole allowed set and not just checked for strangers.
        auto seen = bigGemColours(c, 300);
        std::set<int> codes;
        for (const auto& [code, n] : seen) codes.insert(code);
        if (!k.fix) {
            EXPECT_EQ(codes.size(), 3u) << "without the item the colours are not fixed";
            continue;
        }
        if (!k.allowed.empty()) {
            EXPECT_EQ(codes, k.allowed);
        } else {
            EXPECT_EQ(codes.size(), 2u);
            if (std::string(k.name) == "second code only") {
                EXPECT_TRUE(codes.count(2));
            }
        }
        if (std::string(k.stage) != "normal") {
            EXPECT_EQ(asked, std::string(k.stage) + ":1");
        }
    }
}

// On the solvick stage the challenge number is the level of bike 7 plus one: level 4 asks for
// challenge 5. Only the first term code counts. Code 4 stands for colour 3, stored as index 2, and
// the second place gets some other colour.
TEST(GemSpawn, FixedColoursReadTheSolvickChallengeOfTheBikeLevel) {
    CourseEnv env;
    GameData::stageType() = "solvick";
    SaveData::setSkillNo(SkillList::DB_KIND_FIX);
    SaveData::setZenriHaveNo(7, 4);
    std::string asked;
    CourseManager::module().clearTerms = [&](const std::string& stage, int no) {
        asked = stage + ":" + std::to_string(no);
        return CourseManager::ClearTermCodes{4, 2}; // the second code is not read here
    };
    auto& c = env.make("run");
    EXPECT_EQ(asked, "solvick:5");
    EXPECT_EQ(c.state().dbKindFixColours[0], 2);
    EXPECT_NE(c.state().dbKindFixColours[1], 2);

    // Every challenge cleared: no codes, two random colours.
    CourseEnv env2;
    GameData::stageType() = "solvick";
    SaveData::setSkillNo(SkillList::DB_KIND_FIX);
    SaveData::setSolvickStage(11);
    // Without this the string would still hold "solvick:5" from the first course, and the check
    // that nothing was asked could not pass.
    asked.clear();
    CourseManager::module().clearTerms = [&](const std::string& stage, int no) {
        asked = stage + ":" + std::to_string(no);
        return CourseManager::ClearTermCodes{4, 2};
    };
    auto& c2 = env2.make("run");
    EXPECT_TRUE(asked.empty());
    EXPECT_NE(c2.state().dbKindFixColours[0], c2.state().dbKindFixColours[1]);
}

// A body of the given filter dropped onto a gem: does it touch the gem?
bool touchesGem(int fps, PhysicsConst::Filter filter) {
    // The ball starts 60 above the gem and falls onto it, as y and gravity both point down. Only
    // the filter differs between calls, so a missing contact can come only from the category and
    // mask bits.
    CourseEnv env(fps);
    env.physics->setGravity(0, 50);
    auto& c = env.make("run");
    auto gem = c.spawnGem(100, 0, {});
    auto ball = platform::make<platform::Circle>(&env.courseLayer(), 10.0);
    ball->x = 100;
    ball->y = -60;
    platform::BodyDef def;
    def.density = 0.5;
    def.shape = platform::BodyShape::circle(10);
    def.categoryBits = filter.categoryBits;
    def.maskBits = filter.maskBits;
    auto body = env.physics->addBody(ball, def);
    bool touched = false;
    body.setCollisionListener([&](const platform::CollisionEvent& e) {
        if (e.other == gem) touched = true;
    });
    // The frame count scales with the rate, so the fall gets three seconds of game time at
    // whatever fps the caller chose.
    env.frames(fps * 3);
    return touched;
}

TEST(GemSpawn, OnlyThePlayerTouchesAGem) {
    EXPECT_TRUE(touchesGem(60, PhysicsConst::PLAYER_FILTER));
    EXPECT_FALSE(touchesGem(60, PhysicsConst::ENEMY_FILTER));
    EXPECT_FALSE(touchesGem(60, PhysicsConst::NORMAL_FILTER));
}

TEST(GemChooser, RunCourseHangsGemChainsAndTheTitleNone) {
    for (const char* mode : {"run", "title"}) {
        SCOPED_TRACE(mode);
        CourseEnv env;
        auto& c = std::string(mode) == "run" ? env.startRun() : env.startTitle();
        c.setFlatFlg(false); // the opening flat stretch would last the whole test
        int chains = 0, gems = 0;
        for (int block = 0; block < 400; ++block) {
            // Time goes on between blocks, so a mountain or steep-slope run ends as in a ride.
            env.runFor(100);
            // Taken after the wait, since running frames may remove pieces from the front of the
            // list. From here on only decideCourseType adds pieces, so the indices from this one
            // up are exactly the new block.
            const size_t before = c.state().courseObjects.size();
            c.decideCourseType();
            for (size_t i = before; i < c.state().courseObjects.size(); ++i) {
                const auto* f = CourseManager::pieceOf(*c.state().courseObjects[i]);
                if (!f || f->attr != "item_score") continue;
                ++gems;
                if (f->attr2 == "last") {
                    ++chains;
                    // The end of a chain holds weak references to its small gems. They were placed
                    // in this same block, so each must still lock, and each must lie to the left
                    // of the end.
                    for (const auto& w : f->scoreObjs) {
                        auto g = w.lock();
                        ASSERT_TRUE(g);
                        EXPECT_LT(g->x, c.state().courseObjects[i]->x) << "a chain runs left to right";
                    }
                }
            }
        }
        if (std::string(mode) == "run") {
            // The course is random, so only loose lower limits are set: more than 40 chains in 400
            // blocks, and on average more than four gems for each chain, its end included.
            EXPECT_GT(chains, 40);
            EXPECT_GT(gems, 4 * chains);
        } else {
            EXPECT_EQ(gems, 0);
        }
    }
}

} // namespace
