/*
 * Builds the settings panel from a constant table of rows, each pairing a label function with a
 * tap handler. The switch handlers flip a stored flag, save it and then act on it, while other
 * rows open child dialogs in the frame's sub-layer. A child may take over the back key, so its
 * "closed" event registers this panel's own key function again. The frame-rate row and the taller
 * panel appear only when the rate can be changed.
 */
#include "menu/SettingDialog.hpp"

#include "core/AudioManager.hpp"
#include "core/DialogKit.hpp"
#include "core/FPSManager.hpp"
#include "core/GameContext.hpp"
#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "core/Toast.hpp"
#include "menu/FPSDialog.hpp"
#include "services/GameService.hpp"

#include <functional>
#include <memory>

namespace SettingDialog {

namespace {

using platform::Group;

struct Module {
    DialogFrame frame;
};

DialogFrame& frame() { return core::GameContext::current().moduleState<Module>().frame; }

// Only a stored false turns a switch off, as the sound manager reads it.
bool isOn(const SaveValue& v) { return v.asBool(true); }

std::string switchLabel(const char* id, bool on) {
    return MultiLanguage::get(id) + MultiLanguage::get(on ? "label_setting_on" : "label_setting_off");
}
std::string musicLabel() { return switchLabel("button_bgm", isOn(SaveData::isBGMOn())); }
std::string effectsLabel() { return switchLabel("button_se", isOn(SaveData::isSEOn())); }
// Only exactly 60 reads as high; any other rate is labelled low.
std::string fpsLabel() {
    return MultiLanguage::get("button_fps") +
           MultiLanguage::get(FPSManager::getCurrentFPS() == 60 ? "label_setting_high" : "label_setting_low");
}
std::string signInLabel() { return SystemUtility::isAndroid() ? "Google+ ログイン" : "GameCenter ログイン"; }

void backToSettings() {
    auto& f = frame();
    // The panel may have gone while the child was open, and then there is no group to register the
    // key on.
    if (!DialogKit::isShowing(f)) return;
    SystemUtility::backKeyListener(*f.group(), f.backKeyFunction());
}

// A child into the layer above the panel; its "closed" gives the back key back here.
void openChild(const std::function<void(Group&, DialogListener)>& open,
               const std::function<void(const DialogEvent&)>& onEvent = {}) {
    Group* layer = frame().subLayer();
    if (!layer) return;
    open(*layer, [onEvent](const DialogEvent& e) {
        // The caller's handler runs first, then the back key is handed back, so one event can do
        // both.
        if (onEvent) onEvent(e);
        if (e.name == "closed") backToSettings();
    });
}
void openNamedChild(const std::string& name) {
    openChild(
        [name](Group& layer, DialogListener l) { ScreenRegistry::open(name, layer, {}, std::move(l)); });
}

void tapMusic(DrawUtility::Button& b) {
    // A flag never stored counts as on, so the first tap turns the music off: isOn gives true, and
    // false is stored.
    const bool on = !isOn(SaveData::isBGMOn());
    SaveData::setBGMFlg(on);
    SaveData::save();
    // The label is read back from the save, so it must be rebuilt after the flag is set.
    b.text->setText(musicLabel());
    if (on)
        AudioManager::playBGM("title", 1);
    else
        AudioManager::stopBGM(1);
}

void tapEffects(DrawUtility::Button& b) {
    const bool on = !isOn(SaveData::isSEOn());
    SaveData::setSEFlg(on);
    SaveData::save();
    b.text->setText(effectsLabel());
    // Switching on plays a sample sound as confirmation; switching off is silent.
    if (on) AudioManager::playSE("start");
}

void tapNotifications() {
    const bool on = !isOn(SaveData::isNotificationOn());
    SaveData::setNotificationFlg(on);
    SaveData::save();
    // This row's label is fixed text, so the toast is what tells the player the new state.
    Toast::show(MultiLanguage::get(on ? "toast_notification_on" : "toast_notification_off"));
}

void tapFps() {
    openChild(FPSDialog::open, [](const DialogEvent& e) {
        // Other events, "closed" among them, leave the rate alone. After "reboot" the rate is
        // changed before the app exits.
        if (e.name != "reboot") return;
        FPSManager::changeFPS();
        SystemUtility::exit();
    });
}

// Plain function pointers allow the table to be constexpr, so lambdas in it cannot capture. Labels
// are functions because their text depends on the language and saved state when the panel opens.
struct Row {
    std::string (*label)();
    void (*onTap)(DrawUtility::Button&);
    // Inert while the dialog grows and shrinks.
    bool gated;
    bool fpsRow = false;
};

// Table order is the order on screen, from the top down.
constexpr Row kRows[] = {
    {musicLabel, tapMusic, true},
    {effectsLabel, tapEffects, true},
    {[] { return std::string("通知機能"); }, [](DrawUtility::Button&) { tapNotifications(); }, true},
    {fpsLabel, [](DrawUtility::Button&) { tapFps(); }, true, true},
    {[] { return std::string("アプリの評価について"); },
     [](DrawUtility::Button&) { openNamedChild("evaluationDialog"); }, false},
    {signInLabel, [](DrawUtility::Button&) { GameService::login(); }, false},
    {[] { return std::string("お問い合わせ"); },
     [](DrawUtility::Button&) { openNamedChild("MailFAQDialog"); }, false},
};

} // namespace

void open(Group& parent, DialogListener listener) {
    // The common dialog, "willClose" included; the close button, first added, gates the back key.
    frame().open(parent, DialogStyle{}, std::move(listener), [](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        f.subLayer(); // above the panel from the start
        const bool withFps = FPSManager::canChangeFPS();
        // The close button's height is multiplied by the same factor, keeping it at the panel's
        // corner: -270 becomes -324.
        const double panelScale = withFps ? 1.2 : 1;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, panelScale);
        GoogleAnalytics::sendScreenEasyTracker(SCREEN);
        auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 230, -270 * panelScale, 0.6, 0.6,
                                                              [&f](DrawUtility::Button&) { f.close(); }));
        close->name = "close";
        // With the frame-rate row on Android the column starts at -225 - 60 - 20 = -305 and its
        // seventh row stands at 295. Without that row, six rows run from -225 to 275.
        double y = FIRST_ROW_Y;
        if (withFps) y -= FPS_ROW_LIFT;
        if (withFps && SystemUtility::isAndroid()) y -= ANDROID_LIFT;
        for (const auto& row : kRows) {
            // Skipped before y advances, so the missing row leaves no gap.
            if (row.fpsRow && !withFps) continue;
            auto b = DialogKit::newWideBlackButton(g, row.label(), y, 1.7, 32, row.onTap);
            // Rows registered with the frame are inert during its animations; the others respond
            // throughout.
            if (row.gated) f.addButton(b);
            y += ROW_STEP;
        }
    });
}

} // namespace SettingDialog
