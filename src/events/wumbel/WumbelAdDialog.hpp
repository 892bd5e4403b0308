#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// The Wumbel bike's level-up that cannot be had yet: the stage of the bike's current level
// not passed (`kind` "stage") or too few big gems (any other kind), and a video for big gems.
// Sends "willClose", then "closed".
namespace WumbelAdDialog {

inline constexpr const char* NAME = "WumbelAdDialog";
inline constexpr int BIKE = 8;

// `level` is not read: the stage shown is that of the bike's stored level.
void open(platform::Group& parent, const std::string& kind, int gems, int level, DialogListener listener);
bool isOpen();
void registerScreen();

} // namespace WumbelAdDialog
