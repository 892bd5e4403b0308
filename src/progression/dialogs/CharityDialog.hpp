#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The notice that a run under CHARITY_SOCRE points cost no life. It writes nothing, reports
// its screen when it opens and sends "closed" once, never "willClose". One instance at a time.
namespace CharityDialog {

inline constexpr const char* NAME = "CharityDialog";
inline constexpr const char* SCREEN = "under25000_dialog";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

} // namespace CharityDialog
