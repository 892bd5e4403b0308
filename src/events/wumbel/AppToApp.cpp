/*
 * Hands a tier code to the platform's native side to start the companion app.
 */
#include "events/wumbel/AppToApp.hpp"

#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/NativeExtension.hpp"
#include "platform/Runtime.hpp"

namespace AppToApp {

void toWumbelNeo(const UrlSchemeParam& code) {
    if (SystemUtility::isSimulator()) return;
    // A code goes over as a string, the plain number 0 as a double.
    const platform::NativeValue arg = std::holds_alternative<std::string>(code)
                                          ? platform::NativeValue{std::get<std::string>(code)}
                                          : platform::NativeValue{static_cast<double>(std::get<int>(code))};
    platform::Runtime::current().nativeExtension().call("toWumbelNeo", {arg});
}

UrlSchemeParam currentTierCode() {
    // Whole-number division: stages 10 to 19 give tier 1 and 60 gives 6, while 1 to 9 give 0,
    // which has no code.
    return WumbelLevelList::getUrlSchemeParam(static_cast<int>(SaveData::getWumbelStage().toInt(1) / 10));
}

} // namespace AppToApp
