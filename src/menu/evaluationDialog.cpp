#include "menu/evaluationDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "menu/MenuDialogKit.hpp"
#include "menu/RatingPanel.hpp"
#include "services/GameService.hpp"

namespace evaluationDialog {

namespace {

constexpr double kButtonY = 200;

struct State {
    DialogFrame frame;
};

DialogFrame& frame() { return core::GameContext::current().moduleState<State>().frame; }

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    const bool opened = frame().open(parent, DialogStyle{}, std::move(listener), [](DialogFrame& f) {
        RatingPanel::build(f, NAME, 1.2, kButtonY, [] { DialogKit::openStorePage(); });
        platform::Group& g = *f.group();
        DrawUtility::newImage(g, "lot_05.png", -200, kButtonY, 0.45, 0.45);
        DrawUtility::newImage(g, "lot_05.png", 200, kButtonY, -0.45, 0.45);
    });
    if (opened) GoogleAnalytics::sendScreenEasyTracker(SCREEN);
}

bool isOpen() { return MenuDialogKit::isShowing(frame()); }

} // namespace evaluationDialog
