/*
 * Plays one gold-pot hit as a timed sequence. open takes or applies the hit, build lays out the
 * panels with the reward hidden, and a repeating timer counts the damage up one point per tick.
 * When the pot is broken, the last tick starts a chain of tweens that runs from the blinking pot
 * through the flying halves to the reward. A separate timer adds the close button after all that.
 * The steps share one State and hold its pictures weakly, so a step whose picture has gone simply
 * ends.
 */
#include "progression/dialogs/DonabeEventDialog.hpp"

#include "core/AudioManager.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Log.hpp"
#include "progression/GoldItemList.hpp"
#include "progression/GoldPot.hpp"
#include "services/GameService.hpp"

#include <algorithm>
#include <memory>

namespace DonabeEventDialog {

namespace {

using namespace platform;

constexpr double kTickMs = 150;
constexpr double kCloseAfterMs = 1000;
// Has to match the break sequence: 1500 ms of blinking, 2800 ms of growing flash, 100 ms for each
// half and 1000 ms of fading make 5500. Change a step there and this must follow, or the close
// button comes too early or too late.
constexpr double kBreakMs = 5500;
constexpr double kPotY = -190;
constexpr double kPanelWidth = 574;

struct State {
    DialogFrame frame;
    GoldPot::Hit hit;
    // Copied from the hit before the dialog is built, because getDonabeName reads it from here.
    int64_t percent = 0;
    // Ticks counted in this showing. The State is reused, so open sets it back to 0.
    int64_t ticks = 0;
    std::weak_ptr<Image> pot;
    std::weak_ptr<Group> potPanel;
    std::weak_ptr<Group> rewardPanel;
    std::weak_ptr<Text> durability;
    std::weak_ptr<Text> damage;
    std::weak_ptr<DrawUtility::Button> closeButton;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

// A group that was removed from the display counts as not showing, even if the frame still says it
// is.
bool showing(const State& s) {
    return s.frame.isShowing() && s.frame.group() && !s.frame.group()->isRemoved();
}

std::string durabilityText(int64_t shown, int64_t durability) {
    return "土鍋耐久度 " + std::to_string(shown) + " / " + std::to_string(durability);
}

// A broken pot reads 0 whatever its numbers say. Otherwise durability 1000 with damage 300 leaves
// 700, and damage beyond the durability is held at 0.
int64_t remaining(const GoldPot::Hit& h) {
    return h.broken ? 0 : std::max<int64_t>(h.durability - h.damage, 0);
}

std::shared_ptr<Text> blackText(Group& g, const std::string& text, double x, double y, double size,
                                double anchorX = 0.5) {
    auto t = DrawUtility::newText(g, text, x, y, size, anchorX);
    t->fill = {0, 0, 0, 1};
    return t;
}

void separator(Group& g, double y) {
    auto line = DrawUtility::newImage(g, "ranking_line.png", 0, y);
    // Stretches the line to the panel's width, so a picture 287 wide gets a scale of 2. A width of
    // 0 is left alone to avoid dividing by it.
    if (line->width() > 0) line->xScale = kPanelWidth / line->width();
}

// The reward's name in red above its picture, and the new-bike badge.
void showReward(Group& panel, int row, bool newBike) {
    const GoldItemList::GoldItemRow* r = GoldItemList::getData(row);
    // A row without data leaves the panel empty.
    if (!r) return;
    auto name = DrawUtility::newTextWithShadow(panel, r->name, 0, -40, 44);
    name->setFillColor(1, 0, 0);
    auto picture = DrawUtility::newImage(panel, r->imagename, 0, 70, 1.6, 1.6);
    picture->name = "rewardImage";
    if (newBike) {
        auto badge = DrawUtility::newImage(panel, "badge.png", 80, 10);
        badge->rotation = -10;
        badge->name = "newBadge";
    }
}

// One tween after another on the same object, then done.
void chain(TransitionManager& tweens, const ObjectPtr& target, std::vector<TweenParams> steps,
           std::function<void()> done) {
    if (steps.empty()) {
        if (done) done();
        return;
    }
    // Plays the first step and hands the rest to the next call when it completes, so the steps
    // never overlap. The easing is set here for each step and replaces one chosen by the caller.
    TweenParams p = steps.front();
    steps.erase(steps.begin());
    p.easing = easing::outExpo;
    TransitionManager* set = &tweens;
    // The callback must not keep the target alive. If the target has gone when a step ends, the
    // remaining steps and done are dropped.
    std::weak_ptr<DisplayObject> weak = target;
    p.onComplete = [set, weak, steps = std::move(steps), done = std::move(done)](DisplayObject&) mutable {
        if (auto t = weak.lock()) chain(*set, t, std::move(steps), std::move(done));
    };
    tweens.to(target, p);
}

TweenParams alphaIn(double alpha, double ms) {
    TweenParams p;
    p.alpha = alpha;
    p.time = ms;
    return p;
}

void revealReward(State& s, const std::shared_ptr<Image>& flash) {
    // The reward takes over the area of the pot's figures, so these go before it is made visible.
    if (auto panel = s.potPanel.lock()) panel->removeSelf();
    if (auto reward = s.rewardPanel.lock()) reward->isVisible = true;
    AudioManager::playSE("result");
    TweenParams fade = alphaIn(0.1, 1000);
    // This tween does not go through chain, so it needs its easing set here.
    fade.easing = easing::outExpo;
    fade.onComplete = [](DisplayObject& o) { o.removeSelf(); };
    s.frame.tweens()->to(flash, fade);
}

void flyHalves(State& s, const std::shared_ptr<Image>& left, const std::shared_ptr<Image>& right,
               const std::shared_ptr<Image>& flash) {
    TweenParams l;
    l.time = 100;
    // Both targets are relative to where the halves start, which is the place of the pot they
    // replace.
    l.x = left->x - 170;
    l.y = left->y + 250;
    l.rotation = 300;
    TweenParams r;
    r.time = 100;
    r.x = right->x + 170;
    r.y = right->y + 250;
    r.rotation = -290;
    TransitionManager& tweens = *s.frame.tweens();
    std::weak_ptr<Image> weakRight = right, weakFlash = flash;
    // The halves go one after the other: the right one starts when the left has landed, and the
    // reward follows the right one.
    chain(tweens, left, {l}, [&s, &tweens, weakRight, weakFlash, r] {
        auto rightHalf = weakRight.lock();
        if (!rightHalf) return;
        chain(tweens, rightHalf, {r}, [&s, weakFlash] {
            if (auto f = weakFlash.lock()) revealReward(s, f);
        });
    });
}

void breakPot(State& s) {
    auto pot = s.pot.lock();
    Group* g = s.frame.group();
    if (!pot || !g) return;
    TransitionManager& tweens = *s.frame.tweens();
    // Three dips to 0.2, with a last return to full that takes 1000 ms and so holds the tension
    // before the pot breaks.
    std::vector<TweenParams> blink = {alphaIn(0.2, 100), alphaIn(1, 100),   alphaIn(0.2, 100),
                                      alphaIn(1, 100),   alphaIn(0.2, 100), alphaIn(1, 1000)};
    chain(tweens, pot, std::move(blink), [&s] {
        auto p = s.pot.lock();
        Group* group = s.frame.group();
        if (!p || !group) return;
        // The halves and the flash take over the exact position of the pot that is removed here.
        const double x = p->x, y = p->y;
        p->removeSelf();
        AudioManager::playSE("break");
        auto left = DrawUtility::newImage(*group, "donabe_left.png", x, y);
        auto right = DrawUtility::newImage(*group, "donabe_right.png", x, y);
        auto flash = DrawUtility::newImage(*group, "whiteout_maru.png", x, y, 0.1, 0.1);
        flash->name = "flash";
        TweenParams grow;
        // The flash grows from a scale of 0.1 to 10, and the halves wait under it until it is
        // done.
        grow.time = 2800;
        grow.xScale = grow.yScale = 10;
        grow.alpha = 1;
        std::weak_ptr<Image> wl = left, wr = right, wf = flash;
        chain(*s.frame.tweens(), flash, {grow}, [&s, wl, wr, wf] {
            auto l = wl.lock(), r = wr.lock(), f = wf.lock();
            if (l && r && f) flyHalves(s, l, r, f);
        });
    });
}

void showCount(State& s, int64_t shownDamage, int64_t shownDurability) {
    if (auto t = s.damage.lock()) t->setText(std::to_string(shownDamage));
    if (auto t = s.durability.lock()) t->setText(durabilityText(shownDurability, s.hit.durability));
}

void tick(State& s) {
    const GoldPot::Hit& h = s.hit;
    // Counts from 1, so the sound plays on the first, third and every later odd tick.
    const int64_t i = ++s.ticks;
    if (i % 2 == 1) AudioManager::playSE("break");
    // With durability 1000, old damage 400 and 3 points, the ticks show 1 with 599 left, then 2
    // with 598. The third skips this branch and shows the hit's own final figures, so the display
    // ends on the stored result.
    if (i < h.points) {
        showCount(s, i, std::max<int64_t>(h.durability - h.oldDamage - i, 0));
        return;
    }
    showCount(s, h.points, remaining(h));
    if (h.broken) breakPot(s);
}

void closeNow() {
    State& s = state();
    if (!showing(s) || s.frame.isClosing()) return;
    // Shared by the button and the back key. Until addCloseButton has run there is no button to
    // lock, and that is what makes the back key wait.
    if (auto b = s.closeButton.lock(); !b || !b->isEnabled) return;
    s.frame.close();
}

void addCloseButton(State& s) {
    Group* g = s.frame.group();
    // Runs from a timer, so the dialog may already be closing or gone.
    if (!g || s.frame.isClosing()) return;
    auto b = DrawUtility::newTextButton(*g, "mydialog_button_black.png", "閉じる", 0, 320, 1, 1, 0, 0, 36,
                                        [](DrawUtility::Button&) { closeNow(); });
    b->name = "closeButton";
    s.frame.addButton(b);
    s.closeButton = b;
}

// Runs while the frame opens and reads s.hit and s.percent, so open has to set both first.
void build(State& s, int64_t goldPoints, int64_t seasonPoints) {
    Group& g = *s.frame.group();
    g.name = NAME;
    const GoldPot::Hit& h = s.hit;
    // The design is the last digit of the held number: 23 gives design 3.
    const int design = static_cast<int>(h.heldNumber() % 10);
    DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, 1.2);
    DrawUtility::newImage(g, "donabematuri.png", 0, -320);

    auto badge = Group::create(&g);
    badge->x = -200;
    badge->y = -215;
    DrawUtility::newImage(*badge, "bikabika.png", 0, 0);
    DrawUtility::newText(*badge, std::to_string(h.number) + "回目", 0, 0, 30);

    auto pot = DrawUtility::newImage(g, getDonabeName(design), 0, kPotY);
    pot->name = "pot";
    s.pot = pot;

    auto panel = Group::create(&g);
    panel->name = "potPanel";
    s.potPanel = panel;
    separator(*panel, -85);
    // Starts from the damage before this hit, so the ticks can count down from there: 1000 less an
    // old damage of 400 shows 600.
    const int64_t startDurability = std::max<int64_t>(h.durability - h.oldDamage, 0);
    auto durability = blackText(*panel, durabilityText(startDurability, h.durability), 0, -45, 30);
    durability->name = "durability";
    s.durability = durability;
    // Anchored at its right edge, so more digits extend to the left and stay clear of the label
    // beside it.
    auto damage = DrawUtility::newText(*panel, "0", 30, 25, 84, 1);
    damage->fill = {0.85, 0.1, 0.1, 1};
    damage->name = "damage";
    s.damage = damage;
    blackText(*panel, "のダメージ", 40, 35, 34, 0);
    separator(*panel, 100);
    // The intact pot of the design shown above.
    blackText(*panel, "金の土鍋", -250, 160, 30, 0);
    DrawUtility::newImage(*panel, GoldPot::pot(h.heldNumber(), 0).image, 20, 160, 0.45, 0.45)->name =
        "goldPots";
    blackText(*panel, std::to_string(goldPoints), 120, 160, 34, 0);
    blackText(*panel, "季節の土鍋", -250, 240, 30, 0);
    DrawUtility::newImage(*panel, std::string(GameConst::SEASON_EVENT_IMAGE_TABLE[0]), -20, 240, 0.45, 0.45);
    DrawUtility::newImage(*panel, std::string(GameConst::SEASON_EVENT_IMAGE_TABLE[1]), 50, 240, 0.45, 0.45);
    blackText(*panel, std::to_string(seasonPoints), 120, 240, 34, 0);

    auto reward = Group::create(&g);
    reward->name = "rewardPanel";
    // Stays hidden until revealReward, though its pictures are put in now.
    reward->isVisible = false;
    s.rewardPanel = reward;
    // The hit already names the reward row, so nothing is drawn or granted here.
    if (h.broken) showReward(*reward, h.rewardRow, h.newBike);
}

} // namespace

std::string getDonabeName(int k) {
    // Capped at 100 before the cast, so a large percentage neither overflows the int nor goes past
    // the last stage.
    const int stage = GoldPot::stageOf(static_cast<int>(std::min<int64_t>(state().percent, 100)));
    // Brings every k into 0 to 9, negative ones too: 13 gives 3, and -3 gives 7.
    return "item_db_gold" + std::to_string(((k % 10) + 10) % 10) + "_" + std::to_string(stage) + ".png";
}

void getItemFunc(Group& panel, int c) {
    const int row = GoldPot::drawReward(c);
    const bool newBike = GoldPot::grantReward(row);
    // Saved before it is shown, so the reward on screen is one the record already holds.
    SaveData::save();
    showReward(panel, row, newBike);
}

void open(Group& parent, int64_t points, int64_t goldPoints, int64_t seasonPoints, DialogListener listener) {
    State& s = state();
    // A second opening would overwrite the hit that the running timers and tweens still read.
    if (showing(s)) {
        logLine("DonabeEventDialog: already showing; this opening is ignored");
        return;
    }
    GoogleAnalytics::sendScreenEasyTracker("donabeevent_dialog");
    // The settlement has usually applied the run's points already; they are shown, not added again.
    if (auto pending = GoldPot::takePendingHit()) {
        // A difference is only logged; the figures of the applied hit are the ones shown.
        if (pending->points != points)
            logLine("DonabeEventDialog: shows the applied " + std::to_string(pending->points) +
                    " points, not " + std::to_string(points));
        s.hit = *pending;
    } else {
        s.hit = GoldPot::applyHit(points);
    }
    // Must come before the frame opens, as build picks the pot's picture by it.
    s.percent = s.hit.percent;
    s.ticks = 0;

    DialogStyle style;
    style.sendsWillClose = false;
    style.withTimers = true;
    s.frame.open(parent, style, std::move(listener),
                 [&s, goldPoints, seasonPoints](DialogFrame&) { build(s, goldPoints, seasonPoints); });
    Group* g = s.frame.group();
    // Without a group the frame did not open, and there is nothing to time.
    if (!g) return;

    const GoldPot::Hit& h = s.hit;
    TimerManager& timers = *s.frame.timers();
    // One tick per point, the last of which starts the break. A hit without points gets no ticks,
    // so its final figures and a break are shown at once.
    if (h.points > 0) {
        timers.set(
            kTickMs, [&s](const TimerEvent&) { tick(s); }, static_cast<int>(h.points));
    } else {
        showCount(s, 0, remaining(h));
        if (h.broken) breakPot(s);
    }
    // For 20 points that break the pot: 1000 + 3000 + 5500 = 9500 ms. The break starts at 3000 and
    // ends at 8500, which leaves one second before the button. Without a break it comes at 4000.
    const double closeAt =
        kCloseAfterMs + kTickMs * static_cast<double>(h.points) + (h.broken ? kBreakMs : 0);
    timers.set(
        closeAt, [&s](const TimerEvent&) { addCloseButton(s); }, 1);
    // No button until the close button comes: the back key waits for it.
    SystemUtility::backKeyListener(*g, [] { closeNow(); });
}

bool isOpen() { return showing(state()); }

Group* group() {
    State& s = state();
    return showing(s) ? s.frame.group() : nullptr;
}

} // namespace DonabeEventDialog
