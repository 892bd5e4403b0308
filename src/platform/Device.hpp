#pragma once
#include <string>

namespace platform {

class Settings;

// What the game may ask of the device; injectable in tests.
struct DeviceInfo {
    std::string platformName = "Android"; // "Android" or "iPhone OS"
    bool simulator = false;
    std::string model = "Desktop";
    std::string architecture = "x86_64";
    bool isAndroid() const { return platformName == "Android"; }
    bool isIOS() const { return platformName == "iPhone OS"; }
};

// The device the game behaves as, from the settings ("platform", "environment",
// "device_model", "device_architecture").
DeviceInfo deviceFromSettings(const Settings& settings);

} // namespace platform
