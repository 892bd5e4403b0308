#include "standins/services/StandInRunResults.hpp"

#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Log.hpp"

namespace standins {

void StandInPotFestival::hitPot(int64_t total) {
    platform::logOnce("stand-in:hitPot", "DonabeEventDialog.hitPot: a stand-in, the points go to gold_point");
    if (total <= 0) return;
    SaveData::setGoldPoint(SaveData::getGoldPoint().toInt(0) + total);
}

void StandInRateDialog::show(std::function<void(const std::string& answer)> listener) {
    platform::logOnce("stand-in:RateDialog", "RateDialog: a stand-in");
    static_assert(!SystemUtility::USE_LIBRARY, "the rating prompt of the native plug-in is not built");
    if (listener) listener("later");
}

} // namespace standins
