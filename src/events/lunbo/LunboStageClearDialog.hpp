#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// After a Lunbo run that cleared a mission: the level reached after every fifteenth mission,
// else the cleared mission and the next one sliding in; a share button. Sends "willClose",
// then "closed".
namespace LunboStageClearDialog {

inline constexpr const char* NAME = "LunboStageClearDialog";

// The new-level view belongs to counters 16, 31 ... 106; every other counter shows the mission.
bool showsNewLevel(int counter);
// A grow time in ms as seconds, without trailing zeros: 4500 is "4.5", 10000 is "10".
std::string secondsText(int ms);

void open(platform::Group& parent, DialogListener listener);

} // namespace LunboStageClearDialog
