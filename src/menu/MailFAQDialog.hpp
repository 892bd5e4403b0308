#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"
#include "platform/NativeUi.hpp"

#include <string>

// How to report a problem, and the button that opens the mail form to support with the
// device model and, when intact, the player record attached. Sends "willClose" and "closed".
namespace MailFAQDialog {

inline constexpr const char* NAME = "MailFAQDialog";
inline constexpr const char* SCREEN = "MailFAQ_dialog";
inline constexpr const char* SUBJECT = "VelkaroZev お問い合わせ";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();
// The mail the button sends, from the record file's text as read at open.
platform::MailRequest mailRequest(const std::string& recordText);

} // namespace MailFAQDialog
