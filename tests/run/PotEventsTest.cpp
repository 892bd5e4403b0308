// The run scene's answers to pot mode's events and to the crashes of computer riders.
#include "run/GameEnv.hpp"

#include "run/GameEvents.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace gametest;
using Strings = std::vector<std::string>;

// Calls the player's listener with a hand-made event, so the scene's answer is checked without a
// pot ride taking place.
void send(GameEnv& env, const std::string& action, const std::string& type) {
    CharaManager::RiderEvent ev;
    ev.action = action;
    ev.type = type;
    env.player->listener(ev);
}

// Searches the layer's children by name, so it tells whether the background exists there, not how
// visible it is.
bool feverShown(GameEnv& env) {
    for (const auto& c : env.scene().bgLayer()->children())
        if (c->name == "feverBG") return true;
    return false;
}

TEST(PotEvents, TheFeverBackgroundFollowsThePotsStartAndEnd) {
    // What the gold continuation's mark does in the time after an event.
    enum class Mark { None, Rising, Hidden };
    struct Step {
        const char* action;
        const char* type;
        bool shown;
        Mark mark;
        double afterMs;
    };
    // A plain pot, then two gold pots chained: the continuation shows the mark, the next
    // pot's start hides it before it has fully grown.
    const Step steps[] = {
        {"startDonabe", "nomalStart", true, Mark::None, 500},
        {"endDonabe", "nomalEnd", false, Mark::None, 500},
        {"startDonabe", "nomalStart", true, Mark::None, 500},
        {"endDonabe", "goldContinue", true, Mark::Rising, 650},
        {"startDonabe", "goldContinue", true, Mark::Hidden, 500},
        {"endDonabe", "goldEnd", false, Mark::Hidden, 500},
    };
    GameEnv env;
    env.startRun();
    const auto& st = env.scene().course()->state();
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.action << " " << s.type);
        send(env, s.action, s.type);
        // Checked right after the event and again after the wait: the switch is immediate, and
        // nothing delayed may undo it.
        EXPECT_EQ(feverShown(env), s.shown);
        EXPECT_EQ(CourseManager::getFever(), s.shown);
        env.runFor(s.afterMs);
        EXPECT_EQ(feverShown(env), s.shown);
        const auto& mark = st.feverContinueMark;
        switch (s.mark) {
        case Mark::None: EXPECT_FALSE(mark); break;
        case Mark::Rising:
            ASSERT_TRUE(mark);
            // Caught part-way, between half and full opacity, so the start event of the next step
            // has to stop a growth that is still going on.
            EXPECT_GT(mark->alpha, 0.5);
            EXPECT_LT(mark->alpha, 1);
            EXPECT_GT(mark->xScale, 1);
            break;
        case Mark::Hidden:
            // Hiding keeps the object: the pointer stays set, with alpha 0 and scale 0.1, and this
            // still holds after the step that follows.
            ASSERT_TRUE(mark);
            EXPECT_NEAR(mark->alpha, 0, 1e-9);
            EXPECT_NEAR(mark->xScale, 0.1, 1e-9);
            break;
        }
    }
    // Gem pick-ups and crashes leave it alone.
    send(env, "getDrop", "big");
    // The last step ended the fever, so this checks that a pick-up does not bring the background
    // back.
    EXPECT_FALSE(feverShown(env));
}

const Strings& returned(GameEnv& env) { return *env.returned; }

TEST(PotEvents, CrashedRidersComeBackByKindWhileThePlayerRides) {
    struct Case {
        const char* kind;
        double earliest, latest; // 0: never
    };
    const Case cases[] = {
        {"enemy", 3000, 3000},   {"solvick", 3000, 3000}, {"friend1", 2000, 3000}, {"friend2", 2000, 3000},
        {"friend3", 2000, 3000}, {"dokuro", 0, 0},        {"cpu", 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kind);
        GameEnv env;
        env.startRun();
        env.sendGameover(k.kind);
        // For a friend, 1980 ms pass with nobody back, then 1040 more reach 3020, just past the
        // latest return. For "enemy" it is 2980 and then 40. A kind with 0 skips this wait and has
        // only the 40 ms before its check.
        if (k.earliest > 0) env.runFor(k.earliest - 20);
        EXPECT_TRUE(returned(env).empty());
        env.runFor(k.latest - k.earliest + 40);
        if (k.earliest > 0)
            EXPECT_EQ(returned(env), Strings{k.kind});
        else
            EXPECT_TRUE(returned(env).empty());
        env.runFor(5000);
        // Five more seconds give a second return for the same crash time to turn up.
        EXPECT_LE(returned(env).size(), 1u);
    }
}

TEST(PotEvents, NoRiderComesBackOnceThePlayerHasCrashed) {
    GameEnv env;
    env.startRun();
    env.sendGameover("enemy");
    env.runFor(3100);
    env.sendGameover("enemy");
    env.runFor(3100);
    EXPECT_EQ(returned(env), (Strings{"enemy", "enemy"})) << "again and again";
    env.sendGameover("enemy");
    // Stops 500 ms before the third return is due, so the player's crash comes while that return
    // is still pending.
    env.runFor(2500);
    env.sendGameover("player");
    env.runFor(700); // past the return, before the run leaves
    // Without this the count below could stay at 2 merely because the run had already been left.
    ASSERT_TRUE(env.inRun());
    EXPECT_EQ(returned(env).size(), 2u);
}

TEST(PotEvents, ReturnDelays) {
    GameEnv env;
    EXPECT_EQ(Game::returnDelay("enemy"), 3000);
    EXPECT_EQ(Game::returnDelay("solvick"), 3000);
    EXPECT_FALSE(Game::returnDelay("dokuro"));
    EXPECT_FALSE(Game::returnDelay("cpu"));
    EXPECT_FALSE(Game::returnDelay("player"));
    std::set<double> seen;
    for (int i = 0; i < 400; ++i) {
        const auto d = Game::returnDelay("friend1");
        ASSERT_TRUE(d);
        EXPECT_GE(*d, 2000);
        EXPECT_LE(*d, 3000);
        EXPECT_EQ(*d, std::floor(*d));
        seen.insert(*d);
    }
    // 400 even draws from 1001 values give about 330 different ones, so 200 leaves wide room for
    // chance, while a fixed or coarsely stepped delay would fail.
    EXPECT_GT(seen.size(), 200u) << "a whole number drawn from 2000 to 3000";
}

} // namespace
