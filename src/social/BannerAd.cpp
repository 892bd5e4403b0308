/*
 * Turns a placement and the select's network number into a unit name by a table lookup, and passes
 * that name to the ads service. Without a service, as in the simulator, showing and hiding do
 * nothing.
 */
#include "social/BannerAd.hpp"

#include "core/SystemUtility.hpp"
#include "platform/Log.hpp"
#include "social/AdsProvider.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace social {
namespace {

struct BannerUnits {
    std::string_view placement;
    std::array<std::string_view, 3> android; // by select 1 to 3; empty: no unit
    // A count, not a choice: the select decides whether there is a unit, while its name stays the
    // same.
    int otherSelects;                        // elsewhere: placement + "_adgene" for selects up to this
};
// Rows are matched by the exact placement name, so a new placement shows nothing until it has a
// row here.
constexpr BannerUnits kBanners[] = {
    {"title_banner", {"directtap", "title_banner_fluct", "title_banner_adgene"}, 3},
    {"result_banner", {"result_banner_adgene", "result_banner_fluct", "result_banner_adgene"}, 3},
    {"playing_banner", {"playing_banner_adgene", "playing_banner_fluct", "playing_banner_adgene"}, 3},
    {"dialog_rectangle", {"dialog_rectangle_adgene", "", ""}, 1},
    {"dialog_bigbanner", {"dialog_bigbanner_adgene", "", ""}, 1},
};

std::optional<std::string> unitOf(const std::string& placement, int network) {
    // Selects count from 1, so 0 and below have no unit.
    if (network < 1) return std::nullopt;
    for (const auto& row : kBanners) {
        if (row.placement != placement) continue;
        if (SystemUtility::isAndroid()) {
            std::string_view unit = row.android[static_cast<size_t>(network - 1)];
            // On Android "dialog_rectangle" has a unit for select 1 only; its empty entries end
            // here.
            return unit.empty() ? std::nullopt : std::optional<std::string>(unit);
        }
        // "title_banner" gives "title_banner_adgene" for selects 1 to 3, "dialog_bigbanner" its
        // own unit for select 1 alone.
        return network <= row.otherSelects ? std::optional<std::string>(placement + "_adgene") : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

void BannerAd::init() {
    // The local variable does not hide the namespace of the same name: before "::" only
    // namespaces, types and templates are looked up.
    if (auto* ads = ads::service()) ads->init(ads::PROVIDER, ads::APPLICATION_ID);
}

void BannerAd::show(const std::string& placement, const services::AdSelect& select) {
    auto* ads = ads::service();
    if (!ads) return;
    platform::logLine("banner ad start " + placement);
    // The log line above is written even when no unit is found.
    if (auto unit = unitOf(placement, select.network())) ads->show(*unit, {}, true);
}

void BannerAd::hide() {
    if (auto* ads = ads::service()) ads->hide();
}

void BannerAd::hidetype(const std::string& unit) {
    auto* ads = ads::service();
    if (!ads) return;
    if (SystemUtility::isAndroid())
        ads->hide(unit);
    else
        ads->hide();
}

} // namespace social
