#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// Bike 9 obtained at the first Lunbo play, its button on to the Lunbo map. Sends "closed" only.
namespace LunboZenriUsableDialog {
inline constexpr const char* NAME = "LunboZenriUsableDialog";
void open(platform::Group& parent, DialogListener listener);
bool isShowing();
} // namespace LunboZenriUsableDialog
