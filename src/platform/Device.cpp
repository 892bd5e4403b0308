/*
 * Translates settings into device fields; a platform other than "ios" becomes Android, and only
 * "simulator" sets the simulator flag.
 */
#include "platform/Device.hpp"

#include "platform/Settings.hpp"

namespace platform {

DeviceInfo deviceFromSettings(const Settings& settings) {
    DeviceInfo d;
    d.platformName = settings.get("platform") == "ios" ? "iPhone OS" : "Android";
    d.simulator = settings.get("environment") == "simulator";
    d.model = settings.get("device_model");
    d.architecture = settings.get("device_architecture");
    return d;
}

} // namespace platform
