#pragma once
#include "core/DialogFrame.hpp"
#include "events/EventShare.hpp"
#include "platform/Display.hpp"

// The two popups over the ticket dialog. Each keeps every listener given since its last close
// and tells them all "closed", the latest first; opening one while it shows builds it anew.
namespace PelbrixLevelup5Dialog {
inline constexpr const char* NAME = "PelbrixLevelup5Dialog";
void open(platform::Group& parent, DialogListener listener);
bool isShowing();
} // namespace PelbrixLevelup5Dialog

// The share of the costume bike 5's level has just unlocked.
namespace PelbrixTwitterDialog {
inline constexpr const char* NAME = "PelbrixTwitterDialog";
void open(platform::Group& parent, DialogListener listener);
bool isShowing();
// The share's inputs for the level stored now, on this phone.
EventShare::Inputs shareInputs(bool android);
void showTwitterBtn();
} // namespace PelbrixTwitterDialog
