/*
 * Converts epoch seconds into calendar fields and supplies two time sources, one real and one
 * moved by hand. Calendar conversions go through the C library in the process's time zone:
 * normalize() hands its result to localTime(), which has fromTm() shift the C fields to their own
 * ranges. The virtual clock derives its epoch from its monotonic milliseconds, so both advance
 * together.
 */
#include "platform/Clock.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>

namespace platform {
namespace {
LocalTime fromTm(const std::tm& t, int64_t epoch) {
    LocalTime lt;
    lt.year = t.tm_year + 1900;
    lt.month = t.tm_mon + 1;
    lt.day = t.tm_mday;
    lt.hour = t.tm_hour;
    lt.minute = t.tm_min;
    lt.second = t.tm_sec;
    lt.weekday = t.tm_wday;
    lt.yearDay = t.tm_yday + 1;
    lt.isDst = t.tm_isdst > 0;
    lt.epoch = epoch;
    return lt;
}
} // namespace

std::string LocalTime::yearDayText() const {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03d", yearDay);
    return buf;
}

LocalTime Clock::localTime(int64_t epoch) {
    std::time_t t = static_cast<std::time_t>(epoch);
    std::tm tm{};
    localtime_r(&t, &tm);
    return fromTm(tm, epoch);
}

LocalTime Clock::normalize(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative flag makes mktime() work out whether daylight saving holds on that date; a fixed
    // 0 would put summer times an hour off.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    return localTime(static_cast<int64_t>(t));
}

double SystemClock::monotonicMs() const {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::sleepUntil(double ms) {
    // A sleep rounded a hair short sleeps again for the rest.
    for (double now = monotonicMs(); now < ms; now = monotonicMs())
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms - now));
}

int64_t SystemClock::epochSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t VirtualClock::epochSeconds() const {
    return m_epochStart + static_cast<int64_t>(std::floor(m_ms / 1000.0));
}

void VirtualClock::setEpoch(int64_t epoch) {
    // Takes off the seconds already run, so epochSeconds() gives exactly `epoch` straight
    // afterwards: at 2500 ms the start becomes epoch - 2, and 2 is added back.
    m_epochStart = epoch - static_cast<int64_t>(std::floor(m_ms / 1000.0));
}

} // namespace platform
