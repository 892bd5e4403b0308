#pragma once
#include <string>

namespace platform {

// What the game may ask of the device; injectable in tests.
struct DeviceInfo {
    std::string platformName = "Android"; // "Android" or "iPhone OS"
    bool simulator = false;
    std::string model = "Desktop";
    std::string architecture = "x86_64";
    bool isAndroid() const { return platformName == "Android"; }
    bool isIOS() const { return platformName == "iPhone OS"; }
};

} // namespace platform
