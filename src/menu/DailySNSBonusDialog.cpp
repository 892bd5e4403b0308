/*
 * Shows a small notice with one text line and one button, drawn into a dialog frame kept in the
 * game context. The button closes that frame, and the listener passed in is handed to the frame,
 * which does the reporting.
 */
#include "menu/DailySNSBonusDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/MultiLanguage.hpp"
#include "menu/MenuDialogKit.hpp"
#include "services/GameService.hpp"

namespace DailySNSBonusDialog {

namespace {

struct State {
    DialogFrame frame;
};

DialogFrame& frame() { return core::GameContext::current().moduleState<State>().frame; }

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    const bool opened =
        frame().open(parent, MenuDialogKit::noticeStyle(), std::move(listener), [](DialogFrame& f) {
            platform::Group& g = *f.group();
            g.name = NAME;
            DrawUtility::newImage(g, "dialog_back.png", 0, 0, 0.85, 0.45);
            auto label = DrawUtility::newTextLine(g, MultiLanguage::get("label_sns_bonus"), 0, -45, 34, 50);
            label->setFillColor(0, 0, 0);
            MenuDialogKit::addBlackButton(f, MultiLanguage::get("button_cool"), 80, [&f] { f.close(); });
        });
    // Reported only when the frame says it opened, so a refused open isn't counted as a screen
    // view.
    if (opened) GoogleAnalytics::sendScreenEasyTracker(SCREEN);
}

bool isOpen() { return MenuDialogKit::isShowing(frame()); }

} // namespace DailySNSBonusDialog
