#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// The no-lives dialog: the repairman says the bike is in repair and offers the free repair
// and the sibling edition's store page. Sends only "closed"; the free repair it opens stays
// after it has gone.
namespace RepairDialog {

inline constexpr const char* NAME = "RepairDialog";
inline constexpr double REPAIR_TAP_GATE_MS = 2000;

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

// The sibling edition's store page for this phone with its referrer; empty when the setting
// for this phone is empty.
std::string siblingStoreAddress();

} // namespace RepairDialog
