/*
 * Keeps the plug-in, the override of the build switch and the callback slots in one state per game
 * context. Calls go out through the pointer that loaded() gives, and events come back through
 * dispatch(), which picks the slot by the event's kind. The screenshot and the post text are made
 * here without the plug-in.
 */
#include "social/QuenzoPlugin.hpp"

#include "core/GameContext.hpp"
#include "core/MultiLanguage.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Font.hpp"
#include "platform/Render.hpp"
#include "platform/Runtime.hpp"

#include <algorithm>

namespace QuenzoPlugin {
namespace {

struct State {
    Listeners listeners;
    std::shared_ptr<platform::GroupPlugin> plugin;
    std::optional<bool> useLibrary;
};
State& st() { return core::GameContext::current().moduleState<State>(); }

} // namespace

const std::string CAPTURE_PNG = std::string("capture") + ".png";
const std::string CAPTURE_IGO = std::string("capture") + ".igo";

Listeners& listeners() { return st().listeners; }

platform::GroupPlugin* loaded() {
    auto& s = st();
    // An override of true still gives null in the simulator, and so does a switch that is on with
    // no plug-in set. The state keeps ownership, so a pointer held across setForTest() may dangle.
    if (!s.useLibrary.value_or(SystemUtility::USE_LIBRARY) || SystemUtility::isSimulator()) return nullptr;
    return s.plugin.get();
}

void init() {
    auto* plugin = loaded();
    if (plugin && SystemUtility::isIOS()) plugin->initLibrary(dispatch);
}

void dispatch(const platform::GroupPluginEvent& event) {
    // Copied first: a slot may put another callback in its own place.
    auto l = st().listeners;
    const auto call = [&event](const std::function<void(const std::string&)>& slot) {
        if (slot) slot(event.action);
    };
    if (event.kind == "interstitial")
        call(l.interstitial);
    else if (event.kind == "video") {
        // Only the exact action "success" reports true; other text reports false.
        if (l.video) l.video(event.action == "success");
    } else if (event.kind == "rate")
        call(l.rate);
    else if (event.kind == "instagram")
        call(l.instagram);
    else if (event.kind == "everyplay")
        call(l.everyplay);
}

bool screenshot(const std::string& name) {
    auto& rt = platform::Runtime::current();
    const std::string path = rt.files().path(name, platform::Folder::Temporary);
    if (path.empty()) return false;
    // The size is cut to whole pixels and kept at 1 or more: a width of 0.5 would become 0 and
    // leave the canvas no area.
    const int w = std::max(1, static_cast<int>(rt.screenWidth()));
    const int h = std::max(1, static_cast<int>(rt.screenHeight()));
    platform::SoftwareCanvas canvas(w, h, platform::fonts());
    if (!canvas.ok()) return false;
    canvas.draw(rt.stage());
    return canvas.savePng(path);
}

std::string postMessage(int64_t score) {
    return MultiLanguage::get("sns_post_message_1") + SystemUtility::separeteNumberWithComma(score) +
           MultiLanguage::get("sns_post_message_2");
}

void setForTest(std::shared_ptr<platform::GroupPlugin> plugin, std::optional<bool> useLibrary) {
    st().plugin = std::move(plugin);
    st().useLibrary = useLibrary;
}

} // namespace QuenzoPlugin
