#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The present box's dialog: what the companion app gives for the stages played, and the button
// that opens it with the tier reached. It stays open after a press. Sends "willClose" and
// "closed".
namespace WumbelLinkDialog {

inline constexpr const char* NAME = "WumbelLinkDialog";

void open(platform::Group& parent, DialogListener listener);

} // namespace WumbelLinkDialog
