#include "social/Instagram.hpp"

#include "core/SystemUtility.hpp"
#include "social/QuenzoPlugin.hpp"

namespace Instagram {

bool isInstalled() {
    auto* p = QuenzoPlugin::loaded();
    return p && p->isInstalledInstagram();
}

void send(int64_t score, std::function<void(const std::string&)> listener) {
    auto* p = QuenzoPlugin::loaded();
    if (!p) return;
    const std::string message = QuenzoPlugin::postMessage(score);
    if (SystemUtility::isAndroid()) {
        QuenzoPlugin::screenshot("capture.png");
        p->sendInstagram("capture.png", message);
        if (listener) listener("opened");
    } else if (SystemUtility::isIOS()) {
        // The iOS app takes the picture by this extension only.
        QuenzoPlugin::screenshot("capture.igo");
        QuenzoPlugin::listeners().instagram = std::move(listener);
        p->sendInstagram("tmp/capture.igo", message);
    }
}

} // namespace Instagram
