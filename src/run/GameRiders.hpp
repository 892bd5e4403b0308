#pragma once
#include "run/GameScene.hpp"

#include <memory>

namespace Game {

// The run's riders on the rider factory.
std::unique_ptr<RunRiders> makeFactoryRiders();
// Off for driver scripts whose taps were found on a road with no other rider: runs then bring
// no computer rider. On unless turned off.
void setComputerRiders(bool on);

} // namespace Game
