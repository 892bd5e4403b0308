#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The popup of a new South Pole rung, climbed by the total distance. Opening stores the rung
// of that distance and saves at once, before OK; storing the same rung again changes nothing.
// The "new" flag stays as the run set it. One instance at a time.
namespace NankyokuDialog {

inline constexpr const char* NAME = "NankyokuDialog";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

} // namespace NankyokuDialog
