/*
 * Builds a small box with one text, a round close button and OK, both of which close the same
 * frame. open fills the frame that belongs to Tag, and isOpen asks about that frame.
 */
#include "social/JovalinMessageDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"

namespace JovalinMessageDialog {

namespace {

using namespace platform;

struct Tag {};

} // namespace

void open(Group& parent, const std::string& text, DialogListener listener) {
    DialogFrame& frame = DialogKit::frameOf<Tag>();
    DialogStyle style;
    style.backdropAt = {{0, 0}};
    style.groupX = style.groupY = 0;
    style.sendsWillClose = false;
    style.inertWhileAnimating = false;
    // text is captured by reference, so the builder has to run before open returns; the button
    // callbacks run later and hold just the frame.
    frame.open(parent, style, std::move(listener), [&text](DialogFrame& f) {
        Group& g = *f.group();
        g.name = "JovalinMessageDialog";
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 0.95, 1.3);
        auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 245, -390, 0.6, 0.6,
                                                              [&f](DrawUtility::Button&) { f.close(); }));
        close->name = "close";
        DialogKit::addText(g, text, 0, -40, 35, DialogKit::kBlack);
        f.addButton(DrawUtility::newTextButton(g, "mydialog_button_black.png", "OK", 0, 200, 1, 1, 0, 0, 45,
                                               [&f](DrawUtility::Button&) { f.close(); }));
    });
}

bool isOpen() { return DialogKit::isShowing(DialogKit::frameOf<Tag>()); }

} // namespace JovalinMessageDialog
