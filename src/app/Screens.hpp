#pragma once

namespace app {

// Fills the screen registry of the current game context: every real screen first, then a
// stand-in for each name still missing. Scenes go on the current runtime's scene list too.
void registerScreens();

} // namespace app
