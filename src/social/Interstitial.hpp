#pragma once
#include "services/Ads.hpp"

#include <string>

namespace social {

// Full-screen ads, the offer wall and the back-key ad, online only. The wall and the back-key
// ad exist on Android alone.
class Interstitial final : public services::InterstitialAds {
public:
    void show(const std::string& name, const services::AdSelect& select) override;
    void hide() override;
    // As VideoAd's, without "video_ads".
    int getIsViewingVideo(const std::string& name) override;
    bool isReady() override { return true; }

private:
    int m_isViewingVideo = 2;
};

} // namespace social
