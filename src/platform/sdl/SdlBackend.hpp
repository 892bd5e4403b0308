#pragma once
#include "platform/Runtime.hpp"

namespace platform::sdl {

// True when a window can be opened here.
bool displayAvailable();
// Runs the frame loop in a window until the application exits; returns the exit code,
// or -1 when no window could be opened.
int runWindowed(Runtime& rt);

} // namespace platform::sdl
