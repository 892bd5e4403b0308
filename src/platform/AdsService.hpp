#pragma once
#include <optional>
#include <string>

namespace platform {

// What every show hands the provider beside the unit name.
struct AdShowOptions {
    double x = 0;
    double y = 0;
    int interval = 60;
    bool testMode = true;
    bool operator==(const AdShowOptions&) const = default;
};

// The phone's ads service, bound to one provider. It reports nothing back but the viewing
// state of a video unit: 2 still on screen, 1 watched to the end, 0 none or ended early. A
// video unit's state is 2 from each show of it until the provider settles it. The runtime
// holds one: the desktop one, which has no provider, or a test's fake.
class AdsService {
public:
    virtual ~AdsService() = default;
    virtual void init(const std::string& provider, const std::string& applicationId) = 0;
    // `flag` is the provider's optional third argument; absent is not the same as false.
    virtual void show(const std::string& unit, const AdShowOptions& options, std::optional<bool> flag) = 0;
    virtual void hide() = 0;
    virtual void hide(const std::string& unit) = 0;
    virtual int getIsViewingApplipromotionVideo() = 0;
    virtual int getIsViewingUnityAds() = 0;
    virtual int getIsViewingApppPlayAds() = 0;
    virtual int getIsViewingVideo() = 0;
};

} // namespace platform
