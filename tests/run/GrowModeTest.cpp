/*
 * Times grow mode on a rider by stepping frames and reading body radius, mass, sprite scale, tint
 * and speed cap at chosen moments. The grow state is kept in CharaManager and not in the rider, so
 * tests read it through getGrowStatus() and write it directly where they need a state without its
 * timers. Times count from the start of the test, and startGrow() comes first where a shrink is
 * timed. Later tests cross grow mode with pots, a crash, a cannon shot and a pause, each of which
 * may change the body or the clock.
 */
#include "run/ItemEnv.hpp"
#include "run/RiderEnv.hpp"

#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "events/lunbo/LunboLevelList.hpp"
#include "progression/SkillList.hpp"
#include "run/PlayerGems.hpp"
#include "services/Installed.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

using namespace ridertest;
using platform::ObjectPtr;

// The cast is unchecked, so it holds only while the rider's display object is a circle. The tests
// meet 10 for the normal body, 40 for the grown one and 100 for the big pot.
double radius(const PlayerRider& p) { return static_cast<const platform::Circle&>(*p.object()).radius; }

// The blink shows as a drop in the green tint, and one half is the dividing line between its two
// states.
bool warned(const PlayerRider& p) { return p.image()->tint.g < 0.5; }

// A rider in empty space that neither falls nor crashes, so only grow mode changes it.
struct GrowEnv : RiderEnv {
    GrowEnv() {
        physics->setGravity(0, 0);
        course->state().cameraLimitY = 1e9;
    }
    // Runs to the first frame at or past `ms` after the start of the test.
    void at(double ms) {
        // Part frames round up: with frames of 1000/60 ms, 210 ms is 12.6 frames and runs to frame
        // 13. The small subtraction keeps a quotient a hair above a whole number from costing an
        // extra frame.
        const int target = static_cast<int>(std::ceil(ms / rt->frameMs() - 1e-9));
        // Only the frames still missing are run, so the times passed within one test must rise.
        frames(target - done);
        done = target;
    }
    // Counts the frames run through at() only. Calling frames() directly in between would shift
    // the later marks.
    int done = 0;
};

TEST(GrowMode, GrowTimeByBikeSkillAndItem) {
    struct Case {
        int bike, level;
        int skill;
        const char* zenriSkill;
        double zenriValue;
        double ms;
    };
    // The base is 4000 ms and BIG_TIME adds 6000. The BICTIME2 value is added as plain
    // milliseconds, 4000 + 3 = 4003, while JUMPUP adds nothing in spite of its value of 7.
    const Case cases[] = {
        {1, 0, 0, nullptr, 0, 4000},      {1, 0, SkillList::BIG_TIME, nullptr, 0, 10000},
        {3, 2, 0, "BICTIME2", 3, 4003},   {1, 0, 0, "JUMPUP", 7, 4000},
        {5, 1, 0, nullptr, 0, 5000},      {5, 20, SkillList::BIG_TIME, nullptr, 0, 19000},
        {9, 3, 0, "BICTIME3", 4.5, 5000}, {9, 8, 0, nullptr, 0, 10000},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "bike " << k.bike << " level " << k.level);
        RiderEnv env;
        services::install<services::LunboLevels>(std::make_unique<events::LunboLevels>());
        SaveData::setZenriCurrentNo(k.bike);
        SaveData::setZenriHaveNo(k.bike, k.level);
        SaveData::setSkillNo(k.skill);
        if (k.zenriSkill) GameData::zenriSkillName() = k.zenriSkill;
        GameData::zenriSkillValue() = k.zenriValue;
        EXPECT_DOUBLE_EQ(CharaManager::growTime(), k.ms);
    }
}

// The start, the blink and the end are checked on one long growth, so that the warning is seen to
// hang on the end time and not on the start.
TEST(GrowMode, GrowsBlinksAndShrinksOnTime) {
    GrowEnv env;
    SaveData::setSkillNo(SkillList::BIG_TIME); // 10000 ms
    auto& p = *env.player;
    const double normalMass = p.body().mass();
    // A moving rider is needed here, or the stop that comes with the growth could not be seen.
    p.setLinearVelocity(250, -20);
    CharaManager::startGrow(p);
    EXPECT_TRUE(CharaManager::getGrowStatus());
    EXPECT_DOUBLE_EQ(radius(p), 40);
    // The radius grows fourfold and the area sixteenfold, yet the mass may rise by only 2.4
    // percent (51.2 / 50 = 1.024). The density therefore has to fall to about 0.064 of the normal
    // one.
    EXPECT_NEAR(p.body().mass() / normalMass, 51.2 / 50, 1e-3);
    EXPECT_NEAR(p.velocity().x, 0, 1e-3) << "the grown body starts at rest";

    env.at(100);
    EXPECT_NEAR(p.image()->xScale, 1.2, 1e-6);
    env.at(210);
    EXPECT_NEAR(p.image()->xScale, 0.82, 1e-6);

    struct Mark {
        double ms;
        bool warning;
        bool grown;
    };
    // The warning starts about 600 ms before the end, at 9400, and changes about every 100 ms in
    // the stretch sampled. The first two and the last two marks sit 20 ms either side of a change,
    // which leaves room for rounding to frames.
    const Mark marks[] = {{9380, false, true}, {9420, true, true},  {9520, false, true},  {9620, true, true},
                          {9720, false, true}, {9980, false, true}, {10020, false, false}};
    for (const auto& m : marks) {
        SCOPED_TRACE(m.ms);
        env.at(m.ms);
        EXPECT_EQ(warned(p), m.warning);
        EXPECT_EQ(CharaManager::getGrowStatus(), m.grown);
        EXPECT_DOUBLE_EQ(radius(p), m.grown ? 40 : 10);
    }
    EXPECT_NEAR(p.body().mass(), normalMass, 1e-6);
    // Growing drops the speed but shrinking must not, so what the rider gained since the start has
    // to carry over.
    EXPECT_GT(p.velocity().x, 100) << "the shrink keeps the grown body's speed";
    env.at(10300);
    EXPECT_NEAR(p.image()->xScale, 0.22, 1e-6);
}

// Pot mode is looked at twice: near 3400 ms to decide on the blink, and at 4000 ms to decide on
// the shrink. The shrink is put off once, by 12000 ms, and then happens even with the flag still
// set, hence 16000.
TEST(GrowMode, PotModeHoldsTheShrinkBackAndStopsTheBlink) {
    struct Case {
        const char* name;
        bool potAtWarning, potAtEnd;
        double shrinkMs;
        bool blinks;
    };
    const Case cases[] = {
        {"pot throughout", true, true, 16000, false},
        {"pot only at the warning", true, false, 4000, false},
        {"pot only at the end", false, true, 16000, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        GrowEnv env;
        auto& p = *env.player;
        // Only the flag is set and no pot is started, so the body stays the rider's own.
        CharaManager::module().inPotMode = k.potAtWarning;
        CharaManager::startGrow(p); // 4000 ms
        env.at(3420);
        EXPECT_EQ(warned(p), k.blinks);
        // Changing the flag between the two moments tests each decision apart from the other.
        CharaManager::module().inPotMode = k.potAtEnd;
        env.at(k.shrinkMs - 20);
        EXPECT_TRUE(CharaManager::getGrowStatus());
        env.at(k.shrinkMs + 20);
        EXPECT_FALSE(CharaManager::getGrowStatus());
    }
}

TEST(GrowMode, AShrinkAfterACrashKeepsTheBodyASensor) {
    GrowEnv env;
    auto& p = *env.player;
    CharaManager::startGrow(p);
    env.at(500);
    p.gameover();
    env.at(1000);
    EXPECT_TRUE(p.body().isSensor());
    // The crash does not cancel the grow timer, so the shrink still comes at 4000 ms. It must keep
    // the sensor state while changing the size, or the road would hold the crashed rider again.
    env.at(4100);
    EXPECT_FALSE(CharaManager::getGrowStatus());
    EXPECT_DOUBLE_EQ(radius(p), 10);
    EXPECT_TRUE(p.body().isSensor()) << "a crashed rider falls through everything";
}

TEST(GrowMode, AShrinkWhileThePotRollsLeavesThePotItsBody) {
    itemtest::ItemEnv env;
    auto& p = *env.player;
    CharaManager::startGrow(p); // 4000 ms
    CharaManager::startItem(p, "db2");
    // Measured once the pot has started, so the later comparison is with the pot's body and not
    // with the rider's.
    const double potMass = p.body().mass();
    env.at(16100); // held back 12000 ms, the pot still rolling
    EXPECT_FALSE(CharaManager::getGrowStatus());
    EXPECT_DOUBLE_EQ(radius(p), 100) << "the pot keeps rolling on its own body";
    EXPECT_NEAR(p.body().mass(), potMass, 1e-6);
    // The size to return to depends on the grow status when the pot ends, not when it began: 10
    // here, but 40 in the next test, where the growth is still on.
    p.deleteModelAll();
    EXPECT_DOUBLE_EQ(radius(p), 10) << "the pot's end gives back the normal body";
}

TEST(GrowMode, AGrowthWhileThePotRollsLeavesThePotItsBody) {
    itemtest::ItemEnv env;
    auto& p = *env.player;
    CharaManager::startItem(p, "db2");
    const double potMass = p.body().mass();
    CharaManager::startGrow(p);
    EXPECT_TRUE(CharaManager::getGrowStatus());
    EXPECT_DOUBLE_EQ(radius(p), 100) << "the pot keeps rolling on its own body";
    EXPECT_NEAR(p.body().mass(), potMass, 1e-6);
    p.deleteModelAll();
    EXPECT_DOUBLE_EQ(radius(p), 40) << "the pot's end gives back the grown body";
}

TEST(GrowMode, AGrowGemWhileGrownOnlyLosesItsBody) {
    GrowEnv env;
    auto& p = *env.player;
    SaveData::setZenriCurrentNo(5);
    SaveData::setZenriHaveNo(5, 1); // 5000 ms
    env.course->state().pelbrixPerGrow = 100;
    CharaManager::startGrow(p);
    env.at(2000);
    // The status is lowered only around spawnGem() and raised again before the contact, so the
    // timer from startGrow() keeps running untouched.
    CharaManager::setGrowStatus(false); // let the course place one more grow gem
    CourseManager::SpawnOptions big;
    big.isBig = true;
    auto gem = env.course->spawnGem(0, -300, big);
    CharaManager::setGrowStatus(true);
    // Without this check the test could pass on an ordinary gem and prove nothing about grow gems.
    ASSERT_EQ(CourseManager::piece(*gem).attr2, "pelbrix");
    p.state().collisionQueue.push_back({p.body(), platform::CollisionPhase::Began,
                                        CharaManager::copyContact(gem, platform::bodyOf(*gem), *p.object())});
    env.at(2100);
    EXPECT_FALSE(platform::bodyOf(*gem).isValid());
    // The gem is taken just after 2000 ms. A timer started afresh would end near 7000, so being
    // normal again at 5020 shows that the first one still counts.
    env.at(4980);
    EXPECT_TRUE(CharaManager::getGrowStatus());
    env.at(5020);
    EXPECT_FALSE(CharaManager::getGrowStatus()) << "grow mode is not lengthened";
}

TEST(GrowMode, ItemModelsGrowAndShrinkWithTheRider) {
    GrowEnv env;
    auto& p = *env.player;
    auto part = [&] {
        auto r = platform::make<platform::Rect>(p.spriteGroup().get(), 10.0, 10.0);
        // An offset other than zero makes a moved part visible: growing brings the cave part to 0
        // and leaves the rod at -50.
        r->y = -50;
        return std::static_pointer_cast<platform::DisplayObject>(r);
    };
    auto& models = p.playerState().models;
    models["propeller"].parts = {{"rod", part()}, {"wing", part()}};
    models["cave"].parts = {{"cave", part()}};
    CharaManager::startGrow(p);
    EXPECT_DOUBLE_EQ(models["propeller"].parts["rod"]->xScale, 2);
    EXPECT_DOUBLE_EQ(models["propeller"].parts["wing"]->yScale, 2);
    EXPECT_DOUBLE_EQ(models["cave"].parts["cave"]->xScale, 2);
    EXPECT_DOUBLE_EQ(models["cave"].parts["cave"]->y, 0);
    EXPECT_DOUBLE_EQ(models["propeller"].parts["rod"]->y, -50);
    CharaManager::shrink(p);
    EXPECT_DOUBLE_EQ(models["propeller"].parts["rod"]->xScale, 1);
    EXPECT_DOUBLE_EQ(models["cave"].parts["cave"]->yScale, 1);
}

// The grown body spins far faster than it rolls, so the road's grip pushes it on by μ·g/60 within
// every 1/60 s step (friction 1 with the road; g in px/s²): 25 × cap / 350 px/s, which it used to
// keep on top of its cap, twice over at 30 fps. It rides at its cap at both rates now: neither the
// speed the game reads nor the ground it covers in any frame passes the cap by more than the
// rounding of positions, 0.1 px/s, a small part of one step's push.
TEST(GrowMode, TheGrownRiderKeepsItsCapOnFlatRoadAtBothRates) {
    for (double cap : {350.0, 370.0, 400.0, 500.0}) {
        SCOPED_TRACE(testing::Message() << "cap " << cap);
        // Index 0 holds the mean speed at 30 fps and index 1 the one at 60.
        double mean[2] = {};
        for (int fps : {30, 60}) {
            SCOPED_TRACE(testing::Message() << fps << " fps");
            RiderEnv env(fps, cap);
            SaveData::setSkillNo(SkillList::BIG_TIME); // grown for 10 s
            env.flatRoad();
            env.runFor(500);
            auto& p = *env.player;
            CharaManager::startGrow(p);
            // Gravity is turned into px/s² and multiplied by one 1/60 s step. It scales with the
            // cap, so the push is 25 px/s at 350 and about 35.7 at 500.
            const double drive = env.physics->gravity().y * platform::PIXELS_PER_METRE / 60;
            EXPECT_NEAR(drive, 25 * cap / 350, 1e-4);
            const double x0 = p.x();
            double fastest = 0, farthest = 0;
            for (int i = 0; i < 5 * fps; ++i) {
                const double before = p.x();
                env.frames(1);
                fastest = std::max(fastest, p.velocity().x);
                // The distance of a frame times the frame rate is a speed in px/s, comparable at
                // both rates. It would reveal ground gained within a step that the velocity read
                // afterwards does not show.
                farthest = std::max(farthest, (p.x() - before) * fps);
            }
            ASSERT_TRUE(CharaManager::getGrowStatus());
            EXPECT_LE(fastest, cap + 1e-3);
            EXPECT_LE(farthest, cap + 0.1) << "one step's push is " << drive;
            mean[fps == 60] = (p.x() - x0) / 5;
            // A lower bound is needed too, since a rider that stands still would pass both limits
            // above.
            EXPECT_GT(mean[fps == 60], cap - 30) << "it rides, not crawls";
        }
        EXPECT_NEAR(mean[0] / mean[1], 1, 0.01) << "30 fps " << mean[0] << ", 60 fps " << mean[1];
    }
}

// Where the cap is off (a cannon shot) or gone (a crash, the shrink) nothing holds the body.
TEST(GrowMode, TheGrownCapLetsGoWhereTheCapDoes) {
    struct Case {
        const char* name;
        std::function<void(RiderEnv&)> act;
        bool held;
    };
    const Case cases[] = {
        {"grown", [](RiderEnv&) {}, true},
        {"cannon shot",
         [](RiderEnv& env) {
             ContactCopy cannon;
             cannon.attr = "cannon";
             env.player->state().collisionQueue.push_back(
                 {env.player->body(), platform::CollisionPhase::Began, cannon});
         },
         false},
        {"crash", [](RiderEnv& env) { env.player->gameover(); }, false},
        {"shrunk", [](RiderEnv& env) { CharaManager::shrink(*env.player); }, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        RiderEnv env;
        env.course->state().cameraLimitY = 1e9;
        auto& p = *env.player;
        CharaManager::startGrow(p);
        env.frames(1);
        EXPECT_DOUBLE_EQ(p.body().speedCapX(), 350);
        k.act(env);
        env.frames(1);
        // Infinity is how a body without a cap reads, so the comparison can be exact.
        EXPECT_EQ(p.body().speedCapX(), k.held ? 350 : std::numeric_limits<double>::infinity());
    }
    // The shot itself throws the grown rider well past the cap.
    RiderEnv env;
    env.course->state().cameraLimitY = 1e9;
    CharaManager::startGrow(*env.player);
    env.frames(1);
    ContactCopy cannon;
    cannon.attr = "cannon";
    env.player->state().collisionQueue.push_back(
        {env.player->body(), platform::CollisionPhase::Began, cannon});
    env.frames(1);
    EXPECT_GT(env.player->velocity().x, 600);
}

TEST(GrowMode, ItsTimersStandStillWhileTheRiderIsPaused) {
    GrowEnv env;
    auto& p = *env.player;
    CharaManager::startGrow(p); // 4000 ms
    env.at(1000);
    p.pause();
    // One second has run and 3000 ms remain. The five seconds of the pause do not count, which
    // puts the shrink at 6000 + 3000 = 9000 ms.
    env.at(6000);
    EXPECT_TRUE(CharaManager::getGrowStatus());
    p.resume();
    env.at(8900);
    EXPECT_TRUE(CharaManager::getGrowStatus());
    env.at(9100);
    EXPECT_FALSE(CharaManager::getGrowStatus());
}

} // namespace
