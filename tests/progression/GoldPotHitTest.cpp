// A run's points against the record's gold pot: the break, the reward draw and the grants.
#include "core/SaveData.hpp"
#include "progression/GoldItemList.hpp"
#include "progression/GoldPot.hpp"
#include "progression/LevelList.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Works on the record and the reward table alone, with no dialog. The headless context supplies
// the random source that the tests script or seed.
class GoldPotHitTest : public testsupport::HeadlessTest {
protected:
    GoldPotHitTest() : HeadlessTest({.context = true, .log = DropLog}) {
        SaveData::init();
        GoldItemList::init();
    }
    int64_t bike(int n) { return SaveData::getZenriHaveNo(n).toInt(0); }
};

// Rows are numbered from 1, so both 0 and size + 1 must give null.
TEST_F(GoldPotHitTest, RewardTableRowsComeFromTheTextTable) {
    EXPECT_EQ(GoldItemList::size(), 7);
    EXPECT_EQ(GoldItemList::getData(0), nullptr);
    EXPECT_EQ(GoldItemList::getData(8), nullptr);
    for (int n = 1; n <= 7; ++n) {
        const auto* row = GoldItemList::getData(n);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->name.empty()) << n;
        EXPECT_EQ(row, GoldItemList::getData(n)); // shared, not a copy
    }
    EXPECT_EQ(GoldItemList::getData(2)->imagename, "player2.png");
    EXPECT_EQ(GoldItemList::getData(7)->imagename, "donabeitem_exp.png");
}

TEST_F(GoldPotHitTest, PointsAgainstThePot) {
    // One hit, from the state before it to the result and the record after it. The reward class
    // follows the last digit of the pot number: pot 11 acts as class 1 and pot 10 as class 0.
    struct Case {
        const char* what;
        int64_t number, oldDamage, bike2, points;
        int draw; // scripted, 0 for none
        int64_t durability, percent;
        bool broken;
        int64_t numberAfter, damageAfter;
        int row;
        bool newBike;
    };
    // The percentage is rounded down and not capped, so a break can exceed 100: (45 + 14) * 100 /
    // 50 is 118. After a break the stored damage is 0 and the number goes up by one.
    const Case cases[] = {
        {"fresh record, 50", 1, 0, 0, 50, 0, 50, 100, true, 2, 0, 2, true},
        {"pot 2 short by one", 2, 0, 0, 59, 0, 60, 98, false, 2, 59, 0, false},
        {"45 of 50 and 14: the surplus is lost", 1, 45, 0, 14, 0, 50, 118, true, 2, 0, 2, true},
        {"3 points", 1, 0, 0, 3, 0, 50, 6, false, 1, 3, 0, false},
        {"20 points breaking pot 1", 1, 40, 1, 20, 0, 50, 120, true, 2, 0, 2, false},
        {"pot 10, class 0", 10, 100, 0, 40, 1, 140, 100, true, 11, 0, 2, true},
        {"pot 11 gives bike 2, held at 5", 11, 0, 5, 150, 0, 150, 100, true, 12, 0, 2, false},
        {"no points", 3, 10, 0, 0, 0, 70, 14, false, 3, 10, 0, false},
        {"negative points count as none", 1, 0, 0, -7, 0, 50, 0, false, 1, 0, 0, false},
        {"a broken record's damage counts as none", 1, -30, 0, 10, 0, 50, 20, false, 1, 10, 0, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case starts from a fresh record and an empty script, so bikes, damage or draws left
        // by the case before cannot change the result.
        SaveData::init();
        SaveData::setGoldNumber(k.number);
        SaveData::setGoldPoint(k.oldDamage);
        SaveData::setZenriHaveNo(2, k.bike2);
        auto& r = rt->sideRandom();
        r.clearScript();
        // Only classes that draw get a scripted number. The check after the hit that none is left
        // shows that the draw was really used.
        if (k.draw) r.script({static_cast<double>(k.draw)});
        const int64_t saves = SaveData::saveCount();
        const GoldPot::Hit h = GoldPot::applyHit(k.points);
        EXPECT_EQ(r.scriptedLeft(), 0u);
        EXPECT_EQ(h.durability, k.durability);
        EXPECT_EQ(h.percent, k.percent);
        EXPECT_EQ(h.broken, k.broken);
        EXPECT_EQ(h.rewardRow, k.row);
        EXPECT_EQ(h.newBike, k.newBike);
        // The hit reports the same pot number that the record holds afterwards, whether or not the
        // pot broke.
        EXPECT_EQ(h.heldNumber(), k.numberAfter);
        EXPECT_EQ(SaveData::getGoldNumber().toInt(), k.numberAfter);
        EXPECT_EQ(SaveData::getGoldPoint().toInt(), k.damageAfter);
        EXPECT_GT(SaveData::saveCount(), saves); // saved before anything is shown
        if (k.row == 2) {
            // The bike's level stops at 5, so the pot 11 case keeps 5 and reports no new bike.
            EXPECT_EQ(bike(2), std::min<int64_t>(k.bike2 + 1, 5));
        }
    }
}

// Scripts the draws at the edges of each row's band, where a bound off by one would give a
// neighbouring row.
TEST_F(GoldPotHitTest, EachClassDrawsItsRowsAtTheBandEdges) {
    struct Case {
        int rewardClass, draw, row;
    };
    // Classes 2 to 4 and 0 draw from 1 to 10, class 5 from 1 to 20. In class 5, draws 6 to 10 give
    // row 6 and 11 to 16 row 7, which is 5 and 6 chances in 20. Classes 6 to 9 are sampled at
    // bands they share with class 0.
    const Case cases[] = {
        {2, 1, 3},  {2, 2, 4}, {2, 3, 6},  {2, 5, 6},  {2, 6, 7},  {2, 8, 7},  {2, 9, 5},
        {2, 10, 5}, {3, 1, 3}, {4, 10, 5}, {5, 1, 2},  {5, 2, 3},  {5, 3, 3},  {5, 4, 4},
        {5, 5, 4},  {5, 6, 6}, {5, 10, 6}, {5, 11, 7}, {5, 16, 7}, {5, 17, 5}, {5, 20, 5},
        {0, 1, 2},  {0, 2, 3}, {0, 4, 3},  {0, 5, 4},  {0, 7, 4},  {0, 8, 6},  {0, 9, 7},
        {0, 10, 5}, {6, 1, 2}, {7, 8, 6},  {8, 9, 7},  {9, 10, 5},
    };
    auto& r = rt->sideRandom();
    for (const auto& k : cases) {
        r.clearScript();
        r.script({static_cast<double>(k.draw)});
        EXPECT_EQ(GoldPot::drawReward(k.rewardClass), k.row)
            << "class " << k.rewardClass << " draw " << k.draw;
        EXPECT_EQ(r.scriptedLeft(), 0u);
    }
    // Class 1 always gives bike 2 and takes no draw.
    r.clearScript();
    r.script({5});
    EXPECT_EQ(GoldPot::drawReward(1), 2);
    // The scripted number is still waiting, which proves that class 1 did not touch the generator.
    EXPECT_EQ(r.scriptedLeft(), 1u);
}

TEST_F(GoldPotHitTest, EachClassDrawsAtItsOdds) {
    // The share of each row over many draws of the seeded generator.
    struct Case {
        int rewardClass;
        std::map<int, double> share;
    };
    const Case cases[] = {
        {3, {{3, 0.1}, {4, 0.1}, {5, 0.2}, {6, 0.3}, {7, 0.3}}},
        {5, {{2, 0.05}, {3, 0.1}, {4, 0.1}, {5, 0.2}, {6, 0.25}, {7, 0.3}}},
        {8, {{2, 0.1}, {3, 0.3}, {4, 0.3}, {5, 0.1}, {6, 0.1}, {7, 0.1}}},
    };
    // A fixed seed makes the counts the same in every run, so the test cannot fail by chance now
    // and then.
    rt->sideRandom().seed(7);
    // With 20000 draws, a share of 0.3 has a standard deviation of about 0.0032, so the tolerance
    // of 0.015 is more than four times that, yet small enough to tell 0.25 from 0.3.
    constexpr int kDraws = 20000;
    for (const auto& k : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < kDraws; ++i) ++seen[GoldPot::drawReward(k.rewardClass)];
        // Must come before the loop below, because seen[row] adds an entry for a row that was not
        // drawn and would hide the gap.
        EXPECT_EQ(seen.size(), k.share.size()) << k.rewardClass;
        for (auto [row, share] : k.share)
            EXPECT_NEAR(seen[row] / double(kDraws), share, 0.015)
                << "class " << k.rewardClass << " row " << row;
    }
}

TEST_F(GoldPotHitTest, Grants) {
    // A bike goes up one level to at most 5; only a bike not owned before counts as new.
    for (int64_t level = 0; level <= 6; ++level) {
        SaveData::setZenriHaveNo(3, level);
        const bool isNew = GoldPot::grantReward(3);
        EXPECT_EQ(bike(3), std::min<int64_t>(level + 1, 5)) << level;
        EXPECT_EQ(isNew, level == 0) << level;
    }
    // Row 5 adds 500 gems and row 6 adds 300, on top of what is held: 20, then 520, then 820.
    SaveData::setLotGemNum(20);
    GoldPot::grantReward(5);
    EXPECT_EQ(SaveData::getLotGemNum().toInt(), 520);
    GoldPot::grantReward(6);
    EXPECT_EQ(SaveData::getLotGemNum().toInt(), 820);

    struct Exp {
        int64_t level, exp, after;
    };
    // The experience reward fills up to one point short of the next level. From level 1, where
    // level 2 needs 37, that gives 36; the level itself must not change.
    const Exp exps[] = {
        {1, 0, LevelList::getData(2)->needexp - 1},
        {57, LevelList::getData(57)->needexp + 3, LevelList::getData(58)->needexp - 1},
        {99, 0, LevelList::getData(100)->needexp - 1},
        {100, 123, 123}, // the top level: nothing to give
        // Experience already past the mark is kept.
        {5, LevelList::getData(6)->needexp + 50, LevelList::getData(6)->needexp + 50},
    };
    for (const auto& e : exps) {
        SaveData::setLevel(e.level);
        SaveData::setExp(e.exp);
        EXPECT_FALSE(GoldPot::grantReward(7));
        EXPECT_EQ(SaveData::getExp().toInt(), e.after) << e.level;
        EXPECT_EQ(SaveData::getLevel().toInt(), e.level);
    }
}

// hitPot both changes the record and leaves a hit to be taken; taking it empties the slot, so a
// second take finds nothing.
TEST_F(GoldPotHitTest, APendingHitIsTakenOnce) {
    EXPECT_FALSE(GoldPot::takePendingHit());
    const GoldPot::Hit h = GoldPot::hitPot(50);
    EXPECT_TRUE(GoldPot::hasPendingHit());
    auto taken = GoldPot::takePendingHit();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->points, 50);
    EXPECT_TRUE(taken->broken);
    EXPECT_EQ(taken->rewardRow, h.rewardRow);
    EXPECT_FALSE(GoldPot::takePendingHit());
    // applyHit changes the record alone.
    GoldPot::applyHit(5);
    EXPECT_FALSE(GoldPot::hasPendingHit());
    // The break put the record on pot 2 with no damage, so these 5 points are all it holds.
    EXPECT_EQ(SaveData::getGoldPoint().toInt(), 5);
}

TEST(GoldPot, DurabilityAndPictureOfPotsOneToEleven) {
    for (int64_t n = 1; n <= 11; ++n) {
        SCOPED_TRACE(n);
        // Each of these is a multiple of 10, so d / 2 is exact and half the durability is exactly
        // 50 percent.
        const int64_t d = 40 + 10 * n;
        EXPECT_EQ(GoldPot::pot(n, 0).durability, d);
        EXPECT_EQ(GoldPot::pot(n, 0).percent, 0);
        // Half the durability is 50 percent: stage 4, in the design of n mod 10.
        const GoldPot::Pot half = GoldPot::pot(n, d / 2);
        EXPECT_EQ(half.percent, 50);
        EXPECT_EQ(half.stage, 4);
        EXPECT_EQ(half.image, "item_db_gold" + std::to_string(n % 10) + "_4.png");
        // One point short must not round up to a full pot: for pot 11, 149 * 100 / 150 gives 99.
        EXPECT_LT(GoldPot::pot(n, d - 1).percent, 100);
        EXPECT_EQ(GoldPot::pot(n, d).percent, 100);
    }
}

} // namespace
