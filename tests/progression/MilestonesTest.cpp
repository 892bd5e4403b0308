/*
 * Checks the two distance ladders, stations and nankyoku, and what their rungs pay as a score
 * bonus. A small View puts both tables behind the same functions, so one test body can walk
 * either. The rung tests find the current or the next rung from a distance; the bonus tests turn
 * rungs into points, first from arguments and then from the save record. Both tables must be
 * initialised before a lookup.
 */
#include "progression/Milestones.hpp"

#include "core/SaveData.hpp"
#include "progression/NankyokuList.hpp"
#include "progression/StationList.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <type_traits>

namespace {

using Milestones::Ladder;

// Rows are shared by every reader, so the pointers must not allow writing.
static_assert(std::is_const_v<std::remove_pointer_t<decltype(StationList::getData(0))>>);
static_assert(std::is_const_v<std::remove_pointer_t<decltype(NankyokuList::getData(0))>>);

// What the tests read of either ladder, by row.
struct View {
    const char* name;
    Ladder ladder;
    // Gives the number of the last row, not the count of rows: row 0 is the start, so a ladder of
    // size 30 has 31 rows.
    std::function<int()> size;
    // Returns a plain address so that rows of two different types can be compared and tested for
    // null alike. The readers below it do not check for null and may only be called with 0 to
    // size.
    std::function<const void*(int)> row;
    std::function<int(int)> distance;
    std::function<int(int)> scoreup;
    std::function<std::string(int)> text; // the station or the comment
};

View station() {
    return {"station",
            Ladder::Station,
            StationList::size,
            [](int n) -> const void* { return StationList::getData(n); },
            [](int n) { return StationList::getData(n)->distance; },
            [](int n) { return StationList::getData(n)->scoreup; },
            [](int n) { return std::string(StationList::getData(n)->station); }};
}

View nankyoku() {
    return {"nankyoku",
            Ladder::Nankyoku,
            NankyokuList::size,
            [](int n) -> const void* { return NankyokuList::getData(n); },
            [](int n) { return NankyokuList::getData(n)->distance; },
            [](int n) { return NankyokuList::getData(n)->scoreup; },
            [](int n) { return std::string(NankyokuList::getData(n)->comment); }};
}

class MilestonesTest : public ::testing::Test {
protected:
    void SetUp() override {
        StationList::init();
        NankyokuList::init();
    }
};

// Row 0 is the starting point, with distance 0 and rate 0, so a runner who has passed nothing
// still has a valid row.
TEST_F(MilestonesTest, LaddersStartAtRowZeroAndEndAtTheirLastRows) {
    struct Case {
        View ladder;
        int size;
        const char* start;
        int lastDistance, lastRate;
    };
    const Case cases[] = {
        {station(), 30, "出発", 4800, 159},
        {nankyoku(), 56, "スタート", 15120000, 257},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ladder.name);
        const auto& l = c.ladder;
        ASSERT_EQ(l.size(), c.size);
        ASSERT_NE(l.row(0), nullptr);
        EXPECT_EQ(l.text(0), c.start);
        EXPECT_EQ(l.distance(0), 0);
        EXPECT_EQ(l.scoreup(0), 0);
        ASSERT_NE(l.row(c.size), nullptr);
        EXPECT_EQ(l.distance(c.size), c.lastDistance);
        EXPECT_EQ(l.scoreup(c.size), c.lastRate);
        for (int n : {-1, c.size + 1}) EXPECT_EQ(l.row(n), nullptr) << n;
        // Shared rows: the same row for every caller, before and after init runs again.
        const void* last = l.row(c.size);
        StationList::init();
        NankyokuList::init();
        // Compares addresses, not contents: a pointer taken before the second init must still be
        // the current row.
        EXPECT_EQ(l.row(c.size), last);
        EXPECT_EQ(l.distance(c.size), c.lastDistance);
    }
}

TEST_F(MilestonesTest, EveryRungHasItsOwnName) {
    for (const auto& l : {station(), nankyoku()}) {
        SCOPED_TRACE(l.name);
        std::set<std::string> names;
        for (int n = 0; n <= l.size(); ++n) {
            EXPECT_FALSE(l.text(n).empty()) << n;
            names.insert(l.text(n));
        }
        // A set drops duplicates, so it reaches size + 1 only if no two rows share a name.
        EXPECT_EQ(names.size(), static_cast<std::size_t>(l.size() + 1));
    }
    std::set<std::string> pictures;
    for (int n = 0; n <= StationList::size(); ++n)
        pictures.insert(std::string(StationList::getData(n)->imagename));
    EXPECT_EQ(pictures.size(), 31u);
    EXPECT_EQ(StationList::getData(0)->imagename, "title_ja.png");
    EXPECT_EQ(StationList::getData(9)->imagename, "09_nazo.png");
    EXPECT_NE(NankyokuList::getData(56)->comment.find("南極大陸"), std::string::npos);
}

TEST_F(MilestonesTest, CurrentRungIsTheHighestRowNotPastTheDistance) {
    struct Case {
        Ladder ladder;
        int64_t distance;
        int rung;
    };
    // A rung counts from its exact distance: 539 is still rung 0 and 540 is rung 1. Distances past
    // the last row stay on it, and negative ones give row 0, down to the smallest 64-bit value.
    const Case cases[] = {
        {Ladder::Station, 0, 0},           {Ladder::Station, 539, 0},
        {Ladder::Station, 540, 1},         {Ladder::Station, 1250, 4},
        {Ladder::Station, 4800, 30},       {Ladder::Station, 10'000'000, 30},
        {Ladder::Station, -5, 0},          {Ladder::Nankyoku, 599, 0},
        {Ladder::Nankyoku, 600, 1},        {Ladder::Nankyoku, 15'120'000, 56},
        {Ladder::Nankyoku, INT64_MAX, 56}, {Ladder::Nankyoku, INT64_MIN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Milestones::currentRung(c.ladder, c.distance), c.rung)
            << static_cast<int>(c.ladder) << " " << c.distance;
    // Each milestone is reached at its own distance, not a metre before.
    for (const auto& l : {station(), nankyoku()}) {
        SCOPED_TRACE(l.name);
        // Starts at 1 because row 0 has no rung below it. The second check also requires distances
        // to rise, since two rows at one distance would share a rung.
        for (int n = 1; n <= l.size(); ++n) {
            EXPECT_EQ(Milestones::currentRung(l.ladder, l.distance(n)), n);
            EXPECT_EQ(Milestones::currentRung(l.ladder, l.distance(n) - 1), n - 1);
        }
    }
}

TEST_F(MilestonesTest, NextRungIsReachedAtTheDistanceOfTheRowAboveTheStoredOne) {
    struct Case {
        Ladder ladder;
        int64_t stored, distance;
        bool passes;
    };
    // Looks only at the row above the stored one: from rung 3 the target is row 4, which 1250
    // reaches and 1199 does not. On the last rung there is no row above, so no distance passes.
    const Case cases[] = {
        {Ladder::Station, 3, 1250, true},
        {Ladder::Station, 3, 1199, false},
        {Ladder::Station, 30, 10'000'000, false}, // finished
        {Ladder::Nankyoku, 55, 15'120'000, true},
        {Ladder::Nankyoku, 55, 15'119'999, false},
        {Ladder::Nankyoku, 56, 20'000'000, false},
        {Ladder::Station, 0, 539, false},
        {Ladder::Station, 0, 540, true},
        // A damaged stored rung: below 0 reads as 0, past the end as finished.
        {Ladder::Station, -3, 539, false},
        {Ladder::Station, -3, 540, true},
        {Ladder::Station, 31, 10'000'000, false},
        {Ladder::Nankyoku, INT64_MAX, INT64_MAX, false},
        {Ladder::Nankyoku, INT64_MIN, 600, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Milestones::reachesNextRung(c.ladder, c.stored, c.distance), c.passes)
            << static_cast<int>(c.ladder) << " stored " << c.stored << " at " << c.distance;
}

TEST_F(MilestonesTest, ScoreBonusFloorsEachLaddersShareOnItsOwn) {
    struct Case {
        int64_t score, station, nankyoku, settled;
    };
    // Rates are in thousandths of the score. At the top, 100000 * 159 / 1000 is 15900 and 100000 *
    // 257 / 1000 is 25700, which gives 141600. The row with 11500 earns exactly 253, and this must
    // not slip to 252.
    const Case cases[] = {
        {100000, 0, 0, 100000},
        {100000, 30, 56, 141600},
        {99, 1, 0, 100},
        {99, 2, 1, 101}, // 1.683 and 1.485 floored apart, not 3.168 at once
        {5000, 9, 0, 5255},
        {11500, 3, 0, 11753},
        {0, 30, 56, 0},
        // Rungs the ladders do not have pay nothing.
        {100000, 31, -1, 100000},
        {100000, -1, 57, 100000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Milestones::scoreWithBonus(c.score, c.station, c.nankyoku), c.settled)
            << c.score << " with " << c.station << " and " << c.nankyoku;
}

// The inputs are computed the way a caller would, so they carry the error of binary fractions that
// must not show up in the text.
TEST(MilestonesText, NumbersAreTheShortestDecimalWithoutBinaryNoise) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.017 * 100, "1.7"},         // 1.7000000000000002 as a double
        {0.015 * 100, "1.5"},         // a rate
        {600 / 1000.0, "0.6"},        // km
        {16000 / 1000.0, "16"},       // no ".0"
        {15120000 / 1000.0, "15120"}, // the last rung
        {1200, "1200"},               // metres
        {0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Milestones::numberText(c.value), c.text) << c.value;
    // A rung's rate, from its thousandths.
    EXPECT_EQ(Milestones::percentText(28), "2.8");
    // Thousandths become percent by dividing by ten: 257 reads 25.7, and a whole result such as
    // 110 drops its decimal.
    EXPECT_EQ(Milestones::percentText(257), "25.7");
    EXPECT_EQ(Milestones::percentText(0), "0");
    EXPECT_EQ(Milestones::percentText(110), "11");
}

// Reading rungs from the record needs the headless context, which the other ladder tests do
// without. Both tables and a fresh record are set up before each test.
class MilestonesRecordTest : public testsupport::HeadlessTest {
protected:
    MilestonesRecordTest() : HeadlessTest({.context = true}) {}
    void SetUp() override {
        StationList::init();
        NankyokuList::init();
        SaveData::init();
    }
};

// The one-argument form looks up both rungs at the time of the call, so each change to the record
// shows in the next result without any refresh.
TEST_F(MilestonesRecordTest, ScoreBonusPaysTheRungsTheRecordHoldsNow) {
    EXPECT_EQ(Milestones::scoreWithBonus(100000), 100000);
    SaveData::setStation(30);
    SaveData::setNankyoku(56);
    EXPECT_EQ(Milestones::scoreWithBonus(100000), 141600);
    SaveData::setStation(9);
    SaveData::setNankyoku(0);
    EXPECT_EQ(Milestones::scoreWithBonus(5000), 5255);
    // A stored rung that is no number pays nothing; the other ladder still pays.
    SaveData::setStation("nine");
    SaveData::setNankyoku(1);
    // Only the nankyoku rung pays: 99 * 15 / 1000 is 1.485, which is floored to 1.
    EXPECT_EQ(Milestones::scoreWithBonus(99), 100);
}

} // namespace
