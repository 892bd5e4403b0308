#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// Five pictures of how to play, paged by next and previous buttons without wrapping around.
// Only its close button is inert while it grows and shrinks; the back key closes it while the
// close button is enabled. Sends "willClose" and "closed".
namespace HelpDialog {

inline constexpr const char* NAME = "HelpDialog";
inline constexpr const char* SCREEN = "help_dialog";
inline constexpr int PAGES = 5;

void open(platform::Group& parent, DialogListener listener);

bool isOpen();
int currentPage();

} // namespace HelpDialog
