#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The Wumbel bike's level-up animation: the new bike rides across, then a panel names it with
// the level and big-gem bonus before and after, and can share it. Sends "willClose" and
// "closed".
namespace WumbelLevelupMvDialog {

inline constexpr const char* NAME = "WumbelLevelupMvDialog";

void open(platform::Group& parent, DialogListener listener);
void registerScreen();

} // namespace WumbelLevelupMvDialog
