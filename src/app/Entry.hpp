#pragma once
#include "platform/Runtime.hpp"

namespace app {

// Registers the game's scenes and listeners on a fresh runtime and starts the first scene.
void installGame(platform::Runtime& rt, const std::vector<std::string>& launchArgs);

} // namespace app
