#pragma once
#include "platform/Physics.hpp"

#include <cstddef>

namespace CharaManager {

class PlayerRider;

// The grade and bonus points of a complete chain whose end held `n` other gems.
struct ChainBonus {
    int getNum = 1;
    int getPoint = 1;
};
ChainBonus chainBonus(size_t n);

// The player's pre-collision with a gem, inside the physics step: the contact never acts, and
// a gem not yet taken is taken, counted and reported as "getDrop".
void takeGem(PlayerRider& player, platform::PreCollisionEvent& ev);

// Grow mode. The grow time in ms for the ridden bike, its level and the pre-run item.
double growTime();
// Starts grow mode unless it is on; the shrink follows after the grow time.
void startGrow(PlayerRider& player);
// Back to the normal body at once, keeping the velocity.
void shrink(PlayerRider& player);

} // namespace CharaManager
