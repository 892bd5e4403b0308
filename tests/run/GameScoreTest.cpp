#include "GameEnv.hpp"

#include "core/SystemUtility.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using gametest::GameEnv;

struct PointsCase {
    const char* name;
    int level;
    int bike;
    int skillNo;
    bool fever;
    double vostrelBonus;
    int64_t expected;
};

class GamePoints : public ::testing::TestWithParam<PointsCase> {};

// The first metre of a rival-race run, through the scene: the record, the course's pot mode
// and the Vostrel level row decide the points.
TEST_P(GamePoints, FirstMetreScoresTheRule) {
    const auto& c = GetParam();
    GameEnv env;
    SaveData::setLevel(c.level);
    SaveData::setZenriCurrentNo(c.bike);
    SaveData::setSkillNo(c.skillNo);
    env.vostrelBonus = c.vostrelBonus;
    auto& scene = env.startRun("nomal");
    CourseManager::module().feverShown = c.fever;
    env.rideTo(1);
    EXPECT_EQ(scene.score(), c.expected);
    EXPECT_EQ(scene.scoreText()->front->text(), SystemUtility::separeteNumberWithComma(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Examples, GamePoints,
                         ::testing::Values(PointsCase{"Level1", 1, 1, 0, false, 0, 85},
                                           PointsCase{"Level10", 10, 1, 0, false, 0, 180},
                                           PointsCase{"Level10ScoreUp", 10, 1, 15, false, 0, 190},
                                           PointsCase{"Level10VostrelPot", 10, 6, 0, true, 10, 198},
                                           // The Vostrel bonus needs pot mode, and pot mode the bike.
                                           PointsCase{"VostrelOutsidePot", 10, 6, 0, false, 10, 180},
                                           PointsCase{"PotOnOtherBike", 10, 1, 0, true, 10, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GamePointsRule, StageFactorsSkillsAndTheBaseFloor) {
    struct Row {
        Game::PointsRule rule;
        int64_t expected;
    };
    auto rule = [](int level, const char* stage) {
        Game::PointsRule r;
        r.level = level;
        r.stageType = stage;
        return r;
    };
    auto skill = [&](const char* name, double value, bool fever) {
        auto r = rule(10, "normal");
        r.zenriSkillName = name;
        r.zenriSkillValue = value;
        r.fever = fever;
        return r;
    };
    const Row rows[] = {
        {rule(3, "normal"), 85},    // levels 1 to 3 share the floor of 95
        {rule(4, "normal"), 99},    // 110 × 0.9
        {rule(1, "youtuber"), 123}, // 95 × 1.3
        {rule(1, "mervane"), 123},  //
        {rule(1, "kelvarin"), 142}, // 95 × 1.5
        {rule(10, "vostrel"), 180}, // every other stage type: 0.9
        {skill("SCORE2", 4, false), 188},
        {skill("SCORE3", 5, false), 190},
        {skill("DONABE2", 10, true), 198}, // a ridden rival's pot skill, while the pot lasts
        {skill("DONABE2", 10, false), 180},
        {skill("JUMPUP", 1, true), 180},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Game::metrePoints(row.rule), row.expected)
            << row.rule.stageType << " level " << row.rule.level << " " << row.rule.zenriSkillName;
}

TEST(GameScoring, OneIncrementPerFrameAndPushedBackMetresScoreAgain) {
    GameEnv env;
    auto& scene = env.startRun();
    env.rideTo(0);
    EXPECT_EQ(scene.score(), 0);
    // Two metres in one frame: one increment.
    env.rideTo(2);
    EXPECT_EQ(scene.score(), 85);
    EXPECT_EQ(GameData::scoreDistance(), 2);
    // Within the same metre: nothing.
    env.player->body->px = 2 * 20 - 5;
    env.frames(3);
    EXPECT_EQ(scene.score(), 85);
    env.rideTo(3);
    EXPECT_EQ(scene.score(), 170);
    // Pushed back two metres, then forward again: each metre regained scores again.
    env.rideTo(1);
    EXPECT_EQ(scene.score(), 170);
    env.rideTo(2);
    env.rideTo(3);
    EXPECT_EQ(scene.score(), 340);
    EXPECT_EQ(scene.scoreText()->front->text(), "340");
}

TEST(GameScoring, ScoreTextGroupsThousands) {
    GameEnv env;
    auto& scene = env.startRun();
    for (int m = 1; m <= 12; ++m) env.rideTo(m);
    EXPECT_EQ(scene.score(), 1020);
    EXPECT_EQ(scene.scoreText()->front->text(), "1,020");
    EXPECT_EQ(scene.scoreText()->shadow->text(), "1,020");
}

TEST(GameScoring, ExperienceAtEveryLandedFiveHundredMetresOnly) {
    GameEnv env;
    env.startRun();
    const int start = CourseManager::getZenriExp();
    EXPECT_EQ(start, 1); // the run's bike experience starts at 1
    auto achieved = [](int metres) {
        auto texts = gametest::toastTexts();
        const std::string want = std::to_string(metres) + "m 達成!";
        return std::count(texts.begin(), texts.end(), want) > 0;
    };
    env.rideTo(499);
    EXPECT_EQ(CourseManager::getZenriExp(), start);
    env.rideTo(500);
    EXPECT_EQ(CourseManager::getZenriExp(), start + 3);
    EXPECT_TRUE(achieved(500));
    // Back to 500 after a push back gives nothing more.
    env.rideTo(498);
    env.rideTo(500);
    EXPECT_EQ(CourseManager::getZenriExp(), start + 3);
    // A frame that steps over 1000 gives nothing for it.
    env.rideTo(999);
    env.rideTo(1001);
    EXPECT_EQ(CourseManager::getZenriExp(), start + 3);
    EXPECT_FALSE(achieved(1000));
    env.rideTo(1500);
    EXPECT_EQ(CourseManager::getZenriExp(), start + 6);
    EXPECT_TRUE(achieved(1500));
}

TEST(GameScoring, NothingScoresOnceThePlayerHasCrashed) {
    GameEnv env;
    auto& scene = env.startRun();
    env.rideTo(10);
    const auto score = scene.score();
    env.sendGameover();
    env.rideTo(30);
    EXPECT_EQ(scene.score(), score);
    EXPECT_EQ(GameData::scoreDistance(), 10);
}

TEST(GameSpeedRamp, RisesByTenEveryFiveSecondsToTheMaximum) {
    GameEnv env;
    env.startRun();
    auto& p = *env.player;
    ASSERT_EQ(p.caps, std::vector<double>{350});
    env.runFor(5000 * 14);
    EXPECT_EQ(p.cap, 490);
    env.runFor(5000);
    EXPECT_EQ(p.cap, 500);
    EXPECT_EQ(p.caps.size(), 16u); // the first cap and fifteen steps
    env.runFor(5000 * 3);
    EXPECT_EQ(p.caps.size(), 16u); // at the maximum nothing is set again
    for (size_t i = 1; i < p.caps.size(); ++i) EXPECT_EQ(p.caps[i], 350 + 10.0 * static_cast<double>(i));
}

TEST(GameSpeedRamp, StopsAtTheCrash) {
    GameEnv env;
    auto& scene = env.startRun();
    env.runFor(5000 * 2);
    EXPECT_EQ(env.player->cap, 370);
    auto ramp = scene.speedRamp();
    ASSERT_TRUE(ramp && ramp->timer());
    EXPECT_FALSE(ramp->timer()->isCancelled());
    env.sendGameover();
    EXPECT_TRUE(ramp->timer()->isCancelled());
    env.runFor(900);
    EXPECT_EQ(env.player->cap, 370);
}

} // namespace
