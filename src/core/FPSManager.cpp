/*
 * Keeps the frame rate setting and measures the slowest second, with all state in the current
 * GameContext. The setting is read once at init, and a change goes only to the file. The meter is
 * fed once per frame and closes a count whenever the clock's whole second advances.
 */
#include "core/FPSManager.hpp"

#include "core/GameContext.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <algorithm>

namespace FPSManager {
namespace {

core::FPSManagerState& st() { return core::GameContext::current().fpsManager(); }

int64_t nowSecond() { return platform::Runtime::current().clock().epochSeconds(); }

void writeRate(std::string_view text) {
    if (!platform::Runtime::current().files().writeDurable(FILE_NAME, text))
        platform::logOnce("fps-write", std::string("fps: could not write ") + FILE_NAME);
}

} // namespace

int rateOf(const platform::FileData& file) { return file && file.bytes == "30" ? 30 : 60; }

void init() {
    auto& s = st();
    s.switchable = SystemUtility::isAndroid() || SystemUtility::isSimulator();
    s.currentFPS = 60;
    if (!s.switchable) return;
    auto& files = platform::Runtime::current().files();
    if (files.exists(FILE_NAME))
        s.currentFPS = rateOf(files.read(FILE_NAME, platform::FileKind::Settings));
    else
        writeRate("60");
}

bool canChangeFPS() { return st().switchable; }

int getCurrentFPS() { return st().currentFPS; }

void changeFPS() {
    const auto& s = st();
    if (!s.switchable) return;
    // currentFPS is not updated, so repeated calls in one process write the same text.
    writeRate(s.currentFPS == 60 ? "30" : "60");
}

void initFPSCounter() {
    auto& m = st().meter;
    m = core::FPSManagerState::Meter{};
    m.lastSecond = nowSecond();
}

void pauseFPSCounter() {
    auto& m = st().meter;
    // Drops the unfinished second, which would otherwise count as a slow one; minFPS is kept.
    m.started = false;
    m.count = 0;
    m.paused = true;
}

void resumeFPSCounter() {
    auto& m = st().meter;
    // The time spent paused must not look like a new second. Counting restarts at the next second
    // boundary.
    m.lastSecond = nowSecond();
    m.paused = false;
}

void updateFPSCounter() {
    auto& m = st().meter;
    if (m.paused) return;
    const int64_t now = nowSecond();
    const bool newSecond = now > m.lastSecond;
    if (newSecond && !m.started) {
        // The first second counts the frame that opens it; later ones start from 0.
        m.started = true;
        ++m.count;
    } else if (newSecond) {
        // minFPS starts at 60, so a faster second never raises it.
        m.minFPS = std::min(m.minFPS, m.count);
        m.count = 0;
    } else if (m.started) {
        ++m.count;
    }
    m.lastSecond = now;
}

int getMinFPS() { return st().meter.minFPS; }

} // namespace FPSManager
