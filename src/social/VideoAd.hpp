#pragma once
#include "services/Ads.hpp"

#include <string>

namespace social {

// The rewarded video, online only, and its viewing state for the video dialog.
class VideoAd final : public services::VideoAds {
public:
    bool show(const std::string& name) override;
    void hide() override;
    int getIsViewingVideo(const std::string& name) override;
    bool isReady() override { return true; }

private:
    int m_isViewingVideo = 2;
};

} // namespace social
