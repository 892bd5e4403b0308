#pragma once
#include "core/TimerManager.hpp"

#include <string>
#include <vector>

namespace CharaManager {

class PlayerRider;

// What the player's items keep from their start to their end.
struct ItemState {
    // The cap and the drive saved by the motor and the sea, given back at their end.
    double savedCap = 0;
    double savedMinSpin = 0;
    // The cap changes of the motor and the sea; the end cancels them, so that none can come
    // after the cap has been given back.
    std::vector<TimerManager::HandlePtr> capTimers;
    TimerManager::HandlePtr wing;
};

// The scale a model of `kind` grows to.
double modelScale(const std::string& kind);

// The alpha of the cave's darkness: lighter with the bigger-lights item and with the ridden
// rival's light skill.
double caveLightAlpha(bool biggerLights, bool lightSkill);

// Takes the item of a sign: its model on the rider and the kind's start effects.
void startItem(PlayerRider& player, const std::string& kind);
// Ends every active item: each model tumbles away and its kind's end effects run.
void endItems(PlayerRider& player);

// What a tap does in place of a jump's push while the propeller or the sea item is active;
// false when neither is.
bool itemJump(PlayerRider& player);
// The sea's stroke, also for taps after two jumps.
void swimStroke(PlayerRider& player);
// The propeller's wing stops beating (a landing, or the propeller dropped).
void stopWing(PlayerRider& player);

// The items' part of the frame step while the rider has not crashed: the pot rolls, and the
// propeller points the sprite along its flight.
void itemFrame(PlayerRider& player);

} // namespace CharaManager
