#pragma once
#include "core/DialogFrame.hpp"

#include <functional>

// What both rating dialogs show: the panel at its height, the close button (the one button
// inert while the dialog grows and shrinks), the request picture and the rate button.
namespace RatingPanel {

inline constexpr const char* RATE = "評価する";

struct Layout {
    const char* name;
    const char* screen;
    double heightScale;
    double buttonY;
};

// Opens the dialog with the common growth, "willClose" and "closed"; `more` adds what is
// the dialog's own.
void open(DialogFrame& frame, platform::Group& parent, DialogListener listener, const Layout& layout,
          std::function<void()> onRate, const DialogFrame::Build& more);

} // namespace RatingPanel
