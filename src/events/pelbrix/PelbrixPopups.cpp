/*
 * Builds two small popups, a notice about levelling up and an offer to share the costume of the
 * stored level. Both go through the same style and the same steps: open takes the popup's own
 * frame, and a callback fills its group with pictures, text and buttons. The share popup reads the
 * bike's level from the save data both when it is drawn and when its button is pressed, so a new
 * level must be stored before it opens.
 */
#include "events/pelbrix/PelbrixPopups.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/SaveData.hpp"
#include "core/Share.hpp"
#include "core/SystemUtility.hpp"
#include "events/EventPopup.hpp"
#include "events/pelbrix/PelbrixRows.hpp"
#include "platform/Runtime.hpp"
#include "progression/PelbrixTexts.hpp"
#include "services/EventLevelLists.hpp"

#include <string>

namespace {

using namespace platform;

DialogStyle popupStyle() {
    DialogStyle style;
    style.sendsWillClose = false;
    style.reopen = DialogStyle::Reopen::Replace;
    style.keepReplacedListeners = true;
    return style;
}

using PelbrixRows::costumeOf;

// Falls back to the first rider picture when the ladder has no row, just as costumeOf falls back
// to 1.
std::string riderOf(int level) {
    const auto row = PelbrixLevelList::getData(level);
    return row ? row->image : "rider_pelbrix1.png";
}

// Empty types that serve as keys: each gives frameOf a frame of its own, so the two popups can
// show independently.
struct Levelup5Tag {};
struct TwitterTag {};

// The flag marks a line drawn in red; the others are black.
constexpr std::pair<const char*, bool> kLevelup5Lines[] = {
    {"ペルブリクスさんレベルアップは\nイベント期間中だけ！", true},
    {"ペルブリクスさんレベルアップで\n巨大化時間＆コスプレ数を増やそう！", false},
    {"次回アップデートで\n他ステージでもペルブリクスさんが使用できます", false},
};

} // namespace

namespace PelbrixLevelup5Dialog {

void open(Group& parent, DialogListener listener) {
    DialogKit::frameOf<Levelup5Tag>().open(parent, popupStyle(), std::move(listener), [](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, 0.8);
        // The three texts start at -170, -70 and 30, which leaves room for the button at 170;
        // another entry would land at 130.
        double y = -170;
        for (const auto& [text, red] : kLevelup5Lines) {
            auto lines = DrawUtility::newTextLine(g, text, 0, y, 28, 38,
                                                  DrawUtility::TextLineOptions{.isShadow = true});
            if (red)
                lines->setFillColor(0.9, 0.1, 0.1);
            else
                lines->setFillColor(0, 0, 0);
            y += 100;
        }
        // f is captured by reference and used at the press, so the frame has to outlive this
        // callback.
        DialogKit::addBlackButton(f, "OK", 170, [&f] { f.close(); })->name = "ok";
    });
}

bool isShowing() { return DialogKit::isShowing(DialogKit::frameOf<Levelup5Tag>()); }

} // namespace PelbrixLevelup5Dialog

namespace PelbrixTwitterDialog {

// The two phone kinds differ in one character: the name is followed by "。" except on Android. The
// costume number picks both the text and the picture, so they match.
EventShare::Inputs shareInputs(bool android) {
    const int costume = costumeOf(PelbrixRows::bikeLevel());
    EventShare::Inputs in;
    in.message = PelbrixTexts::costumeName(costume) + (android ? "" : "。") + "\r\n" +
                 PelbrixTexts::costumeDescription(costume);
    in.hashtags = PelbrixTexts::closingLine();
    in.image = "images/twitter_pelbrix" + std::to_string(costume) + ".png";
    in.link = EventPopup::downloadLink("pelbrix");
    in.event = "/button/twitter";
    // Marked as paying, unlike the share button of the ticket dialog.
    in.pays = true;
    return in;
}

void showTwitterBtn() { EventShare::share(shareInputs(SystemUtility::isAndroid())); }

void open(Group& parent, DialogListener listener) {
    DialogKit::frameOf<TwitterTag>().open(parent, popupStyle(), std::move(listener), [](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, 0.84);
        // Never disabled: not one of the frame's buttons.
        DrawUtility::newCircleButton(g, "close", 245, -240, 0.6, 0.6, [&f](DrawUtility::Button&) {
            f.close();
        })->name = "close";
        const int level = PelbrixRows::bikeLevel();
        DrawUtility::newImage(g, riderOf(level), 0, -70, 1.5, 1.5);
        DialogKit::addText(g,
                           "LV " + std::to_string(level) + " " + PelbrixTexts::costumeName(costumeOf(level)),
                           0, 110, 26, DialogKit::kBlack);
        // Picks one of three looks for the button; the action is the same for each.
        const int pick = platform::Runtime::current().sideRandom().range(1, 3);
        auto share = f.addButton(DrawUtility::newTextButton(
            g, "button_pelbrix_twitter" + std::to_string(pick) + ".png", "", 0, 200, 0.6, 0.56, 0, 0, 30,
            [](DrawUtility::Button&) { showTwitterBtn(); }));
        share->name = "share";
    });
}

bool isShowing() { return DialogKit::isShowing(DialogKit::frameOf<TwitterTag>()); }

} // namespace PelbrixTwitterDialog
