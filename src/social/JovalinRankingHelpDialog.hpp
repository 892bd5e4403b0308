#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The popup that tells the ranking has opened. A second open replaces the shown popup and its
// listener waits too; closing sends "closed" to each, newest first.
namespace JovalinRankingHelpDialog {

inline constexpr const char* NAME = "JovalinRankingHelpDialog";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

} // namespace JovalinRankingHelpDialog
