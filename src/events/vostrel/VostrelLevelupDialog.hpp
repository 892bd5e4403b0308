#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The Vostrel bike's level-up: its level, clay-pot bonus and what the next level costs and asks
// of the player; one button pays, or names the missing condition in the offer. Sends
// "willClose" and "closed".
namespace VostrelLevelupDialog {

inline constexpr const char* NAME = "VostrelLevelupDialog";
inline constexpr int BIKE = 6;

void open(platform::Group& parent, DialogListener listener);
// After the animation: the menu's bike button, then the dialog's lines for the new level.
void levelupAfter();
void registerScreen();

} // namespace VostrelLevelupDialog
