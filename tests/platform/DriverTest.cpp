/*
 * Feeds short scripts to the headless driver and checks the exit code, the log and what the
 * runtime did. The fixture joins a runtime on a virtual clock, a headless backend and a driver,
 * and gathers log lines in a vector. A script is checked as a whole before its first line runs,
 * then each line moves game time, sends keys, changes scene or calls a command that a test added.
 * Exit code 0 means the script ran, 1 that a command failed, and 2 that the script was refused.
 */
#include "platform/headless/Driver.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/headless/HeadlessBackend.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace platform;
using headless::CommandResult;

class DriverTest : public ::testing::Test {
protected:
    DriverTest() : rt(config(), std::make_unique<VirtualClock>()), backend(rt), driver(rt, backend, "out") {
        rt.setBackend(&backend);
        rt.scenes().registerScene("menu", [] { return std::make_unique<Scene>(); });
        driver.addCommand("check", [](const std::string& rest, std::string& msg) {
            if (rest == "ok") return CommandResult::Ok;
            msg = "wanted ok";
            return CommandResult::Failed;
        });
        // The sink writes into this fixture's `log`, so it must not stay installed longer than the
        // fixture lives.
        m_previous = setLogSink([this](std::string_view l) { log.emplace_back(l); });
    }
    // Runs before the members are destroyed: the old sink returns while `log` still exists, and
    // the runtime forgets the backend, which is destroyed before it.
    ~DriverTest() override {
        setLogSink(m_previous);
        rt.setBackend(nullptr);
    }
    // Static because the constructor calls it while the members are still being built.
    static RuntimeConfig config() {
        RuntimeConfig c;
        c.seed = 1;
        return c;
    }
    Runtime rt;
    headless::HeadlessBackend backend;
    headless::Driver driver;
    std::vector<std::string> log;

private:
    LogSink m_previous;
};

TEST_F(DriverTest, ExitCodes) {
    struct Case {
        const char* script;
        int code;
        // Null means success, and then the log must stay empty.
        const char* lineInMessage; // the message names the bad line
    };
    const Case cases[] = {
        {"", 0, nullptr},
        {"frames 2\n# a comment\n   \nframes 1   # and a trailing one\n", 0, nullptr},
        {"frames 1\ncheck ok\n", 0, nullptr},
        {"frames 1\ncheck no\nframes 1\n", 1, "script:2"},
        {"frames 1\n\nbogus 3\n", 2, "script:3"},
        {"frames x\n", 2, "script:1"},
        {"frames -1\n", 2, "script:1"},
        {"frames 99999999999999\n", 2, "script:1"},
        {"wait\n", 2, "script:1"},
        {"wait 2.5\n", 2, "script:1"},
        {"key\n", 2, "script:1"},
        {"key back now\n", 2, "script:1"},
        {"frames 1\nsuspend now\n", 2, "script:2"},
        {"scene nowhere\n", 2, "script:1"},
        {"scene\n", 2, "script:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        log.clear();
        DriverTest* self = this;
        (void)self;
        EXPECT_EQ(driver.runText(c.script), c.code);
        if (c.lineInMessage) {
            ASSERT_EQ(log.size(), 1u);
            // Blank lines count towards the number: in "frames 1\n\nbogus 3\n" the bad line is the
            // third.
            EXPECT_NE(log[0].find(c.lineInMessage), std::string::npos) << log[0];
        } else {
            EXPECT_TRUE(log.empty());
        }
    }
}

// Every line is checked first, so a bad one late in a script fails it having run nothing.
TEST_F(DriverTest, BadLineFailsBeforeAnythingRuns) {
    // The second function checks the argument ahead of the run. The first one never fails, so only
    // the checker can turn "count 2" down.
    driver.addCommand(
        "count", [&](const std::string&, std::string&) { return CommandResult::Ok; },
        [](const std::string& rest, std::string& msg) {
            msg = "count takes a number";
            return rest == "1";
        });
    const char* scripts[] = {
        "frames 10\nwait 1000\nfly away\n",
        "frames 60\nframes x\n",
        "frames 60\nwait soon\n",
        "frames 1\nkey\n",
        "frames 1\nscene nowhere\n",
        "frames 1\nexit now\n",
        "frames 1\ncount 2\n",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        log.clear();
        EXPECT_EQ(driver.runText(script), 2);
        // The runtime is shared by every script in the loop, so a single frame run by any of them
        // would show here.
        EXPECT_EQ(rt.frameCount(), 0u);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("script:"), std::string::npos) << log[0];
    }
    EXPECT_EQ(driver.runText("count 1\n"), 0);
}

TEST_F(DriverTest, FramesAndWaitMoveGameTime) {
    // A wait runs whole frames, rounded up: at 60 per second 100 ms takes 6, 1 ms still takes 1,
    // and 0 takes none. At 30 per second 1000 ms takes 30.
    EXPECT_EQ(driver.runText("frames 3\nwait 100\nwait 1\nwait 0\n"), 0);
    EXPECT_EQ(rt.frameCount(), 3u + 6u + 1u);
    rt.setFps(30);
    EXPECT_EQ(driver.runText("wait 1000\n"), 0);
    EXPECT_EQ(rt.frameCount(), 10u + 30u);
}

TEST_F(DriverTest, KeyIsPressedAndReleased) {
    std::vector<std::string> keys;
    rt.addKeyListener([&](const KeyEvent& e) {
        keys.push_back(e.keyName + (e.phase == KeyPhase::Down ? " down" : " up"));
        // True marks the key as handled, and a handled back key must not ask the runtime to exit.
        return true;
    });
    EXPECT_EQ(driver.runText("key back\nkey volumeUp\n"), 0);
    EXPECT_EQ(keys, (std::vector<std::string>{"back down", "back up", "volumeUp down", "volumeUp up"}));
    EXPECT_FALSE(rt.exitRequested());
}

// The waits outside the suspension run 30 and 29 frames, about 983 ms, just short of the timer's
// 1000. One more frame reaches it. Had the 5000 ms spent suspended counted, the timer would have
// fired before the first check.
TEST_F(DriverTest, SuspendWaitResumeKeepsTimersFrozen) {
    int fired = 0;
    rt.timers().performWithDelay(1000, [&](const TimerEvent&) { ++fired; });
    EXPECT_EQ(driver.runText("wait 500\nsuspend\nwait 5000\nresume\nwait 483\n"), 0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(driver.runText("frames 1\n"), 0);
    EXPECT_EQ(fired, 1);
}

TEST_F(DriverTest, SceneGoesThereBeforeTheNextLine) {
    std::string seen;
    // Reads the scene name when its line runs, so it sees whether the change was finished by then.
    driver.addCommand("note", [&](const std::string&, std::string&) {
        seen = rt.scenes().currentName();
        return CommandResult::Ok;
    });
    EXPECT_EQ(driver.runText("scene menu\nnote\n"), 0);
    EXPECT_EQ(seen, "menu");
}

TEST_F(DriverTest, ExitEndsTheScriptAndRaisesExitOnce) {
    int exits = 0;
    rt.addSystemListener([&](const SystemEvent& e) { exits += e.type == SystemEventType::Exit; });
    // The lines after exit would show if they ran: 50 more frames, and a failing check that turns
    // the code into 1.
    EXPECT_EQ(driver.runText("frames 1\nexit\nframes 50\ncheck no\n"), 0);
    EXPECT_TRUE(rt.exitRequested());
    EXPECT_EQ(rt.frameCount(), 1u);
    // Asking again must not raise a second Exit event.
    rt.requestExit();
    EXPECT_EQ(exits, 1);
}

TEST_F(DriverTest, UnreadableScriptIsABadScript) {
    auto dir = std::filesystem::temp_directory_path() / ("velkaro-driver-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "folder.script");
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends,
    // so the driver has to judge the kind of file and not just try to read it.
    ASSERT_EQ(::mkfifo((dir / "fifo.script").c_str(), 0644), 0);
    const std::pair<std::string, const char*> cases[] = {
        {"/nonexistent/velkaro/test.script", "no such file"},
        {(dir / "folder.script").string(), "not a regular file"},
        {(dir / "fifo.script").string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        log.clear();
        EXPECT_EQ(driver.runScript(path), 2);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(why), std::string::npos) << log[0];
    }
    std::filesystem::remove_all(dir);
}

TEST_F(DriverTest, CommentNeedsABlankBeforeIt) {
    std::string seen;
    driver.addCommand("say", [&](const std::string& rest, std::string&) {
        seen = rest;
        return CommandResult::Ok;
    });
    // The first # follows a dot and stays in the argument. The second follows a blank and starts
    // the comment, and the blank before it is cut off too.
    EXPECT_EQ(driver.runText("say No.#1 # the rest is a comment\n"), 0);
    EXPECT_EQ(seen, "No.#1");
}

// A relative name is joined to the folder given to the driver, "out" in this fixture; an absolute
// one is left as it is.
TEST_F(DriverTest, OutputPathsGoUnderTheOutputFolder) {
    EXPECT_EQ(driver.outputPath("shot.png"), "out/shot.png");
    EXPECT_EQ(driver.outputPath("/tmp/shot.png"), "/tmp/shot.png");
}

} // namespace
