/*
 * Draws from a seeded platform::Random and checks repeatability, bounds and scripted values.
 * Scripted values are handed out first, one per call, whichever of range and unit asks. Where two
 * generators are compared they must be drawn from in step, since an extra draw on one shifts what
 * follows.
 */
#include "platform/Random.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace {

using platform::Random;

TEST(Random, SameSeedSameDraws) {
    Random a(42), b(42), c(43);
    std::vector<double> da, db, dc;
    for (int i = 0; i < 20; ++i) {
        // The sum carries the range draw in its whole part and the unit draw in its fraction, so
        // one number checks both.
        da.push_back(a.range(1, 100) + a.unit());
        db.push_back(b.range(1, 100) + b.unit());
        dc.push_back(c.range(1, 100) + c.unit());
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
    a.seed(42);
    EXPECT_EQ(a.range(1, 100) + a.unit(), da[0]);
}

TEST(Random, WholeNumbersCoverBothEndsAndNothingElse) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(r.range(5, 5), 5);
        int swapped = r.range(9, 8); // reversed bounds are swapped
        EXPECT_TRUE(swapped == 8 || swapped == 9);
        int n = r.upTo(3);
        EXPECT_TRUE(n >= 1 && n <= 3);
    }
}

TEST(Random, UnitStaysBelowOne) {
    Random r(11);
    double lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        double u = r.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_LT(lo, 0.01);
    EXPECT_GT(hi, 0.99);
}

TEST(Random, ScriptedDrawsComeFirstAndStayInRange) {
    Random r(1);
    // Seven values for the seven calls below. Their order must match the calls: 0.25 is meant for
    // unit, 99 for range(1, 10).
    r.script({4, 0.25, 99, -3, 1.0, 1e300, std::numeric_limits<double>::quiet_NaN()});
    EXPECT_EQ(r.range(1, 10), 4);
    EXPECT_EQ(r.unit(), 0.25);
    EXPECT_EQ(r.range(1, 10), 10); // clamped into a..b
    EXPECT_EQ(r.range(1, 10), 1);
    EXPECT_LT(r.unit(), 1.0);
    EXPECT_EQ(r.range(1, 10), 10); // far outside int: clamped, not overflowed
    int fromNan = r.range(1, 10);
    EXPECT_TRUE(fromNan >= 1 && fromNan <= 10);
    // Script used up: back to the seeded sequence, which the script did not disturb.
    Random fresh(1);
    EXPECT_EQ(r.range(1, 1000), fresh.range(1, 1000));
    r.script({5});
    r.clearScript();
    // This is the second seeded draw of both generators; had the 5 stayed in the script, r would
    // return it here.
    EXPECT_EQ(r.range(1, 1000), fresh.range(1, 1000));
}

} // namespace
