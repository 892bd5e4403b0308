#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The Vostrel character announced, its button on to the Vostrel explanation. Sends "closed" only.
namespace VostrelZenriUsableDialog {
inline constexpr const char* NAME = "VostrelZenriUsableDialog";
void open(platform::Group& parent, DialogListener listener);
bool isShowing();
} // namespace VostrelZenriUsableDialog
