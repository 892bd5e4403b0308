/*
 * Drives the rider factory and the player's rider through a RiderEnv, which holds the course, the
 * physics world and the recorded events. Most tests set rider state or queue a contact by hand,
 * advance frames or milliseconds, then read back state, velocity, sprite and events. A contact
 * takes two stages: it waits in collisionQueue until a later frame step handles it, so a test can
 * change the world in between. Locks, guards and auras run out with time, so those checks depend
 * on the exact time advanced. Module flags, save data and the stage type are reached through
 * static calls, outside the RiderEnv.
 */
#include "run/RiderEnv.hpp"

#include "core/GameConst.hpp"
#include "core/GameData.hpp"
#include "core/PhysicsConst.hpp"
#include "core/SaveData.hpp"
#include "run/CoursePiece.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ridertest;
using CharaManager::BodyParams;
using CourseManager::Step;
using platform::CollisionPhase;

// A static piece of the course at (x, y), w × h, with the given tags.
platform::ObjectPtr piece(RiderEnv& env, double x, double y, double w, double h, const std::string& attr,
                          const std::string& attr2 = "normal",
                          platform::BodyType type = platform::BodyType::Static) {
    // The size goes in twice, for the drawn rectangle here and for the box of the body below. The
    // two must agree, or the rider would meet an edge that is not where the piece shows it.
    auto obj = platform::make<platform::Rect>(&env.courseLayer(), w, h);
    obj->x = x;
    obj->y = y;
    auto& f = CourseManager::piece(*obj);
    f.attr = attr;
    f.attr2 = attr2;
    env.course->giveBody(obj, {type, platform::BodyShape::box(w, h), 1, 1, 0, PhysicsConst::NORMAL_FILTER});
    return obj;
}

// Frames until the rider has queued a contact that began; false after a second of none.
bool untilQueued(RiderEnv& env) {
    // The queue is read after each frame and left as it is, so on true the contact is still
    // waiting. The caller can alter or remove the piece before the next frame handles it.
    for (int i = 0; i < 60; ++i) {
        env.frames(1);
        for (const auto& q : env.player->state().collisionQueue)
            if (q.phase == CollisionPhase::Began) return true;
    }
    return false;
}

// The expected numbers fit a gravity of cap / 7 and a factor of sqrt(cap / 350 + 0.02). A cap of
// 400 gives 57.1429 and sqrt(1.1629) = 1.0784; a cap of 350 gives 50 and sqrt(1.02) = 1.0100, the
// pair that the tests with a default RiderEnv build on.
TEST(CharaManagerFactory, ForceFactorAndGravityFollowThePlayersCap) {
    struct Case {
        double cap, factor, gravity;
    };
    for (const Case& c : {Case{350, 1.0100, 50}, Case{400, 1.0784, 57.1429}, Case{500, 1.2036, 71.4286}}) {
        SCOPED_TRACE(c.cap);
        RiderEnv env(60, c.cap);
        EXPECT_NEAR(env.factory->forceFactor(), c.factor, 5e-5);
        EXPECT_NEAR(env.player->forceFactor(), c.factor, 5e-5);
        EXPECT_NEAR(env.physics->gravity().y, c.gravity, 1e-4);
        EXPECT_EQ(env.player->maxSpeed(), c.cap);
    }
    RiderEnv env;
    // A factory without a player keeps its factor whatever another factory's player does.
    auto title = CharaManager::create();
    // Raising the cap on a living rider must update its own factory's factor, while the one in
    // title keeps its starting value of 1.
    env.player->setMaxSpeed(500);
    EXPECT_EQ(title->forceFactor(), 1);
    // Under the sea the cap is pinned and nothing else moves.
    CharaManager::module().inSea = true;
    env.player->setMaxSpeed(420);
    EXPECT_EQ(env.player->maxSpeed(), CharaManager::SEA_MAX_SPEED);
    // Still the factor of the 500 set earlier. Had the 420 been applied, it would have dropped to
    // sqrt(1.22), about 1.1045.
    EXPECT_NEAR(env.factory->forceFactor(), 1.2036, 5e-5);
}

// The two flags are reset at different moments: creating a factory clears the grow flag and leaves
// the sea flag alone, and adding a player clears the sea flag. Code that sets either one has to do
// so after the call that resets it.
TEST(CharaManagerFactory, NewTurnsTheGrowFlagOffAndAddPlayerTheSeaFlag) {
    RiderEnv env;
    CharaManager::setGrowStatus(true);
    CharaManager::module().inSea = true;
    auto other = CharaManager::create();
    EXPECT_FALSE(CharaManager::getGrowStatus());
    EXPECT_TRUE(CharaManager::module().inSea);
    other->addPlayer(env.world, *env.course);
    EXPECT_FALSE(CharaManager::module().inSea);
}

TEST(CharaManagerFactory, DisposeRemovesEveryRiderOnce) {
    RiderEnv env;
    env.flatRoad();
    // Taken before the second rider joins, so that the comparison after the factory's dispose
    // shows the bodies of both riders gone and the road's still there.
    const size_t roadBodies = env.physics->bodyCount() - 2; // the player's body and sprite body
    auto second = env.factory->addPlayer(env.world, *env.course);
    ASSERT_EQ(env.factory->riders().size(), 2u);
    EXPECT_EQ(env.factory->riders().front(), env.player);
    env.frames(10);
    second->dispose();
    // The repeated call must change nothing. If it took another entry off the list, env.player
    // would go too and the size would be 0 instead of 1.
    second->dispose();
    EXPECT_EQ(env.factory->riders().size(), 1u);
    env.factory->dispose();
    EXPECT_TRUE(env.factory->riders().empty());
    EXPECT_TRUE(env.player->isDisposed());
    EXPECT_EQ(env.physics->bodyCount(), roadBodies);
    EXPECT_TRUE(env.player->object()->isRemoved());
    EXPECT_TRUE(env.player->spriteGroup()->isRemoved());
    // A disposed rider answers and does nothing; its timers are gone with it.
    EXPECT_FALSE(env.player->jump().accepted);
    env.player->gameover();
    env.frames(30);
    EXPECT_EQ(env.countEvents("gameover"), 0);
    // With the rider list already empty, a second dispose of the factory has nothing left to
    // remove and must simply return.
    env.factory->dispose();
}

TEST(CharaManagerFactory, DestroyingTheFactoryDisposesItsRiders) {
    RiderEnv env;
    auto factory = CharaManager::create();
    // The test's own pointer keeps the rider object alive after its factory is destroyed, so its
    // disposed state can still be read.
    auto p = factory->addPlayer(env.world, *env.course);
    factory.reset();
    EXPECT_TRUE(p->isDisposed());
    // Frames go on after the factory is gone, so a frame listener or timer left behind by the dead
    // rider would show up here.
    env.frames(5);
}

// The guard makes a rider that has just jumped ignore ground contacts, so that the ground it is
// leaving does not count as a landing. Two frames at 30 fps and four at 60 are the same time,
// about 67 ms.
TEST(CharaManagerRider, LandingGuardLastsTwoFramesAt30AndFourAt60) {
    struct Case {
        int fps;
        int frame; // the frame after the jump in which the contact is handled
        bool lands;
    };
    for (const Case& c : {Case{30, 1, false}, Case{30, 2, true}, Case{60, 3, false}, Case{60, 4, true}}) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, frame " << c.frame);
        RiderEnv env(c.fps);
        // With no road under it the rider keeps falling. A fall far enough below the camera limit
        // is a gameover, so the limit is moved out of reach; the other tests that set 1e9 need it
        // for the same reason.
        env.course->state().cameraLimitY = 1e9;
        ASSERT_TRUE(env.player->jump().accepted);
        // Stops one frame short, so that the queued contact is handled in exactly frame c.frame.
        // For {60, 4} three frames pass, the contact is queued, and the fourth frame lands the
        // rider.
        env.frames(c.frame - 1);
        env.contact("ground");
        env.frames(1);
        EXPECT_EQ(env.player->state().onGround, c.lands);
        EXPECT_EQ(env.player->state().jumpCount, c.lands ? 0 : 1);
        // The guard holds back the landing but not the record: lastContact changes in all four
        // cases.
        EXPECT_EQ(env.player->state().lastContact.type, "ground");
    }
}

// Each row runs a single frame step with a given last contact, cap flag and speed. With the cap
// on, 320 is the floor and 350 the ceiling. The last contact decides whether the floor applies and
// whether a negative speed is a crash.
TEST(CharaManagerRider, SpeedFloorCapAndBackwardCrash) {
    struct Case {
        const char* type;
        const char* type2;
        bool capOn;
        bool pot;
        double vx;
        double vxAfter; // ignored when it crashes
        bool crashes;
    };
    const Case cases[] = {
        {"", "", true, false, 100, 320, false},  // the floor, also before any contact
        {"", "", true, false, 400, 350, false},  // the cap
        {"", "", false, false, 400, 400, false}, // after a cannon shot: no cap
        {"ground", "normal", true, false, 330, 330, false},
        {"walldown", "", true, false, 100, 320, false}, // a step down keeps the floor
        {"wall", "", true, false, 100, 100, false},     // pushed back: no floor
        {"wall", "", true, false, 0, 0, false},
        {"wall", "", true, false, -1, 0, true},
        {"cliff", "last", true, false, -1, 0, true},
        {"ground", "drop", true, false, -5, 0, true},
        {"ground", "rockfall", true, false, -5, 0, true},
        {"wall", "", false, false, -1, 350, false}, // no cap: pushed on at the cap instead
        {"wall", "", true, true, -1, -1, false},    // pot mode neither floors nor crashes
        {"", "", true, true, 100, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.type2 << " vx " << c.vx << " cap " << c.capOn);
        RiderEnv env;
        env.course->state().cameraLimitY = 1e9;
        auto& p = *env.player;
        p.state().lastContact = {c.type, c.type2};
        p.state().speedCapOn = c.capOn;
        // The presence of the "db" key is enough to put the rider in pot mode; its value stays
        // empty.
        if (c.pot) p.playerState().models["db"] = {};
        p.setLinearVelocity(c.vx, -20);
        // Called directly rather than through env.frames, so that no physics step runs in between.
        // Gravity would otherwise change the -20 that is checked below.
        p.frameStep();
        EXPECT_EQ(p.isGameover(), c.crashes);
        EXPECT_EQ(env.countEvents("gameover"), c.crashes ? 1 : 0);
        if (c.crashes) {
            EXPECT_EQ(env.events.back().charaType, "player");
            // After a crash the body is a sensor: it still reports contacts but nothing stops it
            // any more.
            EXPECT_TRUE(p.body().isSensor());
            continue;
        }
        EXPECT_NEAR(p.velocity().x, c.vxAfter, 1e-3);
        EXPECT_NEAR(p.velocity().y, -20, 1e-3); // the vertical speed is never touched
        // The row without a cap that is pushed backwards does not crash. It leaves at 350 with the
        // cap switched on again, so the same push in a later frame would be judged under the cap.
        if (!c.capOn && c.vx < 0) {
            EXPECT_TRUE(p.state().speedCapOn);
        }
    }
}

TEST(CharaManagerRider, DrivenBackByARealWallCrashes) {
    RiderEnv env;
    // Starting at -200 puts road under the rider's starting place. The first stretch is 500 long,
    // so the wall stands at x = 300, the bound checked at the end.
    env.course->moveCursor(-200, 0);
    env.course->createRoad(500, 0);
    env.course->createRoad(0, -150); // a wall
    env.course->createRoad(500, 0);
    // At most two seconds at 60 fps. The loop ends early on the crash, and the assertion after it
    // tells a crash from a timeout.
    for (int i = 0; i < 120 && !env.player->isGameover(); ++i) env.frames(1);
    ASSERT_TRUE(env.player->isGameover());
    EXPECT_EQ(env.player->state().lastContact.type, "wall");
    EXPECT_EQ(env.countEvents("gameover"), 1);
    EXPECT_LT(env.player->x(), 300);
}

TEST(CharaManagerRider, FallsIntoAHoleOfARealCourseAndReportsGameover) {
    RiderEnv env;
    auto& c = *env.course;
    c.createRoad(640, 0);
    // The road runs to 640 and the first slope to 940, so the hole spans 940 to 1840. Those are
    // the bounds within which the crash must happen.
    c.runSteps({Step("slope", 300, 0), Step("hole", 900, 0), Step("slope", 400, 0)});
    c.start();
    c.setCameraTarget(env.player);
    c.setPlayer(env.player);
    double yAtCrash = 0;
    // The loop below ends at the first recorded event, so anything reported during the setup has
    // to be cleared first.
    env.events.clear();
    for (int i = 0; i < 60 * 10 && env.events.empty(); ++i) {
        env.frames(1);
        // Stored after every frame, so the value left when the loop ends is the height in the
        // frame that reported the crash. It must lie more than 350 below the camera limit.
        yAtCrash = env.player->y();
    }
    ASSERT_EQ(env.countEvents("gameover"), 1);
    EXPECT_EQ(env.events.front().charaType, "player");
    EXPECT_GT(yAtCrash, c.getCameraLimitY() + 350);
    EXPECT_GT(env.player->x(), 940);
    EXPECT_LT(env.player->x(), 1840);
    // The crashed rider stays: its sprite keeps following the body.
    env.frames(30);
    EXPECT_EQ(env.factory->riders().size(), 1u);
    EXPECT_NEAR(env.player->spriteGroup()->y, env.player->y(), 100);
    // The crashed rider has gone on falling below the limit for 30 frames, yet the crash is
    // reported a single time.
    EXPECT_EQ(env.countEvents("gameover"), 1);
}

TEST(CharaManagerRider, ContactsOfOneStepAreHandledInArrivalOrder) {
    // A crash handled first leaves the later contact of the step to be handled, and a crashed
    // rider over a ramp is flung harder with its cap off.
    struct Case {
        std::vector<std::string> order;
        double fx, fy; // the frame's summed force, before the force factor where marked
        bool capOn;
    };
    // The force factor at a cap of 350. Both rows contain the crash's own share, -40 and -80 * ff.
    // The ramp adds 50 * ff and -100 * ff to a live rider and four times that to a crashed one, so
    // killfish first gives about 162 and -485.
    const double ff = std::sqrt(1.02);
    const Case cases[] = {
        {{"killfish", "jumpramp"}, 200 * ff - 40, -400 * ff - 80 * ff, false},
        {{"jumpramp", "killfish"}, 50 * ff - 40, -100 * ff - 80 * ff, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.front());
        RiderEnv env(30);
        env.course->state().cameraLimitY = 1e9;
        auto& p = *env.player;
        for (const auto& what : c.order) {
            if (what == "killfish")
                env.contact("ground", "killfish", -1);
            else
                env.contact("jumpramp", "");
        }
        // Velocity is force over mass here, so the mass is needed to turn the summed forces of a
        // row into the expected speeds.
        const double mass = p.body().mass();
        env.frames(1);
        EXPECT_TRUE(p.isGameover());
        EXPECT_EQ(env.countEvents("gameover"), 1);
        EXPECT_EQ(p.state().lastContact.type, c.order.back() == "killfish" ? "ground" : "jumpramp");
        EXPECT_EQ(p.state().speedCapOn, c.capOn);
        EXPECT_TRUE(p.state().rampLock);
        EXPECT_NEAR(p.velocity().x, c.fx / mass, 0.05);
        // The last term is gravity's part: 50 at a cap of 350, times 30 pixels per metre, is 1500,
        // and one frame of 1/30 s adds 50 to the downward speed.
        EXPECT_NEAR(p.velocity().y, c.fy / mass + 1500.0 / 30, 0.05);
    }
}

// The step copies the body's position to the sprite first and handles contacts afterwards. The
// cannon then moves the body to 30 right of and 40 above its own position, 530 and -340, while the
// sprite shows the old place until the next step.
TEST(CharaManagerRider, PlayerMovesItsSpriteBeforeHandlingTheQueue) {
    RiderEnv env;
    env.course->state().cameraLimitY = 1e9;
    auto& p = *env.player;
    ContactCopy cannon;
    cannon.attr = "cannon";
    cannon.x = 500;
    cannon.y = -300;
    p.state().collisionQueue.push_back({p.body(), CollisionPhase::Began, cannon});
    const double x0 = p.x(), y0 = p.y();
    p.frameStep();
    EXPECT_EQ(p.spriteGroup()->x, x0);
    EXPECT_EQ(p.spriteGroup()->y, y0);
    EXPECT_EQ(p.x(), 530);
    EXPECT_EQ(p.y(), -340);
}

// Follows one shot from firing to landing. The shot lifts the cap, locks jumping and zooms the
// camera out; a later landing undoes the cap and the zoom.
TEST(CharaManagerRider, CannonShot) {
    RiderEnv env;
    env.course->state().cameraLimitY = 1e9;
    auto& p = *env.player;
    auto& wf = CourseManager::worldFields(*env.world);
    wf.defaultScale = wf.scale = 1;
    ContactCopy cannon;
    cannon.attr = "cannon";
    p.state().collisionQueue.push_back({p.body(), CollisionPhase::Began, cannon});
    env.frames(1);
    // A reference, so the checks further down read the state as it is at that moment and not as it
    // was after the shot.
    const auto& s = p.state();
    EXPECT_FALSE(s.speedCapOn);
    EXPECT_TRUE(s.jumpLock);
    EXPECT_TRUE(s.landingGuard);
    EXPECT_FALSE(s.capOnLanding);
    EXPECT_NEAR(wf.scale, 0.8, 1e-12);
    EXPECT_EQ(env.terms, std::vector<std::string>{"termsCannon"});
    EXPECT_EQ(CourseManager::getZenriExp(), 1);
    EXPECT_FALSE(p.jump().accepted);
    // capOnLanding turns true a short while after the shot, here within 60 ms, and the landing at
    // the end clears it again.
    env.runFor(60);
    EXPECT_TRUE(s.capOnLanding);
    // Together with the 60 ms before, 520 ms have passed since the frame of the shot. The landing
    // guard, at four frames, is long over as well, so the contact queued next counts as a landing.
    env.runFor(460);
    EXPECT_FALSE(s.jumpLock);
    // The landing after the flight brings the cap back and the camera in again.
    env.contact("ground");
    env.frames(1);
    EXPECT_TRUE(s.speedCapOn);
    EXPECT_FALSE(s.capOnLanding);
    EXPECT_EQ(wf.scale, 1);
}

TEST(CharaManagerRider, QueuedContactsKeepTheirCopiesAndTouchThePieceOnlyWhileItLives) {
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "ramp gone before the step" : "ramp still there");
        RiderEnv env;
        env.course->state().cameraLimitY = 1e9;
        // Wide enough to meet the rider as it falls forward, short enough that it lands beyond.
        auto ramp = piece(env, 80, 30, 200, 20, "jumpramp");
        // A width scale other than 1 shows where the ramp's height settles: yScale is 0.7 just
        // after the hit and ends at 0.5, the value of xScale, not at the 1 it began with.
        ramp->xScale = 0.5;
        ASSERT_TRUE(untilQueued(env));
        // What the contact said is what counts, whatever becomes of the piece.
        CourseManager::piece(*ramp).attr = "wall";
        // The local pointer keeps the object alive after its removal, so its yScale can still be
        // read and must have stayed at 1.
        if (removed) ramp->removeSelf();
        env.frames(1);
        const auto& s = env.player->state();
        EXPECT_EQ(s.lastContact.type, "jumpramp");
        EXPECT_TRUE(s.rampLock);
        EXPECT_LT(env.player->velocity().y, -300); // thrown up
        EXPECT_NEAR(ramp->yScale, removed ? 1.0 : 0.7, 1e-9);
        env.runFor(1000);
        EXPECT_NEAR(ramp->yScale, removed ? 1.0 : 0.5, 1e-9);
    }
}

TEST(CharaManagerRider, LandingOnABreakingPlankRemovesItsJoints) {
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "plank gone before the step" : "plank still there");
        RiderEnv env;
        env.course->state().cameraLimitY = 1e9;
        auto plank = piece(env, 80, 30, 200, 10, "ground", "bridgebom");
        auto anchor = piece(env, 80, 400, 10, 10, "", "", platform::BodyType::Kinematic);
        auto& f = CourseManager::piece(*plank);
        // Two joints tie the plank to a kinematic anchor, which does not fall, so the plank hangs
        // in place until the rider lands on it.
        f.joint1 = env.physics->newPivotJoint(platform::bodyOf(*plank), platform::bodyOf(*anchor), 40, 30);
        f.joint3 = env.physics->newPivotJoint(platform::bodyOf(*plank), platform::bodyOf(*anchor), 45, 30);
        ASSERT_EQ(env.physics->jointCount(), 2u);
        ASSERT_TRUE(untilQueued(env));
        platform::WeakObject weak = plank;
        if (removed) {
            // Gone for good: the queued contact holds it only weakly.
            plank->removeSelf();
            plank.reset();
            // Expiry proves that no strong pointer is left, neither in the course layer nor in the
            // queued contact. The coming step therefore has to manage with the copied fields
            // alone.
            ASSERT_TRUE(weak.expired());
        }
        env.frames(1);
        // A plank taken away also ends its contact, so the rider is off the ground again.
        EXPECT_EQ(env.player->state().onGround, !removed);
        // The copied tags are recorded as the last ground in both runs, even when the plank itself
        // no longer exists.
        EXPECT_EQ(env.player->playerState().lastGround.attr2, "bridgebom");
        EXPECT_EQ(env.physics->jointCount(), 0u);
        if (!removed) {
            EXPECT_FALSE(CourseManager::piece(*plank).joint1);
            EXPECT_FALSE(CourseManager::piece(*plank).joint3);
        }
    }
}

// The end of a contact takes the rider off the ground when its id is that of the piece landed on
// and continueGround is off. Leaving piece 5 while standing on piece 4 changes nothing. The id -1
// on both sides still counts as a match.
TEST(CharaManagerRider, RollingOffTheLastGroundPieceLeavesTheGround) {
    struct Case {
        int landedId;
        int endedId;
        bool continueGround;
        bool stillOnGround;
    };
    for (const Case& c : {Case{4, 4, false, false}, Case{4, 4, true, true}, Case{4, 5, false, true},
                          Case{-1, -1, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.landedId << " " << c.endedId << " " << c.continueGround);
        RiderEnv env;
        env.course->state().cameraLimitY = 1e9;
        env.contact("ground", "normal", c.landedId);
        env.frames(1);
        ASSERT_TRUE(env.player->state().onGround);
        ContactCopy end;
        end.attr = "ground";
        end.id = c.endedId;
        end.continueGround = c.continueGround;
        env.player->state().collisionQueue.push_back({env.player->body(), CollisionPhase::Ended, end});
        env.frames(1);
        EXPECT_EQ(env.player->state().onGround, c.stillOnGround);
    }
}

// Swaps the body twice, first keeping the velocity and then dropping it, for a live and for a
// crashed rider. The sensor flag has to survive both swaps, or a crashed rider would become solid
// again.
TEST(CharaManagerRider, BodySwapCarriesTheSensorStateAndTheContacts) {
    for (bool crashed : {false, true}) {
        SCOPED_TRACE(crashed ? "crashed" : "live");
        RiderEnv env;
        env.flatRoad();
        env.runFor(500);
        auto& p = *env.player;
        if (crashed) p.gameover();
        p.setLinearVelocity(300, -50);
        BodyParams grown;
        grown.radius = 40;
        grown.density = 0.032;
        grown.filter = PhysicsConst::PLAYER_FILTER;
        // A copy of the old handle, kept to show that the swap destroys the old body. Handles
        // taken before replaceBody must not be used after it.
        const platform::Body before = p.body();
        const platform::Body b = p.replaceBody(grown, true);
        EXPECT_FALSE(before.isValid());
        ASSERT_TRUE(b.isValid());
        EXPECT_EQ(p.body(), b);
        EXPECT_EQ(b.isSensor(), crashed);
        // The radius is in pixels and the mass in metres at 30 pixels each: 0.032 * pi * (40 /
        // 30)^2 is about 0.1787.
        EXPECT_NEAR(b.mass(), 0.032 * M_PI * std::pow(40.0 / 30, 2), 1e-4);
        EXPECT_NEAR(b.linearVelocity().x, 300, 1e-3);
        const platform::Body rest = p.replaceBody({}, false);
        EXPECT_EQ(rest.isSensor(), crashed);
        EXPECT_NEAR(rest.linearVelocity().x, 0, 1e-9);
        // The new body reports its contacts to the rider as the first did.
        p.state().collisionQueue.clear();
        // Cleared together with the queue, so that what is read after the 20 frames can only come
        // from the new body. A crashed rider still records the ground contact but does not land.
        p.state().onGround = false;
        env.frames(20);
        EXPECT_EQ(p.state().onGround, !crashed);
        EXPECT_EQ(p.state().lastContact.type, "ground");
    }
}

} // namespace

namespace {

// Counts the images now in the layer whose path ends in the given name, so a folder in front of it
// does not matter. Children that are not images fail the cast and are skipped.
int imagesNamed(const platform::Group& layer, const std::string& file) {
    int n = 0;
    for (const auto& c : layer.children())
        if (auto* img = dynamic_cast<const platform::Image*>(c.get()); img && img->file().ends_with(file))
            ++n;
    return n;
}

TEST(CharaManagerRider, RollingLeavesDustAndTheAuraEmitsStarsAroundTheRider) {
    RiderEnv env;
    env.flatRoad();
    auto& layer = CourseManager::worldFields(*env.world).charaLayer;
    env.runFor(500);
    const int dust = imagesNamed(*layer, "effect_smoke.png");
    EXPECT_GT(dust, 0);
    EXPECT_EQ(dust % 2, 0); // two images a puff

    // Three quick landings alone are not enough: without landingWindow this jump resets the count
    // to 0. The second jump sets both and gets the aura.
    env.player->playerState().landingCount = 3;
    env.player->state().jumpCount = 0;
    env.player->state().jumpLock = false;
    ASSERT_TRUE(env.player->jump().accepted);
    EXPECT_EQ(env.player->landingCount(), 0); // no quick landing before this jump
    // A combo jump: four images in 100 ms, each 20 px from the body where it appeared.
    env.player->playerState().landingCount = 3;
    env.player->playerState().landingWindow = true;
    env.player->state().jumpCount = 0;
    // Waits out the lock of the jump before, which lasts 50 ms of running time; the next jump
    // would be refused otherwise.
    env.runFor(60);
    ASSERT_TRUE(env.player->jump().accepted);
    EXPECT_TRUE(env.player->isStarAura());
    env.physics->pause(); // the body stands still while the stars are checked
    const double bx = env.player->x(), by = env.player->y();
    // One star comes every 25 ms, so this stops just after the first. The 75 ms that follow
    // complete the 100 ms and bring the total to four.
    env.runFor(25);
    std::shared_ptr<platform::Image> star;
    for (const auto& c : layer->children())
        if (auto img = std::dynamic_pointer_cast<platform::Image>(c);
            img && img->file().ends_with("effect_4star.png"))
            star = img;
    ASSERT_TRUE(star);
    EXPECT_NEAR(std::hypot(star->x - bx, star->y - by), 20, 0.5);
    EXPECT_NEAR(star->tint.a, 0.5, 1e-9);
    env.runFor(75);
    EXPECT_EQ(imagesNamed(*layer, "effect_4star.png"), 4);
    env.physics->start();
    env.runFor(2000); // a 2 s aura for the fourth combo jump
    const int stars = imagesNamed(*layer, "effect_4star.png");
    env.runFor(200);
    EXPECT_FALSE(env.player->isStarAura());
    // Once the aura is over the count may fall as stars fade away, but it must not rise.
    EXPECT_LE(imagesNamed(*layer, "effect_4star.png"), stars);

    env.player->gameover();
    env.runFor(100);
    const int after = imagesNamed(*layer, "effect_smoke.png");
    env.runFor(500);
    EXPECT_LE(imagesNamed(*layer, "effect_smoke.png"), after); // a crashed rider raises no dust
}

} // namespace

namespace {

// The sprite group has a body of its own, which spins independently of the rider's main body.
double spriteSpin(RiderEnv& env) { return platform::bodyOf(*env.player->spriteGroup()).angularVelocity(); }

TEST(CharaManagerRider, AHeldSpinEndsNoseUp) {
    RiderEnv env;
    env.course->state().cameraLimitY = 1e9;
    env.player->setAngularVelocity(-1500, 1000);
    EXPECT_TRUE(env.player->state().spinHold);
    EXPECT_NEAR(spriteSpin(env), -1500, 1e-3);
    env.runFor(500);
    EXPECT_TRUE(env.player->state().spinHold);
    EXPECT_NE(env.player->spriteGroup()->rotation, 0); // turned by its body
    // Completes the 1000 ms passed as the hold time. The spin then stops and the rotation is set
    // to exactly -30, whatever angle the sprite had reached.
    env.runFor(500);
    EXPECT_FALSE(env.player->state().spinHold);
    EXPECT_EQ(spriteSpin(env), 0);
    EXPECT_EQ(env.player->spriteGroup()->rotation, -30);
}

TEST(CharaManagerRider, OnTheGroundTheSpriteFollowsTheSlopeAndTheBodySpinsAtLeastMinSpin) {
    RiderEnv env;
    env.course->moveCursor(-200, 0);
    env.course->createRoad(400, 0);
    env.course->createRoad(2000, 400); // downhill at about 11 degrees
    env.runFor(2000);
    ASSERT_TRUE(env.player->state().onGround);
    // The flat part ends at x = 200, so beyond 300 the rider is on the slope. Two seconds at no
    // more than 350 px/s cannot carry it past the slope's end at 2200.
    ASSERT_GT(env.player->x(), 300);
    const double slope = std::atan2(400.0, 2000.0) * 180 / M_PI;
    EXPECT_NEAR(env.player->spriteGroup()->rotation, slope, 3);
    EXPECT_GE(env.player->body().angularVelocity(), 1500 - 1e-3);
}

TEST(CharaManagerRider, PauseStopsTheStepTimersAndCountdowns) {
    RiderEnv env;
    env.course->state().cameraLimitY = 1e9;
    auto& p = *env.player;
    ASSERT_TRUE(p.jump().accepted);
    p.pause();
    // Rider and physics are paused separately: p.pause stops the step and its timers, and this
    // stops the bodies. Both have to be resumed below.
    env.physics->pause();
    const double sx = p.spriteGroup()->x, sy = p.spriteGroup()->y;
    env.runFor(2000);
    EXPECT_TRUE(p.state().jumpLock);
    EXPECT_TRUE(p.state().landingGuard);
    p.setLinearVelocity(100, 0);
    env.frames(1);
    EXPECT_NEAR(p.velocity().x, 100, 1e-3); // no floor while paused: the step stands still
    EXPECT_EQ(p.spriteGroup()->x, sx);
    EXPECT_EQ(p.spriteGroup()->y, sy);
    p.resume();
    env.physics->start();
    // Two frames are about 33 ms, less than the 50 ms of the jump lock. Had the two paused seconds
    // counted, lock and guard would both be gone by now.
    env.frames(2);
    EXPECT_TRUE(p.state().jumpLock);
    EXPECT_TRUE(p.state().landingGuard);
    env.frames(1); // 50 ms of running time
    EXPECT_FALSE(p.state().jumpLock);
    EXPECT_TRUE(p.state().landingGuard);
    env.frames(1); // the fourth frame step at 60 fps
    EXPECT_FALSE(p.state().landingGuard);
}

TEST(CharaManagerRider, TheImageOfTheRiddenBike) {
    struct Case {
        int bike;
        int level;
        const char* stage;
        const char* prefix; // the costume number follows when `costumes`
        bool costumes;
    };
    const Case cases[] = {
        {1, 1, "normal", "rider1.png", false},
        {3, 2, "nomal", "rider3.png", false},
        {6, 1, "vostrel", "rider_vostrel11.png", false},
        {1017, 0, "nomal", "zenri/zenri17.png", false},
        {7, 3, "solvick", "rider_solvick", true},
        {8, 4, "wumbel", "rider_wumbel", true},
        {9, 5, "lunbo", "lunbo/rider_lunbo", true},
        {9, 0, "lunbo", "lunbo/rider_lunbo", true}, // not levelled: the first costume
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bike);
        RiderEnv env;
        SaveData::setZenriCurrentNo(c.bike);
        // Level 0 stands for a bike without a saved level, so nothing is written in that row.
        if (c.level) SaveData::setZenriHaveNo(c.bike, c.level);
        GameData::stageType() = c.stage;
        // The costume can differ from one draw to the next. Twenty draws check that it stays
        // within 1 and the level, and that the name carries the index stored by the same call.
        for (int draw = 0; draw < 20; ++draw) {
            const std::string name = env.player->imageName();
            if (!c.costumes) {
                EXPECT_EQ(name, c.prefix);
                continue;
            }
            const auto costume = env.player->playerState().costumeIndex;
            ASSERT_TRUE(costume);
            EXPECT_GE(*costume, 1);
            EXPECT_LE(*costume, std::max(1, c.level));
            EXPECT_EQ(name, c.prefix + std::to_string(*costume) + ".png");
        }
    }
    RiderEnv env;
    // On this stage the image number comes from pelbrixImg, not from the bike or its level.
    GameData::stageType() = "pelbrix";
    GameConst::pelbrixImg() = 7;
    EXPECT_EQ(env.player->imageName(), "rider_pelbrix7.png");
}

} // namespace

namespace {

// The first aura would end at 2000 ms. The second starts at 1500 and lasts until 2500, so it must
// be on at 2200 and off at 2600. An end timer left over from the first would cut it short at 2000.
TEST(CharaManagerRider, ALaterAuraRunsItsWholeLength) {
    RiderEnv env;
    env.course->state().cameraLimitY = 1e9;
    auto& p = *env.player;
    p.state().jumpCount = 3; // the fourth jump: a 2 s aura
    p.setLinearVelocity(0, 0);
    ASSERT_TRUE(p.jump().accepted);
    env.runFor(1500);
    p.state().jumpCount = 2; // the third: 1 s, started while the first still runs
    p.setLinearVelocity(0, 0);
    ASSERT_TRUE(p.jump().accepted);
    env.runFor(700); // past the end of the first aura
    EXPECT_TRUE(p.isStarAura());
    env.runFor(400);
    EXPECT_FALSE(p.isStarAura());
}

TEST(CharaManagerFactory, AListenerMayDisposeOfTheFactoryOnGameover) {
    RiderEnv env;
    auto factory = CharaManager::create();
    std::shared_ptr<PlayerRider> p;
    int heard = 0;
    p = factory->addPlayer(env.world, *env.course, [&](const RiderEvent& ev) {
        ++heard;
        // Runs inside the rider's own frame step, since the crash is reported from there. The step
        // has to finish although its rider and the factory's list have just been emptied under it.
        if (ev.action == "gameover") factory->dispose();
    });
    p->setMaxSpeed(350);
    // A wall as last contact and a negative speed make the next step crash the rider, as in the
    // table of backward crashes.
    p->state().lastContact = {"wall", ""};
    p->setLinearVelocity(-10, 0);
    env.frames(1);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(p->isDisposed());
    EXPECT_TRUE(factory->riders().empty());
    env.frames(5);
}

} // namespace
