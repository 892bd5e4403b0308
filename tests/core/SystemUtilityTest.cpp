/*
 * Pins down the exact results of the shared helpers: the retry discount, number and text
 * formatting, the frame-rate factor and platform, exit, the hooks, and the user id taken from the
 * clock. The pure functions run from tables with no runtime, while the others build a CoreEnv,
 * whose runtime, device and clock the helpers read. Frame rate and platform stick once read within
 * an environment, so device fields must be set before the first query, and a second environment is
 * needed to see other values.
 */
#include "CoreEnv.hpp"

#include "core/SystemUtility.hpp"
#include "core/UserIDCreator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using coretest::CoreEnv;

// Nothing is taken off below 5 tries. From there each started group of five adds 2.5 percent, up
// to 50: 5 tries are one group (2.5), 6 are already two (5), 11 are three (7.5), and 96 are
// twenty, which reaches the cap.
TEST(SystemUtilityTest, ReScoreSteps) {
    struct Case {
        int tries;
        double percent;
    };
    const Case cases[] = {{0, 0},   {4, 0},    {5, 2.5},  {6, 5},     {10, 5},   {11, 7.5},
                          {15, 7.5}, {16, 10}, {96, 50},  {100, 50},  {101, 50}, {250, 50}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(SystemUtility::reScore(c.tries), c.percent) << c.tries;
        // With a target score the function returns the lowered target, not the percentage. One
        // percent of 40000 is 400, so 5 tries give 40000 - 400 * 2.5 = 39000.
        EXPECT_DOUBLE_EQ(SystemUtility::reScore(c.tries, 40000), 40000 - 400 * c.percent) << c.tries;
    }
    EXPECT_DOUBLE_EQ(SystemUtility::reScore(7), 5);
    EXPECT_DOUBLE_EQ(SystemUtility::reScore(5, 40000), 39000);
    EXPECT_DOUBLE_EQ(SystemUtility::reScore(11, 40000), 37000);
    EXPECT_DOUBLE_EQ(SystemUtility::reScore(100, 40000), 20000);
    // No rounding: the discounted target keeps its fraction.
    EXPECT_DOUBLE_EQ(SystemUtility::reScore(5, 12345), 12036.375);
}

TEST(SystemUtilityTest, NumbersGetThousandsSeparators) {
    struct Case {
        int64_t n;
        const char* text;
    };
    // Grouping applies to numbers from 1000 up; a negative number comes back as plain digits, as
    // -5000 shows.
    const Case cases[] = {{0, "0"},           {999, "999"},         {1000, "1,000"},          {100000, "100,000"},
                          {1000001, "1,000,001"}, {1234567, "1,234,567"}, {12345678, "12,345,678"}, {-5000, "-5000"}};
    for (const auto& c : cases) EXPECT_EQ(SystemUtility::separeteNumberWithComma(c.n), c.text) << c.n;
}

// There is one piece more than there are separators, so even an empty text has one piece and a
// trailing separator adds an empty one. lineNum must agree with split: "a\n" counts as two lines.
TEST(SystemUtilityTest, SplitKeepsEmptyPiecesAndLineNumCountsSeparators) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"", {""}},
        {"ab", {"ab"}},
        {"a\nb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n", {"a", ""}},
        {"\na", {"", "a"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemUtility::split(c.text, "\n"), c.pieces) << c.text;
        EXPECT_EQ(SystemUtility::lineNum(c.text, "\n"), static_cast<int>(c.pieces.size())) << c.text;
    }
}

// Characters are cut as groups of three bytes, which fits kanji in UTF-8 but not ASCII. Each group
// is followed by a line break, the last one included. "市ab" is five bytes: one group, and two
// bytes left over.
TEST(SystemUtilityTest, TextWithBrWritesOneCharacterPerLine) {
    EXPECT_EQ(SystemUtility::separeteTextWithBr("札幌市", 2), "札\n幌\n市\n");
    EXPECT_EQ(SystemUtility::separeteTextWithBr("名古屋市", 2), "名\n古\n屋\n市\n");
    // Bytes after the last whole group of three are dropped.
    EXPECT_EQ(SystemUtility::separeteTextWithBr("市ab", 2), "市\n");
    EXPECT_EQ(SystemUtility::separeteTextWithBr("", 2), "");
}

TEST(SystemUtilityTest, FrameRateFactorAndPlatformAreTakenOnFirstUse) {
    {
        // The factor is the frame rate over 30. It is read once, so raising the rate to 60
        // afterwards still gives 1.
        CoreEnv env(30);
        EXPECT_EQ(SystemUtility::FPS_C(), 1);
        env.rt->setFps(60);
        EXPECT_EQ(SystemUtility::FPS_C(), 1);
    }
    {
        CoreEnv env(60);
        // Both device fields are set before the first query, because that query fixes the answers
        // for this environment.
        env.rt->device().platformName = "iPhone OS";
        env.rt->device().simulator = true;
        EXPECT_EQ(SystemUtility::FPS_C(), 2);
        EXPECT_TRUE(SystemUtility::isIOS());
        EXPECT_FALSE(SystemUtility::isAndroid());
        EXPECT_TRUE(SystemUtility::isSimulator());
        // The later change goes unseen: the platform was already taken as iOS above.
        env.rt->device().platformName = "Android";
        EXPECT_TRUE(SystemUtility::isIOS());
    }
}

// On Android exit() returns to its caller. It sends the Exit event to the system listeners and
// marks the runtime as asked to stop, so the test can go on and look at both.
TEST(SystemUtilityTest, ExitOnAndroidIsAnOrderlyClose) {
    CoreEnv env;
    bool exitEvent = false;
    env.rt->addSystemListener([&](const platform::SystemEvent& ev) {
        if (ev.type == platform::SystemEventType::Exit) exitEvent = true;
    });
    SystemUtility::exit();
    EXPECT_TRUE(exitEvent);
    EXPECT_TRUE(env.rt->exitRequested());
}

TEST(SystemUtilityDeathTest, ExitOnIOSEndsTheProcessAtOnce) {
    // In this style the child process runs the test binary afresh instead of going on from a fork,
    // which matters when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The abort is reached only if exit() returns. The child would then die by a signal rather
    // than end with code 0, and the test would fail.
    EXPECT_EXIT(
        {
            CoreEnv env;
            env.rt->device().platformName = "iPhone OS";
            SystemUtility::exit();
            std::abort();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(SystemUtilityTest, HooksAreEmptyAtStartAndAssignable) {
    CoreEnv env;
    EXPECT_EQ(SystemUtility::backKeyListenerCount(), 0u);
    EXPECT_FALSE(SystemUtility::callBackKeyListener()); // nobody takes the key: nothing happens
    EXPECT_FALSE(SystemUtility::resumeEventListener());
    int resumed = 0;
    // The accessor returns a reference to the stored function, so assigning to the call's result
    // sets the hook and assigning nullptr clears it.
    SystemUtility::resumeEventListener() = [&] { ++resumed; };
    // The hook is copied before it is called, so one that replaces or clears itself would not
    // destroy the function being run.
    if (auto fn = SystemUtility::resumeEventListener()) fn();
    EXPECT_EQ(resumed, 1);
    SystemUtility::resumeEventListener() = nullptr;
    EXPECT_FALSE(SystemUtility::resumeEventListener());
}

// Fractions of a second are cut off: 400 ms later the id is the same, and at 1400 ms it is one
// higher. Two ids made within the same second are therefore equal.
TEST(UserIDCreatorTest, IdIsTheClockInWholeSeconds) {
    CoreEnv env;
    int64_t a = UserIDCreator::create();
    env.clock->advanceMs(400);
    int64_t b = UserIDCreator::create();
    EXPECT_EQ(a, 1798761600);
    EXPECT_EQ(a, b);
    env.clock->advanceMs(1000);
    EXPECT_EQ(UserIDCreator::create(), a + 1);
}

} // namespace
