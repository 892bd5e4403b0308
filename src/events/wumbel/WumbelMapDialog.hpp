#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// Where the Wumbel ladder stands, as the Vostrel map shows its own, with the numbered goal, the
// Wumbel shop behind "次へ" and, from stage 10, the companion-app link. Sends "willClose" and
// "closed".
namespace WumbelMapDialog {

inline constexpr const char* NAME = "WumbelMapDialog";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();
// The timers of the bobbing marker and goal window still set.
size_t pendingTimers();

} // namespace WumbelMapDialog
