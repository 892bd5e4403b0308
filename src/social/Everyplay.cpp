/*
 * Drives gameplay recording through the plug-in and keeps in the game context whether it is
 * supported and under way. Until init has found the plug-in on iOS, the recording calls and
 * showView do nothing, and both queries answer false.
 */
#include "social/Everyplay.hpp"

#include "core/GameContext.hpp"
#include "core/SystemUtility.hpp"
#include "social/QuenzoPlugin.hpp"

namespace Everyplay {
namespace {

struct State {
    bool supported = false;
    bool recording = false;
};
State& st() { return core::GameContext::current().moduleState<State>(); }

// The plug-in once init has found recording supported.
platform::GroupPlugin* recorder() { return st().supported ? QuenzoPlugin::loaded() : nullptr; }

// Takes the plug-in method as a member pointer, so that the flag changes only together with a call
// really made.
void record(void (platform::GroupPlugin::*call)(), bool recording) {
    if (auto* p = recorder()) {
        (p->*call)();
        // Holds what was last asked for, not what the plug-in reports; a pause reads as not
        // recording.
        st().recording = recording;
    }
}

} // namespace

void init() {
    if (QuenzoPlugin::loaded() && SystemUtility::isIOS()) st().supported = true;
}

void startRecoding() { record(&platform::GroupPlugin::startEveryplayRecoding, true); }
void resumeRecoding() { record(&platform::GroupPlugin::resumeEveryplayRecoding, true); }
void stopRecoding() { record(&platform::GroupPlugin::stopEveryplayRecoding, false); }
void pauseRecoding() { record(&platform::GroupPlugin::pauseEveryplayRecoding, false); }

void showView(const std::string& view, std::function<void(const std::string&)> listener) {
    auto* p = recorder();
    if (!p) return;
    if (SystemUtility::isAndroid()) {
        p->showEveryplayView(view, std::move(listener));
        return;
    }
    // Stored before the view opens, so that an answer arriving during the call finds its listener.
    // A later showView replaces it.
    QuenzoPlugin::listeners().everyplay = std::move(listener);
    p->showEveryplayView(view, {});
}

bool isSupported() { return st().supported; }
bool isRecording() { return st().recording; }

} // namespace Everyplay
