#pragma once
#include "run/RiderBody.hpp"

#include <functional>
#include <string>

namespace CharaManager {

class PlayerRider;

// The player's own rules for a queued contact that began, after `lastContact` is set and
// before the ground, ramp and cannon rules: item signs, grow gems, the big-gem contact
// counters and the bird that takes the propeller.
void collideItems(PlayerRider& player, const QueuedCollision& ev);

// The player's rules for a queued push by another rider while the player has not crashed:
// a rival of the rival race crashes at any touch, a rider stepped on is stomped.
void collideRiders(PlayerRider& player, const QueuedPostCollision& ev);

// Starts the item of a sign the player touched in place of the item start, while set (tests
// put a recorder here).
using ItemStarter = std::function<void(PlayerRider& player, const std::string& kind)>;
ItemStarter& itemStarter();

} // namespace CharaManager
