#pragma once
#include "platform/Runtime.hpp"

namespace CharaManager {

// Development scene "dev_ride": the player's rider on a run's course; a tap or a click makes
// it jump, and after a crash one restarts the ride.
void registerDevRideScene(platform::Runtime& rt);

} // namespace CharaManager
