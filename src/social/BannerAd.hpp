#pragma once
#include "services/Ads.hpp"

#include <string>

namespace social {

// Banners by placement, on the network the select chooses; Android has units of its own.
class BannerAd final : public services::BannerAds {
public:
    void init() override;
    // A placement and select without a unit show nothing and leave the current banner up.
    void show(const std::string& placement, const services::AdSelect& select) override;
    void hide() override;
    // Only Android's provider removes one unit; elsewhere whatever shows goes.
    void hidetype(const std::string& unit) override;
    bool isReady() override { return true; }
};

} // namespace social
