#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The Solvick event's first-play page; its OK opens the Solvick shop, with the stage type "solvick".
namespace SolvickExplainDialog {

inline constexpr const char* NAME = "SolvickExplainDialog";

void open(platform::Group& parent, DialogListener listener);

} // namespace SolvickExplainDialog
