#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The big-gem offer of the item shops: what big gems are for, and a video worth 50 of them.
// Sends "willClose", then "closed".
namespace VostrelAdDekaDialog {

inline constexpr const char* NAME = "VostrelAdDekaDialog";
inline constexpr const char* KIND = "ad_deka";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();
void registerScreen();

} // namespace VostrelAdDekaDialog
