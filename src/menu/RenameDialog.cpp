/*
 * Edits the player's name in a text field and stores it in the save, with a copy sent to the game
 * service when its saved flag is one. The frame and weak handles to the field and close button
 * live in the game context's module state, so the tap and key handlers look them up afresh. The
 * close button and the back key share one closing path, which puts the keyboard away before the
 * frame starts to close.
 */
#include "menu/RenameDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "core/Toast.hpp"
#include "menu/MenuDialogKit.hpp"
#include "platform/Runtime.hpp"
#include "services/GameService.hpp"
#include "services/Social.hpp"

namespace RenameDialog {

namespace {

using namespace platform;

struct State {
    DialogFrame frame;
    // Weak, so this state does not keep the field alive once the dialog's group is gone; users
    // lock it and check for null.
    std::weak_ptr<TextField> field;
    std::weak_ptr<DrawUtility::Button> close;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

void dismissKeyboard() { Runtime::current().keyboard().dismiss(); }

void rename() {
    auto f = state().field.lock();
    if (!f) return;
    const std::string name = f->text();
    // The save is written before the service is told, so the local record does not depend on the
    // network. The text is passed on as typed, an empty one too.
    SaveData::setPlayerName(name);
    SaveData::save();
    if (SaveData::getIsJovalinOn().isOne()) JovalinService::client().asyncUpdateDisplayName(name);
    Toast::show(MultiLanguage::get("toast_rename_done"));
}

void closeDialog() {
    State& s = state();
    // A second tap or a back key during the shrink stops here.
    if (!MenuDialogKit::isShowing(s.frame) || s.frame.isClosing()) return;
    dismissKeyboard();
    s.frame.close();
}

} // namespace

void open(Group& parent, DialogListener listener) {
    State& s = state();
    DialogStyle style = MenuDialogKit::noticeStyle();
    style.backdropAlpha = 0;
    // The keyboard goes once more when the dialog is gone, in case a tap focused the field
    // while it shrank.
    auto onEvent = [listener = std::move(listener)](const DialogEvent& e) {
        if (e.name == "closed") dismissKeyboard();
        if (listener) listener(e);
    };
    const bool opened = s.frame.open(parent, style, std::move(onEvent), [&s](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_back1.png", 0, 0);
        DrawUtility::newTextWithShadow(g, MultiLanguage::get("title_player_name"), 0, -185, 40)
            ->setFillColor(0, 0, 0);
        auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 205, -225, 0.6, 0.6,
                                                              [](DrawUtility::Button&) { closeDialog(); }));
        close->name = "close";
        s.close = close;
        auto field = TextField::create(&g, 320, 100, 36);
        field->name = "nameField";
        field->y = -70;
        field->setText(SaveData::getPlayerName().asText());
        field->setMaxBytes(GameConst::MAX_PLAYER_NAME);
        field->onSubmitted = [](TextField&) { dismissKeyboard(); };
        s.field = field;
        auto hint = DrawUtility::newText(g, MultiLanguage::get("hint_rename"), 0, 25, 24);
        hint->fill = MenuDialogKit::kBlack;
        MenuDialogKit::addBlackButton(f, MultiLanguage::get("button_rename"), 120, [] { rename(); })->name =
            "rename";
    });
    if (!opened) return;
    // A refused open sends no screen view and leaves the back key as it was.
    GoogleAnalytics::sendScreenEasyTracker(SCREEN);
    // The keyboard goes with the dialog, by the back key too.
    SystemUtility::backKeyListener(*s.frame.group(), [] {
        // The key follows the close button: while that is disabled, or already gone, the key does
        // nothing.
        if (auto b = state().close.lock(); b && b->isEnabled) closeDialog();
    });
}

bool isOpen() { return MenuDialogKit::isShowing(state().frame); }

std::shared_ptr<TextField> field() {
    State& s = state();
    return MenuDialogKit::isShowing(s.frame) ? s.field.lock() : nullptr;
}

} // namespace RenameDialog
