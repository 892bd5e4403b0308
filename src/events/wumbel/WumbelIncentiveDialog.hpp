#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// The popup after a start from the companion app: the bike variety its achievement opens.
// What it leads to opens in a group above it that stays once it has gone: for a first play the
// bike and its explanation, else the map or the shop, or the shop with the level-up on top.
// The back key only closes it. Sends "willClose" and "closed".
namespace WumbelIncentiveDialog {

inline constexpr const char* NAME = "WumbelIncentiveDialog";
inline constexpr int BIKE = 8;

// "Lv" and the bike level the stored achievement opens, "を発見！".
std::string foundText();

// first: 1 while the Wumbel event has not been played yet.
void open(platform::Group& parent, int first, DialogListener listener);
void registerScreen();

} // namespace WumbelIncentiveDialog
