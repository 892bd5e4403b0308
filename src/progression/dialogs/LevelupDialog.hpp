#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The notice that a run raised the player level, and what that brought. The run scene has
// already raised the level, refilled the lives and added the gems; the notice only shows the
// level the record holds when it opens. It sends "closed" once, never "willClose". One
// instance at a time.
namespace LevelupDialog {

inline constexpr const char* NAME = "LevelupDialog";

void open(platform::Group& parent, DialogListener listener);
// From open until "closed".
bool isOpen();

} // namespace LevelupDialog
