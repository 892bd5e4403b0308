#pragma once
#include "core/DialogFrame.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "platform/Display.hpp"
#include "platform/ScrollView.hpp"

#include <functional>
#include <memory>
#include <string>

// What the small dialogs of the menu and of the chain after a run share: the common dialog
// that sends only "closed", a black text button, a one-line coloured text and whether an
// instance shows.
namespace DialogKit {

inline constexpr platform::Color kBlack{0, 0, 0, 1};
inline constexpr platform::Color kRed{0.9, 0.1, 0.1, 1};

template <class Module> struct FrameHolder { DialogFrame frame; };
// The one instance holder of a dialog module that keeps nothing else, in the current context;
// `Module` is a type of the module's own.
template <class Module> DialogFrame& frameOf() {
    return core::GameContext::current().moduleState<FrameHolder<Module>>().frame;
}

// The common growth with the buttons inert while it grows and shrinks; no "willClose".
DialogStyle noticeStyle();
// The black text button at (0, y) of the dialog's group, one of the frame's buttons.
DrawUtility::ButtonPtr addBlackButton(DialogFrame& frame, const std::string& text, double y,
                                      std::function<void()> onTap);
// A black text button at (0, y) whose picture, not its text, is `widthScale` times as wide;
// none of a frame's buttons until added to one.
DrawUtility::ButtonPtr newWideBlackButton(platform::Group& g, const std::string& text, double y,
                                          double widthScale, double size, DrawUtility::ReleaseFn onTap);
// The prize entrance of a frame's group: from scale and alpha 0.25 one whole turn, growth to
// twice the size, and back to full size with an exponential ease-out, each step `stepMs`; then
// `ended`, unless the frame is closing or gone by then.
void spinEntrance(DialogFrame& frame, double stepMs, std::function<void(platform::DisplayObject&)> ended);
// A see-through strip across the 640-wide screen that scrolls sideways only, its top at `top`
// of a group whose origin is the screen centre.
platform::ScrollViewPtr newSideStrip(platform::Group& g, double top, double height);
// From open until gone; an instance whose parent has gone counts as gone.
bool isShowing(const DialogFrame& frame);
// A one-line text in the colour given (0 to 1 each).
std::shared_ptr<platform::Text> addText(platform::Group& g, const std::string& text, double x, double y,
                                        double size, platform::Color colour, double anchorX = 0.5);

// The game's page in the store of the platform it runs as, through the address opener; with
// no address set nothing opens, and that is logged once.
void openStorePage();

} // namespace DialogKit
