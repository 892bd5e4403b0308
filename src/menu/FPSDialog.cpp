/*
 * Builds a notice with two ways out: one button sends an event to the opener and leaves the frame
 * standing, the other closes the frame and also answers the back key.
 */
#include "menu/FPSDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/GameContext.hpp"
#include "core/MultiLanguage.hpp"

namespace FPSDialog {

namespace {

struct Module {
    DialogFrame frame;
};

// The state is looked up by type, so the wrapper gives this dialog an entry of its own in the game
// context.
DialogFrame& frame() { return core::GameContext::current().moduleState<Module>().frame; }

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    frame().open(parent, DialogKit::noticeStyle(), std::move(listener), [](DialogFrame& f) {
        platform::Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 0.85, 0.95);
        auto note = DrawUtility::newTextLine(g, MultiLanguage::get("label_fps_change"), 0, -120, 30, 44,
                                             DrawUtility::TextLineOptions{.isShadow = true});
        note->setFillColor(1, 0, 0);
        // There is no close here; ending the dialog is left to whoever hears the event.
        DialogKit::addBlackButton(f, MultiLanguage::get("button_ok"), 70, [&f] { f.send({"reboot"}); });
        // The back key stands for this one.
        f.setBackButton(
            DialogKit::addBlackButton(f, MultiLanguage::get("button_not_now"), 180, [&f] { f.close(); }));
    });
}

} // namespace FPSDialog
