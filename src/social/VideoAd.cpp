#include "social/VideoAd.hpp"

#include "social/AdsProvider.hpp"

namespace social {

void VideoAd::show(const std::string& name) {
    if (auto* ads = ads::onlineService()) ads->show(name, {}, std::nullopt);
}

void VideoAd::hide() {
    if (auto* ads = ads::service()) ads->hide();
}

int VideoAd::getIsViewingVideo(const std::string& name) {
    return ads::readViewingState(m_isViewingVideo, name, true);
}

} // namespace social
