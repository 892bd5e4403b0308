#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Broken-down local time in the process's time zone.
struct LocalTime {
    int year = 1970; // four digits
    int month = 1;   // 1..12
    int day = 1;     // day of month 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4; // 0 = Sunday
    int yearDay = 1; // 1..366, as "%j"
    bool isDst = false;
    int64_t epoch = 0; // seconds since 1970 of this moment

    int shortYear() const { return year % 100; }
    std::string yearDayText() const; // "%j": three digits
};

// Monotonic milliseconds for timers and tweens, epoch seconds for the calendar.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double monotonicMs() const = 0;
    virtual int64_t epochSeconds() const = 0;
    // Returns once monotonic time has reached `ms`, asleep meanwhile.
    virtual void sleepUntil(double ms) = 0;

    LocalTime localNow() const { return localTime(epochSeconds()); }
    static LocalTime localTime(int64_t epoch);
    // Normalises a date whose fields overflow (too many minutes, day 32...) through the
    // calendar, daylight-saving changes included.
    static LocalTime normalize(int year, int month, int day, int hour, int minute, int second = 0);
};

class SystemClock final : public Clock {
public:
    double monotonicMs() const override;
    int64_t epochSeconds() const override;
    void sleepUntil(double ms) override;
};

// Moves only when told: the headless backend advances it exactly one frame at a time.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(int64_t epochStart = 1798761600 /* 2027-01-01 UTC */) : m_epochStart(epochStart) {}
    double monotonicMs() const override { return m_ms; }
    int64_t epochSeconds() const override;
    // Nobody waits on a virtual clock: time jumps there.
    void sleepUntil(double ms) override { setMs(ms); }
    void advanceMs(double ms) { m_ms += ms > 0 ? ms : 0; }
    // Sets the monotonic time; it never goes back.
    void setMs(double ms) { m_ms = ms > m_ms ? ms : m_ms; }
    void setEpoch(int64_t epoch); // the calendar jumps; monotonic time does not
private:
    double m_ms = 0;
    int64_t m_epochStart;
};

} // namespace platform
