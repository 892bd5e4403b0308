#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The settings' rating dialog: the rate button opens the store page and stores nothing.
// Sends "willClose" and "closed".
namespace evaluationDialog {

inline constexpr const char* NAME = "evaluationDialog";
inline constexpr const char* SCREEN = "evaluation_dialog";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

} // namespace evaluationDialog
