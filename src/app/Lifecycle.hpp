#pragma once
#include "platform/Display.hpp"
#include "platform/Runtime.hpp"

namespace app {

// The entry module's listeners on a fresh runtime: the status bar hidden, the lifecycle
// (start, suspend, resume), the keys and, on iOS, the ambient audio mixing. Installed before
// any other key listener: it consumes every key but the volume keys' down phase, so the
// listeners added after it (newer ones run first) still see theirs.
//
// Start: the record loaded (or made and saved at once), the day counted, the generator seeded
// from the clock unless a seed was given, the scene "LoadingSplash", the toast layer, the top
// overlay, the black bands over the margins above and below, the notifications started and
// cancelled, and the notification that launched the game handed over.
// Suspend: the foreground time counted, the back-key handler in force remembered, the
// notifications scheduled while the setting is on.
// Resume: the day counted, the login bonus of a new day with its notice in the top overlay,
// the notifications cancelled, the resume hook called.
// Keys: the back key's down phase goes to the handler of the owner drawn on top.
void installLifecycle(platform::Runtime& rt);

// Made by the start; null before it.
platform::Group* topOverlay();
// The bands over the margins above and below the content area; null before the start.
platform::Rect* topBand();
platform::Rect* bottomBand();

} // namespace app
