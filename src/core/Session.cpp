/*
 * Keeps the play-day record current as the game enters and leaves the foreground. start compares
 * the stored last day with today, hands a gap of one or more days to countNewDay, marks the hour's
 * slot and saves; resume takes the same path without counting a launch, and suspend adds the
 * elapsed seconds. They share a State in the game context, whose started flag makes resume and
 * suspend do nothing until a first start has run. Days travel as zero-padded texts, which
 * daysBetween checks and compares.
 */
#include "core/Session.hpp"

#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <charconv>
#include <cstdio>

namespace Session {

namespace {

struct State {
    bool started = false;
    int64_t foregroundStart = 0;
};

State& st() { return core::GameContext::current().moduleState<State>(); }

int64_t nowSeconds() { return platform::Runtime::current().clock().epochSeconds(); }

// A whole number of exactly `digits` digits; none otherwise.
std::optional<int> digitsOf(const std::string& text, size_t digits) {
    if (text.size() != digits) return std::nullopt;
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars accepts a leading minus, so "-5" has the right length and parses; the sign test
    // turns it away, and the pointer test turns away "1a".
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < 0) return std::nullopt;
    return v;
}

std::string padded(int64_t v, int width) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(v));
    return buf;
}

// The stored text, or a stored number written as the record writes its texts.
std::string textOf(const SaveValue& v, int width) {
    if (v.isNumber()) return padded(v.asInt(), width);
    return v.asText();
}

void countNewDay(int64_t n, const std::string& year, const std::string& day) {
    SaveData::setPlayingDayCount(SaveData::getPlayingDayCount().toInt(1) + n);
    // The run of consecutive days survives only a gap of exactly one day: a run of 4 becomes 5
    // when n is 1, and goes back to 1 when n is 3.
    if (n == 1) {
        const int64_t run = SaveData::getFQPlayingDayCount().toInt(1) + 1;
        SaveData::setFQPlayingDayCount(run);
        if (run > 1) SaveData::setFQLoginBonus(true);
        if (run > SaveData::getMaxFQPlayingDayCount().toInt(1)) SaveData::setMaxFQPlayingDayCount(run);
    } else {
        SaveData::setFQPlayingDayCount(1);
    }
    SaveData::setLastPlayedYear(year);
    SaveData::setLastPlayedDay(day);
    SaveData::setResultAdCounter(0);
    SaveData::setResultAdFlg(false);
    SaveData::setDailyShareBonus(false);
}

void markSlot(int hour) {
    auto stored = SaveData::getStartTimeRangeFlgs().value();
    nlohmann::json flags = nlohmann::json::array();
    // Rebuilds the list as exactly eight booleans, so a stored value that is no array, is too
    // short or holds other kinds reads as false in those places.
    for (size_t i = 0; i < 8; ++i)
        flags.push_back(stored.is_array() && i < stored.size() && stored[i].is_boolean() &&
                        stored[i].get<bool>());
    // Slots count from 1 and the array from 0: hour 14 is slot 5, index 4. The hour must lie in
    // 0..23 to stay inside the eight.
    flags[static_cast<size_t>(timeRange(hour) - 1)] = true;
    SaveData::setStartTimeRangeFlgs(flags);
}

} // namespace

// Two-digit years work as they stand for 2000 to 2099: 0 passes the 400 test just as 2000 does,
// and 24 the test by 4.
int daysOfYear(int y) {
    if (y % 400 == 0) return 366;
    if (y % 100 == 0) return 365;
    if (y % 4 == 0) return 366;
    return 365;
}

std::optional<int64_t> daysBetween(const std::string& lastYear, const std::string& lastDay,
                                   const std::string& year, const std::string& day) {
    const auto ly = digitsOf(lastYear, 2), y = digitsOf(year, 2);
    const auto ld = digitsOf(lastDay, 3), d = digitsOf(day, 3);
    if (!ly || !y || !ld || !d) return std::nullopt;
    if (lastYear == year) {
        if (*ld > *d) return std::nullopt;
        return *d - *ld;
    }
    // Both texts have two digits by now, so text order is number order.
    if (lastYear > year) return std::nullopt;
    // The rest of the last year, the whole years between, then the days of this one: from "25",
    // "364" to "26", "002" is 365 - 364 + 2 = 3.
    int64_t n = daysOfYear(*ly) - *ld;
    for (int between = *ly + 1; between < *y; ++between) n += daysOfYear(between);
    return n + *d;
}

int timeRange(int hour) { return hour / 3 + 1; }

void start(bool isResume) {
    auto& s = st();
    s.foregroundStart = nowSeconds();
    const auto today = platform::Runtime::current().clock().localNow();
    const std::string year = padded(today.shortYear(), 2), day = today.yearDayText();
    const std::string lastYear = textOf(SaveData::getLastPlayedYear(), 2);
    const std::string lastDay = textOf(SaveData::getLastPlayedDay(), 3);
    // Tested apart from daysBetween, whose empty result also covers a clock set back. Unreadable
    // texts are replaced by today, while a stored day later than today is left alone, so counting
    // goes on once the clock has passed it.
    const bool readable = digitsOf(lastYear, 2) && digitsOf(lastDay, 3);
    if (!readable) {
        // Counting starts again from today.
        platform::logLine("session: the last counted day '" + lastYear + "' '" + lastDay +
                          "' is unreadable; counting from today");
        SaveData::setLastPlayedYear(year);
        SaveData::setLastPlayedDay(day);
    } else if (auto n = daysBetween(lastYear, lastDay, year, day); n && *n > 0) {
        countNewDay(*n, year, day);
    }
    markSlot(today.hour);
    if (!isResume) SaveData::setTotlaLaunchCount(SaveData::getTotlaLaunchCount().toInt(0) + 1);
    SaveData::save();
    s.started = true;
}

void resume() {
    if (st().started) start(true);
}

void suspend() {
    auto& s = st();
    if (!s.started) return;
    SaveData::setTotlaSessionTime(SaveData::getTotlaSessionTime().toInt(0) +
                                  (nowSeconds() - s.foregroundStart));
    SaveData::save();
}

int64_t loginBonusDate(const platform::LocalTime& t) {
    return static_cast<int64_t>(t.year) * 10000 + t.month * 100 + t.day;
}

bool isLoginBonusToday(const platform::LocalTime& now) {
    const SaveValue stored = SaveData::isFQLoginBonus();
    // The field may hold a boolean instead of a date, and that never counts as today; the fallback
    // of -1 matches no date either.
    return !stored.isBool() && stored.toInt(-1) == loginBonusDate(now);
}

} // namespace Session
