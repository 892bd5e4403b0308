#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// Bike 8 obtained at the first Wumbel play, its button on to the Wumbel map. Sends "closed" only.
namespace WumbelZenriUsableDialog {
inline constexpr const char* NAME = "WumbelZenriUsableDialog";
void open(platform::Group& parent, DialogListener listener);
bool isShowing();
} // namespace WumbelZenriUsableDialog
