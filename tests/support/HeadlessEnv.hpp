#pragma once
#include "core/GameContext.hpp"
#include "platform/Display.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/SilentAudio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

// A runtime on a virtual clock over a fresh temporary folder, stepped a frame at a time, with
// the parts a case asks for. restart() plays a new launch on the same folder and calendar.
class HeadlessEnv {
public:
    // What becomes of the log lines while the environment lives.
    enum LogLines {
        ShowLog, // to stderr as usual
        DropLog,
        KeepLog, // in `log`, every once-only line shown again
    };
    struct Options {
        int fps = 60;
        uint64_t seed = 1;
        bool context = false; // a fresh core::GameContext
        bool audio = false;   // silent audio, the one the game's modules play on
        bool assets = false;  // the game's own assets as resources, with their manifest sizes
        LogLines log = ShowLog;
        // Sub-folders (not made) of the temporary folder; by default the folder itself.
        std::string documents = {}, resources = {}, temporary = {};
        // Where the temporary folder is made; by default the system's temporary folder.
        std::string tempRoot = {};
    };

    HeadlessEnv() : HeadlessEnv(Options{}) {}
    explicit HeadlessEnv(Options o) : m_options(std::move(o)) {
        const std::filesystem::path root = m_options.tempRoot.empty()
                                               ? std::filesystem::temp_directory_path()
                                               : std::filesystem::path(m_options.tempRoot);
        std::string tmpl = (root / "velkaro-test-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        dir = made ? std::filesystem::path(made) : std::filesystem::path();
        if (m_options.log != ShowLog) {
            auto keep = m_options.log == KeepLog;
            m_oldSink = platform::setLogSink([this, keep](std::string_view line) {
                if (keep) log.emplace_back(line);
            });
            if (keep) platform::resetLogOnce();
        }
        start();
    }
    ~HeadlessEnv() {
        stop();
        if (m_options.log != ShowLog) platform::setLogSink(m_oldSink);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    HeadlessEnv(const HeadlessEnv&) = delete;
    HeadlessEnv& operator=(const HeadlessEnv&) = delete;

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock->advanceMs(rt->frameMs());
            rt->stepFrame();
        }
    }
    void restart() {
        stop();
        start();
    }
    // Kept log lines that contain `part`.
    size_t loggedWith(std::string_view part) const {
        return static_cast<size_t>(std::count_if(log.begin(), log.end(), [part](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }
    // Ends the runtime before the folder goes, for a case with something to undo after it.
    void stop() {
        if (clock) m_epoch = clock->epochSeconds();
        if (audio) platform::setCurrentAudio(nullptr);
        audio.reset();
        ctx.reset();
        rt.reset();
        clock = nullptr;
    }

    std::filesystem::path dir;
    std::unique_ptr<platform::Runtime> rt;
    platform::VirtualClock* clock = nullptr;
    std::unique_ptr<core::GameContext> ctx;
    std::unique_ptr<platform::SilentAudio> audio;
    std::vector<std::string> log;

private:
    void start() {
        auto in = [this](const std::string& sub) { return (sub.empty() ? dir : dir / sub).string(); };
        const std::string assets = std::string(VELKARO_SOURCE_DIR) + "/assets";
        platform::RuntimeConfig cfg;
        cfg.fps = m_options.fps;
        cfg.documents = in(m_options.documents);
        cfg.resources = m_options.assets ? assets : in(m_options.resources);
        cfg.temporary = in(m_options.temporary);
        cfg.seed = m_options.seed;
        if (m_options.assets) platform::loadManifestSizes(assets + "/manifest");
        auto c = m_epoch ? std::make_unique<platform::VirtualClock>(*m_epoch)
                         : std::make_unique<platform::VirtualClock>();
        clock = c.get();
        rt = std::make_unique<platform::Runtime>(cfg, std::move(c));
        if (m_options.context) ctx = std::make_unique<core::GameContext>();
        if (m_options.audio) {
            audio = std::make_unique<platform::SilentAudio>(*rt);
            platform::setCurrentAudio(audio.get());
        }
    }

    Options m_options;
    platform::LogSink m_oldSink;
    std::optional<int64_t> m_epoch; // the calendar, kept across restarts
};

// The same as a test fixture; its parts go before the runtime does, in the reverse order of
// their declaration, or in TearDown() before a stop().
class HeadlessTest : public ::testing::Test, public HeadlessEnv {
protected:
    HeadlessTest() = default;
    explicit HeadlessTest(Options o) : HeadlessEnv(std::move(o)) {}
};

} // namespace testsupport
