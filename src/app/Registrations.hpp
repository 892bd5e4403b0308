#pragma once

// The one place where the game's parts are put together at start, in the current game
// context: the implementations of the service interfaces (src/services) and the screens of
// the screen registry (core/ScreenRegistry.hpp).
namespace app {

// Puts in force every service built so far; the others stay absent (their interface's own
// behaviour).
void installServices();

// Every real screen first, then a stand-in for each name still missing. Scenes go on the
// current runtime's scene list too.
void registerScreens();

} // namespace app
