#pragma once
#include <string>

// The ad placements. With no ads service nothing shows.
namespace services {

class Ads {
public:
    virtual ~Ads() = default;
    virtual void bannerInit() {}
    // `select` is the network the player record names for the placement (1, 2 or 3).
    virtual void bannerShow(const std::string& /*placement*/, int /*select*/) {}
    virtual void bannerHide() {}
    virtual void interstitialShow(const std::string& /*placement*/, int /*select*/) {}
    virtual void videoInit() {}
};

} // namespace services

namespace BannerAd {
void init();
void show(const std::string& placement, int select);
void hide();
} // namespace BannerAd

namespace Interstitial {
void show(const std::string& placement, int select);
} // namespace Interstitial

namespace VideoAd {
void init();
} // namespace VideoAd
