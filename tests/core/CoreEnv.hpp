#pragma once
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "platform/Runtime.hpp"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace coretest {

// A fresh runtime on a virtual clock, a fresh game context and an empty documents folder.
// restart() plays a new launch of the game on the same folder.
class CoreEnv {
public:
    explicit CoreEnv(int fps = 60) : m_fps(fps) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velkaro-core-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        dir = made ? std::filesystem::path(made) : std::filesystem::path();
        start();
    }
    ~CoreEnv() {
        stop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    CoreEnv(const CoreEnv&) = delete;
    CoreEnv& operator=(const CoreEnv&) = delete;

    void restart() {
        stop();
        start();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock->advanceMs(rt->frameMs());
            rt->stepFrame();
        }
    }
    // Whole frames covering `ms` of game time.
    void runFor(double ms) {
        int n = static_cast<int>(ms / rt->frameMs() + 0.5);
        frames(n);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    std::filesystem::path dir;
    std::unique_ptr<platform::Runtime> rt;
    platform::VirtualClock* clock = nullptr;
    std::unique_ptr<core::GameContext> ctx;
    int64_t epoch = 1798761600; // kept across restarts

private:
    void start() {
        platform::RuntimeConfig cfg;
        cfg.fps = m_fps;
        cfg.documents = dir.string();
        cfg.resources = dir.string();
        cfg.temporary = dir.string();
        cfg.seed = 7;
        auto c = std::make_unique<platform::VirtualClock>(epoch);
        clock = c.get();
        rt = std::make_unique<platform::Runtime>(cfg, std::move(c));
        ctx = std::make_unique<core::GameContext>();
    }
    void stop() {
        if (clock) epoch = clock->epochSeconds();
        ctx.reset();
        rt.reset();
        clock = nullptr;
    }
    int m_fps;
};

} // namespace coretest

// Readable failures for stored values.
inline void PrintTo(const SaveValue& v, std::ostream* os) { *os << v.value().dump(); }
