/*
 * Turns an ad name and a network choice into the placement to show. Android has its own mapping in
 * showAndroid, while elsewhere only the result ad exists; without an online ad service nothing is
 * shown.
 */
#include "social/Interstitial.hpp"

#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "social/AdsProvider.hpp"

namespace social {
namespace {

using platform::AdShowOptions;
constexpr auto NO_FLAG = std::nullopt;

// The wall ignores the passed choice and follows the saved one. For the wall and the result ad an
// unlisted choice shows nothing; any other name goes to the service unchanged.
void showAndroid(platform::AdsService& ads, const std::string& name, const services::AdSelect& select) {
    if (name == "wall") {
        const services::AdSelect wall = SaveData::getWallAdSelect();
        if (wall.is(0))
            ads.show("wall_applipromotion", {}, NO_FLAG);
        else if (wall.is(1))
            ads.show("directtaplist", {}, NO_FLAG);
        return;
    }
    if (name == "result_interstitial") {
        if (select.network() == 1) {
            if (SaveData::getAdgeneClickFlagAndroid().isOne())
                ads.show("result_interstitial_adgene", {}, true);
            else
                ads.show("result_interstitial_adgene", AdShowOptions{.testMode = false}, false);
        } else if (select.network() == 2) {
            ads.show("result_interstitial_fluct", {}, true);
        }
        return;
    }
    ads.show(name, {}, NO_FLAG);
}

} // namespace

void Interstitial::show(const std::string& name, const services::AdSelect& select) {
    auto* ads = ads::onlineService();
    if (!ads) return;
    if (SystemUtility::isAndroid()) {
        showAndroid(*ads, name, select);
        return;
    }
    // Both networks lead to the same placement here, so network 2 shows the adgene ad too.
    const int network = select.network();
    if (name == "result_interstitial" && (network == 1 || network == 2))
        ads->show("result_interstitial_adgene", {}, NO_FLAG);
}

// Asks for the plain service, not the online one that show needs.
void Interstitial::hide() {
    if (auto* ads = ads::service()) ads->hide();
}

int Interstitial::getIsViewingVideo(const std::string& name) {
    return ads::readViewingState(m_isViewingVideo, name, false);
}

} // namespace social
