#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// The Solvick bike's next level that cannot be had yet: the goal of challenge `level` not
// cleared (`kind` "score") or too few big gems (any other kind), and a video for big gems.
// Sends "willClose", then "closed".
namespace SolvickAdDialog {

inline constexpr const char* NAME = "SolvickAdDialog";

void open(platform::Group& parent, const std::string& kind, int gems, int level, DialogListener listener);
bool isOpen();
void registerScreen();

} // namespace SolvickAdDialog
