#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// The Vostrel bike's level-up that cannot be had yet: the player level (`kind` "lv"), the big
// gems ("db") or both (any other kind) it lacks, and a video for big gems. Sends "willClose",
// then "closed".
namespace VostrelAdLevelupDialog {

inline constexpr const char* NAME = "VostrelAdLevelupDialog";

// `gems`: the level's price; `level`: the player level it needs.
void open(platform::Group& parent, const std::string& kind, int gems, int level, DialogListener listener);
bool isOpen();
void registerScreen();

} // namespace VostrelAdLevelupDialog
