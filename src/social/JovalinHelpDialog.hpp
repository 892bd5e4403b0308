#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The one-time help that points at the menu's heart-present button. A second open replaces
// the shown popup and its listener waits too; closing sends "closed" to each, newest first.
namespace JovalinHelpDialog {

inline constexpr const char* NAME = "JovalinHelpDialog";
inline constexpr const char* TITLE = "プレゼントボタン";

void open(platform::Group& parent, DialogListener listener);
// The social help popups' opening: a backdrop of 0.84, a second open replacing the shown popup
// with the listener of the first kept, and only "closed".
DialogStyle helpStyle();
bool isOpen();

} // namespace JovalinHelpDialog
