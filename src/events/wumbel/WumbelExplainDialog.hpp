#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The Wumbel event's first-play page; its OK opens the popup of the newly owned Wumbel bike.
namespace WumbelExplainDialog {

inline constexpr const char* NAME = "WumbelExplainDialog";

void open(platform::Group& parent, DialogListener listener);

} // namespace WumbelExplainDialog
