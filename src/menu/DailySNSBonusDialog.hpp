#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// A thank-you for a share that grants hearts; it grants nothing itself. Sends only "closed".
namespace DailySNSBonusDialog {

inline constexpr const char* NAME = "DailySNSBonusDialog";
inline constexpr const char* SCREEN = "daily_sns_bonus_dialog";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

} // namespace DailySNSBonusDialog
