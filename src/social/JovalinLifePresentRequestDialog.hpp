#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The friends who asked for a heart, each with a button to send one, in a scrolling list,
// and the acknowledgement of the requests. Sends "closed".
namespace JovalinLifePresentRequestDialog {

inline constexpr const char* NAME = "JovalinLifePresentRequestDialog";

void open(platform::Group& parent, DialogListener listener);
void close();
bool isOpen();

} // namespace JovalinLifePresentRequestDialog
