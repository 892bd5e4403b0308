#pragma once
#include "core/DialogFrame.hpp"
#include "core/DrawUtility.hpp"
#include "platform/Display.hpp"

// What the player sees while a run stands still: a dark backdrop over the run and one "next"
// button that continues it. It pauses nothing itself; its listener hears "closed" once it has
// gone, and resumes what it paused. One instance at a time.
namespace PauseScreen {

// Builds the screen in parent (the run's dialog layer) and makes its close the back-key
// handler. Ignored while an instance shows.
void open(platform::Group& parent, DialogListener listener);
// From open until "closed"; an instance whose parent has gone counts as gone.
bool isOpen();

// The parts of the showing instance, or null.
platform::Group* group();
platform::Rect* backdrop();
DrawUtility::ButtonPtr button();

} // namespace PauseScreen
