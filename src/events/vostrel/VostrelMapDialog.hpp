#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// Where the Vostrel ladder stands: the lap of the stage to play, the ridden bike's marker on
// its spot, the stage's goal, and "次へ" into the Vostrel shop. Sends "willClose" and "closed".
namespace VostrelMapDialog {

inline constexpr const char* NAME = "VostrelMapDialog";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();
// The timers of the bobbing marker and goal window still set.
size_t pendingTimers();

} // namespace VostrelMapDialog
