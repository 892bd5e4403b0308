/*
 * Checks the table of experience needed per level: its ends, its order and the lifetime of its
 * rows. Levels run from 1 to 100, and a number outside that range gives null. Rows are handed out
 * as shared pointers into the table, so running init again must neither move nor change them.
 */
#include "progression/LevelList.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>
#include <vector>

namespace {

// Every reader shares the table's own rows: none can write through getData.
static_assert(std::is_const_v<std::remove_pointer_t<decltype(LevelList::getData(1))>>);

class LevelListTest : public ::testing::Test {
protected:
    void SetUp() override { LevelList::init(); }
};

TEST_F(LevelListTest, FirstAndLastLevelsAndNothingOutside) {
    struct Case {
        int level;
        std::optional<int> needexp;
    };
    const Case cases[] = {
        {1, 0}, {2, 37}, {100, 4028602}, {0, std::nullopt}, {101, std::nullopt}, {-1, std::nullopt},
    };
    EXPECT_EQ(LevelList::size(), 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const auto* row = LevelList::getData(c.level);
        // Stops the test on a mismatch, so the row is read below only when both the row and an
        // expected value exist.
        ASSERT_EQ(row != nullptr, c.needexp.has_value());
        if (row) {
            EXPECT_EQ(row->needexp, *c.needexp);
        }
    }
}

TEST_F(LevelListTest, ExperienceRisesStrictlyAndInitAgainGivesTheSameRows) {
    std::vector<const LevelList::LevelRow*> rows;
    std::vector<int> values;
    for (int level = 1; level <= LevelList::size(); ++level) {
        rows.push_back(LevelList::getData(level));
        ASSERT_NE(rows.back(), nullptr) << level;
        values.push_back(rows.back()->needexp);
        // Equal neighbours fail too. Levels count from 1 and the vector from 0, hence the shift.
        if (level > 1) {
            EXPECT_GT(values[level - 1], values[level - 2]) << level;
        }
    }
    // The pointers gathered above must still be the table's rows after a second init; callers that
    // hold one would otherwise read stale memory.
    LevelList::init();
    ASSERT_EQ(LevelList::size(), 100);
    for (int level = 1; level <= LevelList::size(); ++level) {
        EXPECT_EQ(LevelList::getData(level), rows[level - 1]) << level;
        EXPECT_EQ(LevelList::getData(level)->needexp, values[level - 1]) << level;
    }
}

} // namespace
