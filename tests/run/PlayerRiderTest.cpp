#include "run/RiderEnv.hpp"

#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "progression/SkillList.hpp"
#include "run/Terms.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ridertest;

// Rolls on a flat road until the speed has settled, then jumps and follows the flight.
struct Flight {
    double rise = 0;
    double ahead = 0;
};
Flight firstJump(int fps) {
    RiderEnv env(fps);
    env.flatRoad();
    env.runFor(1000);
    EXPECT_TRUE(env.player->state().onGround);
    const double y0 = env.player->y(), x0 = env.player->x();
    EXPECT_TRUE(env.player->jump().accepted);
    Flight f;
    double top = y0;
    for (int i = 0; i < fps; ++i) {
        env.frames(1);
        if (env.player->y() < top) {
            top = env.player->y();
            f.ahead = env.player->x() - x0;
        }
    }
    f.rise = y0 - top;
    return f;
}

// A jump tapped in the frame the body is swapped (grow mode ending, say) still lifts the rider.
TEST(PlayerRiderPhysics, AJumpTappedAsTheBodyIsSwappedStillLifts) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        RiderEnv env(fps);
        env.flatRoad();
        env.runFor(1000);
        auto& p = *env.player;
        const double y0 = p.y();
        ASSERT_TRUE(p.jump().accepted);
        CharaManager::BodyParams same;
        same.filter = PhysicsConst::PLAYER_FILTER;
        p.replaceBody(same, true);
        double top = y0;
        for (int i = 0; i < fps; ++i) {
            env.frames(1);
            top = std::min(top, p.y());
        }
        EXPECT_NEAR(y0 - top, 37, 2);
    }
}

TEST(PlayerRiderPhysics, FirstJumpFromFlatRoadRisesAlikeAtBothRates) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        const Flight f = firstJump(fps);
        EXPECT_NEAR(f.rise, 37, 2);
        // A frame at 30 samples every second sub-step, so the top may show one sub-step late.
        EXPECT_NEAR(f.ahead, 69, 8);
    }
}

} // namespace

namespace {

enum class Op { Tap, SetVy, Land, Wait, Crash, SetJumps, Roll };

// One step of a scenario and what must hold right after it.
struct Row {
    Op op;
    double arg = 0;
    std::optional<bool> accepted = {};
    std::optional<int> count = {};
    std::optional<int> landingCount = {};
    std::optional<bool> aura = {};
    std::optional<double> excite = {}; // change of the course's excitement by this step
    std::optional<double> force = {};  // the vertical force of this tap, measured a frame later
    std::optional<int> zenriExp = {};  // the run's bike experience so far
};

struct Scenario {
    const char* name;
    std::vector<Row> rows;
    int skillNo = 0;
    const char* zenriSkill = nullptr;
};

void play(const Scenario& sc) {
    SCOPED_TRACE(sc.name);
    RiderEnv env(60);
    // No road: the only contacts are those a row queues; nothing falls far enough to crash.
    env.course->state().cameraLimitY = 1e9;
    SaveData::setSkillNo(sc.skillNo);
    if (sc.zenriSkill) GameData::zenriSkillName() = sc.zenriSkill;
    auto& p = *env.player;
    const double mass = p.body().mass();
    for (size_t i = 0; i < sc.rows.size(); ++i) {
        const Row& r = sc.rows[i];
        SCOPED_TRACE(testing::Message() << "row " << i);
        const double excite0 = env.course->getExcite();
        CharaManager::JumpResult res{};
        switch (r.op) {
        case Op::Tap: res = p.jump(); break;
        case Op::SetVy: p.setLinearVelocity(p.velocity().x, r.arg); break;
        case Op::Land:
            env.frames(4); // past the landing guard
            env.contact("ground");
            env.frames(1);
            break;
        case Op::Wait: env.runFor(r.arg); break;
        case Op::Crash: p.gameover(); break;
        case Op::SetJumps: p.state().jumpCount = static_cast<int>(r.arg); break;
        case Op::Roll: env.frames(static_cast<int>(r.arg)); break;
        }
        if (r.accepted) {
            EXPECT_EQ(res.accepted, *r.accepted);
        }
        if (r.count) {
            EXPECT_EQ(r.op == Op::Tap ? res.jumpCount : p.state().jumpCount, *r.count);
        }
        if (r.landingCount) {
            EXPECT_EQ(p.landingCount(), *r.landingCount);
        }
        if (r.aura) {
            EXPECT_EQ(p.isStarAura(), *r.aura);
        }
        if (r.excite) {
            EXPECT_NEAR(env.course->getExcite() - excite0, *r.excite, 1e-9);
        }
        if (r.zenriExp) {
            EXPECT_EQ(CourseManager::getZenriExp(), *r.zenriExp);
        }
        if (r.force) {
            env.frames(1);
            const double gravityStep = 1500.0 / 60;
            const double f = (p.velocity().y - gravityStep) * mass / p.forceFactor();
            EXPECT_NEAR(f, *r.force, 0.2);
        }
    }
}

TEST(PlayerRiderJump, StateMachine) {
    const std::vector<Scenario> scenarios = {
        {"two normal jumps, taps inside 50 ms ignored, apex jumps by |vy|",
         {
             {Op::Land},
             {Op::Tap, 0, true, 1, 0, false, 0, -60},
             {Op::Tap, 0, false, 1}, // 17 ms after the first tap: locked
             {Op::Roll, 2},          // 50 ms after the first tap
             {Op::Tap, 0, true, 2},
             {Op::Roll, 1},
             {Op::Tap, 0, false, 2}, // rising fast: no apex jump
             {Op::Wait, 60},
             {Op::SetVy, 51},
             {Op::Tap, 0, false, 2, {}, false, 0},
             {Op::SetVy, -50},
             {Op::Tap, 0, true, 3, {}, true, 1, {}, 1}, // the third jump: aura, excitement, experience
             {Op::SetVy, 49},
             {Op::Tap, 0, true, 4, {}, {}, {}, {}, 2}, // the fourth needs |vy| <= 49
             {Op::SetVy, 48.5},
             {Op::Tap, 0, false, 4}, // the fifth needs <= 48
             {Op::Land, 0, {}, 0},
             {Op::Wait, 200},
             {Op::Tap, 0, true, 1, 0}, // a fresh flight has two normal jumps again
         }},
        {"the 48th jump and later need |vy| <= 5 and start an aura of 46 s",
         {
             {Op::SetJumps, 47},
             {Op::SetVy, 6},
             {Op::Tap, 0, false, 47, {}, false},
             {Op::SetVy, -5},
             {Op::Tap, 0, true, 48, {}, true},
             {Op::SetJumps, 60},
             {Op::SetVy, 5},
             {Op::Tap, 0, true, 61, {}, true},
             {Op::Wait, 45900, {}, {}, {}, true},
             {Op::Wait, 200, {}, {}, {}, false},
         }},
        {"three quick landings give the combo",
         {
             {Op::Land},
             {Op::Tap, 0, true, 1, 0, false, 0, -60}, // the first landing ended no jump
             {Op::Land},
             {Op::Tap, 0, true, 1, 1, false, 0, -65},
             {Op::Land},
             {Op::Tap, 0, true, 1, 2, false, 0, -70},
             {Op::Land},
             {Op::Tap, 0, true, 1, 3, true, 3, -70}, // spin, a 1 s aura, excitement + 3
             {Op::Wait, 1000, {}, {}, 3, false},
             {Op::Land, 0, {}, 0, 3}, // rolling keeps the count
             {Op::Roll, 20, {}, {}, 3},
             {Op::Tap, 0, true, 1, 0, false, 0, -60}, // more than 150 ms after landing
         }},
        {"a second jump of the flight does not count towards the combo",
         {
             {Op::Land},
             {Op::Tap, 0, true, 1, 0},
             {Op::Land},
             {Op::Tap, 0, true, 1, 1},
             {Op::Wait, 60},
             {Op::Tap, 0, true, 2, 1, false, 0, -65},
         }},
        {"higher jumps: the combo still counts, the force stays -70",
         {
             {Op::Land},
             {Op::Tap, 0, true, 1, 0, false, 0, -70},
             {Op::Land},
             {Op::Tap, 0, true, 1, 1, false, 0, -70},
             {Op::Land},
             {Op::Tap, 0, true, 1, 2, false, 0, -70},
             {Op::Land},
             {Op::Tap, 0, true, 1, 3, true, 3, -70},
         },
         SkillList::HIGHER_JUMPS},
        {"the rival character's jump skill",
         {
             {Op::Tap, 0, true, 1, 0, false, 0, -70, 0},
         },
         0,
         "JUMPUP"},
        {"a tap after the crash",
         {
             {Op::Land},
             {Op::Tap, 0, true, 1},
             {Op::Crash},
             {Op::Wait, 100},
             {Op::Tap, 0, false, 1},
             {Op::SetVy, 0},
             {Op::SetJumps, 2},
             {Op::Tap, 0, false, 2},
         }},
    };
    for (const auto& sc : scenarios) play(sc);
}

} // namespace

namespace {

TEST(PlayerRiderJump, JumpsAndCannonShotsReachTheRunsTermCounters) {
    RiderEnv env;
    CharaManager::module() = {}; // the module's own hook, not the test's
    CharaManager::initTerms();
    env.course->state().cameraLimitY = 1e9;
    ASSERT_TRUE(env.player->jump().accepted);
    env.runFor(100);
    ASSERT_TRUE(env.player->jump().accepted);
    env.contact("cannon", "");
    env.frames(1);
    EXPECT_EQ(CharaManager::getTermsCount("termsJump"), 2);
    EXPECT_EQ(CharaManager::getTermsCount("termsCannon"), 1);
    CharaManager::initTerms();
}

} // namespace
