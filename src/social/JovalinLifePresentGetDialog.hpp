#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The hearts friends sent: who sent them, up to five rows and a count of the others, and the
// claim of all of them into lives. Sends "closed".
namespace JovalinLifePresentGetDialog {

inline constexpr const char* NAME = "JovalinLifePresentGetDialog";
inline constexpr int MAX_ROWS = 5;

void open(platform::Group& parent, DialogListener listener);
void close();
bool isOpen();

} // namespace JovalinLifePresentGetDialog
