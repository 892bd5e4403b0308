/*
 * Shows a short guide one page at a time inside a single dialog group. The arrows go through turn
 * to getPage, which removes the old page, stops the frame's timers and tweens and draws the new
 * one. Page 2 also starts donabeMv, which calls itself step by step: timers lead through the pot's
 * pictures and the end of a tween leads to the flying halves. The State keeps the page number and
 * weak references to the pictures, so whatever leaves with its page is not touched again.
 */
#include "progression/dialogs/DonabeExplainDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/SystemUtility.hpp"

#include <algorithm>
#include <memory>
#include <string>

namespace DonabeExplainDialog {

namespace {

using namespace platform;

constexpr double kStageMs = 300;
constexpr int kLastStage = 6;
// Steps 1 to 6 show the pot's pictures, step 7 adds the halves and the flash, and step 8 sends the
// halves flying.
constexpr int kBreakStep = kLastStage + 1;
constexpr int kFlyStep = kBreakStep + 1;
constexpr double kPotY = -10;

struct State {
    DialogFrame frame;
    int page = 1;
    std::weak_ptr<Group> shown;
    std::weak_ptr<Text> indicator;
    std::weak_ptr<DrawUtility::Button> closeButton;
    // Page 2's animation pieces.
    std::weak_ptr<Image> pot, left, right, flash;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

bool showing(const State& s) {
    return s.frame.isShowing() && s.frame.group() && !s.frame.group()->isRemoved();
}

std::string indicatorText(int page) {
    return "- " + std::to_string(page) + " / " + std::to_string(PAGES) + " -";
}

void blackLines(Group& g, const std::string& text, double y, double size = 28) {
    // The line step follows the text size: 28 gives 40.6.
    DrawUtility::newTextLine(g, text, 0, y, size, size * 1.45)->setFillColor(0, 0, 0);
}

void drawPage1(Group& p) {
    auto title = DrawUtility::newTextWithShadow(p, "土鍋モードとは！？", 0, -290, 44);
    title->setFillColor(1, 0.45, 0);
    blackLines(p,
               "レース中にでか玉を3つ集めると\n土鍋が出てくるよ！\n土鍋に入ると土鍋モードがスタート。\n"
               "しばらく無敵になって\nスコアががっぽり稼げるぞ！\n集めたでか玉の組み合わせで\n"
               "出てくる土鍋の種類が変わるよ。",
               -80);
    DrawUtility::newImage(p, "donabe_explain_dekadama.png", 0, 200);
}

void drawPage2(Group& p) {
    blackLines(
        p, "集めた3つのでか玉に\n金のでか玉がまじっていると、\n土鍋モードで金の土鍋そのものに\nダメージ！",
        -250);
    blackLines(p, "耐久度を0にすると\n新しいゼンリやアイテムがもらえるよ！\nどんどん土鍋モードに入ろう！",
               210);
    // getPage has stopped the former page's timers by now, so the one started here survives.
    donabeMv(p, 1);
}

void drawPage3(Group& p) {
    blackLines(p, "金の土鍋の耐久度は\nメニューの記録ボタンから\nいつでも見られるよ！", -200);
    const char* buttons[] = {"button_infomation.png", "button_lot_icon_ja.png", "button_collection_ja.png"};
    // The pictures stand at x -170, 0 and 170; the red arrow below shares the third one's x and
    // points down at it.
    for (int i = 0; i < 3; ++i) DrawUtility::newImage(p, buttons[i], -170 + 170 * i, 80);
    auto arrow = DrawUtility::newText(p, "↓", 170, -20, 64);
    arrow->fill = {1, 0, 0, 1};
}

void closeDialog() {
    State& s = state();
    if (!showing(s) || s.frame.isClosing()) return;
    // Disabled first, so a second tap during the closing does nothing.
    if (auto b = s.closeButton.lock()) b->isEnabled = false;
    // No animation step begins while it shrinks.
    if (auto* timers = s.frame.timers()) timers->cancelAll();
    s.frame.close();
}

void turn(int by) {
    State& s = state();
    if (!showing(s) || s.frame.isClosing()) return;
    const int page = s.page + by;
    // The arrows stop at the ends and do not wrap: next on page 3 asks for page 4 and is ignored.
    if (page < 1 || page > PAGES) return;
    getPage(*s.frame.group(), page);
}

TweenParams easeOut(double ms) {
    TweenParams p;
    p.time = ms;
    p.easing = easing::outExpo;
    return p;
}

// The halves fly apart and fade out once they land.
void fly(TransitionManager& tweens, const std::shared_ptr<Image>& half, double dx, double rotation) {
    TweenParams p = easeOut(400);
    // Each half lands 90 lower and dx to its side, measured from where it stands.
    p.x = half->x + dx;
    p.y = half->y + 90;
    p.rotation = rotation;
    TransitionManager* set = &tweens;
    p.onComplete = [set](DisplayObject& o) {
        TweenParams fade = easeOut(300);
        fade.alpha = 0;
        // Tweens take a shared pointer, while the callback gets only a reference.
        set->to(o.shared_from_this(), fade);
    };
    tweens.to(half, p);
}

} // namespace

void donabeMv(Group& page, int step) {
    State& s = state();
    if (!showing(s)) return;
    TransitionManager& tweens = *s.frame.tweens();
    // A timer or tween may outlive the page. It holds the page weakly and also checks isRemoved,
    // since a removed group can still be held elsewhere.
    std::weak_ptr<Group> weakPage = std::static_pointer_cast<Group>(page.shared_from_this());
    auto next = [weakPage](int n) {
        return [weakPage, n](const TimerEvent&) {
            if (auto p = weakPage.lock(); p && !p->isRemoved()) donabeMv(*p, n);
        };
    };
    if (step <= kLastStage) {
        if (auto old = s.pot.lock()) old->removeSelf();
        // A step below 1 shows picture 1. Each step replaces the former picture, so only one pot
        // stands on the page.
        auto pot = DrawUtility::newImage(page, "item_db_gold0_" + std::to_string(std::max(step, 1)) + ".png",
                                         0, kPotY);
        pot->name = "explainPot";
        s.pot = pot;
        // Step 6 schedules step 7, so the break begins 1800 ms after step 1.
        s.frame.timers()->set(kStageMs, next(step + 1), 1);
        return;
    }
    if (step == kBreakStep) {
        auto left = DrawUtility::newImage(page, "donabe_left.png", 0, kPotY);
        auto right = DrawUtility::newImage(page, "donabe_right.png", 0, kPotY);
        auto flash = DrawUtility::newImage(page, "whiteout_maru.png", 0, kPotY, 0.1, 0.1);
        flash->name = "explainFlash";
        s.left = left;
        s.right = right;
        s.flash = flash;
        TweenParams grow = easeOut(500);
        grow.xScale = grow.yScale = 1.8;
        grow.alpha = 1;
        // The flash's own end starts the last step, so cancelling the tweens also stops the
        // animation here.
        grow.onComplete = [weakPage](DisplayObject&) {
            if (auto p = weakPage.lock(); p && !p->isRemoved()) donabeMv(*p, kFlyStep);
        };
        tweens.to(flash, grow);
        return;
    }
    // The pot stayed visible behind the growing flash until now. This step schedules no other, so
    // the animation runs once per visit to the page.
    if (auto pot = s.pot.lock()) pot->isVisible = false;
    if (auto flash = s.flash.lock()) flash->isVisible = false;
    auto rider = DrawUtility::newImage(page, "rider2.png", 0, kPotY);
    rider->name = "explainRider";
    // Starts invisible and fades in where the pot was, while the halves leave.
    rider->alpha = 0;
    TweenParams in = easeOut(500);
    in.alpha = 1;
    tweens.to(rider, in);
    if (auto l = s.left.lock()) fly(tweens, l, -160, 300);
    if (auto r = s.right.lock()) fly(tweens, r, 160, -290);
}

void getPage(Group& group, int page) {
    State& s = state();
    // Unlike turn, a page out of range is moved to the nearest one: 0 shows page 1 and 9 shows
    // page 3.
    page = std::clamp(page, 1, PAGES);
    if (auto old = s.shown.lock()) old->removeSelf();
    // Cancelling has to come before the drawing, or it would stop the animation that page 2 has
    // just started.
    if (auto* timers = s.frame.timers()) timers->cancelAll();
    if (auto* tweens = s.frame.tweens()) tweens->cancelAll();
    s.page = page;
    auto p = Group::create(&group);
    p->name = "page" + std::to_string(page);
    s.shown = p;
    if (page == 1) drawPage1(*p);
    if (page == 2) drawPage2(*p);
    if (page == 3) drawPage3(*p);
    if (auto t = s.indicator.lock()) t->setText(indicatorText(page));
}

void open(Group& parent, DialogListener listener) {
    State& s = state();
    DialogStyle style;
    style.sendsWillClose = false;
    style.withTimers = true;
    const bool opened = s.frame.open(parent, style, std::move(listener), [&s](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, 1.2);
        auto indicator = DrawUtility::newText(g, indicatorText(1), 0, 330, 30);
        indicator->fill = {0, 0, 0, 1};
        s.indicator = indicator;
        auto next = f.addButton(DrawUtility::newButton(g, "icon_next.png", 210, 330, 1, 1,
                                                       [](DrawUtility::Button&) { turn(1); }));
        next->name = "next";
        // The negative x scale mirrors the next arrow to point left.
        auto previous = f.addButton(DrawUtility::newButton(g, "icon_next.png", -210, 330, -1, 1,
                                                           [](DrawUtility::Button&) { turn(-1); }));
        previous->name = "previous";
        // Not one of the frame's buttons: it stays live while the dialog grows.
        auto close = DrawUtility::newCircleButton(g, "close", 240, -345, 0.6, 0.6,
                                                  [](DrawUtility::Button&) { closeDialog(); });
        close->name = "close";
        s.closeButton = close;
        getPage(g, 1);
    });
    // If the frame did not open, no back key listener is added.
    if (!opened) return;
    SystemUtility::backKeyListener(*s.frame.group(), [] { closeDialog(); });
}

bool isOpen() { return showing(state()); }

// Keeps the last page shown after the dialog has closed; the next opening sets it to 1.
int currentPage() { return state().page; }

Group* group() {
    State& s = state();
    return showing(s) ? s.frame.group() : nullptr;
}

} // namespace DonabeExplainDialog
