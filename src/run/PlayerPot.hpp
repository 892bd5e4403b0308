#pragma once
#include "run/RiderBody.hpp"

#include <string>

namespace CharaManager {

class PlayerRider;

// The music of the run's fever, on track 2, by stage type.
std::string feverMusic(const std::string& stageType);

// The body of the small pot ("db") or the big one ("db2").
BodyParams potBody(const std::string& kind);

// The rider's body becomes the pot, at rest.
void enterPot(PlayerRider& player, const std::string& kind);
// The pot's body goes: the grown body while grow mode is on, else the normal one, at rest.
void leavePot(PlayerRider& player);

// Pot mode, once the pot's body and model are in place: flag, fever music, drive, attack
// points, "startDonabe", term counts and the zoom.
void startPotMode(PlayerRider& player);
// Back from pot mode once the body is given back: drive, zoom, music, a fresh set of big
// gems, "endDonabe" and the closing "getDrop".
void endPotMode(PlayerRider& player);

// How much lower the smoke puffs start while the rider rolls in a pot.
double potSmokeOffset(const PlayerRider& player);

} // namespace CharaManager
