/*
 * Announces a found bike variety and leads on to the screen that suits the player's progress.
 * Building fills the popup and adds an empty group beside it in the parent; a press closes the
 * popup and opens what follows in that group. Both ways on share one closing step, and the state
 * in the game context carries the frame, the group and the first-play mark from building to the
 * press.
 */
#include "events/wumbel/WumbelIncentiveDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "events/EventPopup.hpp"
#include "events/wumbel/WumbelLevelList.hpp"
#include "services/MenuRefreshers.hpp"

#include <memory>

namespace WumbelIncentiveDialog {

namespace {

using namespace platform;

// The stage counter past the last stage: the map has nothing left to play.
constexpr int64_t ALL_CLEARED = 61;

struct State {
    DialogFrame frame;
    // Weak, so this state does not keep the group alive: if the group has gone with its parent,
    // the lock gives null and the press opens nothing.
    std::weak_ptr<Group> upper;
    int first = 0;
};

State& st() { return core::GameContext::current().moduleState<State>(); }

void openAbove(
    Group& upper, const std::string& name, DialogListener listener = [](const DialogEvent&) {}) {
    ScreenRegistry::open(name, upper, {}, std::move(listener));
}

// The event's bike for a first play, then its explanation, which marks the event as played at
// its first event; the next save keeps that.
void startFirstPlay(Group& upper) {
    // The bike is chosen, given at level 1 and saved before the menu is refreshed and the
    // explanation opens, so it is already stored if the game ends during the explanation.
    SaveData::setZenriCurrentNo(BIKE);
    SaveData::setZenriHaveNo(BIKE, 1);
    SaveData::save();
    MainMenu::updateZenri();
    // Shared, so that copies of the listener see one mark: the first event sets the first-play
    // record and later ones change nothing.
    auto marked = std::make_shared<bool>(false);
    openAbove(upper, "WumbelExplainDialog", [marked](const DialogEvent&) {
        if (*marked) return;
        *marked = true;
        SaveData::setWumbelFirstPlay(1);
    });
}

// Buttons stay live while the popup closes: only the first press counts.
std::shared_ptr<Group> beginClose(State& s) {
    // Null tells the caller to stop, whether the popup is already closing or the group has gone.
    if (s.frame.isClosing()) return nullptr;
    // Locked before the close, so the group is held by a strong reference while the popup is taken
    // down.
    auto upper = s.upper.lock();
    s.frame.close();
    return upper;
}

void closeButton(State& s) {
    auto upper = beginClose(s);
    if (!upper) return;
    // Set before the next screen opens, so that code reading the stage type there already finds
    // Wumbel.
    GameData::stageType() = "wumbel";
    // A first play comes before the counter. After that a counter up to 60 opens the map, and 61
    // or more the shop.
    if (s.first == 1)
        startFirstPlay(*upper);
    else if (SaveData::getWumbelStage().toInt(1) < ALL_CLEARED)
        openAbove(*upper, "WumbelMapDialog");
    else
        openAbove(*upper, "WumbelItemDialog");
}

void levelupButton(State& s) {
    auto upper = beginClose(s);
    if (!upper) return;
    // A bike not owned has no level to raise, so the press starts the first play here, whatever
    // `first` was given.
    if (SaveData::getZenriHaveNo(BIKE).toInt(0) <= 0) {
        startFirstPlay(*upper);
        return;
    }
    // The order matters: both open in the same group, and the level-up has to lie above the shop.
    openAbove(*upper, "WumbelItemDialog");
    openAbove(*upper, "WumbelLevelupDialog");
}

void build(State& s, Group& parent, DialogFrame& f) {
    Group& g = *f.group();
    g.name = NAME;
    // Added after the group: it lies above the popup.
    auto upper = Group::create(&parent);
    upper->name = std::string(NAME) + "Next";
    s.upper = upper;
    DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, 1);
    f.addButton(DrawUtility::newCircleButton(g, "close", 245, -285, 0.5, 0.5, [&s](DrawUtility::Button&) {
         closeButton(s);
     }))->name = "close";
    DrawUtility::newImage(g, "rider_wumbel0.png", 0, -90, 1.6, 1.6)->name = "picture";
    DialogKit::addText(g, "新種ウンベルゼンリ", 0, -262, 46, DialogKit::kRed);
    DialogKit::addText(g, foundText(), 0, 92, 32, DialogKit::kBlack)->name = "found";
    DrawUtility::newTextLine(g, "レベルアップさせて\n新ウンベルを手に入れよう！", 0, 152, 30, 38)
        ->setFillColor(0, 0, 0);
    f.addButton(DialogKit::newWideBlackButton(g, "\u3000\u3000レベルアップ\u3000\u3000", 245, 2.1, 50,
                                              [&s](DrawUtility::Button&) { levelupButton(s); }))
        ->name = "levelup";
}

} // namespace

// Matches the level table: achievement 0 allows the step from 3 to Lv4, 1 the step from 4 to Lv5,
// and 6 the step from 9 to Lv10.
std::string foundText() { return "Lv" + std::to_string(events::incentiveLevel() + 4) + "を発見！"; }

void open(Group& parent, int first, DialogListener listener) {
    State& s = st();
    s.frame.open(parent, EventPopup::style(), std::move(listener), [&s, &parent, first](DialogFrame& f) {
        // Stored by the builder, so the mark changes together with the content it belongs to.
        s.first = first;
        build(s, parent, f);
    });
}

void registerScreen() {
    ScreenRegistry::addDialog(NAME, {[](Group& parent, const ScreenRegistry::Args& args, DialogListener l) {
                                         open(parent, static_cast<int>(ScreenRegistry::intArg(args, "first")),
                                              std::move(l));
                                     },
                                     {}});
}

} // namespace WumbelIncentiveDialog
