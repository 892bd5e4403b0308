#include "social/VideoAd.hpp"

#include "social/AdsProvider.hpp"

namespace social {

bool VideoAd::show(const std::string& name) {
    // The last video's state must not stand for this one.
    m_isViewingVideo = 2;
    auto* ads = ads::onlineService();
    if (ads) ads->show(name, {}, std::nullopt);
    return ads != nullptr;
}

void VideoAd::hide() {
    if (auto* ads = ads::service()) ads->hide();
}

int VideoAd::getIsViewingVideo(const std::string& name) {
    return ads::readViewingState(m_isViewingVideo, name, true);
}

} // namespace social
