#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The loading overlay shown while a social dialog waits for the service's answer: a small
// black panel with a turning spinner and "通信中", at the parent's origin. Sends "closed".
namespace LodingDialog {

inline constexpr const char* TEXT = "通信中";

// `takesBackKey` false leaves the back key with the dialog below, which keeps waiting.
void open(platform::Group& parent, DialogListener listener, bool takesBackKey = true);
// Closing an overlay that is not shown, or a second time, does nothing.
void close();
bool isOpen();
// The spinner's turn a frame, in degrees.
double turnPerFrame(int fps);

} // namespace LodingDialog
