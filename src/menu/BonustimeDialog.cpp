/*
 * Shows one picture with a close button on it and takes part in no further flow. open and isOpen
 * reach the same frame through the game context.
 */
#include "menu/BonustimeDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "menu/MenuDialogKit.hpp"

namespace BonustimeDialog {

namespace {

struct State {
    DialogFrame frame;
};

DialogFrame& frame() { return core::GameContext::current().moduleState<State>().frame; }

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    frame().open(parent, MenuDialogKit::noticeStyle(), std::move(listener), [](DialogFrame& f) {
        platform::Group& g = *f.group();
        g.name = NAME;
        // The picture is centred on 0, 0 and its size places the button 45 in from the right and
        // top edges: at a width of 500, x is 205.
        auto picture = DrawUtility::newImage(g, "tips_bonustime.png", 0, 0);
        // Not one of the frame's buttons, so it is never disabled; the frame closes once.
        auto close =
            DrawUtility::newCircleButton(g, "close", picture->width() / 2 - 45, -picture->height() / 2 + 45,
                                         0.6, 0.6, [&f](DrawUtility::Button&) { f.close(); });
        close->name = "close";
    });
}

bool isOpen() { return MenuDialogKit::isShowing(frame()); }

} // namespace BonustimeDialog
