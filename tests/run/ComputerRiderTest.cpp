/*
 * Drives computer-controlled riders on a simulated course and checks how they keep pace with the
 * player, jump walls, stomp, warp and crash. The table tests near the top call rule functions
 * directly; the others build a RiderEnv, add riders through its factory, step frames and read the
 * riders' state. Several tests plant a contact, a velocity or a flag between two frames, so the
 * rider's next update consumes it without a real collision having to happen. Crashes are observed
 * through the listener that add() ties to a vector. Save data, game data and installed services
 * live outside the environment, so they are set before the call that reads them.
 */
#include "run/ComputerRider.hpp"
#include "run/RiderEnv.hpp"

#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "run/CourseManager.hpp"
#include "run/CoursePiece.hpp"
#include "services/EventLevelLists.hpp"
#include "services/Installed.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ridertest;
using CharaManager::BandRow;
using CharaManager::ComputerRider;
using platform::CollisionPhase;

// Routes a kind name to the factory call that builds it, so a table can mix kinds freely. Without
// a vector the listener stays empty and crashes can be seen only through the rider's own state.
std::shared_ptr<ComputerRider> add(RiderEnv& env, const std::string& kind, double x, double y,
                                   std::vector<RiderEvent>* events = nullptr) {
    CharaManager::Listener l;
    // The listener captures the pointer, not the vector, so the vector has to be alive whenever
    // the rider may report.
    if (events) l = [events](const RiderEvent& e) { events->push_back(e); };
    if (kind == "dokuro") return env.factory->addDokuro(kind, env.world, *env.course, x, y, 3400, env.player, 300, l);
    // A prefix test: the search may match at position 0 only, so "friend1" to "friend3" come here
    // while a name that merely contains the word does not.
    if (kind.rfind("friend", 0) == 0)
        return env.factory->addFriend(kind, env.world, *env.course, x, y, 2000, env.player, l);
    // The fallback, which "enemy", "solvick" and "cpu" share; a misspelt kind would also end up
    // here instead of failing.
    return env.factory->addEnemy(kind, env.world, *env.course, x, y, 3000, env.player, l);
}

// A static wall piece of id `id` across the rider's sensors straight ahead.
platform::ObjectPtr wallAhead(RiderEnv& env, const ComputerRider& r, int id) {
    // Must be placed from the rider's velocity at this moment, since both the distance and the
    // direction follow from it; a wall worked out before the rider changed course would miss the
    // sensors.
    auto obj = platform::make<platform::Rect>(&env.courseLayer(), 4, 30);
    const auto v = r.velocity();
    // At vx 0 this gives 20 + 100 / 10 = 30 px, at vx 300 it gives 20 + 200 / 10 = 40 px. A rider
    // at rest has heading 0, so its wall stands directly to the right.
    const double reach = 20 + std::abs(v.x - 100) / 10;
    const double h = std::atan2(v.y, v.x);
    obj->x = r.x() + reach * std::cos(h);
    obj->y = r.y() + reach * std::sin(h);
    auto& f = CourseManager::piece(*obj);
    // The attribute marks the piece as a wall, and the id is what the rider later stores in
    // lastJumpPieceId, so separate walls in one test need different ids.
    f.attr = "wall";
    f.id = id;
    env.course->giveBody(obj, {platform::BodyType::Static, platform::BodyShape::box(4, 30), 1, 1, 0,
                               PhysicsConst::NORMAL_FILTER});
    return obj;
}

// Feeds distances to bandStep one after another, carrying cap and side from step to step. A
// positive d means the rider is behind the player, and p is the player's cap at that step.
TEST(ComputerRiders, RubberBandsMoveTheCapOnlyBetweenFrontAndBehind) {
    struct Step {
        double d, p, cap; // cap expected after the step
        bool ahead;
    };
    // One rider's history: the steps run in order and depend on each other, so inserting or
    // swapping steps changes what the later ones should expect.
    struct Case {
        const char* name;
        std::vector<BandRow> band;
        double startCap;
        std::vector<Step> steps;
    };
    // In this table the second argument varies only for "solvick", whose bands change with the
    // stage: stage 3 uses p − 50 and p + 50, stage 4 uses p − 40 and p + 40.
    const auto plain = CharaManager::rubberBand("enemy", 1);
    const auto mate = CharaManager::rubberBand("friend2", 1);
    const Case cases[] = {
        // Added behind with p + 50: kept until level, then p − 50, then p + 50 with p of then.
        {"enemy", plain, 400, {{30, 350, 400, false}, {1, 350, 400, false}, {0, 360, 310, true},
                               {-20, 380, 310, true}, {5, 390, 440, false}, {8, 400, 440, false}}},
        {"dokuro", CharaManager::rubberBand("dokuro", 1), 420, {{-1, 350, 300, true}, {1, 350, 400, false}}},
        // From the front band after a long jump: 130 px behind is p + 100.
        {"companion jump", mate, 300, {{10, 350, 300, true}, {130, 350, 450, false}, {50, 350, 450, false}}},
        // Falling back gradually: p once over 40 px, kept until within 40 px again.
        {"companion drift", mate, 300, {{0, 350, 300, true}, {30, 350, 300, true}, {40, 350, 300, true},
                                         {41, 350, 350, false}, {100, 360, 350, false}, {40, 360, 310, true}}},
        {"solvick 3", CharaManager::rubberBand("solvick", 3), 0, {{0, 350, 300, true}, {90, 350, 400, false}}},
        {"solvick 4", CharaManager::rubberBand("solvick", 4), 0, {{24, 350, 310, true}, {25, 350, 390, false}}},
        {"solvick 7", CharaManager::rubberBand("solvick", 7), 0, {{0, 350, 310, true}, {61, 350, 450, false}}},
        {"solvick 8", CharaManager::rubberBand("solvick", 8), 0, {{0, 350, 310, true}, {1, 350, 390, false},
                                                                   {200, 350, 390, false}}},
        {"cpu", CharaManager::rubberBand("cpu", 1), 400, {{-100, 350, 400, false}, {100, 350, 400, false}}},
        {"other kind", CharaManager::rubberBand("ghost", 1), 400, {{-100, 350, 400, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting as not ahead makes a first step in front count as a crossing, which is why the
        // solvick rows can start from cap 0 and still expect 300 or 310. A first step behind is no
        // crossing and keeps the starting cap.
        bool ahead = false;
        double cap = c.startCap;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.d);
            // Updates ahead in place and returns the new cap. For "enemy", d 0 with p 360 crosses
            // to the front and gives 310; d −20 with p 380 stays in front, so 310 remains although
            // p has changed.
            cap = CharaManager::bandStep(c.band, s.d, s.p, ahead, cap);
            EXPECT_EQ(cap, s.cap);
            EXPECT_EQ(ahead, s.ahead);
        }
    }
}

// Neighbouring values such as 99 and 100, 1199 and 1200, or 2499 and 2500 pin the exact metre
// where the spin steps up; 90000 shows that it stays at 3000 from there on.
TEST(ComputerRiders, CompanionSpinGrowsWithTheMetres) {
    struct Case {
        int metres;
        double spin;
    };
    for (const Case& c : {Case{0, 2000}, Case{99, 2000}, Case{100, 2400}, Case{1000, 2800}, Case{1199, 2800},
                          Case{1200, 2850}, Case{2499, 2950}, Case{2500, 3000}, Case{90000, 3000}}) {
        SCOPED_TRACE(c.metres);
        EXPECT_EQ(CharaManager::companionMinSpin(c.metres), c.spin);
    }
}

// Solvick's radius and picture scale grow together: 10 and 0.22 at stage 3, one and a half times
// that at stages 4 and 7, twice that at stage 8. The other kinds keep the base size.
TEST(ComputerRiders, KindsPickTheirPicturesSensorsAndSolvickSize) {
    struct Case {
        const char* kind;
        int stage;
        size_t sensors;
        double radius, scale;
        const char* type;
    };
    for (const Case& c : {Case{"enemy", 1, 21, 10, 0.22, "rider"}, Case{"cpu", 1, 21, 10, 0.22, "rider"},
                          Case{"dokuro", 1, 16, 10, 0.22, "dokuro"}, Case{"friend1", 1, 18, 10, 0.22, "rider"},
                          Case{"solvick", 3, 21, 10, 0.22, "rider"}, Case{"solvick", 4, 21, 15, 0.33, "rider"},
                          Case{"solvick", 7, 21, 15, 0.33, "rider"}, Case{"solvick", 8, 21, 20, 0.44, "rider"}}) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.stage));
        RiderEnv env;
        // Has to come before add(), because the size is fixed from the saved stage when the rider
        // is made.
        SaveData::setSolvickStage(c.stage);
        auto r = add(env, c.kind, 100, -200);
        EXPECT_EQ(r->sensors().size(), c.sensors);
        EXPECT_EQ(r->type(), c.type);
        EXPECT_EQ(static_cast<platform::Circle&>(*r->object()).radius, c.radius);
        // A grown Solvick still has the stage it was added with.
        SaveData::setSolvickStage(1);
        // The scale is read after some frames have run with the stage set back to 1, so an update
        // that looked up the saved stage again would show here as 0.22.
        env.frames(10);
        EXPECT_NEAR(r->image()->xScale, c.scale, 1e-9);
        // A new rider has cap 0 with the cap rule switched on; the tests that need speed call
        // setMaxSpeed themselves. The −1 below stands for no wall met yet.
        EXPECT_EQ(r->maxSpeed(), 0);
        EXPECT_FALSE(r->computerState().pendingJump);
        EXPECT_EQ(r->computerState().lastJumpPieceId, -1);
        EXPECT_TRUE(r->state().speedCapOn);
    }
}

// Stands in for the level list service and builds a name from the number, so a result like
// "mate2.png" proves both that the service was asked and which friend it was asked for.
struct NamedCompanions final : services::VostrelLevels {
    std::optional<std::string> getFriendImage(int n) override { return "mate" + std::to_string(n) + ".png"; }
};

// Covers two situations: slot 3 at 0, where slots 1 and 2 give their own friends, and three filled
// slots, where the drawn number decides which slot each companion takes.
TEST(ComputerRiders, CompanionPicturesFollowTheSlotsAndTheDrawnOrder) {
    RiderEnv env;
    services::install<services::VostrelLevels>(std::make_unique<NamedCompanions>());
    SaveData::setVostrelFriend(1, 2);
    SaveData::setVostrelFriend(2, 4);
    SaveData::setVostrelFriend(3, 0);
    // With slot 3 at 0, friend 4 gets a built-in picture instead of the service's "mate4.png";
    // friend 2 in slot 1 still goes through the service.
    EXPECT_EQ(CharaManager::friendImage(2), "rider_vostrel4.png");
    EXPECT_EQ(CharaManager::friendImage(1), "mate2.png");
    SaveData::setVostrelFriend(3, 1);
    struct Order {
        int rand;
        const char* images[3];
    };
    // Slots hold 2, 4 and 1; a shuffled 4 takes the list's own picture.
    for (const Order& o : {Order{1, {"mate2.png", "mate4.png", "mate1.png"}},
                           Order{3, {"mate4.png", "mate1.png", "mate2.png"}},
                           Order{5, {"mate1.png", "mate2.png", "mate4.png"}},
                           Order{0, {"mate1.png", "mate4.png", "mate2.png"}}}) {
        SCOPED_TRACE(o.rand);
        // Draw 3, for example, moves the slots round by one: companion 1 takes slot 2 (friend 4),
        // companion 2 takes slot 3 (friend 1) and companion 3 takes slot 1 (friend 2).
        GameData::vostrelFriendRand() = o.rand;
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(CharaManager::friendImage(n), o.images[n - 1]);
    }
    // Takes the stub out again, since the installed service outlives this test. The checks above
    // are EXPECTs, which do not return early, so a failed one still reaches this line.
    services::install<services::VostrelLevels>(nullptr);
}

// The rider first has to be on the ground, because the jump count runs until a landing. Walls 1
// and 2 then use up the two jumps, the second one in the air.
TEST(ComputerRiders, EachWallPieceAsksForOneJumpAndTheThirdLapses) {
    RiderEnv env;
    env.flatRoad();
    auto r = add(env, "enemy", 300, -20);
    r->setMaxSpeed(0);
    env.frames(30);
    ASSERT_TRUE(r->state().onGround);
    auto& s = r->state();
    auto w1 = wallAhead(env, *r, 1);
    env.frames(2);
    EXPECT_EQ(s.jumpCount, 1);
    EXPECT_EQ(r->computerState().lastJumpPieceId, 1);
    env.frames(6);
    EXPECT_EQ(s.jumpCount, 1) << "several sensors on one wall jump once";
    auto w2 = wallAhead(env, *r, 2);
    env.frames(2);
    EXPECT_EQ(s.jumpCount, 2);
    env.frames(6);
    auto w3 = wallAhead(env, *r, 3);
    env.frames(2);
    EXPECT_EQ(s.jumpCount, 2) << "a third piece before landing lapses";
    // The third wall is still recorded as met and its request is dropped, so no stored jump goes
    // off later when the rider lands.
    EXPECT_EQ(r->computerState().lastJumpPieceId, 3);
    EXPECT_FALSE(r->computerState().pendingJump);
}

// Each case plants the last contact, the cap switch and a velocity, then lets one frame apply the
// rule. Being driven back is fatal after a cliff, wall, drop or rockfall, but not after plain
// road.
TEST(ComputerRiders, SpeedRuleCapsOrCrashesWhenDrivenBack) {
    struct Case {
        const char* name;
        double vx;
        std::string type, type2;
        bool capOn;
        bool crash;
        double vxAfter;
    };
    const Case cases[] = {
        {"over the cap", 450, "ground", "normal", true, false, 300},
        {"over the cap, cap off", 450, "ground", "normal", false, false, 450},
        {"back from a cliff", -40, "cliff", "normal", true, true, -40},
        {"back from a wall", -40, "wall", "normal", true, true, -40},
        {"back from a trap", -40, "ground", "drop", true, true, -40},
        {"back under a rockfall", -40, "ground", "rockfall", true, true, -40},
        {"back from the road", -40, "ground", "normal", true, false, -40},
        {"after a cannon shot", -40, "cliff", "normal", false, false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RiderEnv env;
        std::vector<RiderEvent> events;
        auto r = add(env, "enemy", 300, -400, &events);
        r->setMaxSpeed(300);
        // A first frame runs before the values are planted, so the frame under test is an ordinary
        // update of an existing rider.
        env.frames(1);
        r->state().lastContact = {c.type, c.type2};
        r->state().speedCapOn = c.capOn;
        r->setLinearVelocity(c.vx, 0);
        env.frames(1);
        EXPECT_EQ(r->isGameover(), c.crash);
        EXPECT_EQ(events.size(), c.crash ? 1u : 0u);
        if (!c.crash) {
            EXPECT_NEAR(r->velocity().x, c.vxAfter, 1e-4);
        }
        // With the cap off, moving backwards does not crash: the rider is set to its cap of 300
        // and the cap is switched on again, so the next time it would count as driven back.
        if (!c.crash && !c.capOn && c.vx < 0) {
            EXPECT_TRUE(r->state().speedCapOn);
        }
    }
}

// The outcome depends on both sides: the stomper must come from addEnemy, and a dokuro cannot be
// the target. A stomp holds the target's spin and gives the stomper its jumps back.
TEST(ComputerRiders, StompsOnlyByAddEnemyRidersOnRiders) {
    struct Case {
        const char* stomper;
        const char* target; // "player" for the player's rider
        bool stomps;
    };
    for (const Case& c : {Case{"enemy", "friend1", true}, Case{"enemy", "dokuro", false},
                          Case{"enemy", "player", true}, Case{"solvick", "enemy", true},
                          Case{"dokuro", "enemy", false}, Case{"friend2", "enemy", false},
                          Case{"friend3", "player", false}}) {
        SCOPED_TRACE(std::string(c.stomper) + " on " + c.target);
        RiderEnv env;
        env.course->start();
        // Both values are read inside the case and compared as differences, so totals left by an
        // earlier case do not matter.
        const double excite = env.course->getExcite();
        const int exp = CourseManager::getZenriExp();
        auto s = add(env, c.stomper, 300, -400);
        std::shared_ptr<CharaManager::Rider> t;
        if (std::string(c.target) == "player")
            t = env.player;
        else
            t = add(env, c.target, 300, -380);
        env.frames(1);
        ContactCopy other;
        other.otherRider = t;
        s->state().postCollisionQueue.push_back({s->body(), 5, other});
        // A count of 2 makes the reset visible: a stomp brings it to 0, a contact that is no stomp
        // leaves it at 2.
        s->state().jumpCount = 2;
        env.frames(1);
        EXPECT_EQ(t->state().spinHold, c.stomps);
        EXPECT_EQ(s->state().jumpCount, c.stomps ? 0 : 2);
        // Only a stomp on the player's rider has a price on the course side: one more experience
        // point and 10 less excitement.
        const bool onPlayer = c.stomps && std::string(c.target) == "player";
        EXPECT_EQ(CourseManager::getZenriExp(), exp + (onPlayer ? 1 : 0));
        EXPECT_NEAR(env.course->getExcite(), excite - (onPlayer ? 10 : 0), 1e-6);
        EXPECT_FALSE(s->isGameover());
    }
}

// Follows a crash from the contact to the clean-up: one report, a body that no longer pushes
// others, then removal of the rider together with its sensors.
TEST(ComputerRiders, PotModeCrashesEveryKindAndTheCrashClearsTheWorld) {
    for (const char* kind : {"enemy", "solvick", "cpu", "dokuro", "friend1"}) {
        SCOPED_TRACE(kind);
        RiderEnv env;
        std::vector<RiderEvent> events;
        const size_t before = env.physics->bodyCount();
        auto r = add(env, kind, 300, -400, &events);
        env.frames(1);
        // Strictly greater, because the rider's own body comes on top of one body per sensor.
        EXPECT_GT(env.physics->bodyCount(), before + r->sensors().size());
        env.player->playerState().playerModel = "db";
        ContactCopy other;
        other.otherRider = env.player;
        r->state().postCollisionQueue.push_back({r->body(), 0, other});
        env.frames(1);
        ASSERT_TRUE(r->isGameover());
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].charaType, kind);
        EXPECT_TRUE(r->body().isSensor());
        // A second call on a crashed rider must not reach the listener again.
        r->gameover();
        EXPECT_EQ(events.size(), 1u) << "reported once";
        // Brackets the removal delay: still there after 1950 ms, gone by 2050 ms. The shared
        // pointer held here keeps the rider readable after that, and the one rider left in the
        // factory is the player's.
        env.runFor(1950);
        EXPECT_FALSE(r->isDisposed());
        env.runFor(100);
        EXPECT_TRUE(r->isDisposed());
        EXPECT_EQ(env.physics->bodyCount(), before);
        EXPECT_EQ(env.factory->riders().size(), 1u);
    }
}

// The rider at 300 on the same 2000 px road shows that the distance to the end decides, not the
// kind alone.
TEST(ComputerRiders, CpuRiderNearTheEndWarpsAndCrashesInTheSameFrame) {
    RiderEnv env;
    env.flatRoad(2000);
    std::vector<RiderEvent> events;
    auto kept = add(env, "cpu", 300, -20, &events);
    env.frames(1);
    EXPECT_TRUE(events.empty());
    auto near = add(env, "cpu", 1700, -20, &events);
    const double x = near->x();
    env.frames(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].charaType, "cpu");
    EXPECT_TRUE(near->isGameover());
    // The warp moves it back 640 px; the tolerance of 20 leaves room for its own movement in that
    // frame.
    EXPECT_NEAR(near->x(), x - 640, 20);
    EXPECT_FALSE(kept->isGameover());
}

// Runs the band through real updates. The player's cap is 350, so the enemy's front band gives
// 300, and its behind band after the change to 380 gives 430.
TEST(ComputerRiders, TheBandActsOnTheGroundWithThePlayersCapOfThen) {
    RiderEnv env(60, 350);
    env.flatRoad();
    auto r = add(env, "enemy", env.player->x() - 30, -20);
    r->setMaxSpeed(400);
    r->state().minSpin = 0;
    env.frames(20);
    ASSERT_TRUE(r->state().onGround);
    EXPECT_EQ(r->maxSpeed(), 400) << "behind and never in front: the scene's cap stays";
    // Level with the player: its front band.
    r->object()->x = env.player->x() + 5;
    env.frames(1);
    EXPECT_EQ(r->maxSpeed(), 300);
    EXPECT_TRUE(r->computerState().aheadOfPlayer);
    // In the air nothing changes, whatever the distance.
    r->state().onGround = false;
    r->state().landingGuard = true;
    // The move behind the player and the new player cap are both made while the rider counts as
    // airborne. It still counts as ahead, so the crossing is noticed only once it is back on the
    // ground, and then with 380.
    r->object()->x = env.player->x() - 200;
    env.player->setMaxSpeed(380);
    env.frames(1);
    EXPECT_EQ(r->maxSpeed(), 300);
    r->state().onGround = true;
    env.frames(1);
    EXPECT_EQ(r->maxSpeed(), 430);
}

} // namespace
