#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The menu's rating prompt: rating, or ticking the box, keeps it from opening again; unticking
// lets it come back. Sends "willClose" and "closed".
namespace Evaluation2Dialog {

inline constexpr const char* NAME = "Evaluation2Dialog";
inline constexpr const char* SCREEN = "evaluation2_dialog";
inline constexpr const char* DECLINE = "断る、このダイアログを出さない";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

} // namespace Evaluation2Dialog
