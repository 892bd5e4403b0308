#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// The social dialogs' failure box: one text and OK, which answer from the start. Sends
// "closed".
namespace JovalinMessageDialog {

void open(platform::Group& parent, const std::string& text, DialogListener listener);
bool isOpen();

} // namespace JovalinMessageDialog
