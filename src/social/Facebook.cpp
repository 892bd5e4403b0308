/*
 * Offers the plug-in's Facebook posting on Android and answers "not installed" or no value
 * elsewhere.
 */
#include "social/Facebook.hpp"

#include "core/SystemUtility.hpp"
#include "social/QuenzoPlugin.hpp"

namespace Facebook {

bool isInstalled() {
    auto* p = QuenzoPlugin::loaded();
    return p && SystemUtility::isAndroid() && p->isInstalledFacebook();
}

std::optional<bool> send() {
    auto* p = QuenzoPlugin::loaded();
    if (!p || !SystemUtility::isAndroid()) return std::nullopt;
    // The capture must come first, since the plug-in is handed only the picture's name.
    QuenzoPlugin::screenshot(QuenzoPlugin::CAPTURE_PNG);
    return p->sendFacebook(QuenzoPlugin::CAPTURE_PNG);
}

} // namespace Facebook
