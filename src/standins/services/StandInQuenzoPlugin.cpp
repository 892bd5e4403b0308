/*
 * Answers a rate request with "later" before the call returns; an empty callback is skipped.
 */
#include "standins/services/StandInQuenzoPlugin.hpp"

#include "platform/Log.hpp"

namespace standins {

void showRateDialog(const std::array<std::string, 5>& texts, std::function<void(const std::string&)> answer) {
    platform::logOnce("stand-in:showRateDialog", "showRateDialog: a stand-in (" + texts[0] + ")");
    if (answer) answer("later");
}

} // namespace standins
