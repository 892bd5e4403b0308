// The Lunbo list in force in a fresh context over an empty documents folder: its mission test,
// its typed answers by kind and its tables.
#include "core/CoreEnv.hpp"

#include "core/SaveData.hpp"
#include "events/GoalTexts.hpp"
#include "events/lunbo/LunboLevelList.hpp"
#include "services/Installed.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

class Lunbo : public ::testing::Test {
protected:
    // The env member is built before this body runs, so the context already exists when
    // SaveData::init() sets up the record and the list is installed into it.
    Lunbo() {
        SaveData::init();
        services::install<services::LunboLevels>(std::make_unique<events::LunboLevels>());
    }
    coretest::CoreEnv env;
};

// A mission is chosen through the saved stage number, and checkStageClear reads that number
// itself, so a case needs the record as well as the counters.
TEST_F(Lunbo, AMissionIsMetByItsOneTermAndAllAreMetOnceDone) {
    struct Case {
        int mission;
        int code;
        int64_t counter;
        bool met;
    };
    // Mission 7 asks for a distance of 300, so 299 fails, 300 passes, and 300 jumps count for
    // nothing. There are 105 missions: from 106 on the answer is true even with all counters at
    // zero, while stage 0 is not met by any count tried here.
    const Case cases[] = {
        {7, TERM_DISTANCE, 299, false}, {7, TERM_DISTANCE, 300, true},  {7, TERM_DISTANCE, 1500, true},
        {7, TERM_JUMP, 300, false},     {1, TERM_BEE_DAMA, 20, true},   {1, TERM_BEE_DAMA, 19, false},
        {105, TERM_DB_NUM, 3, true},    {105, TERM_DB_NUM, 2, false},   {106, TERM_SCORE, 0, true},
        {200, TERM_SCORE, 0, true},     {0, TERM_BEE_DAMA, 999, false},
    };
    for (const auto& c : cases) {
        SaveData::setLunboStage(c.mission);
        TermCounters counters{};
        // Codes start at 1 and the counters at index 0, hence the minus one. The other counters
        // stay zero, so just the term under test can meet the mission.
        counters[static_cast<size_t>(c.code - 1)] = c.counter;
        EXPECT_EQ(LunboLevelList::checkStageClear(counters), c.met)
            << "mission " << c.mission << ": " << c.counter << " of code " << c.code;
    }
}

// Without an index get() hands back a whole table, with one a single row counted from 1, and
// std::monostate when nothing matches. The alternative is asserted before each std::get here,
// which would otherwise throw on the wrong type.
TEST_F(Lunbo, GetAnswersByKind) {
    const auto levels = LunboLevelList::get("LEVELLIST");
    ASSERT_TRUE(std::holds_alternative<std::vector<LunboLevelRow>>(levels));
    EXPECT_EQ(std::get<std::vector<LunboLevelRow>>(levels).size(), 8u);
    const auto missions = LunboLevelList::get("CLEARTERM");
    ASSERT_TRUE(std::holds_alternative<std::vector<ClearTermRow>>(missions));
    EXPECT_EQ(std::get<std::vector<ClearTermRow>>(missions).size(), 105u);

    const auto seventh = LunboLevelList::get("CLEARTERM", 7);
    ASSERT_TRUE(std::holds_alternative<ClearTermRow>(seventh));
    EXPECT_EQ(std::get<ClearTermRow>(seventh).trnum1, 300);
    const auto third = LunboLevelList::get("LEVELLIST", 3);
    ASSERT_TRUE(std::holds_alternative<LunboLevelRow>(third));
    EXPECT_EQ(std::get<LunboLevelRow>(third).jname, "エンゼル");

    struct Nothing {
        const char* kind;
        int index;
    };
    // The indexes lie just outside the tables: 0, and one past the 8 levels or the 105 missions.
    // Kinds are matched by exact case, so the lower-case spelling finds nothing even with a valid
    // index.
    for (auto [kind, index] :
         {Nothing{"LEVELLIST", 0}, Nothing{"LEVELLIST", 9}, Nothing{"CLEARTERM", 0},
          Nothing{"CLEARTERM", 106}, Nothing{"levellist", 1}, Nothing{"FRIEND", 1}, Nothing{"", 1}})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(LunboLevelList::get(kind, index)))
            << "'" << kind << "' " << index;
    for (const char* kind : {"FRIEND", "", "clearterm"})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(LunboLevelList::get(kind))) << "'" << kind << "'";
}

TEST_F(Lunbo, TheLevelTable) {
    const auto rows = std::get<std::vector<LunboLevelRow>>(LunboLevelList::get("LEVELLIST"));
    struct Row {
        int btime;
        const char* name;
        const char* jname;
    };
    const Row given[] = {{4000, "Lunbo", "ルンボ"},       {4500, "Deka", "デカ"},
                         {5000, "Angel", "エンゼル"},     {6000, "Beautiful", "ビューティフル"},
                         {7000, "Cute", "キュート"},      {8000, "Deluxe", "デラックス"},
                         {9000, "Elegant", "エレガント"}, {10000, "Fascinate", "ファシネート"}};
    // The sizes must agree before the loop, since it indexes the expected rows by the list's own
    // length.
    ASSERT_EQ(rows.size(), std::size(given));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].btime, given[i].btime) << i + 1;
        EXPECT_EQ(rows[i].name, given[i].name) << i + 1;
        EXPECT_EQ(rows[i].jname, given[i].jname) << i + 1;
    }
}

TEST_F(Lunbo, TheMissionTable) {
    const auto rows = std::get<std::vector<ClearTermRow>>(LunboLevelList::get("CLEARTERM"));
    ASSERT_EQ(rows.size(), 105u);
    // Each pair is a term code and its target for missions 1 to 25 in order. The first, {17, 20},
    // is the 20 that mission 1 asks for in the test of the met missions.
    const std::array<int, 2> given[] = {
        {17, 20}, {16, 10},  {10, 5},   {17, 30}, {16, 20}, {10, 10},  {15, 300}, {11, 1},  {17, 30},
        {16, 30}, {10, 10},  {15, 500}, {17, 30}, {12, 1},  {17, 40},  {15, 300}, {17, 30}, {10, 7},
        {16, 20}, {15, 400}, {10, 10},  {11, 1},  {17, 50}, {15, 500}, {14, 1},
    };
    for (size_t i = 0; i < std::size(given); ++i)
        EXPECT_EQ((std::array{rows[i].terms1, rows[i].trnum1}), given[i]) << "mission " << i + 1;

    // What one run holds, after the missions before it for a distance.
    const std::map<int, int> mostInOneRun = {
        {TERM_DK_GREEN, 3},    {TERM_DK_ORANGE, 3}, {TERM_DK_GOLD, 3},    {TERM_DB_GREEN, 1},
        {TERM_DB_ORANGE, 1},   {TERM_DB_GOLD, 1},   {TERM_DB_NUM, 3},     {TERM_GOOD, 30},
        {TERM_CANNON, 3},      {TERM_MOTOR, 3},     {TERM_PROPELLER, 3},  {TERM_CAVE, 3},
        {TERM_DISTANCE, 1200}, {TERM_JUMP, 80},     {TERM_BEE_DAMA, 150},
    };
    // Per code, the highest target of each of the seven segments (0: not asked there).
    std::array<std::array<int, 7>, TERM_CODE_COUNT + 1> highest{};
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        const int mission = static_cast<int>(i) + 1;
        // The row fetched alone by its number from 1 must carry the same text as the row at index
        // i of the whole table.
        EXPECT_EQ(std::get<ClearTermRow>(LunboLevelList::get("CLEARTERM", mission)).explain, r.explain);
        // These two bounds must stop the test, because the code is used below as an index into
        // highest, which has slots 0 to TERM_CODE_COUNT.
        ASSERT_GE(r.terms1, 1) << mission;
        ASSERT_LE(r.terms1, TERM_CODE_COUNT) << mission;
        // The second term and the item stay zero in each row, so a mission rests on its first term
        // alone.
        EXPECT_EQ((std::array{r.terms2, r.trnum2, r.item, r.item_num}), (std::array{0, 0, 0, 0})) << mission;
        EXPECT_TRUE(r.name.empty()) << mission;
        EXPECT_GE(r.trnum1, 1) << mission;
        // For this code the target is one of two ids, 1 or 9, and not an amount, so no cap per run
        // applies to it.
        if (r.terms1 == TERM_ZENRI) {
            EXPECT_TRUE(r.trnum1 == 1 || r.trnum1 == 9) << mission;
        } else {
            // A code missing from the map stops the test here instead of throwing in at(). A
            // mission with a new code therefore needs a cap in mostInOneRun too.
            ASSERT_TRUE(mostInOneRun.count(r.terms1)) << mission;
            EXPECT_LE(r.trnum1, mostInOneRun.at(r.terms1)) << "mission " << mission;
        }
        eventtest::expectGoalTextNames(r.explain, r.terms1, r.trnum1, "でか玉",
                                       {{1, "自転車"}, {9, "ルンボ"}}, mission);
        // The 105 missions make seven segments of 15. Mission 15 has i = 14 and falls in segment
        // 0, mission 16 has i = 15 and falls in segment 1.
        auto& top = highest[static_cast<size_t>(r.terms1)][i / 15];
        top = std::max(top, r.trnum1);
    }
    // A segment never asks less of a code than an earlier one did, and the last asks more than
    // the first.
    for (int code = 1; code <= TERM_CODE_COUNT; ++code) {
        const auto& h = highest[static_cast<size_t>(code)];
        int before = 0;
        for (size_t seg = 0; seg < 7; ++seg) {
            // A segment that doesn't ask for the code leaves the earlier value standing, so highs
            // of 20, 0, 30 compare 30 with 20. Just the highs count: mission 17 may ask 30 of code
            // 17 after mission 15 asked 40, because mission 23 asks 50.
            if (h[seg] == 0) continue;
            EXPECT_GE(h[seg], before) << "code " << code << " segment " << seg + 1;
            before = h[seg];
        }
        if (h[0] != 0 && h[6] != 0) {
            EXPECT_GT(h[6], h[0]) << "code " << code;
        }
    }
}

} // namespace
