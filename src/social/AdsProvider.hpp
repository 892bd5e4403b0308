#pragma once
#include "platform/AdsService.hpp"

#include <string>

// What BannerAd, Interstitial and VideoAd share: the one provider they hand units to.
namespace social::ads {

inline constexpr const char* PROVIDER = "velkaro3AdsProvider";
// The provider's public id for this game, not a secret.
inline constexpr const char* APPLICATION_ID = "myProviderSpecificApplicationID";

// The platform's ads service; none in the simulator, where it is not loaded.
platform::AdsService* service();
// The service while the device is online too: interstitials and videos need the network.
platform::AdsService* onlineService();

// Reads the viewing state of a video unit into `kept` and returns it: the four units the
// provider knows, less "video_ads" unless `videoAds`; any other name is 0, the provider
// unasked. In the simulator `kept` as it is.
int readViewingState(int& kept, const std::string& name, bool videoAds);

} // namespace social::ads
