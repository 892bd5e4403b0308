/*
 * Checks the conversion between epoch seconds and local calendar fields, and the two clocks built
 * on it: one set and advanced by hand, one reading the system. The calendar tests run with TZ set
 * to a fixed New York rule, which the fixture puts in place before each test and undoes
 * afterwards. TZ belongs to the whole process, so these tests must not run beside other threads
 * that use local time.
 */
#include "platform/Clock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using namespace platform;

// New York's rule written out, so no time-zone database is needed.
class ClockInNewYork : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* tz = std::getenv("TZ")) m_saved = tz;
        // Standard time is 5 hours behind UTC; daylight time runs from the second Sunday of March
        // to the first Sunday of November, switching at 02:00 by default.
        setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        tzset();
    }
    void TearDown() override {
        // An unset TZ and an empty one mean different things, so a variable that was not there is
        // removed again, not set to "".
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_saved;
};

// Months and days of the year count from 1, weekdays from 0 for Sunday.
struct Fields {
    int64_t epoch;
    int year, shortYear, month, day, hour, minute, second, weekday, yearDay;
    const char* yearDayText;
    bool isDst;
};

void expectFields(const LocalTime& t, const Fields& f) {
    EXPECT_EQ(t.year, f.year);
    EXPECT_EQ(t.shortYear(), f.shortYear);
    EXPECT_EQ(t.month, f.month);
    EXPECT_EQ(t.day, f.day);
    EXPECT_EQ(t.hour, f.hour);
    EXPECT_EQ(t.minute, f.minute);
    EXPECT_EQ(t.second, f.second);
    EXPECT_EQ(t.weekday, f.weekday);
    EXPECT_EQ(t.yearDay, f.yearDay);
    EXPECT_EQ(t.yearDayText(), f.yearDayText);
    EXPECT_EQ(t.isDst, f.isDst);
    EXPECT_EQ(t.epoch, f.epoch);
}

TEST_F(ClockInNewYork, LocalFieldsAcrossAYearEndAndDaylightSaving) {
    // Local midnight comes 5 hours after this, so the first two cases lie 30 seconds before and
    // after the local new year.
    const int64_t newYear2027Utc = 1798761600;
    const int64_t springForward = 1805007600; // 2027-03-14 07:00 UTC, 02:00 EST becomes 03:00 EDT
    // The spring pair is one second apart, yet the wall clock goes from 01:59:59 to 03:00:00. Day
    // 73 is 31 + 28 + 14.
    const Fields cases[] = {
        {newYear2027Utc + 5 * 3600 - 30, 2026, 26, 12, 31, 23, 59, 30, 4, 365, "365", false},
        {newYear2027Utc + 5 * 3600 + 30, 2027, 27, 1, 1, 0, 0, 30, 5, 1, "001", false},
        {1861937999, 2028, 28, 12, 31, 23, 59, 59, 0, 366, "366", false}, // a leap year's last second
        {springForward - 1, 2027, 27, 3, 14, 1, 59, 59, 0, 73, "073", false},
        {springForward, 2027, 27, 3, 14, 3, 0, 0, 0, 73, "073", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.epoch);
        expectFields(Clock::localTime(c.epoch), c);
    }
}

TEST_F(ClockInNewYork, NormalizeAddsMinutesThroughTheCalendar) {
    struct Case {
        int year, month, day, hour, minute, second;
        int addMinutes;
        int endMonth, endDay, endHour, endMinute, endSecond;
        int64_t elapsedSeconds; // real seconds between the two wall-clock times
    };
    const Case cases[] = {
        // Saturday 20:00 to Sunday 19:00 across the spring change: 23 wall hours, 22 real.
        {2027, 3, 13, 20, 0, 0, 1380, 3, 14, 19, 0, 0, 22 * 3600},
        // Saturday 10:15:42 to 19:00:42 the same day: the seconds are kept.
        {2027, 3, 13, 10, 15, 42, 525, 3, 13, 19, 0, 42, 525 * 60},
        // Saturday 20:00 to Sunday 19:00 across the autumn change: 23 wall hours, 24 real.
        {2027, 11, 6, 20, 0, 0, 1380, 11, 7, 19, 0, 0, 24 * 3600},
        // Into the next year.
        {2027, 12, 31, 23, 59, 0, 2, 1, 1, 0, 1, 0, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        LocalTime start = Clock::normalize(c.year, c.month, c.day, c.hour, c.minute, c.second);
        // The minutes are passed far out of range on purpose. 20:00 plus 1380 minutes must carry
        // through hours and date to 19:00 the next day, by the wall clock and not by elapsed
        // seconds.
        LocalTime end = Clock::normalize(c.year, c.month, c.day, c.hour, c.minute + c.addMinutes, c.second);
        EXPECT_EQ(end.month, c.endMonth);
        EXPECT_EQ(end.day, c.endDay);
        EXPECT_EQ(end.hour, c.endHour);
        EXPECT_EQ(end.minute, c.endMinute);
        EXPECT_EQ(end.second, c.endSecond);
        EXPECT_EQ(end.epoch - start.epoch, c.elapsedSeconds);
    }
    // An absolute anchor, since the differences above would not notice an offset shared by both
    // ends. 20:00 EST is 01:00 UTC, 6 hours (21600 s) before the spring change at 1805007600.
    EXPECT_EQ(Clock::normalize(2027, 3, 13, 20, 0, 0).epoch, 1804986000);
}

TEST_F(ClockInNewYork, VirtualClockCalendarFollowsItsTime) {
    VirtualClock clock(1798761600); // midnight UTC is 19:00 the evening before here
    LocalTime t = clock.localNow();
    EXPECT_EQ(t.year, 2026);
    EXPECT_EQ(t.hour, 19);
    // The extra 999 ms must not round the epoch up: 3600.999 s still counts as 3600 whole seconds.
    clock.advanceMs(3600 * 1000 + 999);
    EXPECT_EQ(clock.epochSeconds(), 1798761600 + 3600);
    EXPECT_EQ(clock.localNow().hour, 20);
    clock.advanceMs(-5000); // monotonic time never goes back
    EXPECT_EQ(clock.monotonicMs(), 3600 * 1000 + 999);
    clock.setEpoch(1805007600);
    EXPECT_EQ(clock.epochSeconds(), 1805007600);
    EXPECT_EQ(clock.monotonicMs(), 3600 * 1000 + 999); // the calendar jumps, monotonic time does not
    EXPECT_TRUE(clock.localNow().isDst);
}

TEST(SystemClock, MovesForward) {
    SystemClock clock;
    double a = clock.monotonicMs();
    double b = clock.monotonicMs();
    // Two quick reads may return the same value, so equality is allowed.
    EXPECT_LE(a, b);
    EXPECT_GT(clock.epochSeconds(), 1700000000);
}

} // namespace
