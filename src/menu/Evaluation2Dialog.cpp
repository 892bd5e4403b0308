#include "menu/Evaluation2Dialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "menu/MenuDialogKit.hpp"
#include "menu/RatingPanel.hpp"
#include "services/GameService.hpp"

namespace Evaluation2Dialog {

namespace {

struct State {
    DialogFrame frame;
};

DialogFrame& frame() { return core::GameContext::current().moduleState<State>().frame; }

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    const bool opened = frame().open(parent, DialogStyle{}, std::move(listener), [](DialogFrame& f) {
        RatingPanel::build(f, NAME, 1.4, 120, [] {
            SaveData::setEvalution(true);
            SaveData::save();
            DialogKit::openStorePage();
        });
        platform::Group& g = *f.group();
        auto box =
            DrawUtility::newSwitch(g, "checkbox.png", 60, 60, -230, 250, false, [](DrawUtility::Switch& s) {
                SaveData::setEvalution(s.isOn());
                SaveData::save();
            });
        box->name = "decline";
        auto label = DrawUtility::newTextWithShadow(g, DECLINE, -190, 250, 28, 0);
        label->setFillColor(0, 0, 0);
    });
    if (opened) GoogleAnalytics::sendScreenEasyTracker(SCREEN);
}

bool isOpen() { return MenuDialogKit::isShowing(frame()); }

} // namespace Evaluation2Dialog
