/*
 * Lays road pieces, holes and steps on small courses and checks where they stand, how they are
 * tagged, which image they show and how a body behaves on touching them. Most tests make a
 * CourseEnv, lay a 640 px road that leaves the cursor at (640, 0), then call createRoad, digHole
 * or runSteps and read the result from the course state through fields(). Where a case depends on
 * stage type, skill, rival or grown status, that is set before env.make. Friction, bounce and
 * sensor size are measured with moving or still probe bodies while the world runs. y grows
 * downward throughout, so heights above the road are negative.
 */
#include "run/CourseEnv.hpp"

#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "progression/SkillList.hpp"

#include <gtest/gtest.h>

namespace {

using namespace coursetest;
using CourseManager::Step;
using CourseManager::StepList;
using platform::ObjectPtr;

// The object must be a course piece: pieceOf can give null for others, and the result is
// dereferenced directly.
const CourseManager::CoursePiece& fields(const ObjectPtr& o) { return *CourseManager::pieceOf(*o); }

// Drives a small box into a course piece and reads what the contact did to it. The box has
// friction 1 and bounce 0, so the engine's mixing leaves the piece's own values in charge.
struct Probe {
    CourseEnv& env;
    ObjectPtr box;
    platform::Body body;

    // The position is the centre of the 10 px box, so its sides lie 5 px from it; callers work out
    // their gaps to a piece from that.
    Probe(CourseEnv& e, double x, double y, double vx, double vy) : env(e) {
        box = platform::make<platform::Rect>(&e.courseLayer(), 10.0, 10.0);
        box->x = x;
        box->y = y;
        platform::BodyDef def;
        def.type = platform::BodyType::Dynamic;
        def.density = 1;
        def.friction = 1;
        def.bounce = 0;
        // The probe accepts contact with all 16 category bits, so whether the two collide is up to
        // the piece's own mask.
        def.categoryBits = 2;
        def.maskBits = 0xFFFF;
        body = e.physics->addBody(box, def);
        body.setLinearVelocity(vx, vy);
    }
    // Takes the box out of the scene, so a second probe in the same environment meets only the
    // course piece.
    ~Probe() { box->removeSelf(); }
};

// Speed kept along a piece while gravity presses the box onto it for 0.25 s.
double slideSpeedKept(CourseEnv& env, double x, double y, double gx, double gy, double vx, double vy) {
    // Gravity belongs to the whole environment and stays set after the call, which is why both
    // helpers set it themselves before probing.
    env.physics->setGravity(gx, gy);
    Probe p(env, x, y, vx, vy);
    env.runFor(250);
    auto v = p.body.linearVelocity();
    // A ratio of speeds, whatever the direction: 300 slowed to 60 gives 0.2. The starting speed
    // must not be zero.
    return std::hypot(v.x, v.y) / std::hypot(vx, vy);
}

// Share of the speed that comes back from a head-on hit with no gravity.
double reboundShare(CourseEnv& env, double x, double y, double vx, double vy) {
    env.physics->setGravity(0, 0);
    Probe p(env, x, y, vx, vy);
    // The box has to hit and come off again within this time, so callers start it a short way from
    // the piece.
    env.runFor(150);
    auto v = p.body.linearVelocity();
    // Projects the new velocity on the old one and turns the sign, so a rebound is positive. Going
    // in at 600 and out at -90 gives 90 * 600 / 360000 = 0.15; a box that missed the piece would
    // give -1.
    return -(v.x * vx + v.y * vy) / (vx * vx + vy * vy);
}

// The segment's centre is the midpoint between the old cursor and the new one, here (0 + 640) / 2
// = 320. The segment carries the body but is drawn with alpha 0; fill and grass are objects of
// their own.
TEST(CourseRoad, FirstLevelPieceOfAFreshCourse) {
    CourseEnv env;
    auto& c = env.make("run");
    auto road = c.createRoad(640, 0);
    const auto& f = fields(road);
    EXPECT_EQ(f.id, 0);
    EXPECT_EQ(f.attr, "ground");
    EXPECT_EQ(f.attr2, "normal");
    EXPECT_DOUBLE_EQ(road->rotation, 0);
    EXPECT_DOUBLE_EQ(road->x, 320);
    EXPECT_DOUBLE_EQ(road->y, 0);
    EXPECT_DOUBLE_EQ(road->width(), 640);
    EXPECT_DOUBLE_EQ(road->height(), 5);
    EXPECT_DOUBLE_EQ(road->alpha, 0);
    EXPECT_DOUBLE_EQ(c.state().cursor.x, 640);
    EXPECT_DOUBLE_EQ(c.state().cursor.y, 0);
    EXPECT_EQ(platform::bodyOf(*road).bodyType(), platform::BodyType::Static);
    // The fill hangs below the segment, as wide as its x extent; grass every 10 px.
    auto fill = f.ground_color.lock();
    ASSERT_TRUE(fill);
    EXPECT_DOUBLE_EQ(fill->width(), 640);
    EXPECT_DOUBLE_EQ(fill->height(), 1920);
    // Half of the 1920 px height, which puts the top edge of the fill exactly on the ground line
    // at y 0.
    EXPECT_DOUBLE_EQ(fill->y, 960);
    auto grass = f.grasses.lock();
    ASSERT_TRUE(grass);
    // One slot every 10 px with both ends counted: 640 / 10 + 1 = 65.
    EXPECT_EQ(grass->numChildren(), 65u);
    EXPECT_DOUBLE_EQ(grass->y, 5);
    EXPECT_EQ(fill->parent(), f.wholeLayer.lock().get());
    EXPECT_EQ(road->parent(), f.wholeLayer.lock().get());
    EXPECT_EQ(f.wholeLayer.lock()->parent(), &env.courseLayer());
}

// The offset alone decides the tag. Any sideways movement makes ground, a purely vertical offset
// makes a wall or a walldown, and a vertical drop as deep as 10000 becomes a cliff.
TEST(CourseRoad, TagsAndSurfacesByDirection) {
    struct Case {
        double ox, oy;
        const char* attr;
        const char* attr2;
        // Downhill angles are stored a full turn back, in -360 to -270: a fall of 10 over 50 is
        // about 11.3 degrees and reads as -348.7. Code that wants the steepness has to add 360
        // first.
        double rotMin, rotMax;
        bool hasFill;
    };
    const Case cases[] = {
        {50, -10, "ground", "normal", -90, 0, true},
        {50, 10, "ground", "normal", -360, -270, true},
        {0, -30, "wall", "normal", -90, -90, false},
        {0, 20, "walldown", "normal", -270, -270, false},
        {0, 10000, "cliff", "last", -270, -270, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.ox) + "," + std::to_string(k.oy));
        CourseEnv env;
        auto& c = env.make("run");
        c.createRoad(640, 0);
        auto road = c.createRoad(k.ox, k.oy);
        const auto& f = fields(road);
        EXPECT_EQ(f.attr, k.attr);
        EXPECT_EQ(f.attr2, k.attr2);
        EXPECT_GE(road->rotation, k.rotMin);
        EXPECT_LE(road->rotation, k.rotMax);
        // Only ground gets a fill below it; vertical pieces have none, so their pointer is empty
        // from the start.
        EXPECT_EQ(!f.ground_color.expired(), k.hasFill);
        EXPECT_EQ(f.id, 1);
    }
}

TEST(CourseRoad, BodiesGripAndBounceAsTagged) {
    // Level ground grips; walls and cliffs let a rider slide; a cliff throws it back hardest.
    CourseEnv env;
    auto& c = env.make("run");
    c.createRoad(640, 0);
    // The road's top face is at -2.5 and the box's underside at -7.6 + 5 = -2.6, so the box starts
    // 0.1 px clear and gravity settles it without a real impact.
    const double groundKept = slideSpeedKept(env, 320, -7.6, 0, 50, 300, 0);
    // From y -30 the box has 22.5 px to go before it meets the road.
    const double groundBounce = reboundShare(env, 320, -30, 0, 600);
    EXPECT_LT(groundKept, 0.2);
    EXPECT_NEAR(groundBounce, 0.15, 0.05);

    struct Case {
        double oy;
        double bounce;
    };
    for (const Case& k : {Case{-600, 0.15}, Case{600, 0.15}, Case{10000, 0.5}}) {
        SCOPED_TRACE(k.oy);
        // A new environment per case, so that only this case's vertical piece stands at x 640.
        CourseEnv e2;
        auto& c2 = e2.make("run");
        c2.createRoad(640, 0);
        c2.createRoad(0, k.oy);
        // The vertical piece stands at x 640 from y 0 to oy; press the box onto its left face.
        const double midY = k.oy / 2;
        // Gravity points sideways here to press the box onto the upright face. With the face at
        // 637.5 and the box's side at 637.4, the gap is again 0.1 px. It slides the way the piece
        // was laid.
        EXPECT_GT(slideSpeedKept(e2, 640 - 7.6, midY, 50, 0, 0, k.oy > 0 ? 200 : -200), 0.95);
        EXPECT_NEAR(reboundShare(e2, 600, midY, 600, 0), k.bounce, 0.05);
    }
}

// A negative x offset must still give a positive width. The piece runs from 640 back to 590, so
// its fill is 50 wide and centred at 615.
TEST(CourseRoad, LeftwardPieceFillsItsExtent) {
    CourseEnv env;
    auto& c = env.make("run");
    c.createRoad(640, 0);
    auto back = c.createRoad(-50, 0);
    auto fill = fields(back).ground_color.lock();
    ASSERT_TRUE(fill);
    EXPECT_DOUBLE_EQ(fill->width(), 50);
    EXPECT_DOUBLE_EQ(fill->x, 615);
    // Checks the drawn outline as well as the width property, so a fill that collapsed to nothing
    // would be caught.
    EXPECT_GT(fill->contentBounds().width(), 49);
}

TEST(CourseRoad, SteepSlopeFillPullsDownTheLowerCorner) {
    CourseEnv env;
    auto& c = env.make("run");
    c.createRoad(640, 0);
    // The flag is read while a piece is being laid, so it must be set before createRoad and
    // affects only pieces laid while it is on.
    c.state().steepSlopeRun.is = true;
    auto up = c.createRoad(50, -10);
    auto down = c.createRoad(50, 10);
    // The corner offsets belong to Rect, so the fill has to be one for this unchecked cast to
    // hold.
    auto upFill = std::static_pointer_cast<platform::Rect>(fields(up).ground_color.lock());
    auto downFill = std::static_pointer_cast<platform::Rect>(fields(down).ground_color.lock());
    ASSERT_TRUE(upFill && downFill);
    // The pull grows with the steepness, 50 px for each 45 degrees: a climb of 10 over 50 is about
    // 11.3 degrees, which gives about 12.6 px. Offset 1 belongs to the left end and offset 7 to
    // the right end.
    const double upRot = up->rotation, downRot = down->rotation;
    // Uphill: the lower end is on the left; downhill: on the right.
    EXPECT_NEAR(upFill->cornerOffsets[1], 50 * (-upRot) / 45, 1e-9);
    EXPECT_DOUBLE_EQ(upFill->cornerOffsets[7], 0);
    // Adding 360 turns the stored downhill angle into its steepness: 360 - 348.7 = 11.3.
    EXPECT_NEAR(downFill->cornerOffsets[7], 50 * (360 + downRot) / 45, 1e-9);
    EXPECT_DOUBLE_EQ(downFill->cornerOffsets[1], 0);
    // The climb from 0 to -10 has its middle at -5, so the fill is centred at -5 + 960 - 10 = 945.
    EXPECT_DOUBLE_EQ(upFill->y, up->y + 960 - 10);
    c.state().steepSlopeRun.is = false;
    // The same climb with the flag off must leave the corner alone.
    auto plain = c.createRoad(50, -10);
    auto plainFill = std::static_pointer_cast<platform::Rect>(fields(plain).ground_color.lock());
    EXPECT_DOUBLE_EQ(plainFill->cornerOffsets[1], 0);
}

TEST(CourseRoad, ContinueGroundSkipsTheSecondPieceOfACourse) {
    CourseEnv env;
    auto& c = env.make("run");
    auto first = c.createRoad(640, 0);
    auto second = c.createRoad(50, 0);
    // A piece is marked only when the next one is laid, so this is read after the second piece
    // exists. The first piece stays unmarked although ground follows it.
    EXPECT_FALSE(fields(first).continueGround);
    auto third = c.createRoad(50, 0);
    EXPECT_TRUE(fields(second).continueGround);
    c.createRoad(0, -30);
    // Ground laid after the wall must not mark the third piece either, since it does not follow
    // that piece directly.
    c.createRoad(50, 0);
    EXPECT_FALSE(fields(third).continueGround) << "a wall came after it";
}

TEST(CourseRoad, GrassRowByStage) {
    struct Case {
        const char* stage;
        // Only full dozens of slots earn a decoration: 65 slots give 5, 13 give 1, and the 11
        // slots of 100 px give none.
        double length;
        const char* grassImage;
        size_t decorations;
    };
    // 65 slots on 640 px, 13 on 120 px; one decoration in every 12 slots of a piece.
    const Case cases[] = {
        {"normal", 640, "ground_grass.png", 0},
        {"vostrel", 640, "vostrel_ground_grass.png", 0},
        {"wumbel", 640, "ground_grass.png", 5},
        {"wumbel", 120, "ground_grass.png", 1},
        {"wumbel", 100, "ground_grass.png", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.stage) + " " + std::to_string(k.length));
        CourseEnv env;
        GameData::stageType() = k.stage;
        auto& c = env.make("run");
        c.createRoad(640, 0);
        // The row is read from the second piece, so the count starts afresh with that piece and
        // the 640 px road before it plays no part.
        auto grass = fields(c.createRoad(k.length, 0)).grasses.lock();
        ASSERT_TRUE(grass);
        const size_t slots = static_cast<size_t>(k.length / 10) + 1;
        size_t grasses = 0, decorations = 0;
        for (const auto& child : grass->children()) {
            // The cast is unchecked and relies on the grass row holding nothing but images.
            const std::string& file = static_cast<const platform::Image&>(*child).file();
            const bool decoration = file.find("wumbel_bgc") != std::string::npos;
            if (!decoration && file.find(k.grassImage) != std::string::npos) {
                ++grasses;
                EXPECT_DOUBLE_EQ(child->xScale, 0.4);
                EXPECT_DOUBLE_EQ(child->y, 0);
                continue;
            }
            ASSERT_TRUE(decoration) << file;
            ++decorations;
            EXPECT_DOUBLE_EQ(child->alpha, 0.7);
            // Each of the three sizes stands at its own height.
            const double s = child->xScale;
            // Larger decorations stand higher: scale 0.2 at -48, 0.3 at -62 and 0.4 at -80. A
            // scale outside these three falls through to 0.
            const double want = s == 0.2 ? -48 : s == 0.3 ? -62 : s == 0.4 ? -80 : 0;
            EXPECT_DOUBLE_EQ(child->y, want) << "scale " << s;
        }
        // Decorations come on top of the grass and do not take its place, so each slot still has
        // its blade of grass.
        EXPECT_EQ(grasses, slots);
        EXPECT_EQ(decorations, k.decorations);
    }
}

// A hole counts as two road pieces, the cliff going down on the near side and the one on the far
// side, and both take the next ids. A positive drop puts the far side lower, a negative one
// higher.
TEST(CourseRoad, DigHoleLaysTwoCliffsAndMovesOn) {
    struct Case {
        double width, drop;
    };
    for (const Case& k : {Case{150, 0}, Case{100, 20}, Case{60, -40}}) {
        SCOPED_TRACE(k.width);
        CourseEnv env;
        auto& c = env.make("run");
        c.createRoad(640, 0);
        c.digHole(k.width, k.drop);
        const auto& list = c.state().roadPieces;
        ASSERT_EQ(list.size(), 3u);
        const auto& nearSide = fields(list[1]);
        const auto& farSide = fields(list[2]);
        EXPECT_EQ(nearSide.attr, "cliff");
        EXPECT_EQ(nearSide.attr2, "last");
        EXPECT_EQ(farSide.attr, "cliff");
        EXPECT_EQ(farSide.attr2, "first");
        EXPECT_EQ(nearSide.id, 1);
        EXPECT_EQ(farSide.id, 2);
        // Both sides begin 10 px below their ground line.
        EXPECT_DOUBLE_EQ(nearSide.pos.x1, 640);
        EXPECT_DOUBLE_EQ(nearSide.pos.y1, 10);
        EXPECT_DOUBLE_EQ(farSide.pos.x1, 640 + k.width);
        EXPECT_DOUBLE_EQ(farSide.pos.y1, k.drop + 10);
        // The cursor lands on the far ground line, not on the cliff's start 10 px below it. With
        // width 100 and drop 20 the far cliff begins at (740, 30) and the cursor is at (740, 20).
        EXPECT_DOUBLE_EQ(c.state().cursor.x, 640 + k.width);
        EXPECT_DOUBLE_EQ(c.state().cursor.y, k.drop);
    }
}

TEST(CourseRoad, RoadPiecesFarLeftOfTheScreenGo) {
    CourseEnv env;
    auto& c = env.make("run");
    c.createRoad(640, 0);
    for (int i = 0; i < 20; ++i) c.createRoad(100, 0);
    const size_t before = c.state().roadPieces.size();
    // The scene's objects are counted as well as the list, because a piece dropped from the list
    // must also take its layer out of the scene.
    const size_t objects = countObjects(*env.world);
    // Scroll so that everything but the last 1000 px lies more than 600 px left of the screen.
    env.world->x = -(640 + 2000) - 600;
    // Old pieces are cleared as part of laying a new one, so scrolling has to be followed by
    // another createRoad. The road ended at 2640, which the scroll brings to -600 on the screen.
    c.createRoad(100, 0);
    const auto& list = c.state().roadPieces;
    EXPECT_LT(list.size(), before);
    // Only the piece laid before the new one may stay while off screen.
    for (size_t i = 0; i + 2 < list.size(); ++i) EXPECT_GE(list[i]->x + list[i]->width() / 2 + env.world->x, -600);
    EXPECT_LT(countObjects(*env.world), objects);
    // Far away at once: all but the newest listed piece and the new one go.
    env.world->x = -1e6;
    c.createRoad(100, 0);
    EXPECT_EQ(c.state().roadPieces.size(), 2u);
}

TEST(CourseSteps, SkippedStepsAndTheRamp) {
    CourseEnv env;
    auto& c = env.make("run");
    c.createRoad(640, 0);
    // Steps without any extent lay nothing. Afterwards lastStep still reads "slope" with x 0, so
    // neither the empty hole nor the empty score has taken its place.
    c.runSteps({Step("slope", 0, 0), Step("hole", 0, 0), Step("score", 0, 0)});
    EXPECT_EQ(c.state().roadPieces.size(), 1u);
    EXPECT_TRUE(c.state().courseObjects.empty());
    EXPECT_EQ(c.state().lastStep.type, "slope");
    EXPECT_DOUBLE_EQ(c.state().lastStep.xValue, 0);

    // The ramp lays its own 60 px road whatever the step's x says: it stands in the middle at 640
    // + 30 = 670 and the cursor goes to 700, not 641.
    c.runSteps({Step("jumpramp", 1, 0)});
    ASSERT_EQ(c.state().courseObjects.size(), 1u);
    auto ramp = c.state().courseObjects[0];
    EXPECT_EQ(fields(ramp).attr, "jumpramp");
    EXPECT_DOUBLE_EQ(ramp->x, 670);
    EXPECT_DOUBLE_EQ(ramp->y, -15);
    auto road = c.state().roadPieces.back();
    EXPECT_DOUBLE_EQ(road->width(), 60);
    // The ramp hangs in the layer of the road piece laid with it, so it goes when that layer goes.
    EXPECT_EQ(ramp->parent(), fields(road).wholeLayer.lock().get());
    EXPECT_EQ(c.state().lastStep.type, "jumpramp");
    EXPECT_DOUBLE_EQ(c.state().cursor.x, 700);
}

// The last small gem of a step list is tagged "last" and keeps weak pointers to the small gems
// before it. Big gems are left out: for three small gems and a big one, index 2 ends the chain and
// holds 2; for a big one and then a small one, index 1 ends it and holds none.
TEST(CourseSteps, ChainEndTakesTheSmallGemsBeforeIt) {
    struct Case {
        StepList steps;
        int lastIndex; // index among the placed gems of the chain end, -1 for none
        size_t chainSize;
    };
    auto gem = [](double x, bool big = false) {
        Step s("score", x, -20);
        s.isBig = big;
        return s;
    };
    const Case cases[] = {
        {{gem(10), gem(20), gem(30), gem(40, true)}, 2, 2},
        {{gem(10, true), gem(20)}, 1, 0},
        {{gem(10, true)}, -1, 0},
        {{Step("slope", 50, 0)}, -1, 0},
    };
    for (const auto& k : cases) {
        CourseEnv env;
        auto& c = env.make("run");
        c.createRoad(640, 0);
        c.runSteps(k.steps);
        const auto& objs = c.state().courseObjects;
        // Stays -1 while no chain end is found, which is also the expected value for lists without
        // a small gem.
        int lastSeen = -1;
        for (size_t i = 0; i < objs.size(); ++i)
            if (fields(objs[i]).attr2 == "last") {
                EXPECT_EQ(lastSeen, -1) << "one chain end per list";
                lastSeen = static_cast<int>(i);
            }
        EXPECT_EQ(lastSeen, k.lastIndex);
        if (lastSeen >= 0) {
            const auto& chain = fields(objs[static_cast<size_t>(lastSeen)]).scoreObjs;
            ASSERT_EQ(chain.size(), k.chainSize);
            // Indexes of chain and objects match only because the case with a filled chain places
            // its small gems first.
            for (size_t i = 0; i < chain.size(); ++i) EXPECT_EQ(chain[i].lock(), objs[i]);
        }
    }
}

TEST(CourseSteps, GemsStandFortyHigherOnADownhillSteepRun) {
    CourseEnv env;
    auto& c = env.make("run");
    c.createRoad(640, 0);
    // The positive values describe a downhill run, the negative ones below an uphill run. Only the
    // downhill one lifts the gem, from -20 to -60.
    c.state().steepSlopeRun = {true, 3, 4, 1};
    c.runSteps({Step("score", 10, -20)});
    c.state().steepSlopeRun = {true, -2, 4, -1};
    c.runSteps({Step("score", 10, -20)});
    const auto& objs = c.state().courseObjects;
    ASSERT_EQ(objs.size(), 2u);
    EXPECT_DOUBLE_EQ(objs[0]->y, -60);
    EXPECT_DOUBLE_EQ(objs[1]->y, -20);
}

TEST(CourseSteps, CannonsAndSpikes) {
    struct Case {
        const char* type;
        bool grown;
        int skill;
        // Offsets count from the cursor before the step, at x 640. A grown character gets a larger
        // cannon, 0.8 instead of 0.5, placed 26 px higher.
        double dx, dy, scale, rotation;
        // Skill and stage can both change the image. With WEIRDER_CAVE set, the skill's trap image
        // is expected even on "solvick", which otherwise has its own.
        const char* image;
        const char* stage = "normal";
    };
    const Case cases[] = {
        {"cannon", false, 0, 100, -30, 0.5, 0, "images/gimmick_cannon.png"},
        {"cannon", true, 0, 100, -56, 0.8, 0, "images/gimmick_cannon.png"},
        {"cannon", false, SkillList::UGLIER_CANNONS, 100, -30, 0.5, 0, "images/gimmick_cannon2.png"},
        {"corn", false, 0, -55, -20, 0.3, 180, "images/eff_trap.png"},
        {"corn90", false, SkillList::WEIRDER_CAVE, -10, 0, 0.3, 90, "images/eff_trap2.png"},
        {"corn", false, 0, -55, -20, 0.3, 180, "images/eff_trap_solvick.png", "solvick"},
        {"corn90", false, SkillList::WEIRDER_CAVE, -10, 0, 0.3, 90, "images/eff_trap2.png", "solvick"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.type) + (k.grown ? " grown " : " ") + k.stage);
        CourseEnv env;
        GameData::stageType() = k.stage;
        SaveData::setSkillNo(k.skill);
        CharaManager::setGrowStatus(k.grown);
        auto& c = env.make("run");
        c.createRoad(640, 0);
        c.runSteps({Step(k.type, 150, 0)});
        ASSERT_EQ(c.state().courseObjects.size(), 1u);
        auto obj = std::static_pointer_cast<platform::Image>(c.state().courseObjects[0]);
        EXPECT_EQ(obj->file(), k.image);
        EXPECT_DOUBLE_EQ(obj->x, 640 + k.dx);
        EXPECT_DOUBLE_EQ(obj->y, k.dy);
        EXPECT_DOUBLE_EQ(obj->xScale, k.scale);
        EXPECT_DOUBLE_EQ(obj->rotation, k.rotation);
        const auto& f = fields(obj);
        if (std::string(k.type) == "cannon") {
            EXPECT_EQ(f.attr, "cannon");
        } else {
            EXPECT_EQ(f.attr, "");
            EXPECT_EQ(f.attr2, "drop");
        }
        EXPECT_EQ(platform::bodyOf(*obj).bodyType(), platform::BodyType::Static);
        EXPECT_EQ(obj->parent(), fields(c.state().roadPieces.back()).wholeLayer.lock().get());
        // Whatever object is placed, the step still lays its own 150 px of road, so the cursor
        // reaches 790.
        EXPECT_DOUBLE_EQ(c.state().cursor.x, 790);
    }
}

// Whether a still probe at (x, y) meets the sensor of `sign` in the next step.
bool sensorCovers(CourseEnv& env, const ObjectPtr& sign, double x, double y) {
    // Without gravity the probe stays where it was put, so a contact speaks for that spot alone.
    env.physics->setGravity(0, 0);
    auto probe = platform::make<platform::Circle>(&env.courseLayer(), 1.0);
    probe->x = x;
    probe->y = y;
    platform::BodyDef def;
    def.type = platform::BodyType::Dynamic;
    def.shape = platform::BodyShape::circle(1);
    def.categoryBits = 2;
    def.maskBits = 0xFFFF;
    auto body = env.physics->addBody(probe, def);
    // The listener writes to this local by reference. The probe is removed before the function
    // returns, so the listener must not be kept on a body that lives longer.
    bool met = false;
    body.setCollisionListener([&](const platform::CollisionEvent& e) {
        // Only contact with the given sign counts; touching the road or another object leaves the
        // answer false.
        if (e.phase == platform::CollisionPhase::Began && e.other == sign) met = true;
    });
    env.frames(2);
    probe->removeSelf();
    // One more frame after the removal, so the next call starts without the old probe.
    env.frames(1);
    return met;
}

TEST(CourseSteps, ItemSignsStandAndSenseByKind) {
    struct Case {
        const char* kind;
        bool allOrange;
        // halfHeight is that of the sensor, measured from the sign's centre, and does not simply
        // follow the image: "db2" at -80 with 70 senses from -150 to -10.
        double imageDy, scale, halfHeight;
        const char* image;
    };
    const Case cases[] = {
        {"propeller", false, -25, 0.5, 25, "images/item_propeller.png"},
        {"cave", false, -25, 0.5, 25, "images/item_cave.png"},
        {"db", false, -40, 0.5, 40, "images/item_db.png"},
        {"db2", false, -80, 1, 70, "images/item_db.png"},
        {"db2", true, -130, 1.6, 170, "images/item_db_222.png"},
        {"sea", false, -450, 1, 475, "images/item_sea.png"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.kind) + (k.allOrange ? " orange" : ""));
        CourseEnv env;
        auto& c = env.make("run");
        c.createRoad(640, 0);
        c.createRoad(60, 0); // the cursor at x 700
        if (k.allOrange) c.setSuperDropNumColor1(2), c.setSuperDropNumColor2(2), c.setSuperDropNumColor3(2);
        // The step takes kind and length from here, so it must be set before runSteps; without it
        // no sign is laid.
        c.state().itemCourse = CourseManager::ItemCourse{k.kind, 0, 70};
        Step s("item", 200, 0, "item");
        c.runSteps({s});
        // The sea's label is a course object of its own, so the frame loop culls it too.
        const bool sea = std::string(k.kind) == "sea";
        ASSERT_EQ(c.state().courseObjects.size(), sea ? 2u : 1u);
        if (sea) {
            auto label = std::static_pointer_cast<platform::Image>(c.state().courseObjects[1]);
            EXPECT_EQ(label->file(), "images/item_sea_sign.png");
            EXPECT_DOUBLE_EQ(label->x, 800);
            EXPECT_DOUBLE_EQ(label->y, -46);
        }
        auto sign = std::static_pointer_cast<platform::Image>(c.state().courseObjects[0]);
        const auto& f = fields(sign);
        EXPECT_EQ(f.attr, "item");
        EXPECT_EQ(f.item, k.kind);
        EXPECT_EQ(sign->file(), k.image);
        // The sign stands in the middle of the 200 px step: 700 + 100 = 800, while the cursor goes
        // on to 900.
        EXPECT_DOUBLE_EQ(sign->x, 800);
        EXPECT_DOUBLE_EQ(sign->y, k.imageDy);
        EXPECT_DOUBLE_EQ(sign->xScale, k.scale);
        EXPECT_EQ(c.state().itemStartMetre, 40);
        // The end is the start plus the item course's length: 40 + 70 = 110.
        EXPECT_EQ(c.state().itemEndMetre, 110);
        EXPECT_DOUBLE_EQ(c.state().cursor.x, 900);
        auto body = platform::bodyOf(*sign);
        EXPECT_TRUE(body.isSensor());
        EXPECT_EQ(body.bodyType(), platform::BodyType::Static);
        const double top = sign->y - k.halfHeight, bottom = sign->y + k.halfHeight;
        // The probe has radius 1, so 3 px inside the edge it lies wholly within the sensor, and 4
        // px outside it lies wholly beyond. Together they fix each edge to within a few pixels.
        EXPECT_TRUE(sensorCovers(env, sign, 800, top + 3));
        EXPECT_TRUE(sensorCovers(env, sign, 800, bottom - 3));
        // The width is the same for each kind, whatever the image scale: 817 is still inside and
        // 824 is outside.
        EXPECT_TRUE(sensorCovers(env, sign, 817, sign->y));
        EXPECT_FALSE(sensorCovers(env, sign, 800, top - 4));
        EXPECT_FALSE(sensorCovers(env, sign, 800, bottom + 4));
        EXPECT_FALSE(sensorCovers(env, sign, 824, sign->y));
        auto group = f.itemGroup.lock();
        ASSERT_TRUE(group);
        EXPECT_EQ(group->parent(), fields(c.state().roadPieces.back()).wholeLayer.lock().get());
    }
}

TEST(CourseSteps, PotSignNamesItsImageInTheRunState) {
    CourseEnv env;
    auto& c = env.make("run");
    c.createRoad(640, 0);
    // Cleared first, so the name read below must come from the step and not from earlier state.
    GameData::dbImage() = "";
    c.state().itemCourse = CourseManager::ItemCourse{"db", 0, 300};
    c.runSteps({Step("item", 200, 0, "item")});
    EXPECT_EQ(GameData::dbImage(), "item_db.png");
    // Three green gems held: the green pot, on the sign and in the run state alike.
    c.setSuperDropNumColor1(1), c.setSuperDropNumColor2(1), c.setSuperDropNumColor3(1);
    // The item course is still set, so a second step lays a second sign. Its image follows the
    // gems held when the step runs.
    c.runSteps({Step("item", 200, 0, "item")});
    EXPECT_EQ(GameData::dbImage(), "item_db_111.png");
    // The newest sign is the last object. Its path carries the "images/" folder, while the run
    // state keeps the bare file name.
    auto sign = std::static_pointer_cast<platform::Image>(c.state().courseObjects.back());
    EXPECT_EQ(sign->file(), "images/item_db_111.png");
}

TEST(CourseModule, ItemKindsByPrefecture) {
    struct Case {
        // The numbers sit on both sides of the range edges, such as 84 and 85 or 132 and 133. The
        // last two cases show that number 85 gets no sea unless the stage is "nomal".
        int challengeNo;
        const char* stage;
        bool sea;
    };
    const Case cases[] = {
        {1, "nomal", false},   {84, "nomal", false},  {85, "nomal", true},    {132, "nomal", true},
        {133, "nomal", false}, {229, "nomal", true},  {234, "nomal", true},   {235, "nomal", false},
        {373, "nomal", true},  {577, "nomal", false}, {85, "normal", false},  {85, "vostrel", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.challengeNo);
        CourseEnv env;
        SaveData::setChallengeNo(k.challengeNo);
        GameData::stageType() = k.stage;
        // Making the course is what fills the module's list, so rival and stage have to be set
        // before it.
        env.make("run");
        const auto& kinds = CourseManager::module().itemKinds;
        std::vector<std::string> expected = {"propeller", "motor", "cave", "rockfall"};
        // The order counts too: "sea" goes in before "db", which stays last.
        if (k.sea) expected.push_back("sea");
        expected.push_back("db");
        EXPECT_EQ(kinds, expected);
    }
}

TEST(CourseModule, ZenriExpAndFever) {
    CourseEnv env;
    CourseManager::updateZenriExp(7);
    // With the second argument the value replaces the total instead of adding to it: 7 becomes 1,
    // not 8. The plain call after it adds, 1 + 3 = 4, so the result does not depend on the total
    // before the test.
    CourseManager::updateZenriExp(1, 1);
    EXPECT_EQ(CourseManager::getZenriExp(), 1);
    CourseManager::updateZenriExp(3);
    EXPECT_EQ(CourseManager::getZenriExp(), 4);
    EXPECT_FALSE(CourseManager::getFever());
}

TEST(CourseModule, OutSeaIsNotStoppedByThePausedCourse) {
    CourseEnv env;
    auto& c = env.make("run");
    auto bg = platform::Group::create(&env.rt->stage());
    // Building the background is what creates the sea layer that the module points to. The pointer
    // is weak, so bg has to stay in the scene.
    c.createBG(*bg);
    auto sea = CourseManager::module().seaLayer.lock();
    ASSERT_TRUE(sea);
    sea->y = 0;
    c.pause();
    // Called on the module and not on the course, so pausing the course first must not hold the
    // movement back. The sea still has to reach 1500 within the 1530 ms.
    CourseManager::outSea();
    env.runFor(10 + 1500 + 20);
    EXPECT_DOUBLE_EQ(sea->y, 1500);
}

} // namespace

namespace {

// An item step needs an item course to know what to place. Without one it leaves the start metre
// unset and places no object, but still lays its road: 640 + 200 = 840.
TEST(CourseSteps, ItemStepWithoutAnItemCourseLaysOnlyRoad) {
    coursetest::CourseEnv env;
    auto& c = env.make("run");
    c.createRoad(640, 0);
    c.runSteps({CourseManager::Step("item", 200, 0, "item")});
    EXPECT_TRUE(c.state().courseObjects.empty());
    EXPECT_FALSE(c.state().itemStartMetre);
    EXPECT_DOUBLE_EQ(c.state().cursor.x, 840);
}

} // namespace
