#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The Vostrel bike's level-up animation: the bike rides across, then a panel with the level and
// clay-pot bonus before and after, closed by OK. Sends "willClose" and "closed".
namespace VostrelLevelupMvDialog {

inline constexpr const char* NAME = "VostrelLevelupMvDialog";

void open(platform::Group& parent, DialogListener listener);
void registerScreen();

} // namespace VostrelLevelupMvDialog
