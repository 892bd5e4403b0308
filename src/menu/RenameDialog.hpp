#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"
#include "platform/TextField.hpp"

#include <memory>

// The player's name, edited in a text field and stored by the rename button; the dialog stays
// open after a rename. Sends only "closed".
namespace RenameDialog {

inline constexpr const char* NAME = "RenameDialog";
inline constexpr const char* SCREEN = "name_input_dialog";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();
// The showing dialog's field; null when none shows.
std::shared_ptr<platform::TextField> field();

} // namespace RenameDialog
