#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The Solvick bike's next level: its name, picture and score bonus and what it costs; the
// button buys it once its challenge is cleared, or names the missing condition in the offer.
// The first purchase obtains the bike. Sends "willClose" and "closed".
namespace SolvickLevelupDialog {

inline constexpr const char* NAME = "SolvickLevelupDialog";
inline constexpr int BIKE = 7;

void open(platform::Group& parent, DialogListener listener);
void levelupAfter();
void registerScreen();

} // namespace SolvickLevelupDialog
