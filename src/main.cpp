/*
 * Starts the game from the command line, in a window or headless. main parses the options, fills
 * in default directories, makes a temporary directory and calls run, which builds the runtime, the
 * game state and the platform services, installs the game and plays it to its end. A negative
 * result from run means that no window opened, and main then runs once more headless. In run the
 * order of the locals matters, as they are destroyed in reverse.
 */
#include "app/Entry.hpp"
#include "core/GameContext.hpp"
#include "platform/Audio.hpp"
#include "platform/Display.hpp"
#include "platform/Log.hpp"
#include "platform/NativeUi.hpp"
#include "platform/Runtime.hpp"
#include "platform/SilentAudio.hpp"
#include "platform/WebPopup.hpp"
#include "platform/headless/Driver.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/headless/HeadlessShareSheet.hpp"
#include "platform/headless/HeadlessWebPopup.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "platform/web/GtkWebPopup.hpp"
#include "run/GameRiders.hpp"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Empty strings mean "not given"; main or run puts the default in. An fps of 0 likewise means that
// no rate was asked for, and frames counts only in a headless run without a script.
struct Options {
    bool headless = false;
    bool computerRiders = true;
    std::string docs, script, settings, assets, out;
    uint64_t seed = 0;
    int fps = 0;
    long frames = 600;
};

void usage() {
    platform::logLine("usage: velkaro [--headless] [--docs DIR] [--seed N] [--fps 30|60] [--script FILE]\n"
                      "               [--settings FILE] [--assets DIR] [--out DIR] [--frames N]\n"
                      "               [--no-computer-riders]");
}

// The whole string has to be the number: "60" passes, while "60x", "" and "+60" fail. For the
// unsigned seed "-1" fails too.
template <typename T> bool parseNumber(const std::string& s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the value, so the loop does not read it as an option. When an option
        // stands last without a value this returns false, and the chain falls through to the
        // bad-argument branch.
        auto next = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--no-computer-riders")
            o.computerRiders = false;
        else if (a == "--docs" && next(v))
            o.docs = v;
        else if (a == "--script" && next(v))
            o.script = v;
        else if (a == "--settings" && next(v))
            o.settings = v;
        else if (a == "--assets" && next(v))
            o.assets = v;
        else if (a == "--out" && next(v))
            o.out = v;
        else if (a == "--seed" && next(v)) {
            if (!parseNumber(v, o.seed)) return false;
        } else if (a == "--fps" && next(v)) {
            // "--fps 0" is refused, so 0 in the options can only mean that none was given.
            if (!parseNumber(v, o.fps) || (o.fps != 30 && o.fps != 60)) return false;
        } else if (a == "--frames" && next(v)) {
            // The upper bound is there because run narrows the count to int for runFrames.
            if (!parseNumber(v, o.frames) || o.frames < 0 || o.frames > INT32_MAX) return false;
        } else {
            platform::logLine("velkaro: bad argument '" + a + "'");
            return false;
        }
    }
    return true;
}

std::string homeDir() {
    const char* h = std::getenv("HOME");
    return h ? h : ".";
}

std::string defaultDocs() {
    const char* x = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset.
    return (x && *x ? std::string(x) : homeDir() + "/.local/share") + "/velkaro";
}

std::string defaultSettings() {
    const char* x = std::getenv("XDG_CONFIG_HOME");
    return (x && *x ? std::string(x) : homeDir() + "/.config") + "/velkaro/settings.ini";
}

std::string defaultAssets(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The link leads to the running binary on Linux, whatever the working directory; argv[0]
    // stands in when it cannot be resolved.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = argv0;
    // Climbs from the binary's directory and stops before the root: for /opt/game/bin/velkaro it
    // tries /opt/game/bin, /opt/game and /opt. Asking for the manifest keeps an unrelated "assets"
    // directory from matching.
    for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
        if (fs::exists(p / "assets" / "manifest")) return (p / "assets").string();
    // The last resort is the source directory fixed at build time.
    return std::string(VELKARO_SOURCE_DIR) + "/assets";
}

// Runs the game once; -1 when a window was wanted and none could be opened.
int run(const Options& o, bool headless, const std::vector<std::string>& args, const std::string& tmp) {
    Game::setComputerRiders(o.computerRiders);
    platform::RuntimeConfig cfg;
    // Settled before the runtime exists, because the rate is part of its configuration.
    cfg.fps = app::startFrameRate(o.docs, o.fps);
    cfg.documents = o.docs;
    cfg.resources = o.assets;
    cfg.temporary = tmp;
    cfg.seed = o.seed;
    std::unique_ptr<platform::Clock> clock;
    if (headless)
        clock = std::make_unique<platform::VirtualClock>();
    else
        clock = std::make_unique<platform::SystemClock>();
    platform::Runtime rt(cfg, std::move(clock));
    // The game's state for this runtime; it goes before the runtime does.
    core::GameContext context;
    rt.settings().load(o.settings.empty() ? defaultSettings() : o.settings);
    rt.device() = platform::deviceFromSettings(rt.settings());
    platform::loadManifestSizes(o.assets + "/manifest");

    // A window plays through the mixer; headless, or with no audio device, sounds are only timed.
    std::unique_ptr<platform::Audio> audio;
    if (!headless) audio = platform::createMixerAudio(rt);
    if (!audio) {
        if (!headless) platform::logLine("velkaro: no audio device; playing silently");
        audio = std::make_unique<platform::SilentAudio>(rt);
    }
    platform::setCurrentAudio(audio.get());
    // Declared after the audio it clears, so on every return the current pointer is null before
    // the object it points to is destroyed. The web popup below follows the same pattern.
    struct AudioReset {
        ~AudioReset() { platform::setCurrentAudio(nullptr); }
    } audioReset;

    // In a window the pages show in WebKit; headless, or where GTK cannot start, a page is
    // fetched and shown by its address.
    std::unique_ptr<platform::WebPopup> webPopup;
    if (!headless) webPopup = platform::web::GtkWebPopup::create(rt);
    if (!webPopup) webPopup = std::make_unique<platform::headless::HeadlessWebPopup>(rt);
    platform::setCurrentWebPopup(webPopup.get());
    struct WebPopupReset {
        ~WebPopupReset() { platform::setCurrentWebPopup(nullptr); }
    } webPopupReset;

    int rc = 0;
    if (!headless) {
        // The opener and composer are in place before the game is installed, and so is the
        // headless share sheet in the other branch.
        rt.setUrlOpener(std::make_unique<platform::SystemUrlOpener>());
        rt.setMailComposer(std::make_unique<platform::SystemMailComposer>());
        app::installGame(rt, args);
        rc = platform::sdl::runWindowed(rt);
        // Leaving here destroys this runtime and its game state, so the headless retry starts from
        // fresh ones.
        if (rc < 0) return -1;
    } else {
        platform::headless::HeadlessBackend backend(rt);
        // The backend is a local of this branch and the runtime outlives it. That is why both
        // returns below set the runtime's backend to null first.
        rt.setBackend(&backend);
        platform::headless::Driver driver(rt, backend, o.out.empty() ? "." : o.out);
        platform::headless::addDisplayCommands(driver);
        rt.setShareSheet(std::make_unique<platform::headless::HeadlessShareSheet>(rt));
        app::installGame(rt, args);
        // Read and checked before the first frame: a bad script exits having run nothing.
        platform::headless::Driver::Script script;
        // rc is assigned within the condition, and any value but 0 becomes the exit code.
        if (!o.script.empty() && (rc = driver.readScript(o.script, script)) != 0) {
            rt.requestExit();
            rt.setBackend(nullptr);
            return rc;
        }
        // One frame runs ahead of the script's first command, or ahead of the counted frames.
        backend.runFrame();
        if (!o.script.empty()) {
            rc = driver.run(script);
        } else {
            platform::logLine("velkaro: running headless for " + std::to_string(o.frames) + " frames");
            backend.runFrames(static_cast<int>(o.frames));
        }
        rt.requestExit();
        rt.setBackend(nullptr);
        return rc;
    }
    rt.requestExit(); // an orderly quit raises the exit event before the process ends
    return rc;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }
    // A script always runs headless, even where a display is there.
    bool headless = o.headless || !o.script.empty() || !platform::sdl::displayAvailable();
    if (o.docs.empty()) o.docs = defaultDocs();
    if (o.assets.empty()) o.assets = defaultAssets(argv[0]);
    // With an error code passed, a directory that cannot be made raises no exception here and the
    // start goes on.
    std::error_code ec;
    std::filesystem::create_directories(o.docs, ec);
    // The process id in the name keeps two games running at once out of each other's files.
    std::string tmp =
        (std::filesystem::temp_directory_path(ec) / ("velkaro-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(tmp, ec);

    std::vector<std::string> args(argv + 1, argv + argc);
    int rc = run(o, headless, args, tmp);
    if (rc < 0) {
        platform::logLine("velkaro: no window could be opened; running headless");
        rc = run(o, true, args, tmp);
    }
    // Done after the last run has returned, as the retry uses the same directory.
    std::filesystem::remove_all(tmp, ec);
    return rc;
}
