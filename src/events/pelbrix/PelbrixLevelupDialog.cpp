/*
 * Counts the gained tickets into the current level step one timer tick at a time, and plays a
 * timed level-up whenever the step fills. open checks the ladder, resets the counters and lets
 * build draw the dialog, then starts the ticks or goes straight to the end step. updateProgressBar
 * and showLevelUp hand over to each other through timers until the tickets run out or the top is
 * reached; showOkBtn then saves the count and adds the buttons. They all work on one State held by
 * the game context, which the timer callbacks look up again when they fire.
 */
#include "events/pelbrix/PelbrixLevelupDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/Share.hpp"
#include "core/SystemUtility.hpp"
#include "events/EventPopup.hpp"
#include "events/EventShare.hpp"
#include "events/pelbrix/PelbrixPopups.hpp"
#include "events/pelbrix/PelbrixRows.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "progression/PelbrixTexts.hpp"
#include "services/EventLevelLists.hpp"
#include "services/GameService.hpp"

#include <algorithm>
#include <memory>
#include <vector>

namespace PelbrixLevelupDialog {

namespace {

using namespace platform;

// The rider and both burst pictures share this height, so a level-up swaps them in place.
constexpr double kRiderY = -160;
constexpr double kBarY = 140;
constexpr double kBarLeft = -140; // the bar's left end, where it grows from
constexpr double kLinesX = -215, kRedX = 120;
constexpr double kSwayX = 80, kSwayStepMs = 200;
constexpr double kSwayXs[] = {kSwayX, -kSwayX, 0};
constexpr int kTopPass = 500; // the last step's tickets, shown at the top

// Outlives a closed dialog: open resets k and okShown, build replaces the texts and pictures, and
// the close drops the rider, the bursts and the mark.
struct State {
    DialogFrame frame;
    // c of the n tickets of the current step are counted, g are still to be counted, and level is
    // the level reached so far.
    Count k;
    // Lets the back key close the dialog. showOkBtn sets it last, after the buttons exist, while
    // it sets k.ended first.
    bool okShown = false;
    std::shared_ptr<Text> badgeLevel, costumeName, timeLine, costumeLine, timeRed, costumeRed, barLabel,
        figure;
    std::shared_ptr<Image> bar, rider, burst1, burst2, mark;
    // Above the group, for the popups; it stays in the parent after the close.
    GroupPtr top;
    // The pictures' own moves, outside the tween set: stopped at a level-up and at the close.
    std::vector<TweenPtr> moves;
};

State& st() { return core::GameContext::current().moduleState<State>(); }

std::optional<PelbrixLevelRow> row(int level) { return PelbrixLevelList::getData(level); }
std::string secondsOf(int level) { return SystemUtility::secondsText(row(level) ? row(level)->btime : 0); }
using PelbrixRows::costumeOf;
// True when no step is left above level: with a ladder size of 10, level 9 gives false and level
// 10 gives true.
bool beyondTop(int level) { return level + 1 > PelbrixLevelList::size(); }
// The tickets needed to reach level, so callers pass the level after the current one.
int passOf(int level) { return row(level) ? row(level)->pass : kTopPass; }

TimerManager* timers() { return st().frame.timers(); }
// Schedules fn on the dialog frame's timers; if the frame has none, fn is dropped without running.
void after(double ms, std::function<void()> fn) {
    if (auto* t = timers())
        t->set(
            ms, [fn = std::move(fn)](const TimerEvent&) { fn(); }, 1);
}

// A null target is skipped, so a level-up callback may name a picture that has already been
// dropped. Handles of finished tweens stay in moves until stopMoves clears it.
void move(const std::shared_ptr<Image>& target, TweenParams p) {
    if (target) st().moves.push_back(Runtime::current().tweens().to(target, std::move(p)));
}

void stopMoves() {
    for (auto& t : st().moves)
        if (t) t->cancel();
    st().moves.clear();
}

std::shared_ptr<Text> text(Group& g, const std::string& s, double x, double y, double size, Color colour,
                           double anchorX = 0.5) {
    return DialogKit::addText(g, s, x, y, size, colour, anchorX);
}

// Redraws the bar and its label together so they agree: 25 of 100 gives a scale of 0.25 and
// "25/100枚". An n of 0 is drawn as a full bar, which also avoids the division.
void drawBar(int c, int n, bool top) {
    State& s = st();
    updateProgress(n > 0 ? static_cast<double>(c) / n : 1);
    if (s.barLabel) s.barLabel->setText(barText(c, n, top));
}

// Declared ahead because showLevelUp schedules the next tick and the tick schedules showLevelUp.
void updateProgressBar();

// Shares the costume of the level just reached if this showing had a level-up, otherwise a random
// line with one of two pictures. Unlike the share in PelbrixTwitterDialog, this one is marked as
// not paying.
void showTwitterBtn() {
    const Count& k = st().k;
    auto& side = Runtime::current().sideRandom();
    EventShare::Inputs in;
    if (k.levelled) {
        const int costume = costumeOf(k.level);
        in.message = PelbrixTexts::costumeName(costume) + "\r\n" + PelbrixTexts::costumeDescription(costume);
        in.image = "images/twitter_pelbrix" + std::to_string(costume) + ".png";
    } else {
        in.message = PelbrixTexts::shareLine(side.range(1, PelbrixTexts::SHARE_LINE_NUM));
        in.image = "images/twitter_pelbrix_other" + std::to_string(side.range(1, 2)) + ".png";
    }
    in.hashtags = PelbrixTexts::closingLine();
    in.link = EventPopup::downloadLink("pelbrix");
    in.event = "/button/twitter";
    in.pays = false;
    EventShare::share(in);
}

// The end step, once a showing.
void showOkBtn() {
    State& s = st();
    Group* g = s.frame.group();
    // ended makes a second call harmless: the popup, the save and the two buttons happen once for
    // each opening.
    if (!g || s.k.ended) return;
    s.k.ended = true;
    // The popup reads the bike's level from the save data, which works here because showLevelUp
    // stored the new level before this step.
    if (s.k.levelled && !s.k.shared) {
        s.k.shared = true;
        if (s.top) PelbrixTwitterDialog::open(*s.top, {});
    }
    // The level is stored as soon as it rises, but the ticket count is stored only here, once the
    // counting is over.
    SaveData::setPelbrixPassNum(s.k.c);
    SaveData::save();
    const int pick = Runtime::current().sideRandom().range(1, 3);
    DrawUtility::newTextButton(*g, "button_pelbrix_twitter_ok.png", "", -115, 365, 0.56, 0.56, 0, 0, 30,
                               [](DrawUtility::Button&) { st().frame.close(); })
        ->name = "ok";
    DrawUtility::newTextButton(*g, "button_pelbrix_twitter" + std::to_string(pick) + ".png", "", 115, 365,
                               0.56, 0.56, 0, 0, 30, [](DrawUtility::Button&) { showTwitterBtn(); })
        ->name = "share";
    s.okShown = true;
}

// One sway: right, left and back to the middle, each step chained to the last.
void pelbrixMove() {
    // The picture is captured once, so all three steps move the same rider even if the state gets
    // a new one meanwhile.
    const std::shared_ptr<Image> rider = st().rider;
    auto step = std::make_shared<std::function<void(int)>>();
    *step = [rider, weak = std::weak_ptr<std::function<void(int)>>(step)](int i) {
        TweenParams p;
        p.time = kSwayStepMs;
        p.x = kSwayXs[i];
        if (i < 2)
            p.onComplete = [next = weak.lock(), i](DisplayObject&) {
                if (next) (*next)(i + 1);
            };
        move(rider, std::move(p));
    };
    (*step)(0);
}

// Raises and saves the level first, then plays the scene from timers that all count from this
// call. The first burst grows until 200 ms, shrinks until 300 and gives way to the second at 500;
// the mark and the new texts come at 900, the new rider at 1300, and at 1400 the next step is set
// up. Changing one delay means checking the others, because later callbacks use the pictures made
// by earlier ones.
void showLevelUp() {
    State& s = st();
    Group* g = s.frame.group();
    if (!g) return;
    const int old = s.k.level;
    const int level = old + 1;
    s.k.level = level;
    SaveData::setZenriHaveNo(PelbrixRows::BIKE, level);
    SaveData::setPelbrixForceZenri(true);
    SaveData::save();
    s.k.levelled = true;
    GoogleAnalytics::sendScreenEasyTracker("pelbrix_levelup_" + std::to_string(level));
    // Earlier moves may still be running: a 10-ticket step after a level-up fills at 1600 + 9 * 70
    // = 2230 ms, while the sways of the previous scene last until 3700 ms.
    stopMoves();
    if (s.rider) s.rider->isVisible = false;
    if (s.burst1) s.burst1->removeSelf();
    if (s.burst2) s.burst2->removeSelf();
    if (s.mark) s.mark->removeSelf();
    s.burst1 = DrawUtility::newImage(*g, "levelup_pelbrix1.png", 0, kRiderY, 0.1, 0.1);
    {
        TweenParams p;
        p.time = 200;
        p.xScale = p.yScale = 1.6;
        move(s.burst1, p);
    }
    after(200, [] {
        TweenParams p;
        p.time = 100;
        p.xScale = p.yScale = 1;
        move(st().burst1, p);
    });
    after(500, [] {
        State& s = st();
        if (s.burst1) s.burst1->removeSelf();
        s.burst1.reset();
        if (Group* g = s.frame.group())
            s.burst2 = DrawUtility::newImage(*g, "levelup_pelbrix2.png", 0, kRiderY);
    });
    // old and level are captured by value so that the lines can show the old figures in black, an
    // arrow, and the new figures in red.
    after(900, [old, level] {
        State& s = st();
        Group* g = s.frame.group();
        if (!g) return;
        s.mark = DrawUtility::newImage(*g, "pelbrix_levelup.png", 0, kBarY, 0.1, 0.1);
        TweenParams p;
        p.time = 100;
        p.xScale = p.yScale = 2;
        move(s.mark, p);
        s.badgeLevel->setText("LV " + std::to_string(level));
        s.timeLine->setText("巨大化時間 : " + secondsOf(old) + "秒 →");
        s.costumeLine->setText("コスプレの数 : " + std::to_string(costumeOf(old)) + "個 →");
        s.timeRed->setText(secondsOf(level) + "秒");
        s.costumeRed->setText(std::to_string(costumeOf(level)) + "個");
        s.timeRed->isVisible = s.costumeRed->isVisible = true;
        s.costumeName->setText(PelbrixTexts::costumeName(costumeOf(level)));
    });
    after(1000, [] {
        TweenParams p;
        p.time = 100;
        p.xScale = p.yScale = 1;
        move(st().mark, p);
    });
    after(1300, [level] {
        State& s = st();
        Group* g = s.frame.group();
        if (!g) return;
        TweenParams fade;
        fade.time = 200;
        fade.alpha = 0;
        move(s.burst2, fade);
        // The row is read without a check. This relies on ticks running only while the ladder has
        // a level above the current one.
        s.rider = DrawUtility::newImage(*g, row(level)->image, 0, kRiderY, 1.5, 1.5);
        // A sway takes 3 * 200 = 600 ms, so starts at 600, 1200 and 1800 ms follow one another
        // without a gap.
        for (int i = 1; i <= 3; ++i) after(600.0 * i, pelbrixMove);
        if (level == 5 && s.top) PelbrixLevelup5Dialog::open(*s.top, {});
    });
    after(LEVELUP_MS, [] {
        State& s = st();
        TweenParams fade;
        fade.time = 200;
        fade.alpha = 0;
        move(s.mark, fade);
        // Each step starts from 0. n is then taken for the level above the new one, so k.level
        // must already be raised.
        s.k.c = 0;
        if (beyondTop(s.k.level)) {
            s.k.top = true;
            s.k.g = 0; // the tickets past the top are dropped
            s.k.n = kTopPass;
        } else {
            s.k.n = passOf(s.k.level + 1);
        }
        // Tickets are left, so counting resumes and the end step waits. For example, 8 of 10 with
        // 5 tickets fills after two ticks and carries the other 3 into the next step.
        if (s.k.g > 0) {
            after(AFTER_LEVELUP_MS, updateProgressBar);
            return;
        }
        s.figure->setText("0");
        if (s.k.top) {
            // Shown full; the count stored is the 0 the step starts from.
            drawBar(kTopPass, kTopPass, true);
        } else {
            drawBar(0, s.k.n, false);
        }
        showOkBtn();
    });
}

// One counting tick.
void updateProgressBar() {
    State& s = st();
    if (!s.frame.group()) return;
    // Each tick moves one ticket from g to c, so callers must make sure that g is above 0.
    --s.k.g;
    ++s.k.c;
    s.figure->setText(std::to_string(s.k.g));
    drawBar(s.k.c, s.k.n, s.k.top);
    // A full step is tested before an empty g, so a last ticket that fills the step still brings
    // the level-up; the code after it then handles g = 0.
    if (s.k.c >= s.k.n) {
        s.bar->isVisible = false;
        after(BLINK_MS, [] {
            st().bar->isVisible = true;
            showLevelUp();
        });
        return;
    }
    // After a level-up the end step waits 1300 ms, which leaves the new rider some time on view
    // before the popup covers it.
    if (s.k.g <= 0) {
        if (s.k.levelled)
            after(END_AFTER_LEVELUP_MS, showOkBtn);
        else
            showOkBtn();
        return;
    }
    after(TICK_MS, updateProgressBar);
}

// Draws the whole dialog from k.level and k.g, and fills in c, n and top, which open reads
// afterwards. shown1 and shown2 go into labels and take no part in the counting.
void build(DialogFrame& f, int shown1, int shown2) {
    State& s = st();
    Group& g = *f.group();
    g.name = NAME;
    if (Group* parent = g.parent()) s.top = Group::create(parent);
    GoogleAnalytics::sendScreenEasyTracker("pelbrix_getpass_dialog");
    const int level = s.k.level;
    DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, 1.32);
    text(g, "ペルブリクスさん", -30, -392, 44, DialogKit::kBlack);
    auto badge = Group::create(&g);
    badge->x = 205;
    badge->y = -392;
    badge->rotation = -10;
    DrawUtility::newImage(*badge, "bikabika.png", 0, 0, 0.7, 0.7);
    text(*badge, "優待", 0, -14, 22, {1, 1, 1, 1});
    s.badgeLevel = text(*badge, "LV " + std::to_string(level), 0, 14, 22, {1, 1, 1, 1});
    s.costumeName = text(g, PelbrixTexts::costumeName(costumeOf(level)), 0, -338, 30, DialogKit::kBlack);
    s.rider = DrawUtility::newImage(g, row(level)->image, 0, kRiderY, 1.5, 1.5);
    s.timeLine = text(g, "巨大化時間 : " + secondsOf(level) + "秒", kLinesX, 25, 28, DialogKit::kBlack, 0);
    s.costumeLine = text(g, "コスプレの数 : " + std::to_string(costumeOf(level)) + "個", kLinesX, 65, 28,
                         DialogKit::kBlack, 0);
    // These two stay hidden until a level-up gives them their figures.
    s.timeRed = text(g, "秒", kRedX, 25, 28, DialogKit::kRed, 0);
    s.costumeRed = text(g, "個", kRedX, 65, 28, DialogKit::kRed, 0);
    s.timeRed->isVisible = s.costumeRed->isVisible = false;
    DrawUtility::newImage(g, "ranking_line.png", 0, 100);

    s.k.c = static_cast<int>(SaveData::getPelbrixPassNum().toInt(0));
    // At the top the stored count is replaced by a full 500/500 with MAX, and showOkBtn then saves
    // that 500.
    if (beyondTop(level)) {
        s.k.top = true;
        s.k.n = kTopPass;
        s.k.c = kTopPass;
    } else {
        s.k.n = passOf(level + 1);
    }
    DrawUtility::newImage(g, "progressBarBg.png", 0, kBarY);
    s.bar = DrawUtility::newImage(g, "progressBar.png", kBarLeft, kBarY);
    // Anchored at its left end, so changing xScale makes the bar grow to the right.
    s.bar->anchorX = 0;
    s.barLabel = text(g, "", 0, kBarY, 24, {1, 1, 1, 1});
    drawBar(s.k.c, s.k.n, s.k.top);

    text(g, "優待券を　　　枚獲得！", 0, 205, 32, DialogKit::kBlack);
    s.figure = text(g, std::to_string(s.k.g), 30, 198, 50, DialogKit::kRed);
    DrawUtility::newImage(g, "item_pelbrix.png", -110, 280, 0.8, 0.8);
    text(g, "x" + std::to_string(shown1) + "枚", -70, 280, 28, DialogKit::kBlack, 0);
    DrawUtility::newImage(g, "item_pelbrix3.png", 90, 280, 0.8, 0.8);
    text(g, "x" + std::to_string(shown2) + "枚", 130, 280, 28, DialogKit::kBlack, 0);

    auto notice =
        DrawUtility::newButton(g, "pelbrix_play.png", -215, 290, 0.5, 0.5, [](DrawUtility::Button&) {
            // Inside the group: the counting goes on under the page.
            if (Group* group = st().frame.group())
                ScreenRegistry::open("PelbrixNotice3Dialog", *group, {}, {});
        });
    notice->rotation = -5;
    notice->name = "notice";
    text(g, "見る", -215, 210, 26, DialogKit::kRed);
    auto arrow = text(g, "→", -215, 238, 30, DialogKit::kRed);
    arrow->rotation = 90;
}

} // namespace

// A call while the dialog shows is ignored and its listener hears nothing. A level without a
// ladder row opens nothing but still sends "closed", so a caller waiting for it can go on.
void open(Group& parent, int g, int shown1, int shown2, DialogListener listener) {
    State& s = st();
    if (s.frame.isShowing()) return;
    const int level = PelbrixRows::bikeLevel();
    if (!row(level)) {
        platform::logLine("pelbrix: bike 5 at level " + std::to_string(level) +
                          " has no ladder row; the ticket dialog does not open");
        if (listener) listener({"closed"});
        return;
    }
    // Must come before frame.open, because build reads the level and the tickets from k.
    s.k = {};
    s.k.level = level;
    s.k.g = g;
    s.okShown = false;
    DialogStyle style;
    style.sendsWillClose = false;
    style.inertWhileAnimating = false; // its buttons answer throughout
    style.withTimers = true;
    // On "closed" the tweens are cancelled and the pictures released before the caller's listener
    // runs, so that listener may open the dialog again without losing new pictures.
    auto heard = [listener = std::move(listener)](const DialogEvent& e) {
        if (e.name == "closed") {
            stopMoves();
            State& s = st();
            s.rider.reset();
            s.burst1.reset();
            s.burst2.reset();
            s.mark.reset();
        }
        if (listener) listener(e);
    };
    if (!s.frame.open(parent, style, std::move(heard),
                      [shown1, shown2](DialogFrame& f) { build(f, shown1, shown2); }))
        return;
    // Ignored until OK stands.
    SystemUtility::backKeyListener(*s.frame.group(), [] {
        if (st().okShown) st().frame.close();
    });
    // top is set by build, so this test has to follow frame.open. At the top the gained tickets
    // are shown but not counted.
    if (s.k.top || s.k.g <= 0)
        showOkBtn();
    else
        after(FIRST_TICK_MS, updateProgressBar);
}

// A copy, which still gives the last result after the close, until the next opening resets it.
Count count() { return st().k; }
bool isShowing() { return DialogKit::isShowing(st().frame); }

void updateProgress(double fraction) {
    if (auto& bar = st().bar) bar->xScale = std::clamp(fraction, 0.001, 1.0);
}

double barScale() { return st().bar ? st().bar->xScale : 0; }

std::string barText(int c, int n, bool top) {
    return std::to_string(c) + "/" + std::to_string(n) + "枚" + (top ? " MAX" : "");
}

} // namespace PelbrixLevelupDialog
