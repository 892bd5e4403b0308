#pragma once
#include "core/DialogFrame.hpp"
#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "platform/Display.hpp"

#include <string>

// What the small notices after a run share: the common dialog that sends only "closed" (the
// run scene moves on at their first event), and one black button that closes it.
namespace ChainNotice {

// The one instance of the dialog module named by Tag, kept in the current game context.
template <typename Tag> DialogFrame& frameOf() {
    struct Held {
        DialogFrame frame;
    };
    return core::GameContext::current().moduleState<Held>().frame;
}

// The common growth with the button inert while it grows; no "willClose".
inline DialogStyle style() { return DialogKit::noticeStyle(); }
// The black button with its text at (0, y) of the dialog's group; a tap closes the dialog.
DrawUtility::ButtonPtr addCloseButton(DialogFrame& frame, const std::string& text, double y);
using DialogKit::addText;
using DialogKit::isShowing;

using DialogKit::kBlack;
using DialogKit::kRed;
inline constexpr platform::Color kBlue{0.1, 0.3, 0.9, 1};

} // namespace ChainNotice
