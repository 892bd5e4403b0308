#pragma once
#include "services/EventLevelLists.hpp"

// The launch of the companion app. Nothing comes back from it.
namespace AppToApp {

// Opens the companion app with a tier code (8 hexadecimal digits) or 0; in the simulator
// nothing happens.
void toWumbelNeo(const UrlSchemeParam& code);
// The code of the tier the stage counter stands in, one tier every ten stages; read anew at
// each press, since the counter grows.
UrlSchemeParam currentTierCode();

} // namespace AppToApp
