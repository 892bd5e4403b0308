/*
 * Checks how a pot number and its damage become a durability, a growth stage and a picture name.
 * Most cases call GoldPot::pot and GoldPot::stageOf with plain numbers and need no environment.
 * The last test goes through the save record, which must be set up first, and ends with values far
 * beyond any real game.
 */
#include "progression/GoldPot.hpp"

#include "core/SaveData.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

namespace {

TEST(GoldPot, DurabilityStageAndDesign) {
    struct Case {
        int64_t number, damage;
        int64_t durability;
        int stage;
        const char* image;
    };
    // The percentage is rounded down before the stage is chosen: 8 of 60 is 13 percent, still
    // stage 2, while 9 of 60 is 15 and stage 3. The design uses the last digit of the number, so
    // pot 10 shows design 0 and pot 12 design 2.
    const Case cases[] = {
        {1, 0, 50, 1, "item_db_gold1_1.png"},
        {1, 2, 50, 1, "item_db_gold1_1.png"},    // 4 %
        {1, 3, 50, 2, "item_db_gold1_2.png"},    // 6 %
        {2, 8, 60, 2, "item_db_gold2_2.png"},    // 13 %
        {2, 9, 60, 3, "item_db_gold2_3.png"},    // 15 %
        {10, 47, 140, 3, "item_db_gold0_3.png"}, // 33 %
        {10, 48, 140, 4, "item_db_gold0_4.png"}, // 34 %
        {3, 37, 70, 4, "item_db_gold3_4.png"},   // 52 %
        {3, 38, 70, 5, "item_db_gold3_5.png"},   // 54 %
        {3, 51, 70, 5, "item_db_gold3_5.png"},   // 72 %
        {3, 52, 70, 6, "item_db_gold3_6.png"},   // 74 %
        {3, 150, 70, 6, "item_db_gold3_6.png"},  // past breaking
        {12, 0, 160, 1, "item_db_gold2_1.png"},
        // A record that cannot be: the first pot, no damage.
        {0, -5, 50, 1, "item_db_gold1_1.png"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.number << " " << k.damage);
        const GoldPot::Pot p = GoldPot::pot(k.number, k.damage);
        EXPECT_EQ(p.durability, k.durability);
        EXPECT_EQ(p.stage, k.stage);
        EXPECT_EQ(p.image, k.image);
    }
}

TEST(GoldPot, StageBounds) {
    // Both ends of each stage's range, so moving a bound by one breaks a pair.
    const std::pair<int, int> bounds[] = {{0, 1},  {4, 1},  {5, 2},  {13, 2}, {14, 3}, {33, 3},
                                          {34, 4}, {53, 4}, {54, 5}, {73, 5}, {74, 6}, {100, 6}};
    for (auto [percent, stage] : bounds) EXPECT_EQ(GoldPot::stageOf(percent), stage) << percent;
}

TEST(GoldPot, TheRecordsPot) {
    testsupport::HeadlessEnv env({.context = true});
    SaveData::init();
    EXPECT_EQ(GoldPot::current().image, "item_db_gold1_1.png");
    SaveData::setGoldNumber(4);
    SaveData::setGoldPoint(40);
    const GoldPot::Pot p = GoldPot::current();
    EXPECT_EQ(p.durability, 80);
    EXPECT_EQ(p.percent, 50);
    EXPECT_EQ(p.image, "item_db_gold4_4.png");
    // Huge values from a damaged record still give a picture.
    SaveData::setGoldNumber(int64_t{1} << 62);
    SaveData::setGoldPoint(int64_t{1} << 62);
    EXPECT_EQ(GoldPot::current().stage, 6);
}

} // namespace
