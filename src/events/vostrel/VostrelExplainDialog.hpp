#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The Vostrel event's first-play page; its OK opens the Vostrel map, with the stage type "vostrel".
namespace VostrelExplainDialog {

inline constexpr const char* NAME = "VostrelExplainDialog";

void open(platform::Group& parent, DialogListener listener);

} // namespace VostrelExplainDialog
