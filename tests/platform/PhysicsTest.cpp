/*
 * Runs the physics world on a virtual clock and compares the results with hand-worked numbers. Sim
 * owns a runtime and a started world, and each call of its frames() moves the clock on by one
 * frame and steps the runtime. Display objects carry the bodies: the world moves the objects, and
 * a move made on an object by hand goes back into its body. Lengths are in pixels with 30 to a
 * metre, y grows downwards, and a step lasts 1/60 s, so a frame at 30 fps holds two. Listeners
 * write into logs, which show who heard what and how often.
 */
#include "platform/Physics.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace platform;

// A fresh runtime on a virtual clock with a running world, stepped one real frame at a time.
struct Sim {
    // Gravity of 50 m/s² is 1500 px/s² at 30 px per metre; most of the expected positions below
    // rest on it.
    explicit Sim(int fps) {
        RuntimeConfig cfg;
        cfg.fps = fps;
        cfg.seed = 1;
        rt = std::make_unique<Runtime>(cfg, std::make_unique<VirtualClock>());
        physics = std::make_unique<PhysicsWorld>(*rt);
        physics->setGravity(0, 50);
        physics->start();
    }
    // The world goes first because it was built on the runtime.
    ~Sim() {
        physics.reset();
        rt.reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock has to move before the step, or the frame would see no time gone by.
            rt->virtualClock()->advanceMs(rt->frameMs());
            rt->stepFrame();
        }
    }
    // The frame rate relative to 30 fps: 1 at 30 and 2 at 60. It scales a force that acts for a
    // single frame.
    double fpsC() const { return rt->fps() / 30.0; }

    // A static box as wide as the test needs, its top at `top`.
    std::shared_ptr<Rect> ground(double top = 200, double width = 2000, double x = 0, BodyDef def = {}) {
        auto g = make<Rect>(&rt->stage(), width, 20);
        g->x = x;
        // An object's position is its centre, so with a height of 20 the centre lies 10 below the
        // wanted top. A ball of radius 10 therefore rests at top - 10, or 190 on the default
        // ground.
        g->y = top + 10;
        def.type = BodyType::Static;
        groundBody = physics->addBody(g, def);
        return g;
    }
    std::shared_ptr<Circle> ball(double x, double y, BodyDef def = {}, Group* parent = nullptr) {
        auto c = make<Circle>(parent ? parent : &rt->stage(), 10);
        c->x = x;
        c->y = y;
        // A def whose box has no width counts as having no shape set, and the ball gets a circle
        // of its own radius instead of the default box.
        if (def.shape.kind == BodyShape::Kind::Box && def.shape.width == 0) def.shape = BodyShape::circle(10);
        physics->addBody(c, def);
        return c;
    }

    std::unique_ptr<Runtime> rt;
    std::unique_ptr<PhysicsWorld> physics;
    Body groundBody;
};

// The rider used in most tests: a circle of radius 10 px, or 1/3 m, at density 0.5, which gives a
// mass of 0.5 × π / 9, about 0.175. With no bounce it settles where it lands.
BodyDef riderDef() {
    BodyDef d;
    d.density = 0.5;
    d.friction = 1;
    d.bounce = 0;
    d.shape = BodyShape::circle(10);
    return d;
}

struct Heard {
    std::string what; // "began", "ended", "pre", "post"
    DisplayObject* self;
    DisplayObject* other;
    bool selfWasRemoved;
};

// Records every event of a body; fails the test on an event for an object that is gone.
void listen(const ObjectPtr& obj, std::vector<Heard>& log) {
    // These listeners take the place of those set earlier on the body, so a test that needs its
    // own must set it after this call and do its own logging.
    Body b = bodyOf(*obj);
    b.setCollisionListener([&log](const CollisionEvent& e) {
        log.push_back({e.phase == CollisionPhase::Began ? "began" : "ended", e.self.get(), e.other.get(),
                       e.self->isRemoved()});
    });
    b.setPostCollisionListener([&log](const PostCollisionEvent& e) {
        log.push_back({"post", e.self.get(), e.other.get(), e.self->isRemoved()});
    });
}

int count(const std::vector<Heard>& log, const std::string& what, const DisplayObject* other = nullptr) {
    int n = 0;
    // Leaving out the other object counts the events with every partner.
    for (auto& h : log) n += h.what == what && (!other || h.other == other);
    return n;
}

// Runs each of its tests at both frame rates, because game results must not depend on how many
// steps a frame holds.
class PhysicsAtRate : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Fps, PhysicsAtRate, ::testing::Values(30, 60),
                         [](const auto& i) { return std::to_string(i.param) + "fps"; });

TEST_P(PhysicsAtRate, OneFrameJumpForceRisesTheSameAtBothRates) {
    Sim s(GetParam());
    s.ground(200);
    auto rider = s.ball(100, 190, riderDef());
    s.frames(GetParam()); // settle on the ground
    double restY = rider->y;
    EXPECT_NEAR(restY, 190, 0.5);

    // At 60 fps the force is doubled and the frame is half as long, so the push is equal: 60.6 /
    // 30 and 121.2 / 60 are both 2.02. On a mass of 0.175 that gives 11.57 m/s, less 0.83 for
    // gravity in the first step. Summed over steps of 1/60 s until the speed runs out, it is a
    // rise of 1.24 m, or 37.3 px.
    bodyOf(*rider).applyForce(0, -60 * s.fpsC() * 1.01);
    double top = restY;
    for (int i = 0; i < GetParam(); ++i) {
        s.frames(1);
        // Up is the smaller y, so the minimum is the top of the jump.
        top = std::min(top, rider->y);
    }
    EXPECT_NEAR(restY - top, 37.3, 1.0);
    EXPECT_NEAR(rider->y, restY, 0.5) << "back on the ground after a second";
}

TEST_P(PhysicsAtRate, VelocitiesAreInPixelsAndDegreesPerSecond) {
    Sim s(GetParam());
    s.physics->setGravity(0, 0);
    auto box = make<Rect>(&s.rt->stage(), 20, 20);
    BodyDef d;
    d.type = BodyType::Kinematic;
    Body b = s.physics->addBody(box, d);
    b.setLinearVelocity(60, -30);
    b.setAngularVelocity(90);
    // Read back with a tolerance, since pixels and degrees are converted on the way in and out.
    EXPECT_NEAR(b.linearVelocity().x, 60, 1e-4);
    EXPECT_NEAR(b.angularVelocity(), 90, 1e-3);
    s.frames(GetParam()); // one second
    // A kinematic body keeps its velocity, so a second at 60 px/s, -30 px/s and 90 degrees/s gives
    // exactly those distances.
    EXPECT_NEAR(box->x, 60, 0.01);
    EXPECT_NEAR(box->y, -30, 0.01);
    EXPECT_NEAR(box->rotation, 90, 0.01) << "clockwise degrees";
}

TEST_P(PhysicsAtRate, PostCollisionForceOfARestingBodyIsItsWeightForBothBodies) {
    Sim s(GetParam());
    auto g = s.ground(200);
    auto rider = s.ball(100, 190, riderDef());
    // About a quarter of a second: 7 frames at 30 fps and 15 at 60.
    s.frames(GetParam() / 4); // resting, not yet asleep
    std::vector<Heard> riderLog, groundLog;
    double riderForce = 0, groundForce = 0;
    bodyOf(*rider).setPostCollisionListener([&](const PostCollisionEvent& e) {
        riderForce = e.force;
        riderLog.push_back({"post", e.self.get(), e.other.get(), false});
    });
    s.groundBody.setPostCollisionListener([&](const PostCollisionEvent& e) {
        groundForce = e.force;
        groundLog.push_back({"post", e.self.get(), e.other.get(), false});
    });
    s.frames(1);
    // A resting contact carries the body's weight: 0.175 × 50 is about 8.7, and the limit of 5
    // percent is about 0.44. The force is per step and not summed over the frame, or 30 fps would
    // report double.
    double weight = bodyOf(*rider).mass() * 50;
    EXPECT_NEAR(riderForce, weight, weight * 0.05);
    EXPECT_DOUBLE_EQ(groundForce, riderForce);
    // Once per sub-step, to each body, naming the other.
    int subSteps = GetParam() == 30 ? 2 : 1;
    ASSERT_EQ(riderLog.size(), static_cast<size_t>(subSteps));
    ASSERT_EQ(groundLog.size(), static_cast<size_t>(subSteps));
    EXPECT_EQ(riderLog[0].other, g.get());
    EXPECT_EQ(groundLog[0].other, rider.get());
}

TEST_P(PhysicsAtRate, DisabledContactLetsABodyPassWithItsVelocityAndIsAskedEveryStep) {
    struct Case {
        bool disable;
        bool passes;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.disable ? "disabled" : "enabled");
        Sim s(GetParam());
        s.physics->setGravity(0, 0);
        auto wall = make<Rect>(&s.rt->stage(), 40, 200);
        wall->x = 200;
        wall->y = 100;
        BodyDef wd;
        wd.type = BodyType::Static;
        s.physics->addBody(wall, wd);
        BodyDef bd = riderDef();
        auto ball = s.ball(100, 100, bd);
        Body b = bodyOf(*ball);
        int asked = 0;
        // Asked before the contact acts. Clearing enabled covers the current step, so it has to be
        // cleared again at each later one, as the count below shows.
        b.setPreCollisionListener([&](PreCollisionEvent& e) {
            ++asked;
            EXPECT_EQ(e.other.get(), wall.get());
            if (c.disable) e.enabled = false;
        });
        b.setLinearVelocity(300, 0);
        // Unhindered, the ball goes from x 100 to 400. It touches the wall while its centre is
        // between 170 and 230, and at 5 px a step that takes 12 steps.
        s.frames(GetParam()); // one second: 300 px, well past the wall
        if (c.passes) {
            EXPECT_GT(ball->x, 350);
            // Compared exactly: a disabled contact must not change the velocity at all.
            EXPECT_DOUBLE_EQ(b.linearVelocity().x, 300);
            EXPECT_DOUBLE_EQ(b.linearVelocity().y, 0);
            // The ball overlaps the wall for about 60 px, 12 steps of 1/60 s: asked at each one.
            EXPECT_GE(asked, 11);
            EXPECT_LE(asked, 14);
        } else {
            EXPECT_LT(ball->x, 200);
            EXPECT_GE(asked, 1);
        }
    }
}

TEST_P(PhysicsAtRate, PausedWorldFreezesBodiesAndKeepsTheirVelocity) {
    Sim s(GetParam());
    s.physics->setGravity(0, 0);
    auto ball = s.ball(0, 0);
    Body b = bodyOf(*ball);
    b.setLinearVelocity(120, 0);
    s.frames(GetParam() / 2);
    // Half a second at 120 px/s is 60 px. The second half after the pause brings the ball to 120,
    // as if no time had passed between.
    EXPECT_NEAR(ball->x, 60, 0.01);
    s.physics->pause();
    b.applyForce(1000, 0); // a frozen world takes no pushes
    s.frames(GetParam());
    EXPECT_NEAR(ball->x, 60, 0.01);
    EXPECT_NEAR(b.linearVelocity().x, 120, 1e-3);
    s.physics->start();
    s.frames(GetParam() / 2);
    EXPECT_NEAR(ball->x, 120, 0.01);
    EXPECT_NEAR(b.linearVelocity().x, 120, 1e-3);
}

TEST_P(PhysicsAtRate, AWorldDroppedByItsOwnListenerLetsGoOfEverything) {
    // Dropped while the engine steps (a landing), and while it reports a removal made outside a
    // step (the ground hears the ball leave).
    for (bool duringStep : {true, false}) {
        SCOPED_TRACE(duringStep ? "during a step" : "during a removal");
        Sim s(GetParam());
        auto g = s.ground(200);
        // At y 100 the ball still has to fall, so its first event comes from inside a step. At 190
        // it is on the ground already, and the removal produces the event.
        auto ball = s.ball(0, duringStep ? 100 : 190, riderDef());
        auto other = s.ball(100, 100, riderDef());
        Body b = bodyOf(*ball), o = bodyOf(*other);
        int heard = 0;
        auto drop = [&](const CollisionEvent&) {
            ++heard;
            // Destroys the world from inside the call the world is making, so it has to finish
            // that call without touching what it has let go of.
            s.physics.reset();
        };
        if (duringStep) {
            b.setCollisionListener(drop);
        } else {
            // Lets the contact come about first; without one the ground would have no end to
            // report.
            s.frames(10);
            s.groundBody.setCollisionListener(drop);
            b.removeSelf();
        }
        s.frames(GetParam());
        EXPECT_EQ(heard, 1);
        EXPECT_FALSE(s.physics);
        // The objects outlive the world and must not keep pointing at bodies that went with it.
        for (const ObjectPtr& obj : {ObjectPtr(g), ObjectPtr(ball), ObjectPtr(other)})
            EXPECT_EQ(obj->body, nullptr);
        EXPECT_FALSE(b.isValid());
        EXPECT_FALSE(o.isValid());
        double y = other->y;
        // A handle left over from the dropped world is harmless to call: the object stays at the
        // same y over the next frames.
        o.setLinearVelocity(0, 100);
        s.frames(3);
        EXPECT_EQ(other->y, y);
    }
}

TEST(Physics, SensorReportsBeganAndEndedButDoesNotPush) {
    // Either side may be the sensor: the falling ball goes through as if nothing were there,
    // exactly like a ball that meets nothing.
    for (bool groundIsSensor : {true, false}) {
        SCOPED_TRACE(groundIsSensor ? "sensor ground" : "sensor ball");
        Sim s(60);
        BodyDef gd;
        gd.isSensor = groundIsSensor;
        auto g = s.ground(100, 400, 0, gd);
        BodyDef bd = riderDef();
        bd.isSensor = !groundIsSensor;
        auto through = s.ball(0, 0, bd);
        // The ground reaches from x -200 to 200, so this ball at 1000 meets nothing and serves as
        // the measure for the other one.
        auto free = s.ball(1000, 0, bd); // far from the ground
        std::vector<Heard> ballLog, groundLog;
        listen(through, ballLog);
        listen(g, groundLog);
        s.frames(60);
        EXPECT_GT(through->y, 300);
        // Compared exactly, since both balls should go through the very same arithmetic if the
        // sensor has no effect.
        EXPECT_DOUBLE_EQ(through->y, free->y);
        EXPECT_DOUBLE_EQ(bodyOf(*through).linearVelocity().y, bodyOf(*free).linearVelocity().y);
        ASSERT_EQ(ballLog.size(), 2u);
        EXPECT_EQ(ballLog[0].what, "began");
        EXPECT_EQ(ballLog[1].what, "ended");
        EXPECT_EQ(ballLog[0].other, g.get());
        EXPECT_EQ(count(groundLog, "began", through.get()), 1);
        EXPECT_EQ(count(groundLog, "ended", through.get()), 1);
        // A sensor contact has no force to report, so there is no post event.
        EXPECT_EQ(count(groundLog, "post"), 0);
    }
}

// Two bodies meet when catA & maskB and catB & maskA are both non-zero. In the third case 16 & (1
// | 4) is 0, so the ball falls through although the ground's mask of 2 accepts it.
TEST(Physics, BodiesMeetOnlyWhenEachCategoryMeetsTheOtherMask) {
    struct Case {
        uint16_t catA, maskA, catB, maskB;
        bool meet;
    };
    const Case cases[] = {
        {1, 0xFFFF, 1, 0xFFFF, true},                         // defaults
        {2, 1 | 4 | 16, 16, 2, true},                         // each names the other
        {2, 1 | 4, 16, 2, false},                             // A does not name B
        {2, 16, 16, 1, false},                                // B does not name A
        {8, 1, 2, 0xFF, false},       {1, 0, 1, 0xFF, false}, // a body that meets nothing
        {4, 7, 4, 7, true},                                   // its own kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.catA << "/" << c.maskA << " vs " << c.catB << "/" << c.maskB);
        Sim s(60);
        BodyDef gd;
        gd.categoryBits = c.catB;
        gd.maskBits = c.maskB;
        s.ground(100, 400, 0, gd);
        BodyDef bd = riderDef();
        bd.categoryBits = c.catA;
        bd.maskBits = c.maskA;
        auto ball = s.ball(0, 0, bd);
        std::vector<Heard> log;
        listen(ball, log);
        s.frames(60);
        EXPECT_EQ(count(log, "began") == 1, c.meet);
        // A ball that meets the ground rests at 90, above its top of 100; one that does not is
        // hundreds of pixels below after a second.
        EXPECT_EQ(ball->y < 100, c.meet);
    }
}

TEST(Physics, ShapesTakeTheObjectsSizeOrTheirOwn) {
    // Mass = density × area in square metres of 30 px: a wrong scale or a lost size shows here.
    struct Case {
        const char* name;
        std::function<ObjectPtr()> object;
        BodyShape shape;
        double mass;
    };
    // With the default density, 60 × 30 px is 2 × 1 m, mass 2, and xScale 2 doubles it. The
    // explicit box ignores the object's size, and its offset does not change the mass. A radius of
    // 30 px is 1 m, so π; a radius of 0 takes the object's own. The triangle has half of 2 × 2 m,
    // again 2.
    const Case cases[] = {
        {"own box", [] { return std::make_shared<Rect>(60, 30); }, BodyShape::box(), 2},
        {"own box scaled",
         [] {
             auto r = std::make_shared<Rect>(60, 30);
             r->xScale = 2;
             return r;
         },
         BodyShape::box(), 4},
        {"explicit box", [] { return std::make_shared<Rect>(10, 10); }, BodyShape::box(90, 30, 5, 5), 3},
        {"circle", [] { return std::make_shared<Circle>(5); }, BodyShape::circle(30), M_PI},
        {"circle of the object", [] { return std::make_shared<Circle>(30); }, BodyShape::circle(0), M_PI},
        {"polygon", [] { return std::make_shared<Rect>(10, 10); },
         BodyShape::polygon({{0, 0}, {60, 0}, {0, 60}}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim s(60);
        auto obj = c.object();
        s.rt->stage().insert(obj);
        BodyDef d;
        d.shape = c.shape;
        Body b = s.physics->addBody(obj, d);
        ASSERT_TRUE(b.isValid());
        EXPECT_NEAR(b.mass(), c.mass, c.mass * 1e-3);
    }
}

TEST(Physics, ShapesWithoutAreaAndSecondBodiesAreRefused) {
    Sim s(60);
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the old one must be put back before this test
    // returns.
    auto old = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    resetLogOnce();
    auto r = make<Rect>(&s.rt->stage(), 20, 20);
    // In turn: three corners on one line, two corners, nine corners, a box of almost no width and
    // a negative radius. The rectangle itself is sound, so each refusal comes from the shape.
    for (const BodyShape& bad :
         {BodyShape::polygon({{0, 0}, {10, 0}, {20, 0}}), BodyShape::polygon({{0, 0}, {10, 10}}),
          BodyShape::polygon({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 1}}),
          BodyShape::box(0.01, 20), BodyShape::circle(-1)}) {
        BodyDef d;
        d.shape = bad;
        EXPECT_FALSE(s.physics->addBody(r, d).isValid());
    }
    auto zero = make<Rect>(&s.rt->stage(), 0, 0);
    // The default shape takes the object's size, which is nothing here, so there is no area to
    // make a body from.
    EXPECT_FALSE(s.physics->addBody(zero, {}).isValid());
    EXPECT_EQ(s.physics->bodyCount(), 0u);

    Body first = s.physics->addBody(r, {});
    ASSERT_TRUE(first.isValid());
    EXPECT_FALSE(s.physics->addBody(r, {}).isValid());
    // The refused second call must leave the first body in place on the object.
    EXPECT_TRUE(bodyOf(*r) == first);
    EXPECT_EQ(s.physics->bodyCount(), 1u);
    setLogSink(old);
    EXPECT_FALSE(lines.empty());
}

TEST(Physics, DefaultBoxTakesTheObjectsRotation) {
    Sim s(60);
    s.physics->setGravity(0, 0);
    auto wall = make<Rect>(&s.rt->stage(), 200, 10);
    wall->x = 300;
    wall->y = 300;
    wall->rotation = 90; // now upright, from y 200 to 400
    BodyDef wd;
    wd.type = BodyType::Static;
    s.physics->addBody(wall, wd);
    // The ball passes at y 230. Without the rotation the wall would cover just y 295 to 305, and
    // the ball would fly by to x 500.
    auto ball = s.ball(200, 230, riderDef());
    bodyOf(*ball).setLinearVelocity(300, 0);
    s.frames(60);
    EXPECT_LT(ball->x, 300);
}

TEST(Physics, ChangesAskedForInsideEventsApplyAfterTheStep) {
    Sim s(30);
    s.ground(200);
    auto ball = s.ball(0, 100, riderDef());
    Body b = bodyOf(*ball);
    std::shared_ptr<Circle> spawned;
    Body spawnedBody;
    bool sawOldValues = false;
    int began = 0;
    b.setCollisionListener([&](const CollisionEvent& e) {
        // Handles the first landing and leaves later events alone. The increment sits after the
        // phase test, so an ended event is not counted.
        if (e.phase != CollisionPhase::Began || began++) return;
        e.selfBody.setSensor(true);
        e.selfBody.setLinearVelocity(0, 0);
        // Inside the step the body still reads as it was, a solid one; the sensor change shows
        // once the step is over.
        sawOldValues = !e.selfBody.isSensor() && e.selfBody.bodyType() == BodyType::Dynamic;
        spawned = make<Circle>(&s.rt->stage(), 10);
        spawned->x = 500;
        // The handle can be kept and used at once, although the body is being asked for in the
        // middle of a step.
        spawnedBody = s.physics->addBody(spawned, riderDef());
        EXPECT_TRUE(spawnedBody.isValid()) << "a handle at once";
        EXPECT_TRUE(s.physics->isStepping());
    });
    for (int i = 0; i < 60 && !began; ++i) s.frames(1);
    ASSERT_EQ(began, 1);
    EXPECT_TRUE(sawOldValues);
    EXPECT_TRUE(b.isSensor());
    EXPECT_FALSE(s.physics->isStepping());
    // The ground, the ball and the body that was asked for during the step.
    EXPECT_EQ(s.physics->bodyCount(), 3u);
    double fromY = ball->y;
    s.frames(30);
    EXPECT_GT(ball->y, fromY + 50) << "a sensor now: falls through the ground";
    EXPECT_GT(spawned->y, 50) << "the body made during the step falls too";

    // A type change asked for inside an event: the ball stops where it is.
    Sim t(60);
    t.ground(200);
    auto rock = t.ball(0, 100, riderDef());
    BodyType during = BodyType::Static;
    bodyOf(*rock).setCollisionListener([&](const CollisionEvent& e) {
        if (e.phase != CollisionPhase::Began) return;
        e.selfBody.setBodyType(BodyType::Static);
        // Read straight after the request, so it must still be Dynamic.
        during = e.selfBody.bodyType();
    });
    t.frames(60);
    EXPECT_EQ(during, BodyType::Dynamic);
    EXPECT_EQ(bodyOf(*rock).bodyType(), BodyType::Static);
    double y = rock->y;
    t.frames(10);
    // The ball was made static when it landed, so ten more frames must not move it by any amount.
    EXPECT_EQ(rock->y, y);
}

TEST(Physics, BodyTypeChangesOutsideAStepApplyAtOnce) {
    Sim s(60);
    s.physics->setGravity(0, 0);
    auto ball = s.ball(0, 0, riderDef());
    Body b = bodyOf(*ball);
    b.setBodyType(BodyType::Kinematic);
    EXPECT_EQ(b.bodyType(), BodyType::Kinematic);
    b.setLinearVelocity(30, 0);
    s.frames(60);
    // A kinematic body moves at the velocity it was given, 30 px in a second. Made static, it
    // stays there for the next.
    EXPECT_NEAR(ball->x, 30, 0.01);
    b.setBodyType(BodyType::Static);
    s.frames(60);
    EXPECT_NEAR(ball->x, 30, 0.01);
}

TEST(Physics, SensorAndTypeChangesBetweenStepsTakeHoldAtOnce) {
    // Each case starts a ball 100 px above the ground, changes it after `after` frames and says
    // where it must be a second later: resting on the ground (190) or far below it.
    struct Case {
        const char* name;
        BodyType type;
        bool sensor;
        int after;
        std::function<void(const Body&)> change;
        bool lands;
    };
    // A fall of 100 px takes about 0.37 s, so after 5 frames the ball is still well above the
    // ground, and after 60 it is at rest. The changes are thus tried both before and during a
    // contact.
    const Case cases[] = {
        {"sensor made solid", BodyType::Dynamic, true, 5, [](const Body& b) { b.setSensor(false); }, true},
        {"solid made a sensor while resting", BodyType::Dynamic, false, 60,
         [](const Body& b) { b.setSensor(true); }, false},
        {"static set free", BodyType::Static, false, 5,
         [](const Body& b) { b.setBodyType(BodyType::Dynamic); }, true},
        {"static set free as a sensor", BodyType::Static, false, 5,
         [](const Body& b) {
             // Two changes in a row with no step between them; both have to hold.
             b.setBodyType(BodyType::Dynamic);
             b.setSensor(true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim s(60);
        s.ground(200, 400, 0);
        BodyDef d = riderDef();
        d.type = c.type;
        d.isSensor = c.sensor;
        auto ball = s.ball(0, 90, d);
        Body b = bodyOf(*ball);
        s.frames(c.after);
        if (c.after == 60) {
            EXPECT_NEAR(ball->y, 190, 1) << "resting before the change";
        }
        c.change(b);
        // In these cases the balls that fall through are the ones that end as sensors, so lands
        // also gives the expected sensor state.
        EXPECT_EQ(b.isSensor(), !c.lands);
        EXPECT_EQ(b.bodyType(), BodyType::Dynamic);
        s.frames(60);
        if (c.lands) {
            EXPECT_NEAR(ball->y, 190, 1);
        } else {
            EXPECT_GT(ball->y, 300);
        }
    }
}

// Two banks and a plank hung between them on two pivots.
struct Bridge {
    // The banks cover x 60 to 100 and 300 to 340, the plank the 200 px between them. The pivots
    // sit on the plank's ends at y 205, and nothing lies underneath, so the joints alone hold it
    // up. Joints need both bodies, so they are made last.
    explicit Bridge(Sim& s) {
        BodyDef bank;
        bank.type = BodyType::Static;
        left = make<Rect>(&s.rt->stage(), 40, 20);
        left->x = 80;
        left->y = 210;
        right = make<Rect>(&s.rt->stage(), 40, 20);
        right->x = 320;
        right->y = 210;
        s.physics->addBody(left, bank);
        s.physics->addBody(right, bank);
        plank = make<Rect>(&s.rt->stage(), 200, 10);
        plank->x = 200;
        plank->y = 205;
        BodyDef pd;
        pd.density = 1;
        plankBody = s.physics->addBody(plank, pd);
        j1 = s.physics->newPivotJoint(bodyOf(*left), plankBody, 100, 205);
        j2 = s.physics->newPivotJoint(bodyOf(*right), plankBody, 300, 205);
    }
    std::shared_ptr<Rect> left, right, plank;
    Body plankBody;
    Joint j1, j2;
};

TEST(Physics, PivotJointsHoldAndCanBeRemovedInsideAnEvent) {
    Sim s(60);
    Bridge br(s);
    ASSERT_TRUE(br.j1.isValid());
    ASSERT_TRUE(br.j2.isValid());
    EXPECT_EQ(s.physics->jointCount(), 2u);
    s.frames(30);
    EXPECT_NEAR(br.plank->y, 205, 3) << "held up by its pivots";

    auto rider = s.ball(200, 100, riderDef());
    bool removed = false;
    bodyOf(*rider).setCollisionListener([&](const CollisionEvent& e) {
        // Reacts to the first landing on the plank and not to later contacts or other bodies.
        if (e.phase != CollisionPhase::Began || e.other != br.plank || removed) return;
        br.j1.removeSelf();
        br.j2.removeSelf();
        removed = true;
        // The handle turns invalid at once, even though the world is in the middle of a step.
        EXPECT_FALSE(br.j1.isValid());
    });
    s.frames(60);
    ASSERT_TRUE(removed);
    EXPECT_EQ(s.physics->jointCount(), 0u);
    EXPECT_GT(br.plank->y, 300) << "the plank falls once its pivots are gone";
    br.j1.removeSelf(); // a second removal does nothing
}

TEST(Physics, RemovingABodyRemovesItsJoints) {
    Sim s(60);
    Bridge br(s);
    // Removing the display object takes its body along, and with it the one joint that hung on
    // this bank. The other joint stays.
    br.left->removeSelf();
    EXPECT_FALSE(br.j1.isValid());
    EXPECT_TRUE(br.j2.isValid());
    EXPECT_EQ(s.physics->jointCount(), 1u);
    br.plankBody.removeSelf(); // the body only: the object stays
    EXPECT_FALSE(br.j2.isValid());
    EXPECT_EQ(s.physics->jointCount(), 0u);
    EXPECT_FALSE(br.plank->isRemoved());
    EXPECT_FALSE(bodyOf(*br.plank).isValid());
    EXPECT_EQ(br.plank->body, nullptr);
    s.frames(10);
    EXPECT_NEAR(br.plank->y, 205, 1e-9) << "an object without a body stays put";
    // The object can be given a new body.
    EXPECT_TRUE(s.physics->addBody(br.plank, {}).isValid());
}

TEST(Physics, RemovingAGroupRemovesItsBodiesAndTellsOnlyTheOthers) {
    Sim s(60);
    auto g = s.ground(200);
    // Both balls are children of one group, so a single removal takes two bodies away.
    auto riders = Group::create(&s.rt->stage());
    auto a = s.ball(0, 190, riderDef(), riders.get());
    auto b = s.ball(50, 190, riderDef(), riders.get());
    s.frames(10);
    std::vector<Heard> groundLog, riderLog;
    listen(g, groundLog);
    listen(a, riderLog);
    listen(b, riderLog);
    // Taken before the removal, since afterwards the object has no body to ask for a handle.
    Body ha = bodyOf(*a);
    s.frames(1);
    // Empties the logs after the contacts have settled, so that what follows comes from the
    // removal alone.
    riderLog.clear();
    groundLog.clear();

    riders->removeSelf();
    EXPECT_EQ(s.physics->bodyCount(), 1u);
    EXPECT_FALSE(ha.isValid());
    EXPECT_EQ(a->body, nullptr);
    // No frame has run since the removal: the ground hears both balls leave during removeSelf()
    // itself.
    EXPECT_EQ(count(groundLog, "ended", a.get()), 1);
    EXPECT_EQ(count(groundLog, "ended", b.get()), 1);
    s.frames(10);
    EXPECT_TRUE(riderLog.empty());
    EXPECT_EQ(count(groundLog, "post"), 0);
    ha.applyForce(1, 1); // a stale handle does nothing
    ha.setLinearVelocity(1, 1);
    // A stale handle reads as zero instead of the last known velocity.
    EXPECT_EQ(ha.linearVelocity().x, 0);
}

TEST(Physics, EventsForAnObjectRemovedDuringTheStepNeverArrive) {
    // Both balls land in the same step; whichever hears of it first removes the other. The
    // removed one hears nothing more, and the ground hears it leave.
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        Sim s(fps);
        auto g = s.ground(200);
        auto a = s.ball(0, 100, riderDef());
        auto b = s.ball(100, 100, riderDef());
        std::vector<Heard> log, groundLog;
        listen(g, groundLog);
        // Each ball gets a listener that removes the other. They start at the same height, so they
        // land in one step and the second landing is already pending when the first is heard.
        for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
            // Captured by value, so the listener shares ownership of the other ball and can still
            // ask whether it is removed.
            auto o = other;
            bodyOf(*self).setCollisionListener([&log, o](const CollisionEvent& e) {
                log.push_back({e.phase == CollisionPhase::Began ? "began" : "ended", e.self.get(),
                               e.other.get(), e.self->isRemoved()});
                if (e.phase == CollisionPhase::Began && !o->isRemoved()) o->removeSelf();
            });
            bodyOf(*self).setPreCollisionListener([&log](PreCollisionEvent& e) {
                log.push_back({"pre", e.self.get(), e.other.get(), e.self->isRemoved()});
            });
        }
        s.frames(fps);
        int began = count(log, "began");
        // One landing is heard: the event of the removed ball has to be dropped although both
        // touched the ground in that step.
        EXPECT_EQ(began, 1);
        for (auto& h : log) EXPECT_FALSE(h.selfWasRemoved) << h.what;
        DisplayObject* gone = a->isRemoved() ? a.get() : b.get();
        for (auto& h : log) EXPECT_NE(h.self, gone);
        EXPECT_EQ(count(groundLog, "ended", gone), 1);
        // The ground and the ball that stayed.
        EXPECT_EQ(s.physics->bodyCount(), 2u);
    }
}

TEST(Physics, RemovingABodyOutsideAStepEndsItsContactsForTheOtherOnly) {
    Sim s(60);
    auto g = s.ground(200);
    auto ball = s.ball(0, 190, riderDef());
    s.frames(10);
    std::vector<Heard> groundLog, ballLog;
    listen(g, groundLog);
    listen(ball, ballLog);
    // The ground's listener removes something else again while hearing of the first removal.
    auto other = s.ball(300, 190, riderDef());
    // Takes the place of the listener set by listen(), so each event of the ground is logged once.
    s.groundBody.setCollisionListener([&](const CollisionEvent& e) {
        groundLog.push_back(
            {e.phase == CollisionPhase::Began ? "began" : "ended", e.self.get(), e.other.get(), false});
        // A removal inside the report of another removal: the world has to finish the first while
        // it handles the second.
        if (e.phase == CollisionPhase::Ended && !other->isRemoved()) other->removeSelf();
    });
    s.frames(10);
    bodyOf(*ball).removeSelf();
    EXPECT_EQ(count(groundLog, "ended", ball.get()), 1);
    // The removed ball hears nothing of its own leaving; the event goes to the body that stays.
    EXPECT_EQ(count(ballLog, "ended"), 0);
    EXPECT_TRUE(other->isRemoved());
    EXPECT_EQ(count(groundLog, "ended", other.get()), 1);
    EXPECT_EQ(s.physics->bodyCount(), 1u);
}

TEST(Physics, MovingAnObjectByHandMovesItsBody) {
    Sim s(60);
    s.physics->setGravity(0, 0);
    auto box = make<Rect>(&s.rt->stage(), 20, 20);
    Body b = s.physics->addBody(box, {});
    b.setLinearVelocity(60, 0);
    s.frames(30);
    EXPECT_NEAR(box->x, 30, 0.01);
    // Written to the object between frames. The body takes over the new place and angle at the
    // next step and keeps its velocity, so half a second at 60 px/s leads from 200 to 230.
    box->x = 200;
    box->rotation = 45;
    s.frames(30);
    EXPECT_NEAR(box->x, 230, 0.01) << "the body carried on from where it was put";
    EXPECT_NEAR(box->rotation, 45, 1e-3);
    EXPECT_NEAR(b.linearVelocity().x, 60, 1e-3);

    // A static body follows its object too: a ball now lands where the ledge was moved.
    Sim t(60);
    auto ledge = t.ground(200, 100, 0);
    auto ball = t.ball(500, 100, riderDef());
    // The ledge is 100 px wide around x 0, so the ball at 500 lands only if the static body has
    // followed its object.
    ledge->x = 500;
    t.frames(60);
    EXPECT_NEAR(ball->y, 190, 1);
}

TEST(Physics, AMoveMadeDuringTheStepWaitsForItsEnd) {
    Sim s(60);
    auto g = s.ground(200);
    auto ball = s.ball(0, 150, riderDef());
    bool moved = false;
    bodyOf(*ball).setCollisionListener([&](const CollisionEvent& e) {
        if (e.phase != CollisionPhase::Began || moved) return;
        // The ground ends at x 1000, so from 1500 the ball has nothing below it. Ending past y 200
        // shows that the step's own result did not overwrite the move.
        e.self->x = 1500; // off the ground: it should fall from there
        e.self->y = 100;
        moved = true;
    });
    s.frames(60);
    ASSERT_TRUE(moved);
    EXPECT_NEAR(ball->x, 1500, 1e-3);
    EXPECT_GT(ball->y, 200);
}

TEST(Physics, ABodyMovedByHandNeverSleepsThroughAContact) {
    Sim s(60);
    s.physics->setGravity(0, 0);
    s.ground(200, 100, 0);
    BodyDef judge = riderDef();
    judge.isSensor = true;
    auto sensor = s.ball(500, 100, judge);
    std::vector<Heard> log;
    listen(sensor, log);
    sensor->x = 400; // moved by hand once, then left alone long enough to fall asleep
    s.frames(120);
    sensor->x = 0;
    // A ball of radius 10 at 195 reaches down to 205, into the ground's top at 200. The move has
    // to wake the body, or the contact would go unnoticed.
    sensor->y = 195;
    s.frames(2);
    EXPECT_EQ(count(log, "began"), 1);
}

TEST(Physics, GravityChangesWhileRunning) {
    Sim s(60);
    auto ball = s.ball(0, 0, riderDef());
    s.frames(30);
    double vy = bodyOf(*ball).linearVelocity().y;
    EXPECT_NEAR(vy, 50 * 30 * 0.5, 1); // 50 m/s² for half a second, in px/s
    s.physics->setGravity(0, 0);
    EXPECT_EQ(s.physics->gravity().y, 0);
    s.frames(30);
    // With gravity gone the ball keeps its speed of about 750 px/s rather than stopping.
    EXPECT_NEAR(bodyOf(*ball).linearVelocity().y, vy, 1e-3);
}

// Pushed on within every step, a capped body covers the same ground at both rates, and no more than
// its cap allows: the cap holds at the end of each sub-step, not only once a frame.
TEST(Physics, ASpeedCapHoldsAtEverySubStep) {
    double travelled[2] = {};
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        Sim s(fps);
        s.physics->setGravity(50, 0); // 1500 px/s² to the right: 25 px/s a sub-step
        auto ball = s.ball(0, 0);
        Body b = bodyOf(*ball);
        EXPECT_EQ(b.speedCapX(), INFINITY) << "a new body has none";
        b.setLinearVelocity(90, -40);
        b.setSpeedCapX(100);
        // Two frames at 30 fps and four at 60, so both runs cover four steps of 1/60 s.
        for (int i = 0; i < fps / 15; ++i) {
            s.frames(1);
            EXPECT_NEAR(b.linearVelocity().x, 100, 1e-3);
        }
        EXPECT_NEAR(b.linearVelocity().y, -40, 1e-3) << "only the rightward speed is held";
        travelled[fps == 60] = ball->x;
        // Four steps at 100 px/s are 6.67 px. Capped once a frame or after moving, the ball would
        // cover more, since the first step alone lifts 90 to 115.
        EXPECT_NEAR(ball->x, 4 * 100 / 60.0, 1e-3) << "the push within each step is taken back";

        b.setLinearVelocity(-300, 0);
        s.frames(1);
        // Leftward speed is not capped, so gravity acts in full: two steps at 30 fps give -250,
        // one at 60 gives -275.
        EXPECT_NEAR(b.linearVelocity().x, -300 + 25 * (60 / fps), 1e-3) << "leftward is free";
        b.setSpeedCapX(INFINITY);
        b.setLinearVelocity(100, 0);
        s.frames(1);
        // With the cap at infinity the same push shows again, 150 at 30 fps and 125 at 60.
        EXPECT_NEAR(b.linearVelocity().x, 100 + 25 * (60 / fps), 1e-3) << "let go";

        b.setSpeedCapX(100);
        b.removeSelf();
        // Made right after a capped body was removed, so a cap left behind in storage used again
        // would show here.
        auto next = s.ball(0, 0);
        EXPECT_EQ(bodyOf(*next).speedCapX(), INFINITY) << "the slot's next body starts free";
    }
    EXPECT_NEAR(travelled[0], travelled[1], 1e-3);
}

TEST(Physics, NonNumbersAreIgnoredAndTheWorldGoesOn) {
    Sim s(60);
    auto old = setLogSink([](std::string_view) {});
    // Resets the log-once memory after the quiet sink is in place.
    resetLogOnce();
    s.ground(200);
    auto ball = s.ball(0, 150, riderDef());
    Body b = bodyOf(*ball);
    b.setLinearVelocity(NAN, 0);
    b.applyForce(0, INFINITY);
    b.setAngularVelocity(NAN);
    b.setSpeedCapX(NAN);
    EXPECT_EQ(b.speedCapX(), INFINITY);
    // One bad component refuses the whole vector: the y of 1 is not taken either, and gravity
    // stays at 50.
    s.physics->setGravity(NAN, 1);
    s.frames(1);
    // A position that is not a number must not reach the body. The ball still lands at 190, so its
    // motion was not spoiled.
    ball->x = NAN;
    s.frames(60);
    EXPECT_TRUE(std::isfinite(ball->y));
    EXPECT_NEAR(ball->y, 190, 1);
    EXPECT_EQ(s.physics->gravity().y, 50);
    setLogSink(old);
}

TEST(Physics, HandlesOutliveTheirWorldSafely) {
    Sim s(60);
    auto ball = s.ball(0, 0, riderDef());
    Body b = bodyOf(*ball);
    // Drops the world but keeps the runtime, so both the handle and the object outlive it.
    s.physics.reset();
    EXPECT_FALSE(b.isValid());
    EXPECT_EQ(ball->body, nullptr);
    b.setLinearVelocity(1, 1);
    b.removeSelf();
    s.frames(3); // the runtime's hooks now step nothing
    EXPECT_EQ(ball->y, 0);
}

} // namespace
