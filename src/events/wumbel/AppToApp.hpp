#pragma once
#include "services/EventLevelLists.hpp"

// The launch of the companion app. Nothing comes back from it.
namespace AppToApp {

// Opens the companion app with a tier code (8 hexadecimal digits) or 0; in the simulator
// nothing happens.
void toWumbelNeo(const UrlSchemeParam& code);

} // namespace AppToApp
