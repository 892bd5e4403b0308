#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The popup of a new station rung, climbed by the best no-miss distance. Opening stores the
// rung of that distance and saves at once, before OK; storing the same rung again changes
// nothing. The "new" flag stays as the run set it. One instance at a time.
namespace YamanotesenDialog {

inline constexpr const char* NAME = "YamanotesenDialog";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

} // namespace YamanotesenDialog
