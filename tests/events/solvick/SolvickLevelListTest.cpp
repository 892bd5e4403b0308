// The Solvick list in force in a fresh context over an empty documents folder: its level step
// by platform, its challenge test and its tables.
#include "core/CoreEnv.hpp"

#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "events/GoalTexts.hpp"
#include "events/solvick/SolvickLevelList.hpp"
#include "services/Installed.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace {

using coretest::CoreEnv;

// Needs a living CoreEnv. Tests that depend on the platform set its name before calling this, so
// that the list is built for that platform.
void installSolvick() {
    SaveData::init();
    services::install<services::SolvickLevels>(std::make_unique<events::SolvickLevels>());
}

// Fills the score and one further term and leaves the rest at zero. Code 0 means no further term.
// The counter is written last, so passing TERM_SCORE as the code would replace the score.
TermCounters scoreAnd(int64_t score, int code, int64_t counter) {
    TermCounters c{};
    c[TERM_SCORE - 1] = score;
    if (code != 0) c[static_cast<size_t>(code - 1)] = counter;
    return c;
}

TEST(SolvickLevels, AChallengeWantsItsScoreAndItsSecondTerm) {
    CoreEnv env;
    installSolvick();
    struct Case {
        int challenge;
        int64_t score;
        int code;
        int64_t counter;
        bool met;
    };
    // Both terms have to hold at once. Challenge 1 wants 50,000 points and 30 jumps, and missing
    // either by one fails. In challenge 7 even 99 jumps don't stand in for the one TERM_DB_NUM it
    // asks for.
    const Case cases[] = {
        {1, 50000, TERM_JUMP, 30, true},        {1, 49999, TERM_JUMP, 30, false},
        {1, 50000, TERM_JUMP, 29, false},       {1, 900000, TERM_JUMP, 31, true},
        {6, 1000000, TERM_BEE_DAMA, 100, true}, {6, 999999, TERM_BEE_DAMA, 100, false},
        {7, 1250000, TERM_DB_NUM, 1, true},     {7, 1250000, TERM_JUMP, 99, false},
        {10, 2000000, TERM_DB_NUM, 2, true},    {10, 1999999, TERM_DB_NUM, 2, false},
        {2, 100000, TERM_PROPELLER, 1, true},   {2, 100000, TERM_PROPELLER, 0, false},
    };
    for (const auto& c : cases) {
        SaveData::setSolvickStage(c.challenge);
        EXPECT_EQ(SolvickLevelList::checkStageClear(scoreAnd(c.score, c.code, c.counter)), c.met)
            << "challenge " << c.challenge << ": " << c.score << " points, " << c.counter << " of code "
            << c.code;
    }
    // Stage 0 has no row in the challenge table, so no score or count can meet it.
    SaveData::setSolvickStage(0);
    EXPECT_FALSE(SolvickLevelList::checkStageClear(scoreAnd(9'999'999, TERM_JUMP, 999)));
}

// From level n the step needs the price in row n + 1 and a stage of at least n + 2, which means
// challenge n + 1 is behind the player. At level 3 stage 5 is enough and stage 4 isn't. Level 10
// is the top, so no amount of gems helps there.
TEST(SolvickLevels, TheNextLevelIsBoughtAtItsOwnPriceOnceItsChallengeIsCleared) {
    struct Case {
        const char* platformName;
        int level, gems, stage;
        bool can;
    };
    const Case cases[] = {
        {"Android", 0, 100, 2, true},         {"Android", 0, 99, 2, false},
        {"Android", 0, 100, 1, false},        {"iPhone OS", 0, 30, 2, true},
        {"iPhone OS", 0, 29, 2, false},       {"iPhone OS", 0, 30, 1, false},
        {"Android", 3, 300, 5, true},         {"Android", 3, 300, 4, false},
        {"iPhone OS", 3, 99, 5, false},       {"Android", 9, 800, 11, true},
        {"iPhone OS", 9, 300, 11, true},      {"Android", 10, 99'999, 11, false},
        {"iPhone OS", 10, 99'999, 11, false},
    };
    for (const auto& c : cases) {
        // A new context for each case keeps its gems, level and platform from reaching the next
        // one.
        CoreEnv env;
        env.rt->device().platformName = c.platformName;
        installSolvick();
        // The Solvick level is the number held for bike 7.
        SaveData::setZenriHaveNo(7, c.level);
        SaveData::setLotGemNum(c.gems);
        SaveData::setSolvickStage(c.stage);
        EXPECT_EQ(SolvickLevelList::checkCanLevelup(), c.can)
            << c.platformName << " level " << c.level << " with " << c.gems << " gems at challenge "
            << c.stage;
    }
}

TEST(SolvickLevels, TheTables) {
    CoreEnv env;
    env.rt->device().platformName = "Android";
    installSolvick();
    const auto rows = SolvickLevelList::getClearTermsList();
    ASSERT_EQ(rows.size(), 11u);
    // Each entry is the second term's code and its count. The third number is left out and so is
    // zero, which matches the 0 added in the comparison below.
    const std::array<int, 3> second[] = {{16, 30},  {13, 1}, {11, 1},  {12, 1},  {10, 15},
                                         {17, 100}, {8, 1},  {10, 20}, {10, 30}, {8, 2}};
    for (int k = 1; k <= 10; ++k) {
        // Challenge k sits at index k - 1 and takes its score from level k, so the two tables must
        // change together.
        const auto& r = rows[static_cast<size_t>(k - 1)];
        const auto level = SolvickLevelList::getLevelList(k);
        ASSERT_TRUE(level) << k;
        EXPECT_EQ(r.terms1, TERM_SCORE) << k;
        EXPECT_EQ(r.trnum1, level->score) << k;
        EXPECT_EQ((std::array{r.terms2, r.trnum2, 0}), second[k - 1]) << k;
        const std::string score = SystemUtility::separeteNumberWithComma(r.trnum1) + "点以上で\n";
        EXPECT_EQ(r.explain.rfind(score, 0), 0u) << k << ": " << r.explain;
        // The score line has been checked by now and is cut off, leaving just the second goal's
        // text to compare with its code and count.
        eventtest::expectGoalTextNames(r.explain.substr(score.size()), r.terms2, r.trnum2, "おにぎり", {}, k);
        EXPECT_EQ(SolvickLevelList::getClearTerms(k)->explain, r.explain) << k;
        EXPECT_EQ((std::array{r.item, r.item_num}), (std::array{0, 0})) << k;
        EXPECT_TRUE(r.name.empty()) << k;
    }
    EXPECT_EQ(rows[0].explain, "50,000点以上で\nジャンプ30回！");
    EXPECT_EQ(rows[9].trnum1, 2000000);

    // The eleventh row isn't a challenge: it has no terms, only the text shown once all ten are
    // cleared.
    const auto& all = rows[10];
    EXPECT_EQ((std::array{all.terms1, all.trnum1, all.terms2, all.trnum2}), (std::array{0, 0, 0, 0}));
    EXPECT_EQ(all.explain, "挑戦状をクリアした！");
    EXPECT_EQ(SolvickLevelList::getClearTerms(11)->explain, "挑戦状をクリアした！");
    for (int k : {0, -1, 12}) EXPECT_FALSE(SolvickLevelList::getClearTerms(k)) << k;

    // Unlike challenges, levels do have a row 0. It is the state before the first purchase, with a
    // name but no score, bonus or price.
    const auto none = SolvickLevelList::getLevelList(0);
    ASSERT_TRUE(none);
    EXPECT_EQ((std::array{none->score, none->bonus, none->deka}), (std::array{0, 0, 0}));
    EXPECT_EQ(none->name, "ソルヴィク");
    const auto top = SolvickLevelList::getLevelList(10);
    // The 800 is what the step from level 9 to 10 costs on Android, since a row holds the price of
    // reaching its own level.
    EXPECT_EQ((std::array{top->score, top->bonus, top->deka}), (std::array{2000000, 10, 800}));
    EXPECT_EQ(top->name, "リアルソルヴィク");
    EXPECT_EQ(SolvickLevelList::getLevelList(3)->deka, 250);
    for (int level : {-1, 11}) EXPECT_FALSE(SolvickLevelList::getLevelList(level)) << level;
}

TEST(SolvickLevels, OtherPlatformsHaveTheirOwnPrices) {
    coretest::CoreEnv env;
    env.rt->device().platformName = "iPhone OS";
    installSolvick();
    // Indexed by the level being reached, so the first step costs 30 and the last 300. Level 0 is
    // never bought and costs nothing.
    const int prices[] = {0, 30, 50, 50, 100, 100, 100, 150, 150, 200, 300};
    for (int level = 0; level <= 10; ++level)
        EXPECT_EQ(SolvickLevelList::getLevelList(level)->deka, prices[level]);
}

TEST(SolvickLevels, TheDebugTableAsksATenthAndSaysSo) {
    CoreEnv env;
    installSolvick();
    // This list is a plain local object and is not installed, so the static SolvickLevelList calls
    // still answer from the normal one and the two can be compared.
    events::SolvickLevels debug(true);
    const auto rows = SolvickLevelList::getClearTermsList();
    const auto easy = debug.getClearTermsList();
    ASSERT_EQ(easy.size(), rows.size());
    // The loop stops one row early because the last row has no terms to divide. Its text is
    // compared separately below.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        EXPECT_EQ((std::array{easy[i].terms1, easy[i].terms2}), (std::array{rows[i].terms1, rows[i].terms2}));
        EXPECT_EQ(easy[i].trnum1, rows[i].trnum1 / 10) << k;
        // Whole-number division would turn a count of 1 into 0, which any run meets, so the count
        // never drops below 1: 30 becomes 3 and 1 stays 1.
        EXPECT_EQ(easy[i].trnum2, std::max(1, rows[i].trnum2 / 10)) << k;
        EXPECT_EQ(easy[i].trnum1, debug.getLevelList(k)->score) << k;
    }
    EXPECT_EQ(easy[0].explain, "5,000点以上で\nジャンプ3回！");
    EXPECT_EQ(easy[10].explain, rows[10].explain);
    // The debug list reads the stage from the same record. It passes challenge 1 with 5,000 points
    // and 3 jumps, a tenth of the normal 50,000 and 30.
    SaveData::setSolvickStage(1);
    EXPECT_TRUE(debug.checkStageClear(scoreAnd(5000, TERM_JUMP, 3)));
}

} // namespace
