/*
 * Shows one explanation picture at a time, with a page counter and a caption. Opening builds the
 * fixed parts and then calls show for page 1; the two arrow buttons go through turn, which checks
 * the range and calls the same show. The page number and weak handles to the changing parts are
 * kept in the game context between these calls.
 */
#include "menu/HelpDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "menu/MenuDialogKit.hpp"
#include "services/GameService.hpp"

#include <memory>
#include <string>

namespace HelpDialog {

namespace {

using namespace platform;

constexpr double kPictureY = -50;
constexpr double kPictureScale = 1.2;

struct State {
    DialogFrame frame;
    int page = 1;
    std::weak_ptr<Image> picture;
    std::weak_ptr<Text> counter;
    std::weak_ptr<Text> caption;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

std::string pictureFile(int page) { return "explanation_" + std::to_string(page) + ".png"; }

std::string counterText(int page) {
    return "- " + std::to_string(page) + " / " + std::to_string(PAGES) + " -";
}

// Does not check the page itself: turn refuses numbers out of range, and open passes 1. The old
// picture is removed and a new one made, while the counter and caption are reused.
void show(State& s, int page) {
    Group* g = s.frame.group();
    if (!g) return;
    s.page = page;
    if (auto old = s.picture.lock()) old->removeSelf();
    auto picture = DrawUtility::newImage(*g, pictureFile(page), 0, kPictureY, kPictureScale, kPictureScale);
    picture->name = "picture";
    s.picture = picture;
    if (auto t = s.counter.lock()) t->setText(counterText(page));
    // Hidden, not removed, so that it comes back when the player pages back to 1.
    if (auto c = s.caption.lock()) c->isVisible = page == 1;
}

void turn(int by) {
    State& s = state();
    // The arrows are not buttons of the frame and stay live during the shrink, so a tap then is
    // refused here.
    if (!MenuDialogKit::isShowing(s.frame) || s.frame.isClosing()) return;
    const int page = s.page + by;
    // Stops at both ends: on page 5 a step of 1 gives 6, on page 1 a step of -1 gives 0, and both
    // leave the page as it is.
    if (page < 1 || page > PAGES) return;
    show(s, page);
}

} // namespace

void open(Group& parent, DialogListener listener) {
    State& s = state();
    if (MenuDialogKit::isShowing(s.frame)) return;
    s.frame.open(parent, DialogStyle{}, std::move(listener), [&s](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, 1.2);
        GoogleAnalytics::sendScreenEasyTracker(SCREEN);
        // The one button of the frame: inert while the dialog grows and shrinks, and the gate
        // of the back key.
        auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 240, -350, 0.6, 0.6,
                                                              [&f](DrawUtility::Button&) { f.close(); }));
        close->name = "close";
        auto title = DrawUtility::newTextWithShadow(g, "ゲームの遊び方", 0, -300, 40);
        title->setFillColor(0, 0, 0);
        s.caption =
            MenuDialogKit::addText(g, "画面どこでもクリックできます！", 0, 160, 28, MenuDialogKit::kBlack);
        s.counter = MenuDialogKit::addText(g, counterText(1), 0, 320, 30, MenuDialogKit::kBlack);
        auto next =
            DrawUtility::newButton(g, "icon_next.png", 210, 320, 1, 1, [](DrawUtility::Button&) { turn(1); });
        next->name = "next";
        // The same arrow picture, mirrored by the negative horizontal scale.
        auto previous = DrawUtility::newButton(g, "icon_next.png", -210, 320, -1, 1,
                                               [](DrawUtility::Button&) { turn(-1); });
        previous->name = "previous";
        // Must come last, because it works through the counter and caption handles set above. It
        // also resets the page left from an earlier opening.
        show(s, 1);
    });
}

bool isOpen() { return MenuDialogKit::isShowing(state().frame); }

// Keeps giving the last page shown after the dialog has closed; before the first opening it is 1.
int currentPage() { return state().page; }

} // namespace HelpDialog
