/*
 * Reads which network an ad select names, and passes the banner, interstitial and video calls on
 * to the installed service of each kind. The service is looked up through services::current on
 * each call, so no reference to one is kept here between calls.
 */
#include "services/Ads.hpp"

#include "services/Installed.hpp"

namespace services {

bool AdSelect::is(int n) const {
    const auto& v = m_value.value();
    // The text must match digit for digit: "2" equals 2, but "02" does not.
    return (v.is_number() && v == n) || (v.is_string() && v == std::to_string(n));
}

int AdSelect::network() const {
    // Tries 1, 2 and 3 in turn, so the text "3" gives 3, while 4 or a value that is neither number
    // nor text gives 0.
    for (int n = 1; n <= 3; ++n)
        if (is(n)) return n;
    return 0;
}

} // namespace services

namespace {
services::BannerAds& banners() { return services::current<services::BannerAds>(); }
services::InterstitialAds& interstitials() { return services::current<services::InterstitialAds>(); }
services::VideoAds& videos() { return services::current<services::VideoAds>(); }
} // namespace

namespace BannerAd {
void init() { banners().init(); }
void show(const std::string& placement, const services::AdSelect& select) {
    banners().show(placement, select);
}
void hide() { banners().hide(); }
void hidetype(const std::string& unit) { banners().hidetype(unit); }
bool isReady() { return banners().isReady(); }
} // namespace BannerAd

namespace Interstitial {
void init() { interstitials().init(); }
void show(const std::string& name, const services::AdSelect& select) { interstitials().show(name, select); }
void hide() { interstitials().hide(); }
int getIsViewingVideo(const std::string& name) { return interstitials().getIsViewingVideo(name); }
bool isReady() { return interstitials().isReady(); }
} // namespace Interstitial

namespace VideoAd {
void init() { videos().init(); }
bool show(const std::string& name) { return videos().show(name); }
void hide() { videos().hide(); }
int getIsViewingVideo(const std::string& name) { return videos().getIsViewingVideo(name); }
bool isReady() { return videos().isReady(); }
} // namespace VideoAd
