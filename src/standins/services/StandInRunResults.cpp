/*
 * Answers "later" from inside show when a listener is given; a build with USE_LIBRARY on stops at
 * the assertion.
 */
#include "standins/services/StandInRunResults.hpp"

#include "core/SystemUtility.hpp"
#include "platform/Log.hpp"

namespace standins {

void StandInRateDialog::show(std::function<void(const std::string& answer)> listener) {
    platform::logOnce("stand-in:RateDialog", "RateDialog: a stand-in");
    static_assert(!SystemUtility::USE_LIBRARY, "the rating prompt of the native plug-in is not built");
    if (listener) listener("later");
}

} // namespace standins
