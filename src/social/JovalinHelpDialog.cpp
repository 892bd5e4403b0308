/*
 * Builds a small help popup with a title, four lines of text, an arrow towards a picture of the
 * heart button, and an OK button that closes it. The frame shared by open and isOpen keeps the
 * popup's state, and helpStyle decides what a second open does.
 */
#include "social/JovalinHelpDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"

namespace JovalinHelpDialog {

namespace {

using namespace platform;

// An empty type that only picks this dialog's own frame out of frameOf; open and isOpen must use
// the same one.
struct Tag {};

constexpr const char* kLines[] = {"Twitterで連携すれば", "お互いに体力を", "プレゼントすることが",
                                  "できます。"};

// The menu's heart-present button, from the screen centre.
constexpr double kHeartX = 585 - 320, kHeartY = 118 - 480;

} // namespace

DialogStyle helpStyle() {
    DialogStyle style;
    style.backdropAlpha = 0.84;
    style.sendsWillClose = false;
    style.reopen = DialogStyle::Reopen::Replace;
    style.keepReplacedListeners = true;
    return style;
}

void open(Group& parent, DialogListener listener) {
    DialogKit::frameOf<Tag>().open(parent, helpStyle(), std::move(listener), [](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 0.85, 0.85);
        auto title = DrawUtility::newTextWithShadow(g, TITLE, 0, -200, 50);
        title->setFillColor(0.9, 0.1, 0.1);
        auto arrow = DialogKit::addText(g, "→", 170, -270, 140, DialogKit::kRed);
        arrow->rotation = -34;
        // A picture only: the menu's own button lies under the backdrop.
        DrawUtility::newImage(g, "button_heart_jovalin.png", kHeartX, kHeartY, 0.44, 0.44);
        double y = -90;
        // The lines stand 40 apart, at y -90, -50, -10 and 30, which leaves room above the button
        // at 170.
        for (const char* line : kLines) {
            DrawUtility::newTextWithShadow(g, line, 0, y, 30)->setFillColor(0, 0, 0);
            y += 40;
        }
        // The handler keeps a reference to the frame, so the frame must outlive the button.
        DrawUtility::ButtonPtr ok =
            f.addButton(DrawUtility::newTextButton(g, "mydialog_button_black.png", "OK", 0, 170, 1, 1, 0, 0,
                                                   44, [&f](DrawUtility::Button&) { f.close(); }));
        ok->name = "ok";
    });
}

bool isOpen() { return DialogKit::isShowing(DialogKit::frameOf<Tag>()); }

} // namespace JovalinHelpDialog
