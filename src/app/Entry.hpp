#pragma once
#include "platform/Runtime.hpp"

#include <string>
#include <vector>

namespace app {

// The frame rate the runtime is made with: the command line's 30 or 60 when given (0: none),
// else the rate the frame-rate file in `documents` holds for this start.
int startFrameRate(const std::string& documents, int commandLine);

// Registers the game's scenes and listeners on a fresh runtime and starts the first scene.
void installGame(platform::Runtime& rt, const std::vector<std::string>& launchArgs);

} // namespace app
