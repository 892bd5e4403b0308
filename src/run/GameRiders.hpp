#pragma once
#include "run/GameScene.hpp"

#include <memory>

namespace Game {

// The run's riders on the rider factory.
std::unique_ptr<RunRiders> makeFactoryRiders();

} // namespace Game
