#include "services/Ads.hpp"

#include "services/Installed.hpp"

namespace BannerAd {
void init() { services::current<services::Ads>().bannerInit(); }
void show(const std::string& placement, int select) {
    services::current<services::Ads>().bannerShow(placement, select);
}
void hide() { services::current<services::Ads>().bannerHide(); }
} // namespace BannerAd

namespace Interstitial {
void show(const std::string& placement, int select) {
    services::current<services::Ads>().interstitialShow(placement, select);
}
} // namespace Interstitial

namespace VideoAd {
void init() { services::current<services::Ads>().videoInit(); }
} // namespace VideoAd
