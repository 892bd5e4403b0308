// The play-day counters: days between two counted days, a new day's counts and resets, the
// slots of the day, launches and the time in the foreground.
#include "core/Session.hpp"

#include "CoreEnv.hpp"
#include "core/SaveData.hpp"
#include "support/FakeNotifications.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

// The members are built before the constructor body and destroyed in reverse, so the time zone is
// set before the environment exists and outlasts it. GoogleTest makes a new fixture for each test,
// so no record carries over between tests.
class SessionTest : public ::testing::Test {
protected:
    // Setters have no effect until a record exists, so this has to come before a test stores
    // anything.
    SessionTest() { SaveData::init(); }
    // The clock at this local time.
    void setNow(int y, int mo, int d, int h, int mi) {
        // The fields are local time in the zone held below; the clock itself takes the epoch they
        // convert to.
        env.clock->setEpoch(platform::Clock::normalize(y, mo, d, h, mi).epoch);
    }
    void lastCounted(const std::string& year, const std::string& day) {
        SaveData::setLastPlayedYear(year);
        SaveData::setLastPlayedDay(day);
    }
    // True once a record has reached the disk. Tests that never call save themselves use it to see
    // whether Session wrote one.
    bool saved() const { return std::filesystem::exists(env.dir / SaveData::CURRENT_FILE); }

    testsupport::LocalZone zone{testsupport::NEW_YORK};
    coretest::CoreEnv env;
};

TEST_F(SessionTest, DaysBetweenCountAcrossYearsAndNoneWhenTheClockWentBack) {
    struct Case {
        const char *lastYear, *lastDay, *year, *day;
        // Empty when no count can be given, which differs from 0, the same day.
        std::optional<int64_t> n;
    } cases[] = {
        {"25", "365", "26", "001", 1},
        {"23", "364", "25", "002", 369}, // 23 has 365 days, 24 has 366
        {"26", "100", "26", "100", 0},
        {"26", "100", "26", "130", 30},
        {"26", "101", "26", "100", std::nullopt},
        {"27", "001", "26", "365", std::nullopt},
        {"99", "365", "00", "001", std::nullopt}, // two-digit years: 00 reads as before 99
        {"00", "366", "01", "001", 1},            // 00 counts 366 days
        {"2026", "100", "26", "101", std::nullopt},
        {"26", "1x0", "26", "101", std::nullopt},
        {"", "", "26", "101", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lastYear) + "/" + c.lastDay + " -> " + c.year + "/" + c.day);
        // For 23/364 to 25/002 the sum is 1 day left in 23, 366 in 24 and 2 in 25, which makes
        // 369.
        EXPECT_EQ(Session::daysBetween(c.lastYear, c.lastDay, c.year, c.day), c.n);
    }
    EXPECT_EQ(Session::daysOfYear(24), 366);
    EXPECT_EQ(Session::daysOfYear(26), 365);
    EXPECT_EQ(Session::daysOfYear(0), 366);
}

TEST_F(SessionTest, ANewDayCountsAndResetsTheDailyValues) {
    // 2026-01-01 is day 001 of year 26.
    struct Case {
        const char* what;
        const char *lastYear, *lastDay;
        // The run of consecutive days stored before the start. The total is preset to 10 and the
        // longest run to 5 in every case, so two days on gives 10 + 2 = 12 while the run falls
        // back to 1.
        int64_t runBefore;
        int64_t days, run, longest; // after
        bool loginBonusDue;
        bool reset;
        const char* lastDayAfter;
    } cases[] = {
        {"the next day, over the new year", "25", "365", 3, 11, 4, 5, true, true, "001"},
        {"the next day, a new longest run", "25", "365", 5, 11, 6, 6, true, true, "001"},
        {"two days on", "25", "364", 3, 12, 1, 5, false, true, "001"},
        {"the same day", "26", "001", 3, 10, 3, 5, false, false, "001"},
        {"the clock went back", "26", "002", 3, 10, 3, 5, false, false, "002"},
    };
    setNow(2026, 1, 1, 12, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record for each case; without it the launch count checked at the end would grow
        // from case to case.
        SaveData::init();
        lastCounted(c.lastYear, c.lastDay);
        SaveData::setPlayingDayCount(10);
        SaveData::setFQPlayingDayCount(c.runBefore);
        SaveData::setMaxFQPlayingDayCount(5);
        // These three start away from their reset values, so a reset that did not happen would
        // show.
        SaveData::setResultAdCounter(4);
        SaveData::setResultAdFlg(true);
        SaveData::setDailyShareBonus(true);
        Session::start();
        EXPECT_EQ(SaveData::getPlayingDayCount(), c.days);
        EXPECT_EQ(SaveData::getFQPlayingDayCount(), c.run);
        EXPECT_EQ(SaveData::getMaxFQPlayingDayCount(), c.longest);
        EXPECT_EQ(SaveData::isFQLoginBonus(), c.loginBonusDue ? nlohmann::json(true) : nlohmann::json(false));
        EXPECT_EQ(SaveData::getResultAdCounter(), c.reset ? 0 : 4);
        EXPECT_EQ(SaveData::getResultAdFlg(), !c.reset);
        EXPECT_EQ(SaveData::isDailyShareBonus(), !c.reset);
        EXPECT_EQ(SaveData::getLastPlayedYear(), "26");
        // When the clock went back, the later stored day 002 stays. Moving it to 001 would let day
        // 002 be counted a second time.
        EXPECT_EQ(SaveData::getLastPlayedDay(), c.lastDayAfter);
        EXPECT_EQ(SaveData::getTotlaLaunchCount(), 1);
    }
    EXPECT_TRUE(saved());
}

TEST_F(SessionTest, AStartMarksTheSlotOfItsHour) {
    // Eight slots of three hours, numbered from 1: hour / 3 + 1. Hour 23 gives 7 + 1 = 8, and 2:59
    // still gives 0 + 1 = 1.
    struct Case {
        int hour, minute, slot;
    } cases[] = {{23, 59, 8}, {0, 0, 1}, {3, 0, 2}, {2, 59, 1}, {12, 30, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hour * 100 + c.minute);
        // Clears the marks of the case before, since starts on one record add up.
        SaveData::init();
        setNow(2026, 6, 1, c.hour, c.minute);
        Session::start();
        const auto flags = SaveData::getStartTimeRangeFlgs().value();
        ASSERT_EQ(flags.size(), 8u);
        for (int s = 1; s <= 8; ++s)
            EXPECT_EQ(flags[static_cast<size_t>(s - 1)], s == c.slot) << "slot " << s;
    }
    // Earlier slots stay marked; a damaged list reads as none marked.
    setNow(2026, 6, 1, 23, 0);
    // There is no new record here, so slot 5 from the 12:30 case is still marked when 23:00 adds
    // slot 8.
    Session::start();
    EXPECT_EQ(SaveData::getStartTimeRangeFlgs(),
              nlohmann::json({false, false, false, false, true, false, false, true}));
    SaveData::setStartTimeRangeFlgs("broken");
    Session::start();
    EXPECT_EQ(SaveData::getStartTimeRangeFlgs(),
              nlohmann::json({false, false, false, false, false, false, false, true}));
}

TEST_F(SessionTest, NothingBeforeTheStartAndOnlyForegroundTimeCounts) {
    // Without a start, neither call may count a launch, add time or write a file.
    Session::resume();
    Session::suspend();
    EXPECT_FALSE(saved());
    EXPECT_EQ(SaveData::getTotlaLaunchCount(), 0);
    EXPECT_EQ(SaveData::getTotlaSessionTime(), 0);

    Session::start();
    EXPECT_EQ(SaveData::getTotlaLaunchCount(), 1);
    env.clock->advanceMs(100'000);
    Session::suspend();
    // The clock moves in milliseconds and the total is in seconds: 100,000 ms adds 100.
    EXPECT_EQ(SaveData::getTotlaSessionTime(), 100);
    env.clock->advanceMs(1'000'000); // in the background
    Session::resume();
    EXPECT_EQ(SaveData::getTotlaLaunchCount(), 1); // a resume is no launch
    env.clock->advanceMs(50'000);
    Session::suspend();
    // 100 + 50: the 1,000 seconds between suspend and resume are left out.
    EXPECT_EQ(SaveData::getTotlaSessionTime(), 150);
    // A resume on a new day counts it.
    env.clock->setEpoch(env.clock->epochSeconds() + 86400);
    Session::resume();
    EXPECT_EQ(SaveData::getPlayingDayCount(), 2);
    EXPECT_EQ(SaveData::getFQPlayingDayCount(), 2);
    // Replaces the record in memory with the stored one, which shows that the resume saved the new
    // day itself.
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getPlayingDayCount(), 2);
}

TEST_F(SessionTest, AnUnreadableLastDayCountsFromToday) {
    setNow(2026, 2, 1, 9, 0);
    // 1 February is day 32, so 26/31 is the day before even when held as numbers: the count rises
    // by one to 2, and the day is written back as three-digit text.
    SaveData::setLastPlayedYear(26); // a number, as a hand-edited record might hold
    SaveData::setLastPlayedDay(31);
    Session::start();
    EXPECT_EQ(SaveData::getPlayingDayCount(), 2);
    EXPECT_EQ(SaveData::getLastPlayedDay(), "032");
    SaveData::setLastPlayedDay("yesterday");
    env.clock->setEpoch(env.clock->epochSeconds() + 86400);
    Session::start();
    // No distance can be worked out from "yesterday", so the count stays. Unlike after a clock
    // that went back, the stored day still moves to today, so counting can go on from there.
    EXPECT_EQ(SaveData::getPlayingDayCount(), 2);
    EXPECT_EQ(SaveData::getLastPlayedYear(), "26");
    EXPECT_EQ(SaveData::getLastPlayedDay(), "033");
}

TEST_F(SessionTest, TheLoginBonusDayIsTheWholeDate) {
    setNow(2027, 2, 5, 10, 0);
    const auto today = env.clock->localNow();
    // Year * 10000 + month * 100 + day, so the same day of another month or year gives a different
    // number.
    EXPECT_EQ(Session::loginBonusDate(today), 20270205);
    struct Case {
        // The date matches as a number or as text of the same digits. 20270105 and 5 share only
        // the day of the month, and a boolean is no date.
        nlohmann::json stored;
        bool today;
    } cases[] = {{20270205, true}, {"20270205", true}, {20270105, false}, {5, false},
                 {true, false},    {false, false},     {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        // The null row stands for the setter called without an argument.
        if (c.stored.is_null())
            SaveData::setFQLoginBonus();
        else
            SaveData::setFQLoginBonus(c.stored);
        EXPECT_EQ(Session::isLoginBonusToday(today), c.today);
    }
}

} // namespace
