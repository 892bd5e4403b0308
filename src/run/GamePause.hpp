#pragma once
#include "run/CharaManager.hpp"
#include "run/RiderBody.hpp"

// How the run pauses and resumes the riders of its factory.
namespace Game {

// The player's rider first, then every other rider on the factory's list, in list order.
// Resuming in this order puts the player's frame step ahead of the computer riders'.
void pauseRiders(const CharaManager::Factory& factory, const CharaManager::Rider* player);
void resumeRiders(const CharaManager::Factory& factory, const CharaManager::Rider* player);

} // namespace Game
