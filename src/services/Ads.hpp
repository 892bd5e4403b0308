#pragma once
#include "core/SaveData.hpp"

#include <string>

// The ad placements as the rest of the game calls them. With no ads service nothing shows and
// no video is ever watched.
namespace services {

// An ad network select as the player record keeps it (a number, or its digit text once the
// remote update has stored it) or as a caller gives it.
class AdSelect {
public:
    AdSelect(int value) : m_value(nlohmann::json(value)) {}
    AdSelect(SaveValue value) : m_value(std::move(value)) {}
    // The number n or its text: 1 and "1" are the same choice.
    bool is(int n) const;
    // The network chosen, 1 to 3; 0 for any other value.
    int network() const;

private:
    SaveValue m_value;
};

class BannerAds {
public:
    virtual ~BannerAds() = default;
    virtual void init() {}
    virtual void show(const std::string& /*placement*/, const AdSelect& /*select*/) {}
    virtual void hide() {}
    virtual void hidetype(const std::string& /*unit*/) {}
    virtual bool isReady() { return false; }
};

class InterstitialAds {
public:
    virtual ~InterstitialAds() = default;
    virtual void init() {}
    virtual void show(const std::string& /*name*/, const AdSelect& /*select*/) {}
    virtual void hide() {}
    virtual int getIsViewingVideo(const std::string& /*name*/) { return 0; }
    virtual bool isReady() { return false; }
};

class VideoAds {
public:
    virtual ~VideoAds() = default;
    virtual void init() {}
    // The viewing state reads 2 from here on; false when the show reached no provider (offline,
    // or none), so that no video is awaited.
    virtual bool show(const std::string& /*name*/) { return false; }
    virtual void hide() {}
    // 2 still on screen, 1 watched to the end, 0 none or ended without reward.
    virtual int getIsViewingVideo(const std::string& /*name*/) { return 0; }
    virtual bool isReady() { return false; }
};

} // namespace services

namespace BannerAd {
void init();
void show(const std::string& placement, const services::AdSelect& select);
void hide();
void hidetype(const std::string& unit);
bool isReady();
} // namespace BannerAd

namespace Interstitial {
void init();
void show(const std::string& name, const services::AdSelect& select);
void hide();
int getIsViewingVideo(const std::string& name);
bool isReady();
} // namespace Interstitial

namespace VideoAd {
void init();
bool show(const std::string& name);
void hide();
int getIsViewingVideo(const std::string& name);
bool isReady();
} // namespace VideoAd
