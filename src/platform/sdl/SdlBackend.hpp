#pragma once
#include "platform/Runtime.hpp"

#include <string>

namespace platform::sdl {

// True when a window can be opened here.
bool displayAvailable();
// Runs the frame loop in a window until the application exits; returns the exit code,
// or -1 when no window could be opened.
int runWindowed(Runtime& rt);
// The runtime's name for an SDL key code: "back" for Escape and the Android back key,
// "volumeUp", "volumeDown", otherwise SDL's own name in lower case.
std::string keyName(int sdlKeycode);

} // namespace platform::sdl
