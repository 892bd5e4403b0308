/*
 * Forwards group analytics to the plug-in, which is looked up afresh on each call, so both
 * functions do nothing while none is loaded.
 */
#include "social/QuenzoAnalytics.hpp"

#include "core/SaveData.hpp"
#include "social/QuenzoPlugin.hpp"

namespace QuenzoAnalytics {

void init() {
    if (auto* plugin = QuenzoPlugin::loaded()) plugin->initAnalytics();
}

void send(const std::string& event, const std::string& value) {
    auto* plugin = QuenzoPlugin::loaded();
    if (!plugin) return;
    const SaveValue uid = SaveData::getQuenzoUID();
    // The stored id may be a number or text; a numeric 42 goes out as "42".
    plugin->sendAnalyticsEvent(event, uid.isNumber() ? std::to_string(uid.asInt()) : uid.asText(), value);
}

} // namespace QuenzoAnalytics
