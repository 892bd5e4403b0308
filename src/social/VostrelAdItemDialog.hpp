#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>
#include <string_view>

// The item offer of the item shops, for an item dearer than the big gems held: its picture,
// price and name, and on Android a video worth 50 big gems. Sends "willClose", then "closed".
namespace VostrelAdItemDialog {

inline constexpr const char* NAME = "VostrelAdItemDialog";
inline constexpr const char* KIND = "ad_item";

// The item's picture as the shop of that stage type shows it.
std::string pictureOf(int skillNo, std::string_view stageType);
// The item's name in the currency of that shop, on a copy of the skill table's text.
std::string nameOf(int skillNo, std::string_view stageType);

void open(platform::Group& parent, int gemsNeeded, int skillNo, DialogListener listener);
bool isOpen();
// Under its name, with the arguments "cost" (the gems needed) and "id" (the skill id).
void registerScreen();

} // namespace VostrelAdItemDialog
