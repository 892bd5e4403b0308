// The in-run mission chain of a Lunbo run with the real mission list: a reached mission is
// saved at once and the next one starts after the countdown; a group's end, the last mission
// or a crash end the chain, and nothing of a countdown reaches a later run.
#include "run/GameEnv.hpp"

#include "events/lunbo/LunboLevelList.hpp"
#include "run/Terms.hpp"
#include "services/ClearTerms.hpp"
#include "services/Installed.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Tests start a run at a saved mission, meet goals through the term counters and let frames pass
// to follow slot 1, the progress bar and the save.
class LunboChain : public testing::Test {
protected:
    // env, a member, is complete before this body runs, so the real list goes in after the
    // environment's own set-up and before a run begins.
    LunboChain() { services::install<services::LunboLevels>(std::make_unique<events::LunboLevels>()); }

    Game::GameScene& startAt(int mission) {
        SaveData::setLunboStage(mission);
        return env.startRun("lunbo");
    }
    std::string slot() { return env.scene().termText1()->front->text(); }
    // Progress of slot 1, from 0.0001 for empty to 1 for full.
    double bar() { return Game::loadingBar1()->xScale; }
    int mission() { return static_cast<int>(SaveData::getLunboStage().toInt(0)); }
    int lunboLevel() { return static_cast<int>(SaveData::getZenriHaveNo(9).toInt(0)); }
    // Makes slot 1's goal one marble away and collects it.
    void reachGoal() {
        // Shrinks whatever goal is running to a single marble, so one count meets it. The altered
        // term stays until a next mission is installed, and the crash test relies on that.
        Game::setTerm("TERM", TERM_BEE_DAMA);
        Game::setTerm("TERM_NUM", 1);
        CharaManager::addTermsCount("termsBeeDama");
    }
    // Runs whole frames and may stop up to one frame past t; the small tolerance keeps a rounding
    // error from adding a further frame.
    void untilMs(double t) {
        while (env.rt->frameTimeMs() < t - 1e-6) env.frames(1);
    }
    bool toasted(const std::string& text) { return !gametest::toastsShowing(text).empty(); }

    gametest::GameEnv env;
};

TEST_F(LunboChain, TheThirtiethMarbleOfMissionFourStartsMissionFive) {
    startAt(4);
    EXPECT_EQ(slot(), "ビー玉 : 0/30");
    for (int i = 0; i < 29; ++i) CharaManager::addTermsCount("termsBeeDama");
    CharaManager::addTermsCount("termsDBGreen"); // the pot colours count for the whole run
    EXPECT_EQ(slot(), "ビー玉 : 29/30");
    EXPECT_EQ(mission(), 4);
    CharaManager::addTermsCount("termsBeeDama");
    EXPECT_EQ(slot(), "★ビー玉 クリア");
    EXPECT_DOUBLE_EQ(bar(), 1);
    EXPECT_TRUE(toasted("★ビー玉 クリア"));
    EXPECT_EQ(mission(), 5);
    EXPECT_TRUE(Game::getMisstionClear());
    // The cleared goal's own count starts again, while the pot colour keeps its 1.
    EXPECT_EQ(CharaManager::getTermsCount("termsBeeDama"), 0);
    EXPECT_EQ(CharaManager::getTermsCount("termsDBGreen"), 1);
    // Counting goes on without redrawing until the next mission is in.
    CharaManager::addTermsCount("termsJump");
    EXPECT_EQ(slot(), "★ビー玉 クリア");

    // Each step is looked at just before its time and a frame after it.
    struct Step {
        double atMs; // since the goal
        const char* text;
    };
    const Step steps[] = {
        {2000, "次のミッションは！"}, {5000, "3"}, {6000, "2"}, {7000, "1"}, {8000, "ジャンプ : 0/20"}};
    const double start = env.rt->frameTimeMs();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.atMs);
        // Looking 20 ms before and one frame after catches a step that runs too early as well as
        // one that runs too late.
        untilMs(start + step.atMs - 20);
        EXPECT_NE(slot(), step.text);
        // The toast runs from 3500 to 5300 ms, so it is still up at 4980.
        if (step.atMs == 5000) {
            EXPECT_EQ(slot(), "次のミッションは！");
            EXPECT_TRUE(toasted("ジャンプを20回しよう！")); // shown at 3500 ms, for 1800 ms
        }
        untilMs(start + step.atMs + env.rt->frameMs());
        EXPECT_EQ(slot(), step.text);
        if (step.atMs == 2000) {
            EXPECT_DOUBLE_EQ(bar(), 0.0001);
            EXPECT_FALSE(toasted("ジャンプを20回しよう！"));
        }
    }
    EXPECT_EQ(Game::getTerm("vostrelTerm1"), TERM_JUMP);
    EXPECT_EQ(Game::getTerm("vostrelTermNum1"), 20);
    EXPECT_EQ(CharaManager::getIsTermClear(1), false);
    // The jump made during the countdown is not carried over: the new mission begins at 0, so the
    // next jump reads 1/20.
    EXPECT_EQ(CharaManager::getTermsCount("termsJump"), 0);
    EXPECT_EQ(CharaManager::getTermsCount("termsDBGreen"), 1);
    EXPECT_DOUBLE_EQ(bar(), 0.0001);
    CharaManager::addTermsCount("termsJump");
    EXPECT_EQ(slot(), "ジャンプ : 1/20");
    EXPECT_EQ(mission(), 5);
}

TEST_F(LunboChain, AGroupsEndTheLastMissionOrACrashEndTheChain) {
    struct Case {
        int mission;
        bool crashed;
        int saved;
        int level; // 0: left as it was
        bool goesOn;
    };
    // The chain goes on only from 104, inside a group and without a crash. Where it ends, the
    // expected level is the mission divided by 15, rounded down, plus 1: 14 gives 1, 15 gives 2,
    // 30 gives 3, 105 gives 8.
    const Case cases[] = {
        {15, false, 16, 2, false},   {14, true, 15, 1, false},  {104, false, 105, 0, true},
        {105, false, 106, 8, false}, {30, false, 31, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mission);
        // Back to 0 each time, so that a level seen below was written by this run; 104 must leave
        // it alone.
        SaveData::setZenriHaveNo(9, 0);
        startAt(c.mission);
        env.player->body->gameover = c.crashed;
        reachGoal();
        EXPECT_EQ(mission(), c.saved);
        EXPECT_EQ(lunboLevel(), c.level);
        EXPECT_TRUE(Game::getMisstionClear());
        if (!c.goesOn) {
            EXPECT_EQ(slot(), "ミッションクリア！");
        }
        env.runFor(8000);
        if (c.goesOn) {
            EXPECT_EQ(slot(), "土鍋 : 0/3"); // mission 105
        } else {
            EXPECT_EQ(slot(), "ミッションクリア！");
            EXPECT_DOUBLE_EQ(bar(), 0.0001);
            EXPECT_EQ(CharaManager::getIsTermClear(1), true);
        }
        EXPECT_EQ(mission(), c.saved);
    }
}

TEST_F(LunboChain, ADistanceMissionCountsFromWhereItBegins) {
    startAt(6); // likes, then 300 m
    env.rideTo(412);
    for (int i = 0; i < 10; ++i) CharaManager::addTermsCount("termsGood");
    EXPECT_EQ(mission(), 7);
    env.runFor(8000);
    EXPECT_EQ(Game::getTerm("vostrelTerm1"), TERM_DISTANCE);
    // The distance goal is absolute: 412 ridden plus the mission's 300 makes 712, so the bar
    // begins at 412 / 712, about 0.58, and not empty.
    EXPECT_EQ(Game::getTerm("vostrelTermNum1"), 712);
    EXPECT_EQ(slot(), "距離 : 412/712");
    EXPECT_DOUBLE_EQ(bar(), 412.0 / 712.0);
}

TEST_F(LunboChain, ACrashDuringTheCountdownInstallsNothing) {
    // One crash in each stretch: before the "next mission" line at 2000 ms, before the toast at
    // 3500, after it, and during the last second.
    for (double crashAt : {1000.0, 2500.0, 4000.0, 7500.0}) {
        SCOPED_TRACE(crashAt);
        startAt(4);
        reachGoal();
        env.runFor(crashAt);
        env.player->body->gameover = true;
        const std::string shown = slot();
        env.runFor(9000 - crashAt);
        EXPECT_EQ(Game::getTerm("vostrelTerm1"), TERM_BEE_DAMA);
        EXPECT_EQ(Game::getTerm("vostrelTermNum1"), 1);
        EXPECT_EQ(CharaManager::getIsTermClear(1), true);
        // Only the "next mission" line may still come; no later step runs.
        if (crashAt < 2000)
            EXPECT_EQ(slot(), "次のミッションは！");
        else
            EXPECT_EQ(slot(), shown);
        EXPECT_EQ(mission(), 5);
    }
}

TEST_F(LunboChain, ARunGoneMidCountdownLeavesTheNextRunAlone) {
    startAt(4);
    reachGoal();
    env.runFor(3000);
    env.rt->scenes().gotoScene("before");
    env.frames(1);
    startAt(mission());
    for (int i = 0; i < 3; ++i) CharaManager::addTermsCount("termsJump");
    for (int second = 0; second < 8; ++second) {
        SCOPED_TRACE(second);
        // A left-over step would change this text or set the jumps back to 0. The loop reaches
        // past the 8000 ms at which the old countdown would have ended.
        EXPECT_EQ(slot(), "ジャンプ : 3/20");
        env.runFor(1000);
    }
    EXPECT_FALSE(toasted("ジャンプを20回しよう！"));
    EXPECT_EQ(CharaManager::getTermsCount("termsJump"), 3);
    EXPECT_FALSE(Game::getMisstionClear());
    EXPECT_EQ(mission(), 5);
}

TEST_F(LunboChain, SlotTwoNeverStartsTheChain) {
    // Serves the same two goals for whatever stage is asked: a score this test never reaches in
    // slot 1 and a single jump in slot 2.
    env.clearTerms = [](const std::string&, int) {
        ClearTermRow r;
        r.terms1 = TERM_SCORE;
        r.trnum1 = 50000;
        r.terms2 = TERM_JUMP;
        r.trnum2 = 1;
        return r;
    };
    SaveData::setLunboStage(4);
    env.startRun("wumbel");
    GameData::stageType() = "lunbo"; // both slots, read as a Lunbo run
    CharaManager::addTermsCount("termsJump");
    EXPECT_EQ(env.scene().termText2()->front->text(), "★ジャンプ クリア");
    EXPECT_TRUE(toasted("★ジャンプ クリア"));
    env.runFor(8000);
    // Clearing slot 2 marks only itself: mission 4 stays saved, the cleared flag stays off, and
    // the jump count is not reset as a goal in slot 1 would do.
    EXPECT_EQ(mission(), 4);
    EXPECT_FALSE(Game::getMisstionClear());
    EXPECT_EQ(CharaManager::getTermsCount("termsJump"), 1);
}

} // namespace
