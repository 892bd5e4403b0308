#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// The Wumbel bike's level-up: the next level's bonus and what the step asks (big gems, a
// cleared stage, a companion-app achievement). Its one button is chosen when it is built:
// level up, the offer, or the companion app. Sends "willClose" and "closed".
namespace WumbelLevelupDialog {

inline constexpr const char* NAME = "WumbelLevelupDialog";
inline constexpr int BIKE = 8;

// The companion-app achievement a step asks for, 1 to 6; empty for any other value.
std::string achievementText(int term1);

void open(platform::Group& parent, DialogListener listener);
void levelupAfter();
void registerScreen();

} // namespace WumbelLevelupDialog
