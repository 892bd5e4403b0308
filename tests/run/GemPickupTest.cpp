/*
 * Checks what taking a gem does to points, counters, course state and the gem itself. Most tests
 * lay gems with the course, hand a contact to CharaManager::takeGem through pick, and then read
 * the reported event in env.events, the names in env.terms, the GameData counters and the course's
 * excitement. Since these add up over a test, several tests reset them before the pick they
 * measure. The last test lets the physics engine produce the contact, to show that the rider's
 * flight is not disturbed.
 */
#include "run/RiderEnv.hpp"

#include "core/GameData.hpp"
#include "run/PlayerGems.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace ridertest;
using CourseManager::SpawnOptions;
using CourseManager::Step;
using CourseManager::StepList;
using platform::ObjectPtr;

CourseManager::CoursePiece& fields(const ObjectPtr& o) { return CourseManager::piece(*o); }

// What the player's body meets inside the physics step, handed over directly.
bool pick(RiderEnv& env, const ObjectPtr& gem) {
    // The contact starts out enabled, and takeGem may switch it off. A result of false therefore
    // means the rider passes through, and true means the engine handles the contact as usual.
    platform::PreCollisionEvent ev{env.player->object(), gem, env.player->body(), platform::bodyOf(*gem),
                                   true};
    CharaManager::takeGem(*env.player, ev);
    return ev.enabled;
}

// Call it after a pick that reports an event. The reference points into env.events, so read what
// is needed before the next pick adds another one.
const RiderEvent& lastDrop(const RiderEnv& env) {
    EXPECT_FALSE(env.events.empty());
    EXPECT_EQ(env.events.back().action, "getDrop");
    return env.events.back();
}

// A chain of `n` small gems and its end, laid 10 px apart.
std::vector<ObjectPtr> chain(RiderEnv& env, int n) {
    StepList steps;
    // The loop runs to n inclusive, giving n small gems plus one more step that runSteps turns
    // into the chain end. With n = 0 the result is a lone end. Only the pieces added since the
    // count was taken are returned.
    for (int i = 0; i <= n; ++i) steps.push_back(Step("score", 10.0 * (i + 1), -30));
    const size_t before = env.course->state().courseObjects.size();
    env.course->runSteps(steps);
    const auto& objs = env.course->state().courseObjects;
    return {objs.begin() + static_cast<std::ptrdiff_t>(before), objs.end()};
}

ObjectPtr bigGem(RiderEnv& env) {
    CharaManager::setGrowStatus(true); // no grow gem instead
    SpawnOptions o;
    o.isBig = true;
    // The kind "db" is not subject to the limit of three held big gems, so a fourth can still be
    // laid and taken.
    o.kind = "db";
    auto gem = env.course->spawnGem(100, -50, o);
    CharaManager::setGrowStatus(false);
    return gem;
}

// A complete chain of n gems raises getNum by one for each full ten, from 1 at n = 0 to 5 at n =
// 40. Its end pays 5 plus getPoint: for n = 12 that is 5 + 5 = 10, and for n = 40 it is 5 + 100 =
// 105. The points stay at 100 for longer chains.
TEST(GemPickup, ChainBonusByTheChainsLength) {
    struct Case {
        int n;
        int getNum, getPoint;
    };
    const Case cases[] = {{0, 1, 1},   {9, 1, 1},   {10, 2, 5},   {12, 2, 5},  {19, 2, 5},
                          {20, 3, 15}, {39, 4, 30}, {40, 5, 100}, {45, 5, 100}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.n);
        RiderEnv env;
        auto gems = chain(env, k.n);
        ASSERT_EQ(gems.size(), static_cast<size_t>(k.n + 1));
        for (int i = 0; i < k.n; ++i) EXPECT_FALSE(pick(env, gems[static_cast<size_t>(i)]));
        for (const auto& e : env.events) EXPECT_EQ(e.getDropNum, 1);
        // The small gems have already raised the excitement and reported their terms, so both are
        // cleared to measure the end alone.
        env.course->state().excitement = 0;
        env.terms.clear();
        pick(env, gems.back());
        const RiderEvent& e = lastDrop(env);
        EXPECT_EQ(e.type, "last");
        EXPECT_TRUE(e.isAllGet);
        EXPECT_EQ(e.getNum, k.getNum);
        EXPECT_EQ(e.getPoint, k.getPoint);
        EXPECT_EQ(e.getDropNum, 5 + k.getPoint);
        EXPECT_FALSE(e.connectBonus);
        EXPECT_DOUBLE_EQ(env.course->getExcite(), k.getPoint);
        EXPECT_EQ(env.terms, std::vector<std::string>{"termsBeeDama"});
    }
    // The table on its own, past the lengths a course lays.
    EXPECT_EQ(CharaManager::chainBonus(99).getNum, 10);
    EXPECT_EQ(CharaManager::chainBonus(99).getPoint, 100);
}

// Eleven of the twelve gems are taken. The end then pays its plain 5 instead of 10, reports the
// lowest bonus row and adds no excitement, although getPoint still reads 1.
TEST(GemPickup, AChainWithAMissedGemPaysOnlyItsEnd) {
    RiderEnv env;
    auto gems = chain(env, 12);
    for (int i = 0; i < 12; ++i)
        if (i != 4) pick(env, gems[static_cast<size_t>(i)]);
    const double before = env.course->getExcite();
    pick(env, gems.back());
    const RiderEvent& e = lastDrop(env);
    EXPECT_FALSE(e.isAllGet);
    EXPECT_EQ(e.getDropNum, 5);
    EXPECT_EQ(e.getNum, 1);
    EXPECT_EQ(e.getPoint, 1);
    EXPECT_DOUBLE_EQ(env.course->getExcite(), before);
}

TEST(GemPickup, TakenGemsThatLeftTheCourseStillCountForTheirChain) {
    RiderEnv env;
    auto gems = chain(env, 10);
    const ObjectPtr end = gems.back();
    // The taken gems leave the screen, and the course drops them as its frame loop does.
    auto& objs = env.course->state().courseObjects;
    for (int i = 0; i < 10; ++i) {
        const ObjectPtr g = gems[static_cast<size_t>(i)];
        pick(env, g);
        g->removeSelf();
        objs.erase(std::find(objs.begin(), objs.end(), g));
    }
    // Drops the test's own references. Only the end is still held here, so the chain has to know
    // its gems were taken without help from this list.
    gems.clear();
    pick(env, end);
    EXPECT_TRUE(lastDrop(env).isAllGet);
    EXPECT_EQ(lastDrop(env).getNum, 2);
}

// The bonus comes when the row reaches a multiple of 100 and is worth 400 for each hundred. From
// 99 a small gem pays 1 + 400 = 401, a lone chain end 5 + 1 + 400 = 406, and from 199 a small gem
// pays 1 + 800 = 801. From 98 or 100 the row becomes 99 or 101 and pays nothing extra.
TEST(GemPickup, TheHundredthGemInARowGivesTheConnectBonus) {
    struct Case {
        int row;          // gems in a row before
        bool last;        // the gem taken is a chain end (of an empty chain)
        int connectBonus; // 0: none
        int points;
    };
    const Case cases[] = {
        {98, false, 0, 1}, {99, false, 1, 401}, {99, true, 1, 406}, {199, false, 2, 801}, {100, false, 0, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.row);
        RiderEnv env;
        GameData::itemConnectGetNum() = k.row;
        SpawnOptions o;
        o.isLast = k.last;
        pick(env, env.course->spawnGem(0, 0, o));
        const RiderEvent& e = lastDrop(env);
        EXPECT_EQ(e.getDropNum, k.points);
        EXPECT_EQ(e.connectBonus.value_or(0), k.connectBonus);
        EXPECT_EQ(GameData::itemConnectGetNum(), k.row + 1);
    }
}

TEST(GemPickup, ABigGemNeitherCountsNorBreaksTheRow) {
    RiderEnv env;
    GameData::itemConnectGetNum() = 99;
    pick(env, bigGem(env));
    EXPECT_EQ(GameData::itemConnectGetNum(), 99);
    EXPECT_FALSE(lastDrop(env).connectBonus);
    pick(env, env.course->spawnGem(0, 0, {}));
    EXPECT_EQ(lastDrop(env).connectBonus.value_or(0), 1);
    EXPECT_EQ(lastDrop(env).getDropNum, 401);
}

// The first three big gems pay 40 each and fill the held set; the third also brings 100 excitement
// and sets the two course flags, which then stay set. A fourth pays 0 and leaves the held count
// and colours alone, but still counts in superDropCnt and still adds 3 experience, from 9 to 12.
TEST(GemPickup, TheSetOfThreeBigGems) {
    RiderEnv env;
    CourseManager::updateZenriExp(0, 1);
    struct Row {
        int points;
        bool max;
        int held;
    };
    const Row rows[] = {{40, false, 1}, {40, false, 2}, {40, true, 3}, {0, false, 3}};
    std::vector<int> colours;
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Cleared for each gem, so the reading afterwards shows what that single gem added.
        env.course->state().excitement = 0;
        auto gem = bigGem(env);
        colours.push_back(fields(gem).dropColor);
        pick(env, gem);
        const RiderEvent& e = lastDrop(env);
        EXPECT_EQ(e.type, "big");
        EXPECT_EQ(e.getDropNum, rows[i].points);
        EXPECT_EQ(e.isMaxBigGem, rows[i].max);
        ASSERT_TRUE(e.color);
        EXPECT_DOUBLE_EQ(e.color->r, fields(gem).color.r);
        EXPECT_EQ(GameData::superDropNum(), rows[i].held);
        EXPECT_EQ(GameData::superDropCnt(), static_cast<int>(i) + 1);
        EXPECT_EQ(CourseManager::getZenriExp(), 3 * static_cast<int>(i + 1));
        EXPECT_DOUBLE_EQ(env.course->getExcite(), rows[i].max ? 100 : 0);
        EXPECT_EQ(env.course->state().dbAppearFlg, i >= 2);
        EXPECT_EQ(env.course->state().dbGoldStartFlg, i >= 2);
    }
    const auto& s = env.course->state();
    EXPECT_EQ(s.superDropNumColor1, colours[0]);
    EXPECT_EQ(s.superDropNumColor2, colours[1]);
    EXPECT_EQ(s.superDropNumColor3, colours[2]);
    const auto& held = env.player->playerState().heldColours;
    EXPECT_EQ(std::vector<int>(held.begin(), held.end()),
              std::vector<int>(colours.begin(), colours.begin() + 3));
    EXPECT_TRUE(env.terms.empty()) << "big gems count their contacts, not their pick-ups";
}

// The rider can touch the same gem again before it leaves the course. The already mark keeps the
// second contact from counting, yet that contact must still be switched off or the hidden gem
// would push the rider.
TEST(GemPickup, AGemIsTakenOnceAndHidden) {
    RiderEnv env;
    auto gem = env.course->spawnGem(0, 0, {});
    EXPECT_FALSE(pick(env, gem));
    EXPECT_FALSE(pick(env, gem)) << "a taken gem still never stops the rider";
    EXPECT_EQ(env.countEvents("getDrop"), 1);
    EXPECT_EQ(GameData::itemConnectGetNum(), 1);
    EXPECT_FALSE(gem->isVisible);
    EXPECT_TRUE(fields(gem).already);
    EXPECT_TRUE(platform::bodyOf(*gem).isSensor());
    EXPECT_EQ(env.terms, std::vector<std::string>{"termsBeeDama"});
}

TEST(GemPickup, GrowGemAndWhatTheRiderIgnores) {
    RiderEnv env;
    SaveData::setZenriCurrentNo(5);
    // The environment has already made its course, so the percentage is written into the course
    // state instead of the save record.
    env.course->state().pelbrixPerGrow = 100;
    CourseManager::updateZenriExp(0, 1);
    auto& c = *env.course;
    SpawnOptions o;
    o.isBig = true;
    auto grow = c.spawnGem(0, 0, o);
    ASSERT_EQ(fields(grow).attr2, "pelbrix");
    platform::PreCollisionEvent ev{env.player->object(), grow, env.player->body(), platform::bodyOf(*grow),
                                   true};
    CharaManager::takeGem(*env.player, ev);
    ASSERT_FALSE(env.events.empty());
    const RiderEvent& e = env.events.back();
    EXPECT_EQ(e.type, "pelbrix");
    EXPECT_EQ(e.getDropNum, 0);
    EXPECT_FALSE(e.color);
    EXPECT_EQ(CourseManager::getZenriExp(), 1);
    EXPECT_EQ(GameData::superDropNum(), 0);
    EXPECT_FALSE(CharaManager::getGrowStatus()) << "grow mode starts from the queued contact";

    // Pieces that are not gems, and anything after the crash, are left to the engine.
    auto road = env.course->createRoad(100, 0);
    EXPECT_TRUE(pick(env, road));
    auto gem = env.course->spawnGem(0, 0, {});
    env.player->gameover();
    // Counted after gameover, so an event reported by the crash itself would not be mistaken for
    // one from the pick below.
    const size_t events = env.events.size();
    EXPECT_TRUE(pick(env, gem));
    EXPECT_TRUE(gem->isVisible);
    EXPECT_EQ(env.events.size(), events);
}

TEST(GemPickup, WithoutAListenerTheCountersStillChange) {
    RiderEnv env;
    // A second rider is added beside env.player, and nothing listens to it. The gem must still be
    // hidden and counted, while the event list of the environment stays empty.
    auto quiet = env.factory->addPlayer(env.world, *env.course);
    auto gem = bigGem(env);
    platform::PreCollisionEvent ev{quiet->object(), gem, quiet->body(), platform::bodyOf(*gem), true};
    CharaManager::takeGem(*quiet, ev);
    EXPECT_EQ(GameData::superDropNum(), 1);
    EXPECT_FALSE(gem->isVisible);
    EXPECT_TRUE(env.events.empty());
}

// The rider flies level through a gem in empty space; only the gem could change its path.
void passThrough(int fps) {
    SCOPED_TRACE(fps);
    RiderEnv env(fps, 320);
    // Gravity is off and the camera limit is moved far away, so neither can change the rider's
    // path during the flight.
    env.physics->setGravity(0, 0);
    env.course->state().cameraLimitY = 1e9;
    auto gem = env.course->spawnGem(80, -10, {});
    auto* p = env.player.get();
    p->setLinearVelocity(300, 0);
    env.frames(1);
    const platform::Vec2 before = p->velocity();
    // The waiting loop below ends only once the rider is past x 200, so this assertion first makes
    // sure that it really is moving right.
    ASSERT_NEAR(before.x, 300, 1e-3);
    while (p->x() < 200) env.frames(1);
    const platform::Vec2 after = p->velocity();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_NEAR(p->y(), -10, 1e-3);
    EXPECT_EQ(env.countEvents("getDrop"), 1);
    EXPECT_FALSE(gem->isVisible);
    EXPECT_TRUE(platform::bodyOf(*gem).isSensor());
}

// At 30 fps the rider covers twice the distance per frame, so it meets the gem at other positions;
// the contact must leave its speed and height unchanged in both cases.
TEST(GemPickup, PassingThroughAGemLeavesTheVelocityAlone) {
    passThrough(60);
    passThrough(30);
}

} // namespace
