#pragma once
#include "platform/Runtime.hpp"

#include <string>

union SDL_Event;
struct SDL_Window;

namespace platform::sdl {

// True when a window can be opened here.
bool displayAvailable();
// Runs the frame loop in a window until the application exits; returns the exit code,
// or -1 when no window could be opened.
int runWindowed(Runtime& rt);
// The runtime's name for an SDL key code: "back" for Escape and the Android back key,
// "volumeUp", "volumeDown", otherwise SDL's own name in lower case.
std::string keyName(int sdlKeycode);
// Committed and composed text for the runtime's text queue; true when the event was one of
// them. The extended composition's text is freed here, as SDL asks.
bool handleTextEvent(Runtime& rt, const SDL_Event& e);
// The keyboard's focus turns SDL text input on, with the field's box for the input method's
// candidates, and off; null detaches it from any window.
void connectKeyboard(Runtime& rt, SDL_Window* window);

} // namespace platform::sdl
