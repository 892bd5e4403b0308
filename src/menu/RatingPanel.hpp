#pragma once
#include "core/DialogFrame.hpp"

#include <functional>

// What both rating dialogs show: the panel at its height, the close button (the one button
// inert while the dialog grows and shrinks), the request picture and the rate button.
namespace RatingPanel {

inline constexpr const char* RATE = "評価する";

void build(DialogFrame& frame, const char* name, double heightScale, double buttonY,
           std::function<void()> onRate);

} // namespace RatingPanel
