/*
 * Runs a course frame by frame on a virtual clock and checks what its loop does to the world, the
 * object list and the game state. The tests place the scripted rider and the distance by hand,
 * step some frames, then read the course's state directly. They go from culling, traps and gem
 * rows through camera, zoom and road building to the metre triggers and the course's pause and
 * disposal. Many waits come in pairs that end just before and just after a delay, so changing a
 * delay in the course means changing both halves.
 */
#include "run/CourseEnv.hpp"

#include "core/GameData.hpp"

#include <gtest/gtest.h>

namespace {

using namespace coursetest;
using CourseManager::Step;
using platform::ObjectPtr;

// Returns a reference to the object's own course data, so a test that writes through it changes
// what the loop will see.
CourseManager::CoursePiece& fields(const ObjectPtr& o) { return CourseManager::piece(*o); }

// A plain object added to the course's list as a builder would, at course x.
ObjectPtr addObject(CourseEnv& env, double x, const std::string& attr, const std::string& attr2) {
    // Placed in the course layer, so x is a course coordinate. The course must have been made
    // before, since the object also goes into its list; the loop handles listed objects.
    auto obj = platform::make<platform::Rect>(&env.courseLayer(), 20.0, 20.0);
    obj->x = x;
    obj->y = -50;
    fields(obj).attr = attr;
    fields(obj).attr2 = attr2;
    env.course->state().courseObjects.push_back(obj);
    return obj;
}

// Being listed and being removed are separate things: a removed object can still stand in the
// list, so the culling test checks both.
bool listed(CourseEnv& env, const ObjectPtr& o) {
    const auto& l = env.course->state().courseObjects;
    return std::find(l.begin(), l.end(), o) != l.end();
}

TEST(CourseLoop, CullByKindAndEdge) {
    CourseEnv env;
    auto& c = env.startRun();
    env.rider->px = 100;
    env.rider->py = -10;
    // One frame lets the course do its opening work. Clearing the list afterwards leaves just the
    // objects that the test adds.
    env.frames(1);
    c.state().courseObjects.clear();
    // With the world at x 0 the screen x equals the course x; each box is 20 wide.
    auto gemOn = addObject(env, 5, "item_score", "normal");     // xMax 15: stays
    // The box reaches 10 px either side of x, so its right edge is at -11 + 10 = -1, just off the
    // screen. Gems and signs go at the edge itself, while ramps get 200 px more.
    auto gemOff = addObject(env, -11, "item_score", "normal");  // xMax -1: goes
    auto signOff = addObject(env, -11, "item", "");
    auto signGroup = platform::Group::create(&env.courseLayer());
    // A sign can own a separate group in the layer, which has to go together with the sign or it
    // would stay behind on the course.
    fields(signOff).itemGroup = signGroup;
    auto rampNear = addObject(env, -195, "jumpramp", "");       // xMax -185: stays
    auto rampFar = addObject(env, -211, "jumpramp", "");        // xMax -201: goes
    auto fish = addObject(env, -300, "ground", "fish");
    bool moverRan = false;
    // The mover raises a flag whenever it runs, which shows whether the loop registry really let
    // go of it.
    fields(fish).loop = c.loops().add([&](const platform::FrameEvent&) { moverRan = true; });
    auto gone = addObject(env, -500, "jumpramp", "");
    gone->removeSelf();
    env.rider->px = 0; // keep the camera still
    env.frames(1);
    EXPECT_TRUE(listed(env, gemOn));
    EXPECT_FALSE(listed(env, gemOff));
    EXPECT_TRUE(gemOff->isRemoved());
    EXPECT_FALSE(listed(env, signOff));
    EXPECT_TRUE(signGroup->isRemoved());
    EXPECT_TRUE(listed(env, rampNear));
    EXPECT_FALSE(listed(env, rampFar));
    EXPECT_FALSE(listed(env, fish));
    EXPECT_TRUE(listed(env, gone)) << "an entry already gone is skipped and stays";
    EXPECT_FALSE(fields(fish).loop);
    // Reset here because the mover may still have run during the frame that culled the fish; the
    // frames after it are what count.
    moverRan = false;
    env.frames(3);
    EXPECT_FALSE(moverRan) << "a culled fish's mover must not run";
}

TEST(CourseLoop, ArmedDropTrapFallsAheadOfTheRider) {
    CourseEnv env;
    auto& c = env.startRun();
    env.frames(1);
    c.state().courseObjects.clear();
    // Rider and world are both at x 0. A right edge at 545 is near enough for the trap to fall and
    // one at 710 is not, so the line lies somewhere between them.
    auto armed = addObject(env, 535, "ground", "drop"); // xMax 545
    auto later = addObject(env, 700, "ground", "drop");
    // Nearer than the other two and marked as a trap as well, but without the "drop" tag. It shows
    // that distance and the trap mark alone do not release a body.
    auto still = addObject(env, 300, "ground", "");
    for (auto& t : {armed, later, still}) {
        fields(t).isTrap = true;
        // The lambda is called on the spot to fill in a body definition inside the argument list.
        // The bodies start static, so that turning dynamic is the visible sign of a fall.
        env.physics->addBody(t, [] {
            platform::BodyDef d;
            d.type = platform::BodyType::Static;
            return d;
        }());
    }
    env.frames(1);
    // Clearing the mark spends the trap, so it is not released again in later frames.
    EXPECT_FALSE(fields(armed).isTrap);
    EXPECT_EQ(platform::bodyOf(*armed).bodyType(), platform::BodyType::Dynamic);
    EXPECT_TRUE(fields(later).isTrap);
    EXPECT_EQ(platform::bodyOf(*later).bodyType(), platform::BodyType::Static);
    EXPECT_EQ(platform::bodyOf(*still).bodyType(), platform::BodyType::Static);
    EXPECT_TRUE(listed(env, armed));
}

TEST(CourseLoop, MissedSmallGemBreaksTheRow) {
    struct Case {
        const char* attr2;
        bool visible;
        double gemX;
        bool breaks;
    };
    // The rider is at x 100. A gem at 70 ends at 80, which is far enough behind him to count as
    // missed; one at 81 ends at 91 and does not yet. A big gem or a hidden one leaves the row
    // alone.
    const Case cases[] = {
        {"normal", true, 70, true},  {"last", true, 70, true},   {"pelbrix", true, 70, true},
        {"big", true, 70, false},    {"normal", false, 70, false}, {"normal", true, 81, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.attr2) + " " + std::to_string(k.gemX));
        CourseEnv env;
        auto& c = env.startRun();
        env.rider->px = 100;
        env.frames(1);
        c.state().courseObjects.clear();
        auto gem = addObject(env, k.gemX, "item_score", k.attr2);
        gem->isVisible = k.visible;
        // Set after the opening frame, so a change can come only from the one frame under test.
        GameData::itemConnectGetNum() = 5;
        env.frames(1);
        EXPECT_EQ(GameData::itemConnectGetNum(), k.breaks ? 0 : 5);
    }
}

TEST(CourseLoop, CameraHoldsTheRiderBetweenItsLines) {
    CourseEnv env;
    auto& c = env.startRun();
    auto& w = *env.world;
    env.rider->px = 100;
    env.rider->py = 450; // between screen lines 400 and 580
    env.frames(1);
    EXPECT_DOUBLE_EQ(w.x, 0) << "left of the camera line the world stays put";
    EXPECT_DOUBLE_EQ(w.y, 0);

    env.rider->px = 500;
    env.frames(1);
    // The world shifts to -320, which puts the rider at screen x 180.
    EXPECT_DOUBLE_EQ(w.x, 180 - 500);

    env.rider->py = -100; // above screen line 400
    env.frames(1);
    EXPECT_DOUBLE_EQ(w.y, 400 + 100);

    env.rider->py = 200; // course y of line 580 is 80: below it, above the limit
    env.frames(1);
    EXPECT_DOUBLE_EQ(w.y, 580 - 200);

    // Read from the course instead of written as a number, because it depends on the height of the
    // ground piece in use.
    const double limit = c.getCameraLimitY();
    EXPECT_NEAR(limit, 800, 50) << "ground near y 0 has reached the left 600 px";
    env.rider->py = limit + 50; // below the limit: the camera lets it fall
    env.frames(1);
    EXPECT_DOUBLE_EQ(w.y, 580 - 200);

    env.rider->px = 900;
    env.rider->gameover = true;
    env.frames(1);
    EXPECT_DOUBLE_EQ(w.x, 180 - 500) << "a crashed target is no longer followed";
}

TEST(CourseLoop, CameraLimitFollowsTheNewestGroundPieceOnTheLeft) {
    CourseEnv env;
    // Uses make and not startRun, because the road pieces have to be laid before the course
    // starts.
    auto& c = env.make("run");
    c.createRoad(640, 0);
    // The limit is the midpoint of the chosen piece plus 800, so this slope from 0 to 40 will give
    // 820.
    c.createRoad(100, 40);  // ground ending at x 740, midpoint y 20
    c.digHole(100, 200);    // cliffs do not count
    c.createRoad(100, 0);   // ground at y 240 from x 840 to 940
    c.start();
    env.rider = std::make_shared<ScriptedRider>();
    c.setCameraTarget(env.rider);
    c.setPlayer(env.rider);
    env.rider->py = -10;
    env.world->x = -100; // the second piece's right end at screen 640: not yet
    // At x 0 the rider stays left of the camera line, so the camera leaves the world where the
    // test puts it.
    env.rider->px = 0;
    env.frames(1);
    EXPECT_DOUBLE_EQ(c.getCameraLimitY(), 0 + 800);
    // A piece counts once its right end is left of screen x 600: 740 - 141 = 599.
    env.world->x = -141; // right end at screen 599
    env.frames(1);
    EXPECT_DOUBLE_EQ(c.getCameraLimitY(), 20 + 800);
    // The last piece ends at 940 - 341 = 599. The cliff before it has passed the line too, but the
    // limit goes from 820 straight to 1040.
    env.world->x = -341;
    env.frames(1);
    EXPECT_DOUBLE_EQ(c.getCameraLimitY(), 240 + 800);
}

TEST(CourseLoop, CameraLimitNeedsATarget) {
    CourseEnv env;
    auto& c = env.make("run");
    c.createRoad(640, 0);
    c.createRoad(100, 300);
    // Both pieces are far to the left here, so with a target the limit would be 150 + 800 = 950.
    // Without one it keeps its value of 500.
    env.world->x = -1000;
    c.start();
    env.frames(1);
    EXPECT_DOUBLE_EQ(c.getCameraLimitY(), 500);
}

TEST(CourseLoop, ZoomEasesInTenFrames) {
    struct Case {
        double from, to;
        int frames; // 0: never moves
    };
    // A zoom starts when the target is about 0.1 or more away: 3 to 2.9 moves, while gaps of 0.05
    // and 0.09 are ignored. The length is ten frames whatever the distance.
    const Case cases[] = {{3, 1, 10}, {1, 1.3, 10}, {1, 3.5, 10}, {1.1, 4.54, 10}, {3, 2.9, 10},
                          {1, 1.05, 0}, {1, 0.91, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.from) + " -> " + std::to_string(k.to));
        CourseEnv env;
        auto& c = env.startRun();
        env.world->xScale = env.world->yScale = k.from;
        CourseManager::worldFields(*env.world).scale = k.to;
        int moved = 0;
        for (int i = 0; i < 30; ++i) {
            const double before = env.world->xScale;
            env.frames(1);
            // Keeps the number of the last frame in which the scale changed. Watching 30 frames
            // also catches a zoom that runs past its end.
            if (env.world->xScale != before) moved = i + 1;
        }
        EXPECT_EQ(moved, k.frames);
        // The end value must match the target itself, without a rest left over from adding up ten
        // steps.
        EXPECT_DOUBLE_EQ(env.world->xScale, k.frames ? k.to : k.from);
        EXPECT_EQ(env.world->xScale, env.world->yScale);
        EXPECT_FALSE(c.state().zooming);
    }
}

TEST(CourseLoop, ZoomStepsAreEqualAndStopWhenFixed) {
    CourseEnv env;
    auto& c = env.startRun();
    env.world->xScale = env.world->yScale = 3;
    CourseManager::worldFields(*env.world).scale = 1;
    env.frames(1);
    // The way from 3 to 1 is split into ten equal steps of 0.2.
    EXPECT_NEAR(env.world->xScale, 2.8, 1e-12);
    env.frames(1);
    EXPECT_NEAR(env.world->xScale, 2.6, 1e-12);
    // Fixing the camera in the middle of a zoom holds the scale at 2.6; it neither finishes nor
    // goes back.
    c.setCameraFix(true);
    env.frames(5);
    EXPECT_NEAR(env.world->xScale, 2.6, 1e-12);
}

TEST(CourseLoop, ZoomTargetMovedMidwayStillEnds) {
    CourseEnv env;
    auto& c = env.startRun();
    auto& wf = CourseManager::worldFields(*env.world);
    env.world->xScale = env.world->yScale = 1;
    wf.scale = 3;
    // Three steps of 0.2 have brought the scale to 1.6, so the new target of 1 lies in the
    // opposite direction.
    env.frames(3);
    // The rider changes the target and asks for a fresh zoom, as the pot mode does.
    wf.scale = 1;
    c.changeScale(false);
    // Ten frames for the fresh zoom and one to spare for the flag to drop.
    env.frames(11);
    EXPECT_DOUBLE_EQ(env.world->xScale, 1);
    EXPECT_FALSE(c.state().zooming);
    // A zoom flag raised from outside with no step to take ends at once.
    wf.scale = 1.05;
    c.changeScale(true);
    c.state().zoomStep.reset();
    env.frames(1);
    EXPECT_FALSE(c.state().zooming);
    // The target of 1.05 is too close to start a zoom, so the scale must stay at 1 when the flag
    // is cleared.
    EXPECT_DOUBLE_EQ(env.world->xScale, 1);
}

TEST(CourseLoop, TitleScrollIsTheSameEachSecondAtBothRates) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        CourseEnv env(fps);
        env.startTitle();
        env.runFor(1000);
        // 150 px a second means 5 px a frame at 30 fps and 2.5 px at 60 fps. The second reading
        // shows that no error builds up.
        EXPECT_NEAR(env.world->x, -150, 1e-9);
        env.runFor(1000);
        EXPECT_NEAR(env.world->x, -300, 1e-9);
    }
}

TEST(CourseLoop, TitleRoadIsBuiltAheadAndStaysNearItsHeight) {
    CourseEnv env;
    auto& c = env.startTitle();
    env.frames(30); // the first blocks reach out from the opening 640 px
    // 3000 frames are 50 seconds, in which the title scrolls 7500 px, far beyond the opening road.
    // The right edge is checked in each frame, so a brief gap at the edge of the screen would
    // show.
    for (int i = 0; i < 3000; ++i) {
        env.frames(1);
        EXPECT_GE(env.world->contentBounds().xMax, 1000 - 100);
    }
    EXPECT_TRUE(c.state().courseObjects.empty()) << "no gems, ramps or cannons on the title road";
    EXPECT_LE(std::abs(c.state().cursor.y), 20 + 20 + 10);
}

TEST(CourseLoop, RunOpensOnFlatRoadAndExcitementFalls) {
    CourseEnv env;
    auto& c = env.startRun();
    EXPECT_TRUE(c.state().flatFlg);
    // The flat opening ends at 1500 ms. This reading comes at 1450 ms and the next one just after
    // the mark.
    env.runFor(1450);
    EXPECT_TRUE(c.state().flatFlg);
    env.runFor(60);
    EXPECT_FALSE(c.state().flatFlg);
    EXPECT_DOUBLE_EQ(c.getExcite(), 89);
    // Excitement falls by one a second from 90, so 100 seconds more would take it below zero if it
    // did not stop there.
    env.runFor(100000);
    EXPECT_DOUBLE_EQ(c.getExcite(), 0);
}

TEST(CourseLoop, BuildsAheadOfTheScreenOnly) {
    CourseEnv env;
    auto& c = env.startRun();
    env.frames(10); // one block a frame
    // Building goes on until the cursor reaches 820. The last block may overshoot, by less than
    // 260 px here.
    EXPECT_GE(c.state().cursor.x, 820);
    EXPECT_LT(c.state().cursor.x, 820 + 260);
    const double before = c.state().cursor.x;
    env.frames(10);
    // The rider stands still, so the world does not scroll and the cursor has no reason to move.
    EXPECT_DOUBLE_EQ(c.state().cursor.x, before) << "nothing more while the cursor is far enough";
}

TEST(CourseTriggers, MarksFireOnceAtOrPastTheirMetre) {
    CourseEnv env;
    auto& c = env.startRun();
    // One metre short of the mark; waiting here must not set anything off.
    GameData::scoreDistance() = 99;
    env.runFor(3000);
    EXPECT_FALSE(c.state().bigPatternReady);
    GameData::scoreDistance() = 103; // a fast frame stepped over 100 m
    env.frames(1);
    EXPECT_FALSE(c.state().triggerGate);
    // The flag comes 2000 ms after the mark was passed, so it must be down now and up after the 60
    // ms that follow.
    env.runFor(1950);
    EXPECT_FALSE(c.state().bigPatternReady);
    env.runFor(60);
    EXPECT_TRUE(c.state().bigPatternReady);
    // Cleared by hand, so that a second firing of the same mark would be seen.
    c.state().bigPatternReady = false;
    env.runFor(5000);
    EXPECT_FALSE(c.state().bigPatternReady) << "once per course";

    GameData::scoreDistance() = 450;
    env.frames(1);
    // The sign is due 5000 ms after the 400 m mark was passed, and the extra 10 ms step over that
    // moment.
    env.runFor(5010);
    EXPECT_TRUE(c.state().itemDue);
    EXPECT_TRUE(c.state().dbTimerOn);
}

TEST(CourseTriggers, TriggersWaitForTheGate) {
    CourseEnv env;
    auto& c = env.startRun();
    // An unspent 100 m mark would take the gate first and delay the triggers this test is about.
    // The 600 ms are enough for the gate to open again.
    GameData::scoreDistance() = 120; // spend the 100 m mark
    env.runFor(600);
    // An item start closes the gate; the 400 m mark passed meanwhile fires once it opens.
    c.state().itemStartMetre = 390;
    GameData::scoreDistance() = 390;
    env.frames(1);
    EXPECT_FALSE(c.state().itemStartMetre);
    EXPECT_FALSE(c.state().triggerGate);
    GameData::scoreDistance() = 404;
    env.runFor(400);
    // The gate is still closed 400 ms after the item start and open by 600 ms, so the mark has to
    // wait in between without being lost.
    EXPECT_FALSE(c.state().passed400);
    env.runFor(200);
    EXPECT_TRUE(c.state().passed400);
    env.runFor(5100);
    EXPECT_TRUE(c.state().itemDue);

    // The 400 m mark closes the gate; an item start due in the same frame waits.
    CourseEnv e2;
    auto& c2 = e2.startRun();
    GameData::scoreDistance() = 120;
    e2.runFor(600);
    // Both triggers are due at 400 m. The mark is served first, and the item start keeps its metre
    // until the gate has opened again.
    c2.state().itemStartMetre = 398;
    GameData::scoreDistance() = 400;
    e2.frames(1);
    EXPECT_TRUE(c2.state().passed400);
    EXPECT_TRUE(c2.state().itemStartMetre);
    e2.runFor(600);
    EXPECT_FALSE(c2.state().itemStartMetre);
}

TEST(CourseTriggers, ItemCourseEndsAndArmsTheNextSign) {
    struct Case {
        bool potDue;
        int minMs, maxMs;
    };
    // With the pot due the next sign is armed after 5000 ms exactly; otherwise the delay may be
    // anything from 5000 to 10000 ms.
    for (const Case& k : {Case{true, 5000, 5000}, Case{false, 5000, 10000}}) {
        SCOPED_TRACE(k.potDue);
        CourseEnv env;
        auto& c = env.startRun();
        GameData::scoreDistance() = 120;
        env.runFor(3000); // the 100 m mark is spent
        c.state().itemCourse = CourseManager::ItemCourse{"propeller", 100, 70};
        // The start metre of 100 plus the length of 70.
        c.state().itemEndMetre = 170;
        c.state().dbAppearFlg = k.potDue;
        env.rider->model = true;
        GameData::scoreDistance() = 169;
        env.frames(2);
        EXPECT_EQ(env.rider->deleteCalls, 0);
        GameData::scoreDistance() = 171;
        env.frames(1);
        EXPECT_EQ(env.rider->deleteCalls, 1);
        EXPECT_FALSE(c.state().itemCourse);
        EXPECT_FALSE(c.state().itemEndMetre);
        // Cleared after the frame that ended the course, so the flag was set just when the end was
        // handled.
        c.state().dbAppearFlg = false;
        int armedAt = -1;
        // Looks every 50 ms, before time moves on, so ms is the time since the end. The checks
        // below allow one such step either way, and a sign that is not armed leaves -1 and fails.
        for (int ms = 0; ms <= 11000 && armedAt < 0; ms += 50) {
            if (c.state().itemDue) armedAt = ms;
            env.runFor(50);
        }
        EXPECT_GE(armedAt, k.minMs - 50);
        EXPECT_LE(armedAt, k.maxMs + 50);
    }
}

TEST(CourseTriggers, CaveDarkensUnlessTheLampWasTaken) {
    for (bool lamp : {false, true}) {
        SCOPED_TRACE(lamp);
        CourseEnv env;
        auto& c = env.startRun();
        c.state().itemCourse = CourseManager::ItemCourse{"cave", 10, 250};
        c.state().itemStartMetre = 30;
        c.state().itemEndMetre = 280;
        GameData::scoreDistance() = 30;
        // A rider wearing a model in the cave counts as one who took the lamp.
        env.rider->model = lamp;
        env.frames(1);
        env.runFor(1950);
        EXPECT_FALSE(c.state().blackoutCover);
        env.runFor(60);
        EXPECT_EQ(static_cast<bool>(c.state().blackoutCover), !lamp);
        if (!lamp) {
            // Holds the cover itself, so that it can still be asked whether it was removed once
            // the course has let go of it.
            auto cover = c.state().blackoutCover;
            env.runFor(1000);
            GameData::scoreDistance() = 280; // the 100 m mark takes the gate first
            // Covers the wait for the gate, up to 600 ms, and the fade after it.
            env.runFor(1200);
            EXPECT_TRUE(cover->isRemoved()) << "the cover fades and goes at the course's end";
        }
    }
}

TEST(CourseLifecycle, PauseFreezesTimersAndListenersDisposeEndsThem) {
    CourseEnv env;
    auto& c = env.startRun();
    // The course accounts for one frame listener, so pausing and disposing must each lower the
    // count by exactly one, and resuming must restore it.
    const size_t base = env.rt->frameListenerCount();
    env.runFor(500);
    c.pause();
    EXPECT_EQ(env.rt->frameListenerCount(), base - 1);
    env.runFor(5000);
    EXPECT_DOUBLE_EQ(c.getExcite(), 90);
    EXPECT_TRUE(c.state().flatFlg);
    c.resume();
    EXPECT_EQ(env.rt->frameListenerCount(), base);
    // Adds up to 1510 ms of unpaused time with the 500 ms from before. That passes the 1500 ms of
    // the flat road and one second of excitement, while the 5000 ms paused do not count.
    env.runFor(1010);
    EXPECT_FALSE(c.state().flatFlg);
    EXPECT_DOUBLE_EQ(c.getExcite(), 89);
    c.dispose();
    EXPECT_EQ(env.rt->frameListenerCount(), base - 1);
    EXPECT_EQ(c.timers().timers().size(), 0u);
    env.runFor(3000);
    EXPECT_DOUBLE_EQ(c.getExcite(), 89);
}

TEST(CourseLifecycle, CaveLampFollowsThePlayer) {
    CourseEnv env;
    env.startRun();
    CourseManager::RiderModel cave;
    // The parts hang in the top group, so their positions are screen positions and do not shift
    // with the world.
    for (const char* n : {"eff_cave", "eff_cave_up", "eff_cave_down", "eff_cave_left"})
        cave.parts[n] = platform::make<platform::Rect>(env.top.get(), 10.0, 10.0);
    // The map gets a copy of the model, but both copies refer to the same parts, so the test can
    // read through its own.
    env.rider->modelMap["cave"] = cave;
    env.rider->px = 400;
    env.rider->py = 100;
    env.frames(1);
    auto& lamp = *cave.parts["eff_cave"];
    // The camera holds the rider at screen (180, 400).
    EXPECT_DOUBLE_EQ(lamp.x, 180 + 250);
    EXPECT_DOUBLE_EQ(lamp.y, 400 - 50);
    EXPECT_DOUBLE_EQ(cave.parts["eff_cave_up"]->y, lamp.y - 600);
    EXPECT_DOUBLE_EQ(cave.parts["eff_cave_down"]->y, lamp.y + 600);
    EXPECT_DOUBLE_EQ(cave.parts["eff_cave_left"]->x, lamp.x - 600);
    // The left part follows the lamp sideways, to 430 - 600 = -170, but its height stays at 480
    // while the lamp is at 350.
    EXPECT_DOUBLE_EQ(cave.parts["eff_cave_left"]->y, 480);
}

} // namespace
