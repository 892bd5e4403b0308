#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The Lunbo event's first-play page; its OK opens the popup of the newly owned Lunbo bike.
namespace LunboExplainDialog {

inline constexpr const char* NAME = "LunboExplainDialog";

void open(platform::Group& parent, DialogListener listener);

} // namespace LunboExplainDialog
