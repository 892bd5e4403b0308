#include "platform/sdl/SdlBackend.hpp"

#include <cstdlib>

namespace platform::sdl {

bool displayAvailable() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

int runWindowed(Runtime&) { return -1; }

} // namespace platform::sdl
