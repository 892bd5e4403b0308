/*
 * Gives the ad modules the platform's ads service, with the simulator and network tests made in
 * one place, and reads the viewing state of video units.
 */
#include "social/AdsProvider.hpp"

#include "core/SystemUtility.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "services/Social.hpp"

namespace social::ads {

platform::AdsService* service() {
    if (SystemUtility::isSimulator()) return nullptr;
    return &platform::Runtime::current().ads();
}

platform::AdsService* onlineService() {
    platform::AdsService* ads = service();
    // Only a status of exactly 1 counts as online; the 0 a client starts with does not.
    return ads && JovalinService::getActiveNetworkInfo() == 1 ? ads : nullptr;
}

int readViewingState(int& kept, const std::string& name, bool videoAds) {
    // The network is not tested here, so the state can still be read when the connection drops
    // during a video.
    platform::AdsService* ads = service();
    if (!ads) return kept;
    int state = 0;
    if (name == "video_applipromotion")
        state = ads->getIsViewingApplipromotionVideo();
    else if (name == "unity_video_ads")
        state = ads->getIsViewingUnityAds();
    else if (name == "video_appp_play")
        state = ads->getIsViewingApppPlayAds();
    else if (name == "video_ads" && videoAds)
        state = ads->getIsViewingVideo();
    // The 0 of a name that matched no branch is stored too, replacing the earlier state.
    kept = state;
    platform::logLine("isViewingVideo-----------------------");
    platform::logLine(std::to_string(state));
    return state;
}

} // namespace social::ads
