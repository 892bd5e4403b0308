/*
 * Takes a screenshot and passes it with the score message to the plug-in; when none is loaded,
 * isInstalled is false and send returns without calling the listener.
 */
#include "social/Instagram.hpp"

#include "core/SystemUtility.hpp"
#include "social/QuenzoPlugin.hpp"

namespace Instagram {

bool isInstalled() {
    auto* p = QuenzoPlugin::loaded();
    return p && p->isInstalledInstagram();
}

// On Android "opened" follows as soon as the plug-in call returns, whatever came of it.
void send(int64_t score, std::function<void(const std::string&)> listener) {
    auto* p = QuenzoPlugin::loaded();
    if (!p) return;
    const std::string message = QuenzoPlugin::postMessage(score);
    if (SystemUtility::isAndroid()) {
        QuenzoPlugin::screenshot(QuenzoPlugin::CAPTURE_PNG);
        p->sendInstagram(QuenzoPlugin::CAPTURE_PNG, message);
        if (listener) listener("opened");
    } else if (SystemUtility::isIOS()) {
        // The iOS app takes the picture by this extension only.
        QuenzoPlugin::screenshot(QuenzoPlugin::CAPTURE_IGO);
        // Stored before the call, so that a report arriving during it already finds its listener.
        // It replaces the one from an earlier send.
        QuenzoPlugin::listeners().instagram = std::move(listener);
        p->sendInstagram("tmp/" + QuenzoPlugin::CAPTURE_IGO, message);
    }
}

} // namespace Instagram
