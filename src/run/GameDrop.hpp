#pragma once
#include "run/CharaManager.hpp"

#include <cstdint>
#include <string>

namespace Game {

class GameScene;

// Points per gem point: 100 while the quick-landing combo lasts, 20 at high excitement, else 15.
int gemMultiplier(double excitement, int landingCount);

// The text id of a chain grade.
std::string gradeKey(int getNum);

// What the run does with a "getDrop" event: the big-gem slots, the floating texts, the chain's
// experience and term count. Returns the points the scene adds to its score.
int64_t getDrop(GameScene& scene, const CharaManager::RiderEvent& ev);

} // namespace Game
