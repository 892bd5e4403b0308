#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// A developer's panel that opens the companion app with each tier code in turn, and with 0.
// Registered only in a developer build (DEBUG_MODE), and opened by nothing but the development
// list. It keeps the listener and sends no event.
namespace WumbelDebugDialog {

inline constexpr const char* NAME = "WumbelDebugDialog";

void open(platform::Group& parent, DialogListener listener);

} // namespace WumbelDebugDialog
