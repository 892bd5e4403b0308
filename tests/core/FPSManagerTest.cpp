/*
 * Tests the frame rate kept as text in a small file, and the meter of the lowest frames per
 * second. A change writes the other rate to the file and the next start picks it up, while the
 * running rate stays put. For the meter, the helper class moves the virtual clock by hand before
 * each frame it reports.
 */
#include "CoreEnv.hpp"

#include "app/Entry.hpp"
#include "core/FPSManager.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using coretest::CoreEnv;

// A file that can't be opened gives nullopt and an empty one gives an empty text, so the tables
// can tell the two apart. Binary mode keeps a line end as it is.
std::optional<std::string> fileText(const CoreEnv& env) {
    std::ifstream in(env.path(FPSManager::FILE_NAME), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The unnamed stream dies at the end of the statement, which flushes and closes the file before
// the code under test opens it.
void writeFile(const CoreEnv& env, const std::string& text) {
    std::ofstream(env.path(FPSManager::FILE_NAME), std::ios::binary) << text;
}

TEST(FPSManagerTest, StartRateIsThirtyOnlyForExactlyThirty) {
    struct Case {
        std::optional<std::string> file;
        int rate;
    };
    const Case cases[] = {{"30", 30}, {"30\n", 60}, {"60", 60},        {"45", 60},
                          {"", 60},   {" 30", 60},  {std::nullopt, 60}};
    for (const auto& c : cases) {
        CoreEnv env;
        if (c.file) writeFile(env, *c.file);
        const std::string docs = env.dir.string();
        // A rate of 0 means that the command line gives none, so the file decides. The whole text
        // must match: " 30" and "30\n" both give 60.
        EXPECT_EQ(app::startFrameRate(docs, 0), c.rate) << c.file.value_or("(no file)");
        // The command line wins over the file.
        EXPECT_EQ(app::startFrameRate(docs, 60), 60);
        EXPECT_EQ(app::startFrameRate(docs, 30), 30);
        EXPECT_EQ(fileText(env), c.file) << "reading leaves the file as it was";
    }
}

TEST(FPSManagerTest, InitAndChangeByPlatform) {
    struct Case {
        const char* label;
        const char* platformName;
        bool simulator;
        std::optional<std::string> before;
        bool switchable;
        int rate;
        std::optional<std::string> afterInit, afterChange;
    };
    // Where switching is possible, init creates a missing file with 60 but leaves existing content
    // alone, even "45". A change writes the opposite of the running rate: "45" runs at 60, so "30"
    // is written. Where it is not, the file is left as it was and a stored 30 still runs at 60.
    const Case cases[] = {
        {"first start on Android", "Android", false, std::nullopt, true, 60, "60", "30"},
        {"Android at 30", "Android", false, "30", true, 30, "30", "60"},
        {"Android, a stray content", "Android", false, "45", true, 60, "45", "30"},
        {"Android, thirty with a line end", "Android", false, "30\n", true, 60, "30\n", "30"},
        {"simulator", "iPhone OS", true, std::nullopt, true, 60, "60", "30"},
        {"iOS", "iPhone OS", false, std::nullopt, false, 60, std::nullopt, std::nullopt},
        {"iOS with a file", "iPhone OS", false, "30", false, 60, "30", "30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CoreEnv env;
        env.rt->device().platformName = c.platformName;
        env.rt->device().simulator = c.simulator;
        if (c.before) writeFile(env, *c.before);
        FPSManager::init();
        EXPECT_EQ(FPSManager::canChangeFPS(), c.switchable);
        EXPECT_EQ(FPSManager::getCurrentFPS(), c.rate);
        EXPECT_EQ(fileText(env), c.afterInit);
        FPSManager::changeFPS();
        EXPECT_EQ(fileText(env), c.afterChange);
        EXPECT_EQ(FPSManager::getCurrentFPS(), c.rate) << "the change waits for the next start";
    }
}

TEST(FPSManagerTest, AChangeAtSixtyRunsTheNextStartAtThirty) {
    CoreEnv env;
    FPSManager::init();
    FPSManager::changeFPS();
    EXPECT_EQ(FPSManager::getCurrentFPS(), 60);
    env.restart();
    EXPECT_EQ(app::startFrameRate(env.dir.string(), 0), 30);
    FPSManager::init();
    EXPECT_EQ(FPSManager::getCurrentFPS(), 30);
    // And back again.
    FPSManager::changeFPS();
    env.restart();
    EXPECT_EQ(app::startFrameRate(env.dir.string(), 0), 60);
}

TEST(FPSManagerTest, AFailedWriteIsLoggedAndKeepsTheOldFile) {
    CoreEnv env;
    FPSManager::init();
    std::vector<std::string> log;
    platform::resetLogOnce();
    auto old = platform::setLogSink([&](std::string_view line) { log.emplace_back(line); });
    env.rt->files().setFaultHook(
        [](platform::FileStep s, const std::string&) { return s != platform::FileStep::Rename; });
    FPSManager::changeFPS();
    // Put back before the assertions: ASSERT_EQ can leave the test early, and the sink refers to
    // the local log, which ends with it.
    platform::setLogSink(old);
    EXPECT_EQ(fileText(env), "60");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(FPSManager::FILE_NAME), std::string::npos);
}

// Feeds the meter one frame at a time on the virtual clock, from whole second to whole second.
class Meter {
public:
    explicit Meter(CoreEnv& env) : m_env(env) { FPSManager::initFPSCounter(); }
    // `perSecond` frames a second up to the whole second `second`, its opening frame included.
    void runTo(int second, int perSecond) {
        for (int k = 1; k <= (second - m_second) * perSecond; ++k) {
            // Each time is worked out from the whole second, so no rounding adds up: from second 1
            // to 2 at 60 frames, the last one falls on 1000 + 60 * 1000 / 60 = 2000 ms.
            m_env.clock->setMs(m_second * 1000.0 + k * 1000.0 / perSecond);
            FPSManager::updateFPSCounter();
        }
        m_second = second;
    }

private:
    CoreEnv& m_env;
    int m_second = 0;
};

TEST(FPSManagerTest, MeterKeepsTheSlowestWholeSecond) {
    CoreEnv env;
    Meter meter(env);
    EXPECT_EQ(FPSManager::getMinFPS(), 60);
    struct Step {
        int toSecond, perSecond, min;
    };
    // The first second counts the frame that opens it (60); later seconds do not (59).
    const Step steady[] = {{1, 60, 60}, {2, 60, 60}, {3, 60, 59}, {10, 60, 59}};
    for (const auto& s : steady) {
        meter.runTo(s.toSecond, s.perSecond);
        EXPECT_EQ(FPSManager::getMinFPS(), s.min) << "at second " << s.toSecond;
    }
    // A slow patch while paused is not measured; after the resume it is.
    FPSManager::pauseFPSCounter();
    // These 30 slow frames would pull the minimum below 59 if they counted. They also bring the
    // clock to second 13, where the next run begins.
    meter.runTo(13, 10);
    EXPECT_EQ(FPSManager::getMinFPS(), 59);
    FPSManager::resumeFPSCounter();
    meter.runTo(14, 60); // opens the first second again: nothing compared yet
    EXPECT_EQ(FPSManager::getMinFPS(), 59);
    meter.runTo(17, 30);
    EXPECT_EQ(FPSManager::getMinFPS(), 29);
}

} // namespace
