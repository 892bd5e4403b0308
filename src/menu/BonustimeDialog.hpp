#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The notice of the bonus hours, whose lives the title has already refilled: one picture that
// carries the message and a close button that answers at once, while it grows too. Sends only
// "closed", once. No analytics.
namespace BonustimeDialog {

inline constexpr const char* NAME = "BonustimeDialog";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

} // namespace BonustimeDialog
