#pragma once
#include "platform/Clock.hpp"

#include <cstdint>
#include <optional>
#include <string>

// Play-day counters in the record's quenzo group: the days played, the run of consecutive
// days, the three-hour slots that saw a start, the launches and the time in the foreground.
namespace Session {

// Counts a new day, the slot and (unless resuming) the launch, then saves.
void start(bool isResume = false);
// A start that counts no launch; nothing before the first start.
void resume();
// Adds the time since the last start or resume to the foreground total and saves; nothing
// before the first start.
void suspend();

// Days from the last counted day to today, both as the record keeps them (two-digit year
// text, three-digit day-of-year text); none when the clock went back or a text is unreadable.
std::optional<int64_t> daysBetween(const std::string& lastYear, const std::string& lastDay,
                                   const std::string& year, const std::string& day);
int daysOfYear(int shortYear);
// The slot 1..8 of a local hour 0..23.
int timeRange(int hour);

// The login-bonus day is stored as the whole local date, yyyymmdd, so that the same day of
// the month in a later month counts as another day. True when it holds today's date.
int64_t loginBonusDate(const platform::LocalTime& t);
bool isLoginBonusToday(const platform::LocalTime& now);

} // namespace Session
