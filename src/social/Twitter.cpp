/*
 * Posts through the plug-in on Android: the screenshot is made first, then its file name and the
 * score text are handed over.
 */
#include "social/Twitter.hpp"

#include "core/SystemUtility.hpp"
#include "social/QuenzoPlugin.hpp"

namespace Twitter {

bool isInstalled() {
    auto* p = QuenzoPlugin::loaded();
    return p && SystemUtility::isAndroid() && p->isInstalledTwitter();
}

std::optional<bool> send(int64_t score) {
    auto* p = QuenzoPlugin::loaded();
    // No value means that nothing was tried; false is the plug-in's own answer.
    if (!p || !SystemUtility::isAndroid()) return std::nullopt;
    QuenzoPlugin::screenshot(QuenzoPlugin::CAPTURE_PNG);
    return p->sendTwitter(QuenzoPlugin::CAPTURE_PNG, QuenzoPlugin::postMessage(score));
}

} // namespace Twitter
