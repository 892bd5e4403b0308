/*
 * Opens the shared rating panel with this dialog's name, screen and store action, and adds two
 * pictures beside the button.
 */
#include "menu/evaluationDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "menu/MenuDialogKit.hpp"
#include "menu/RatingPanel.hpp"

namespace evaluationDialog {

namespace {

constexpr double kButtonY = 200;

// The tag type picks the frame, so open and isOpen must both come through here to mean the same
// one.
DialogFrame& frame() { return MenuDialogKit::frameOf<struct Evaluation>(); }

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    RatingPanel::open(
        frame(), parent, std::move(listener), {NAME, SCREEN, 1.2, kButtonY},
        [] { DialogKit::openStorePage(); },
        [](DialogFrame& f) {
            platform::Group& g = *f.group();
            DrawUtility::newImage(g, "lot_05.png", -200, kButtonY, 0.45, 0.45);
            // The negative x scale mirrors the left picture.
            DrawUtility::newImage(g, "lot_05.png", 200, kButtonY, -0.45, 0.45);
        });
}

bool isOpen() { return MenuDialogKit::isShowing(frame()); }

} // namespace evaluationDialog
