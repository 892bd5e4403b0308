/*
 * Hands the shared rating panel what this prompt adds: the action behind rating and a checkbox
 * below it. Both write the same saved flag, so whichever was used last decides what stays stored.
 */
#include "menu/Evaluation2Dialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/SaveData.hpp"
#include "menu/MenuDialogKit.hpp"
#include "menu/RatingPanel.hpp"

namespace Evaluation2Dialog {

namespace {

// The tag type picks the frame of this dialog; open and isOpen both come through here, so they
// speak of the same one.
DialogFrame& frame() { return MenuDialogKit::frameOf<struct Evaluation2>(); }

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    auto rate = [] {
        // Stored before the store page opens, so the flag holds even if the player does not come
        // back to the game.
        SaveData::setEvalution(true);
        SaveData::save();
        DialogKit::openStorePage();
    };
    RatingPanel::open(frame(), parent, std::move(listener), {NAME, SCREEN, 1.4, 120}, rate,
                      [](DialogFrame& f) {
                          platform::Group& g = *f.group();
                          auto box = DrawUtility::newSwitch(g, "checkbox.png", 60, 60, -230, 250, false,
                                                            [](DrawUtility::Switch& s) {
                                                                // Follows the box both ways: ticked stores true,
                                                                // unticked stores false.
                                                                SaveData::setEvalution(s.isOn());
                                                                SaveData::save();
                                                            });
                          box->name = "decline";
                          DrawUtility::newTextWithShadow(g, DECLINE, -190, 250, 28, 0)->setFillColor(0, 0, 0);
                      });
}

bool isOpen() { return MenuDialogKit::isShowing(frame()); }

} // namespace Evaluation2Dialog
