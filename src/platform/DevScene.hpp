#pragma once
#include "platform/Runtime.hpp"

namespace platform {

// The driver's own test scene ("dev"): a Japanese text and a button.
void registerDevScene(Runtime& rt);

} // namespace platform
