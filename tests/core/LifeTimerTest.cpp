#include "CoreEnv.hpp"

#include "core/LifeTimer.hpp"
#include "core/SaveData.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// A fresh record with the lives and clock a case gives, and the events the ticker sends.
class LifeTimerTest : public ::testing::Test {
protected:
    LifeTimerTest() { fresh(); }
    // A new launch on the same folder, with a fresh record in memory.
    void fresh() {
        SaveData::init();
        events.clear();
        LifeTimer::setEventListener([this](const LifeTimer::LifeEvent& ev) {
            events.push_back(ev.name == "addedLife" ? "addedLife " + std::to_string(ev.added) : ev.name);
        });
    }
    int64_t now() const { return env.clock->epochSeconds(); }
    void setRecord(const json& lives, const json& clock) {
        SaveData::setLife(lives);
        SaveData::setLifeTime(clock);
    }
    // The main group of the record on disk; none before the first save.
    std::optional<json> saved() const {
        std::ifstream in(env.path(SaveData::CURRENT_FILE), std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream ss;
        ss << in.rdbuf();
        return json::parse(ss.str())["main"];
    }

    coretest::CoreEnv env;
    std::vector<std::string> events;
};

TEST_F(LifeTimerTest, TickAddsWholePeriodsUpToTheCap) {
    struct Case {
        const char* label;
        json lives;
        std::optional<int64_t> elapsed; // none: the clock is idle
        int64_t livesAfter;
        std::optional<int64_t> clockAfter; // from the clock's start; none: idle
        std::vector<std::string> events;
        bool saves;
    };
    const Case cases[] = {
        {"one period short of full", 6, 720, 7, std::nullopt, {"addedLife 1"}, true},
        {"two periods and a part", 3, 800, 5, 720, {"addedLife 2"}, true},
        {"a day away", 0, 86400, 7, std::nullopt, {"addedLife 7"}, true},
        {"full with the clock still running", 7, 360, 7, std::nullopt, {"addedLife 0"}, true},
        {"exactly one period", 4, 360, 5, 360, {"addedLife 1"}, true},
        {"a second short of a period", 4, 359, 4, 0, {"updatedTime"}, false},
        {"the clock ahead of now", 4, -100, 4, 0, {"updatedTime"}, false},
        {"idle", 4, std::nullopt, 4, std::nullopt, {}, false},
        {"lives stored as a text", "3", 800, 5, 720, {"addedLife 2"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        env.restart();
        std::filesystem::remove(env.path(SaveData::CURRENT_FILE));
        fresh();
        const int64_t t0 = c.elapsed ? now() - *c.elapsed : 0;
        setRecord(c.lives, t0);
        LifeTimer::setLifeTimer();
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(SaveData::getLife().toInt(-1), c.livesAfter);
        EXPECT_EQ(SaveData::getLifeTime().toInt(-1), c.clockAfter ? t0 + *c.clockAfter : 0);
        auto disk = saved();
        ASSERT_EQ(disk.has_value(), c.saves);
        if (disk) {
            EXPECT_EQ((*disk)["point"], c.livesAfter);
            EXPECT_EQ((*disk)["pointTime"], c.clockAfter ? t0 + *c.clockAfter : 0);
        }
    }
}

TEST_F(LifeTimerTest, ThePartOfAPeriodAlreadyWaitedCounts) {
    const int64_t t0 = now() - 800;
    setRecord(3, t0);
    LifeTimer::start();
    EXPECT_EQ(events, (std::vector<std::string>{"addedLife 2"}));
    // The next life 280 s later: a tick a second; every one before it only updates the time.
    events.clear();
    env.runFor(279000);
    EXPECT_EQ(events.size(), 279u);
    EXPECT_EQ(events.back(), "updatedTime");
    EXPECT_EQ(SaveData::getLife(), 5);
    // The tick that lands on the second itself may still read the one before.
    env.runFor(2000);
    EXPECT_EQ(events.back(), "addedLife 1");
    EXPECT_EQ(SaveData::getLife(), 6);
    EXPECT_EQ(SaveData::getLifeTime(), t0 + 1080);
}

TEST_F(LifeTimerTest, ClockTextsAndNoListener) {
    // Both values as texts, as a remote update stores them; with no listener the tick still saves.
    setRecord("6", std::to_string(now() - 720));
    LifeTimer::setEventListener();
    LifeTimer::setLifeTimer();
    EXPECT_TRUE(events.empty());
    auto disk = saved();
    ASSERT_TRUE(disk);
    EXPECT_EQ((*disk)["point"], 7);
    EXPECT_EQ((*disk)["pointTime"], 0);
    // A later listener replaces the empty slot; only the newest one hears.
    std::vector<std::string> second;
    LifeTimer::setEventListener([&](const LifeTimer::LifeEvent& ev) { second.push_back(ev.name); });
    setRecord(4, now());
    LifeTimer::setLifeTimer();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(second, (std::vector<std::string>{"updatedTime"}));
}

TEST_F(LifeTimerTest, TimeTexts) {
    struct Case {
        int64_t remain;
        const char* text;
    };
    const Case cases[] = {
        {360, "+1 6:00"}, {305, "+1 5:05"}, {9, "+1 0:09"}, {60, "+1 1:00"}, {0, "+1 0:00"}};
    for (const auto& c : cases) {
        setRecord(6, now() - (360 - c.remain));
        EXPECT_EQ(LifeTimer::getString(), c.text) << c.remain;
    }
}

TEST_F(LifeTimerTest, RemainTimeCountsEveryMissingLife) {
    struct Case {
        int lives;
        std::optional<int64_t> intoPeriod; // none: idle
        int64_t remain;
    };
    const Case cases[] = {{4, 100, 980}, {6, 100, 260}, {0, 0, 2520}, {7, 10, 350}, {3, std::nullopt, 0}};
    for (const auto& c : cases) {
        setRecord(c.lives, c.intoPeriod ? now() - *c.intoPeriod : 0);
        EXPECT_EQ(LifeTimer::isEnabled(), c.intoPeriod.has_value());
        EXPECT_EQ(LifeTimer::getRemainTime(), c.remain) << c.lives;
    }
}

TEST_F(LifeTimerTest, UseLifeStartsAnIdleClockOnly) {
    setRecord(7, 0);
    LifeTimer::useLife();
    EXPECT_TRUE(LifeTimer::isEnabled());
    EXPECT_EQ(SaveData::getLife(), 6);
    EXPECT_EQ(SaveData::getLifeTime(), now());
    EXPECT_EQ(LifeTimer::getString(), "+1 6:00");
    auto disk = saved();
    ASSERT_TRUE(disk);
    EXPECT_EQ((*disk)["point"], 6);
    EXPECT_EQ((*disk)["pointTime"], now());
    // While the clock runs it stays where it is; nothing stops lives below 0.
    const int64_t t0 = now() - 100;
    setRecord(1, t0);
    LifeTimer::useLife();
    LifeTimer::useLife();
    EXPECT_EQ(SaveData::getLife(), -1);
    EXPECT_EQ(SaveData::getLifeTime(), t0);
    EXPECT_EQ((*saved())["point"], -1);
    EXPECT_TRUE(events.empty());
}

TEST_F(LifeTimerTest, TicksEverySecondAndCatchesUpAfterASuspend) {
    setRecord(3, now());
    LifeTimer::start();
    env.runFor(5000);
    EXPECT_EQ(events, std::vector<std::string>(6, "updatedTime"));
    events.clear();
    env.rt->queueSystem({platform::SystemEventType::Suspend, {}});
    env.runFor(800000);
    EXPECT_TRUE(events.empty()) << "no tick while away";
    EXPECT_EQ(SaveData::getLife(), 3);
    env.rt->queueSystem({platform::SystemEventType::Resume, {}});
    env.runFor(1000);
    EXPECT_EQ(events, (std::vector<std::string>{"addedLife 2"}));
    EXPECT_EQ(SaveData::getLife(), 5);
}

TEST_F(LifeTimerTest, CountsAtTheEdgesOfTheNumbersStayInRange) {
    // A tampered record: spending or regaining lives must not overflow.
    setRecord(std::numeric_limits<int64_t>::min(), now() - 100);
    LifeTimer::useLife();
    EXPECT_LT(SaveData::getLife().toInt(0), 0);
    setRecord(std::numeric_limits<int64_t>::max(), now() - 720);
    LifeTimer::setLifeTimer();
    EXPECT_EQ(SaveData::getLife(), 7);
    EXPECT_FALSE(LifeTimer::isEnabled());
    setRecord(std::numeric_limits<int64_t>::min(), now() - 720);
    EXPECT_GT(LifeTimer::getRemainTime(), 0);
}

} // namespace
