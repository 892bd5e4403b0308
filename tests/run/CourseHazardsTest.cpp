// The item courses' hazards and the cave's blackout.
#include "run/CourseEnv.hpp"

#include "core/GameData.hpp"
#include "core/PhysicsConst.hpp"
#include "progression/SkillList.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace coursetest;
using platform::BodyType;
using platform::ObjectPtr;

// Gives an image object's file name without its folder, so "images/crow.png" becomes "crow.png".
// Anything that is not an image gives an empty string, which then fails the name comparison
// instead of crashing the test.
std::string imageOf(const ObjectPtr& obj) {
    const auto* image = dynamic_cast<const platform::Image*>(obj.get());
    if (!image) return {};
    // Named as made, without the image folder.
    const std::string& file = image->file();
    // rfind with start position 0 can match at the very front only, so it works as a prefix test.
    // The 7 is the length of "images/".
    return file.rfind("images/", 0) == 0 ? file.substr(7) : file;
}

// Collects the live objects with this attr2 in the order of the course's list, which the rockfall
// tests rely on when they index rocks and gems. The result holds its own handles, so a test can
// still question an object after the course has culled it.
std::vector<ObjectPtr> hazards(CourseManager::Course& c, const std::string& attr2) {
    std::vector<ObjectPtr> out;
    for (const auto& o : c.state().courseObjects)
        if (!o->isRemoved() && CourseManager::piece(*o).attr2 == attr2) out.push_back(o);
    return out;
}

// An object's x is in course coordinates, which slide under the screen as the camera moves. Going
// through the course layer gives the place on screen, where the spawn positions are defined.
double screenX(CourseEnv& env, const ObjectPtr& obj) {
    double sx = 0, sy = 0;
    env.courseLayer().localToContent(obj->x, obj->y, sx, sy);
    return sx;
}

// A run with the rider standing at (300, 200).
CourseManager::Course& ride(CourseEnv& env, int metres = 0) {
    // The distance goes in before startRun, so the course already stands at that metre when it
    // starts. The environment must exist first, because it sets up the game context.
    GameData::scoreDistance() = metres;
    auto& c = env.startRun();
    // The rider is created inside startRun, so it can be placed only afterwards.
    env.rider->px = 300;
    env.rider->py = 200;
    return c;
}

// Checks the attack table by itself and then the same row on a running course, so a right table
// that is wrongly applied also fails.
TEST(Hazards, BirdsByMetresAtTheStart) {
    struct Case {
        int metres;
        double interval;
        int speedMin, speedMax, wave;
    };
    // The rows sit on both sides of each change: 799 m still has the slow attack and 800 m the
    // next one, and likewise 1499 m and 1500 m.
    const Case cases[] = {
        {799, 1000, 2, 3, 0}, {800, 800, 3, 5, 1}, {1499, 800, 3, 5, 1}, {1500, 600, 4, 6, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.metres);
        const auto a = CourseManager::birdAttack(k.metres);
        EXPECT_DOUBLE_EQ(a.interval, k.interval);
        EXPECT_EQ(a.speedMin, k.speedMin);
        EXPECT_EQ(a.speedMax, k.speedMax);
        EXPECT_EQ(a.wave, k.wave);

        // On a live course: the first bird at the interval, none before; straight or on a wave.
        CourseEnv env;
        auto& c = ride(env, k.metres);
        c.startBirdAttack();
        // Stops three frames short of the first spawn. For 1000 ms at 60 fps, 950 ms are 57
        // frames, and the 50 ms that follow bring the count to 60.
        env.runFor(k.interval - 50);
        EXPECT_TRUE(hazards(c, "bird").empty());
        env.runFor(50);
        auto birds = hazards(c, "bird");
        ASSERT_EQ(birds.size(), 1u);
        const auto& bird = birds[0];
        EXPECT_EQ(imageOf(bird), "crow.png");
        EXPECT_EQ(CourseManager::piece(*bird).attr, "ground");
        EXPECT_EQ(platform::bodyOf(*bird).bodyType(), BodyType::Static);
        // The bounds on screen leave room for one step at top speed and a pixel of rounding. At
        // 1500 m the lower one is 700 - 6 - 1 = 693.
        EXPECT_GE(screenX(env, bird), 700 - k.speedMax - 1);
        EXPECT_LE(screenX(env, bird), 740 + 1);
        const double startY = 100;
        const double x0 = bird->x;
        env.frames(9); // 90 degrees of phase
        // Birds fly left, so the old x minus the new one is positive. Averaged over the nine
        // frames it must lie within the speed range of the row.
        const double perFrame = (x0 - bird->x) / 9;
        EXPECT_GE(perFrame, k.speedMin - 1e-9);
        EXPECT_LE(perFrame, k.speedMax + 1e-9);
        if (k.wave == 0) {
            EXPECT_DOUBLE_EQ(bird->y, startY);
        } else {
            // Nine frames at 10 degrees each bring a sine to its peak. As y grows downwards, the
            // bird must by then have dropped from 100 to beyond 195.
            EXPECT_GT(bird->y, startY + 95);
        }
    }
}

TEST(Hazards, BirdImageByItemAndStage) {
    struct Case {
        int skill;
        const char* stage;
        const char* image;
    };
    // The third row shows which rule wins: with the item set, the solvick stage gets crow2.png
    // too, not its own crow.
    const Case cases[] = {{0, "normal", "crow.png"},
                          {0, "solvick", "crow_solvick.png"},
                          {SkillList::UGLIER_BIRDS, "solvick", "crow2.png"},
                          {SkillList::UGLIER_BIRDS, "normal", "crow2.png"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.image);
        CourseEnv env;
        // Item and stage are set between the environment, whose constructor initialises the save
        // data, and ride, which starts the course.
        SaveData::setSkillNo(k.skill);
        GameData::stageType() = k.stage;
        auto& c = ride(env);
        c.startBirdAttack();
        env.runFor(1000);
        auto birds = hazards(c, "bird");
        ASSERT_EQ(birds.size(), 1u);
        EXPECT_EQ(imageOf(birds[0]), k.image);
    }
}

// Checks two plain lookups without a course: the spawn interval and speed range of each band, and
// the range of fish kinds allowed for a band after a given count.
TEST(Hazards, FishBandsAndKinds) {
    struct Band {
        int band;
        double interval;
        int speedMin, speedMax;
    };
    for (const auto& k :
         {Band{1, 1400, 8, 12}, Band{2, 1300, 10, 18}, Band{3, 1200, 16, 24}, Band{4, 1100, 20, 32}}) {
        const auto b = CourseManager::fishBand(k.band);
        EXPECT_DOUBLE_EQ(b.interval, k.interval) << k.band;
        EXPECT_EQ(b.speedMin, k.speedMin) << k.band;
        EXPECT_EQ(b.speedMax, k.speedMax) << k.band;
    }
    struct Kinds {
        int band, count, lo, hi;
    };
    // Each row reads band, count, lowest kind, highest kind. Band 3 narrows from kinds 1-3 to 1-2
    // when the count goes from 16 to 17, and band 4 from 1-4 to 1-2 between 18 and 19.
    const Kinds kinds[] = {{1, 0, 1, 1},  {1, 30, 1, 1}, {2, 0, 1, 2},  {2, 30, 1, 2}, {3, 16, 1, 3},
                           {3, 17, 1, 2}, {4, 0, 1, 4},  {4, 18, 1, 4}, {4, 19, 1, 2}, {4, 40, 1, 2}};
    for (const auto& k : kinds) {
        const auto r = CourseManager::fishKinds(k.band, k.count);
        EXPECT_EQ(r.first, k.lo) << k.band << " " << k.count;
        EXPECT_EQ(r.second, k.hi) << k.band << " " << k.count;
    }
}

TEST(Hazards, EachHazardsBodyAndFilter) {
    using PhysicsConst::ENEMY_FILTER;
    using PhysicsConst::FALL_SCORE_FILTER;
    using PhysicsConst::NORMAL_FILTER;
    // The mode matters as much as the kind. Fish kind 1 is static with density 0.1 in mode 0, but
    // dynamic with density 0.3 in mode 2.
    struct Case {
        const char* hazard;
        int kind, mode;
        BodyType type;
        double density, friction, bounce;
        PhysicsConst::Filter filter;
    };
    const Case cases[] = {
        {"bird", 0, 0, BodyType::Static, 0.5, 1, 0, NORMAL_FILTER},
        {"rockfall", 0, 0, BodyType::Dynamic, 0.2, 0.07, 0, NORMAL_FILTER},
        {"gem", 0, 0, BodyType::Dynamic, 0.2, 0.05, 0.3, FALL_SCORE_FILTER},
        {"fish", 1, 0, BodyType::Static, 0.1, 0.01, 0, ENEMY_FILTER},
        {"fish", 1, 2, BodyType::Dynamic, 0.3, 0.01, 0.3, ENEMY_FILTER},
        {"fish", 2, 0, BodyType::Static, 0.5, 1, 0, ENEMY_FILTER},
        {"fish", 2, 1, BodyType::Dynamic, 0.5, 1, 0.3, ENEMY_FILTER},
        {"fish", 3, 0, BodyType::Dynamic, 0.4, 0.01, 0.2, ENEMY_FILTER},
        {"fish", 4, 2, BodyType::Dynamic, 1, 0, 0, ENEMY_FILTER},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.hazard << " " << k.kind << " " << k.mode);
        const auto b = CourseManager::hazardBody(k.hazard, k.kind, k.mode);
        EXPECT_EQ(b.type, k.type);
        EXPECT_DOUBLE_EQ(b.density, k.density);
        EXPECT_DOUBLE_EQ(b.friction, k.friction);
        EXPECT_DOUBLE_EQ(b.bounce, k.bounce);
        // The filter is compared by its two bit fields, since these decide what the body collides
        // with.
        EXPECT_EQ(b.filter.categoryBits, k.filter.categoryBits);
        EXPECT_EQ(b.filter.maskBits, k.filter.maskBits);
    }
}

TEST(Hazards, FishTagsImagesAndMovers) {
    CourseEnv env;
    auto& c = ride(env);
    c.state().cursor = {c.state().cursor.x, 400};
    c.startFishAttack();
    // Long enough for several fish in whichever band applies: at the slowest interval of 1400 ms
    // the fourth one is due at 5600 ms.
    env.runFor(6000);
    c.stopFishAttack();
    const std::map<std::string, std::string> tagOf = {{"sea_fish1.png", "fish"},
                                                      {"sea_fish2.png", "killfish"},
                                                      {"sea_fish3.png", "fish"},
                                                      {"sea_fish4.png", "killfish"}};
    int seen = 0;
    for (const auto& o : c.state().courseObjects) {
        if (o->isRemoved()) continue;
        const auto& f = CourseManager::piece(*o);
        // Fish are picked by type here, because their attr2 differs: it is "fish" for some images
        // and "killfish" for others, so the hazards helper would find just a part of them.
        if (f.type != "fish") continue;
        ++seen;
        SCOPED_TRACE(imageOf(o));
        // An assertion rather than an expectation, because at() in the following check would throw
        // on an image that is not in the map.
        ASSERT_TRUE(tagOf.count(imageOf(o)));
        EXPECT_EQ(f.attr2, tagOf.at(imageOf(o)));
        EXPECT_EQ(f.attr, "ground");
        EXPECT_TRUE(platform::bodyOf(*o).isValid());
        // Every kind but the one lying on the road swims.
        EXPECT_EQ(bool(f.loop), imageOf(o) != "sea_fish4.png");
        // A handle stored on the fish is not enough; the course's loop registry must know it too,
        // or the fish would not move.
        if (f.loop) {
            EXPECT_TRUE(c.loops().contains(f.loop));
        }
    }
    // Without this count the loop above would also pass on a course that spawned no fish.
    EXPECT_GE(seen, 4);
}

TEST(Hazards, BubblesRiseAndGoOnceAboveTheScreen) {
    CourseEnv env;
    auto& c = ride(env);
    c.startSeaAir();
    env.runFor(1000);
    ASSERT_EQ(c.state().bubbles.size(), 1u);
    const auto bubble = c.state().bubbles[0];
    EXPECT_EQ(imageOf(bubble), "sea_air.png");
    // Small bubbles are fainter: a scale of 0.1 gives alpha 0.18, and the largest scale of 0.4
    // gives 0.72.
    EXPECT_NEAR(bubble->alpha, 1.8 * bubble->xScale, 1e-9);
    EXPECT_GE(bubble->xScale, 0.1 - 1e-9);
    EXPECT_LE(bubble->xScale, 0.4 + 1e-9);
    // The spawn height is measured from the rider at y 200, so the bubble starts between y 680 and
    // y 800.
    EXPECT_GE(bubble->y, 200 + 480);
    EXPECT_LE(bubble->y, 200 + 600);
    EXPECT_GE(screenX(env, bubble), 50 - 1);
    EXPECT_LE(screenX(env, bubble), 680 + 1);
    const double y0 = bubble->y;
    env.frames(10);
    const double rise = (y0 - bubble->y) / 10;
    EXPECT_GE(rise, 3 - 1e-9);
    EXPECT_LE(rise, 7 + 1e-9);
    c.stopSeaAir();
    // The handle is copied before the bubble goes, so that the registry can still be asked about
    // it afterwards. Stopping the spawns has to leave this mover running.
    const auto mover = CourseManager::piece(*bubble).loop;
    ASSERT_TRUE(mover);
    EXPECT_TRUE(c.loops().contains(mover));
    // Risen above the screen: gone with its mover.
    env.runFor(15000);
    // Even the slowest bubble has cleared the screen by now: 900 frames at 3 px make 2700 px of
    // rise.
    EXPECT_TRUE(bubble->isRemoved());
    EXPECT_FALSE(c.loops().contains(mover));
    EXPECT_TRUE(c.state().bubbles.empty());

    // Left 200 px behind the screen's left edge: gone too.
    c.startSeaAir();
    env.runFor(1000);
    c.stopSeaAir();
    ASSERT_EQ(c.state().bubbles.size(), 1u);
    const auto left = c.state().bubbles[0];
    const auto leftMover = CourseManager::piece(*left).loop;
    // Moving the world by hand stands in for a long ride. The bubble was at screen x 680 at most,
    // so it now lies near -1320 or further left. The rider is left of the camera line as well, so
    // the camera does not pull the world back.
    env.world->x -= 2000;
    env.frames(2);
    EXPECT_TRUE(left->isRemoved());
    EXPECT_FALSE(c.loops().contains(leftMover));
}

TEST(Hazards, CulledBirdsTakeTheirMoversAlong) {
    CourseEnv env;
    // At 1500 m the interval is 600 ms, so the run below yields exactly one bird.
    auto& c = ride(env, 1500);
    c.startBirdAttack();
    env.runFor(600);
    c.stopBirdAttack();
    auto birds = hazards(c, "bird");
    ASSERT_EQ(birds.size(), 1u);
    const auto mover = CourseManager::piece(*birds[0]).loop;
    ASSERT_TRUE(c.loops().contains(mover));
    env.world->x -= 3000;
    env.frames(2);
    EXPECT_TRUE(birds[0]->isRemoved());
    EXPECT_FALSE(c.loops().contains(mover));
    // Culling must end three things together: the display object, its mover and its physics body.
    // A body left behind could still be hit unseen.
    EXPECT_FALSE(platform::bodyOf(*birds[0]).isValid());
}

TEST(Hazards, AStoppedAttackSpawnsNothingMore) {
    using Start = void (CourseManager::Course::*)();
    struct Case {
        const char* name;
        Start start, stop;
    };
    const Case cases[] = {
        {"birds", &CourseManager::Course::startBirdAttack, &CourseManager::Course::stopBirdAttack},
        {"fish", &CourseManager::Course::startFishAttack, &CourseManager::Course::stopFishAttack},
        {"bubbles", &CourseManager::Course::startSeaAir, &CourseManager::Course::stopSeaAir},
        {"rockfall", &CourseManager::Course::startRockAttack, &CourseManager::Course::stopRockAttack},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CourseEnv env;
        auto& c = ride(env);
        // Every hazard ever spawned, culled or not.
        std::set<const platform::DisplayObject*> seen;
        // Adds what is listed now to the set. Bubbles have a list of their own, fish are known by
        // type and the rest by attr2; a rockfall also counts its "big" gems.
        auto note = [&] {
            auto& s = c.state();
            for (const auto& b : s.bubbles) seen.insert(b.get());
            for (const auto& o : s.courseObjects) {
                const auto& f = CourseManager::piece(*o);
                if (f.attr2 == "bird" || f.type == "fish" || f.attr2 == "rockfall" || f.attr2 == "big")
                    seen.insert(o.get());
            }
        };
        // From here on this hides the free function ride. It runs in slices of 100 ms and notes
        // after each, so that a hazard culled before the end still counts. The result is the
        // running total, not the number spawned in this call.
        auto ride = [&](double ms) {
            for (double t = 0; t < ms; t += 100) {
                env.runFor(100);
                note();
            }
            return seen.size();
        };
        (c.*k.start)();
        const size_t spawned = ride(3000);
        EXPECT_GT(spawned, 0u);
        (c.*k.stop)();
        EXPECT_EQ(ride(5000), spawned);
        const auto& s = c.state();
        // Stopping must also empty the timer handles, not merely keep the timers from spawning.
        EXPECT_FALSE(s.birdTimer || s.fishTimer || s.seaAirTimer || s.rockTimer);
        // Started again, it spawns again.
        (c.*k.start)();
        // 1500 ms is longer than the first interval of each attack, the slowest fish band's 1400
        // ms included.
        EXPECT_GT(ride(1500), spawned);
    }
}

TEST(Hazards, ARockfallSecondGivesTwoRocksAndThreeGemsOfTheNextColours) {
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        CourseEnv env;
        auto& c = ride(env);
        c.state().gemColourIndex = start;
        env.runFor(100);
        const double worldY = env.world->y;
        c.startRockAttack();
        env.runFor(1000);
        const auto rocks = hazards(c, "rockfall");
        ASSERT_EQ(rocks.size(), 2u);
        EXPECT_EQ(imageOf(rocks[0]), "rockfall.png");
        EXPECT_NEAR(screenX(env, rocks[0]), 350, 1);
        EXPECT_NEAR(screenX(env, rocks[1]), 750, 1);
        for (const auto& r : rocks) {
            EXPECT_EQ(CourseManager::piece(*r).attr, "ground");
            EXPECT_EQ(platform::bodyOf(*r).bodyType(), BodyType::Dynamic);
        }
        const auto gems = hazards(c, "big");
        ASSERT_EQ(gems.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            // Each gem takes the colour after the last one, wrapping at three. From start 2 the
            // colours are 0, 1, 2, and dropColor stores them one higher as 1, 2, 3.
            const int colour = (start + 1 + static_cast<int>(i)) % 3;
            const auto& f = CourseManager::piece(*gems[i]);
            EXPECT_EQ(f.attr, "item_score");
            EXPECT_EQ(f.dropColor, colour + 1);
            EXPECT_EQ(imageOf(gems[i]), "item_score.png");
            EXPECT_DOUBLE_EQ(gems[i]->xScale, 0.4);
            EXPECT_EQ(platform::bodyOf(*gems[i]).bodyType(), BodyType::Dynamic);
        }
        // Three gems step once round the cycle of three colours, so the index is back where it
        // began.
        EXPECT_EQ(c.state().gemColourIndex, start);
        // The shake: down at once, up, down and up again 100 ms apart, whatever the camera does.
        EXPECT_NEAR(env.world->y - worldY, 5, 1e-9);
        // Stopping ends the spawns but not a shake under way. The samples at 150, 250 and 350 ms
        // fall midway between its steps, so a frame more or less does not matter.
        c.stopRockAttack();
        env.runFor(150);
        EXPECT_NEAR(env.world->y - worldY, 0, 1e-9);
        env.runFor(100);
        EXPECT_NEAR(env.world->y - worldY, 5, 1e-9);
        env.runFor(100);
        EXPECT_NEAR(env.world->y - worldY, 0, 1e-9);
    }
}

TEST(Hazards, RockfallGemsOnTheStagesWithTheirOwnGems) {
    CourseEnv env;
    GameData::stageType() = "solvick";
    auto& c = ride(env);
    c.state().gemColourIndex = 0;
    c.startRockAttack();
    env.runFor(1000);
    const auto rocks = hazards(c, "rockfall");
    ASSERT_EQ(rocks.size(), 2u);
    EXPECT_EQ(imageOf(rocks[0]), "rockfall_solvick.png");
    const auto gems = hazards(c, "big");
    ASSERT_EQ(gems.size(), 3u);
    // The same colour order as on the normal stage, shown by file instead of by dropColor: from
    // index 0 the gems are 1, 2 and 0.
    EXPECT_EQ(imageOf(gems[0]), "solvick_gem1.png");
    EXPECT_EQ(imageOf(gems[1]), "solvick_gem2.png");
    EXPECT_EQ(imageOf(gems[2]), "solvick_gem0.png");
}

TEST(Hazards, MoversAlikeAtBothFrameRates) {
    // A straight bird covers 60 times its speed a second at either rate.
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        CourseEnv env(fps);
        auto& c = ride(env, 0);
        c.startBirdAttack();
        env.runFor(1000);
        c.stopBirdAttack();
        auto birds = hazards(c, "bird");
        ASSERT_EQ(birds.size(), 1u);
        const double x0 = birds[0]->x;
        env.runFor(1000);
        const double moved = x0 - birds[0]->x;
        // At 0 m the speed is 2 or 3, so a second covers 120 or 180 px and nothing between. At 30
        // fps there are half as many frames, so speed 2 must move the bird 4 px in each.
        EXPECT_TRUE(std::abs(moved - 120) < 1e-6 || std::abs(moved - 180) < 1e-6) << moved;
    }
}

TEST(Blackout, DarknessByBikeAndLights) {
    struct Case {
        bool light, bigger;
        double alpha;
    };
    // The darkness with both lights is a value of its own, not a sum: the single reductions of
    // 0.12 and 0.17 would give 0.68, not 0.65.
    for (const auto& k : {Case{false, false, 0.97}, Case{true, false, 0.85}, Case{false, true, 0.8},
                          Case{true, true, 0.65}}) {
        SCOPED_TRACE(testing::Message() << k.light << k.bigger);
        EXPECT_DOUBLE_EQ(CourseManager::blackoutAlpha(k.light, k.bigger), k.alpha);
        CourseEnv env;
        // Both branches are wrapped as json because the conditional operator needs one common type
        // for a string and a number.
        GameData::zenriSkillName() = k.light ? nlohmann::json("LIGHT") : nlohmann::json(0);
        SaveData::setSkillNo(k.bigger ? SkillList::BIGGER_LIGHTS : 0);
        auto& c = ride(env);
        c.blackoutOn();
        const auto cover = c.state().blackoutCover;
        ASSERT_TRUE(cover);
        // The cover hangs in the top group and not in the world, so it stays over the screen while
        // the camera moves the course.
        EXPECT_EQ(cover->parent(), env.top.get());
        EXPECT_DOUBLE_EQ(cover->alpha, 0);
        env.runFor(1000);
        EXPECT_NEAR(cover->alpha, k.alpha, 1e-9);
    }
}

} // namespace
