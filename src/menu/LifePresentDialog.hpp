#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// The free repair: a roll of 1 to 7 lives granted at opening, the repairman's words for it,
// the rectangle advertisement and, on Android, a video for a full refill. Sends "willClose",
// then "closed".
namespace LifePresentDialog {

inline constexpr const char* NAME = "LifePresentDialog";
inline constexpr const char* FULL_WORDS = "すでに回復済みじゃぞ、\n走ってこい！";

// The lives a roll r (1 to 100) repairs, and what the repairman says about them.
int livesFor(int r);
std::string wordsFor(int r);

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

} // namespace LifePresentDialog
