#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The frame-rate confirmation: "OK" tells the opener "reboot" and leaves the dialog up for it to
// end the game; "今はやめる" (or the back key) closes it. Sends only "closed" besides.
namespace FPSDialog {

inline constexpr const char* NAME = "FPSDialog";

void open(platform::Group& parent, DialogListener listener);

} // namespace FPSDialog
