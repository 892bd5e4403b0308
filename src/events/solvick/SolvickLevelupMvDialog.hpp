#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The Solvick bike's level-up animation: the new bike rides across, then a panel names it with
// the level and score bonus before and after, and can share it. Sends "willClose" and "closed".
namespace SolvickLevelupMvDialog {

inline constexpr const char* NAME = "SolvickLevelupMvDialog";

void open(platform::Group& parent, DialogListener listener);
void registerScreen();

} // namespace SolvickLevelupMvDialog
