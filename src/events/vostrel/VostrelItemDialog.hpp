#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// The Vostrel event's item shop; PLAY starts a "vostrel" run. Sends "willClose" and "closed".
namespace VostrelItemDialog {

inline constexpr const char* NAME = "VostrelItemDialog";

void open(platform::Group& parent, DialogListener listener);
// Replaces the text of the open shop's big-gem label.
void glogalSetGemTxt(const std::string& text);
bool isOpen();
// The price of slot 1 to 8 on the platform in force.
int price(int slot);
void registerScreen();

} // namespace VostrelItemDialog
