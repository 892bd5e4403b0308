/*
 * Holds the steps shared by the bike level-up dialogs: text and icon lines, the purchase, the
 * timed ride and the share panel. A purchase is stored first, then an animation opens in a layer
 * above the dialog, and its close event gives the back key back to the dialog and runs the
 * caller's follow-up. The animation itself is opened by openRide, which runs on the frame's timers
 * and tweens and ends by calling the panel builder. Callbacks keep bare pointers to the
 * DialogFrame, so it must outlive them.
 */
#include "events/LevelupKit.hpp"
#include "events/EventPopup.hpp"

#include "core/DialogKit.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "services/MenuRefreshers.hpp"

#include <cmath>
#include <optional>

namespace LevelupKit {

using namespace platform;

namespace {

constexpr double kFadeInMs = 200;
constexpr double kPanelAtMs = 1000;

TweenParams moveTo(double ms, std::optional<double> x, std::optional<double> y) {
    TweenParams p;
    p.time = ms;
    p.x = x;
    p.y = y;
    return p;
}

// Gives the tween call an owning pointer from a raw one; the group must already be held by a
// shared_ptr.
std::shared_ptr<Group> lockedGroup(Group* g) {
    return g ? std::static_pointer_cast<Group>(g->shared_from_this()) : nullptr;
}

void reclaimBackKey(DialogFrame& frame) {
    // A dialog that is gone or on its way out must not take the key from whatever shows next.
    if (frame.group() && !frame.isClosing())
        SystemUtility::backKeyListener(*frame.group(), frame.backKeyFunction());
}

// `listener` for the dialog the level-up dialog opens above itself.
DialogListener reclaimOnClosed(DialogFrame& frame, std::function<void()> after = {}) {
    return [fp = &frame, after = std::move(after)](const DialogEvent& e) {
        // Other events, such as "willClose", are passed over, so the key returns only when the
        // upper dialog is really gone.
        if (e.name != "closed") return;
        // The key comes back before `after` runs, so anything `after` does with the key has the
        // last word.
        reclaimBackKey(*fp);
        if (after) after();
    };
}

} // namespace

DialogStyle dialogStyle() {
    DialogStyle s;
    s.backdropAlpha = 0.2;
    s.startAlpha = 0.6;
    return s;
}

Layers addLayers(Group& parent) { return {Group::create(&parent), Group::create(&parent)}; }

void IconLine::set(const std::string& t, double y) {
    text->setText(t);
    text->y = y;
    icon->y = y;
    // The width has to be read after the new text is set. With the text centred at 20 and 200
    // wide, its left edge is at -80 and the icon goes to -110.
    icon->x = text->x - text->width() / 2 - 30;
}

void IconLine::show(bool visible) { icon->isVisible = text->isVisible = visible; }

// The blank text and the icon's x of 0 are placeholders; the icon stands beside the text only
// after the first call of set.
IconLine addIconLine(Group& g, const std::string& icon, double iconScale, double y, double size) {
    IconLine line;
    line.text = DrawUtility::newText(g, " ", 20, y, size);
    line.text->fill = kRed;
    line.icon = DrawUtility::newImage(g, icon, 0, y, iconScale, iconScale);
    return line;
}

std::shared_ptr<Text> addLine(Group& g, const std::string& text, double y, double size, Color colour) {
    auto t = DrawUtility::newText(g, text, 0, y, size);
    t->fill = colour;
    return t;
}

void addSeparator(Group& g, double y, double width) {
    auto r = make<Rect>(&g, width, 3);
    r->y = y;
    r->fill = {0.55, 0.45, 0.35, 1};
}

int bikeLevel(int bike, int orElse) { return static_cast<int>(SaveData::getZenriHaveNo(bike).toInt(orElse)); }

int bigGems() { return static_cast<int>(SaveData::getLotGemNum().toInt(0)); }

void openOffer(const Layers& layers, DialogFrame& frame, const std::string& name, const std::string& kind,
               int price, int level) {
    auto layer = layers.offer.lock();
    // With the layer gone there is nowhere to show the offer, and the call does nothing.
    if (!layer) return;
    ScreenRegistry::open(name, *layer, {{"kind", kind}, {"price", int64_t{price}}, {"level", int64_t{level}}},
                         reclaimOnClosed(frame));
}

// The new level comes from the caller's currentLevel and not from the save, so the caller must
// pass the level as it stands: 4 stores 5. The top-level test comes before any change to the save
// data.
bool levelUp(const Layers& layers, DialogFrame& frame, int bike, int currentLevel, int price,
             const std::string& animation, std::function<void()> after) {
    if (currentLevel >= TOP_LEVEL) return false;
    SaveData::setLotGemNum(bigGems() - price);
    SaveData::setZenriHaveNo(bike, currentLevel + 1);
    // Saved before the animation: a player who leaves during it keeps the level and the payment.
    SaveData::save();
    MainMenu::updateDekatama();
    // If the layer is gone the purchase still counts and the result is still true, but no
    // animation opens and `after` is not called.
    if (auto layer = layers.animation.lock())
        ScreenRegistry::open(animation, *layer, {}, reclaimOnClosed(frame, std::move(after)));
    return true;
}

DrawUtility::ButtonPtr addWideButton(DialogFrame& frame, const std::string& text, double y,
                                     DrawUtility::ReleaseFn onTap) {
    return frame.addButton(DialogKit::newWideBlackButton(*frame.group(), text, y, 1.7, 30, std::move(onTap)));
}

void reachedTop(const DrawUtility::ButtonPtr& button, Text& message) {
    // A dialog opened at the top level may have no button, so null is accepted and only the
    // message changes.
    if (button) {
        button->text->setText("");
        button->isVisible = false;
        button->isEnabled = false;
    }
    message.setText("レベルMAXになりました！");
}

// The menu is refreshed even when the dialog has gone; the result tells the caller whether its own
// texts may still be touched.
bool refreshMenu(const DialogFrame& frame) {
    MainMenu::updateZenri();
    return frame.group() && !frame.isClosing();
}

void showTopReached(Text& level, const DrawUtility::ButtonPtr& button, Text& message) {
    level.setText("LV：" + std::to_string(TOP_LEVEL) + " MAX");
    reachedTop(button, message);
}

void addRequirementHeading(Group& g, double y) {
    addSeparator(g, y);
    addLine(g, "必要条件", y + 40, 30);
}

// Times below count from the opening. The runner crosses in four 200 ms moves, x going from -380
// to -180, 20, 220 and 420, and is out by 800 ms, 200 ms before the panel. The build callback
// captures this function's locals by reference and moves `panel` out of them, so it must run
// inside frame.open.
void openRide(DialogFrame& frame, Group& parent, DialogListener listener, const std::string& runner,
              std::function<void(DialogFrame&)> panel) {
    DialogStyle style;
    style.ownEntrance = true;
    // The ride is scheduled on the frame's timers, so the style has to ask for them.
    style.withTimers = true;
    const bool opened = frame.open(parent, style, std::move(listener), [&](DialogFrame& f) {
        Group& g = *f.group();
        // The group starts invisible because ownEntrance is set and the fade below serves as the
        // entrance.
        g.alpha = 0;
        TweenParams fade;
        fade.time = kFadeInMs;
        fade.alpha = 1;
        f.tweens()->to(lockedGroup(&g), fade);
        auto rider = DrawUtility::newImage(g, runner, -380, 240, 0.96, 0.96);
        rider->name = "runner";
        auto& tw = *f.tweens();
        tw.to(rider, moveTo(200, -180, std::nullopt));
        DialogFrame* fp = &f;
        // Each call sets a one-shot timer in the frame's set.
        auto at = [fp](double ms, std::function<void()> fn) {
            fp->timers()->set(
                ms, [fn = std::move(fn)](const TimerEvent&) { fn(); }, 1);
        };
        // The later steps hold the runner weakly, so a step that fires after it has gone does
        // nothing.
        std::weak_ptr<Image> weak = rider;
        auto move = [fp, weak](TweenParams p) {
            if (auto r = weak.lock(); r && fp->tweens()) fp->tweens()->to(r, std::move(p));
        };
        at(200, [move] {
            TweenParams p = moveTo(200, 20, 100);
            // The runner tilts as it climbs to y 100; the next move brings it back down to 240.
            p.rotation = -20;
            move(p);
        });
        at(400, [move] { move(moveTo(200, 220, 240)); });
        at(500, [weak] {
            // Set at once, without a tween, halfway through the descent that runs from 400 to 600
            // ms.
            if (auto r = weak.lock()) r->rotation = 0;
        });
        at(600, [move] { move(moveTo(200, 420, 240)); });
        at(kPanelAtMs, [fp, panel = std::move(panel)] {
            // Checked again when the timer fires, since the dialog may have started closing during
            // the ride.
            if (fp->group() && !fp->isClosing()) panel(*fp);
        });
    });
    // Until the panel, the key is taken and does nothing.
    if (opened && frame.group()) SystemUtility::backKeyListener(*frame.group(), [] {});
}

void takeBackKey(DialogFrame& frame) { reclaimBackKey(frame); }

void addPairLine(Group& g, const std::string& black, const std::string& red, double y, double size) {
    auto left = DrawUtility::newText(g, black, 0, y, size, 0.0);
    left->fill = kBlack;
    auto right = DrawUtility::newText(g, red, 0, y, size, 0.0);
    right->fill = kRed;
    // Both texts are placed by their left edge, so their order and spacing follow from the widths.
    // Widths of 120 and 80 give a start of -100 and put the red text at 20.
    const double start = -(left->width() + right->width()) / 2;
    left->x = start;
    right->x = start + left->width();
}

void addMirroredArc(Group& g, const std::string& prefix, double centreY) {
    constexpr double kRadius = 215, kFirst = 200, kLast = 340, kPi = 3.14159265358979;
    for (int i = 1; i <= 9; ++i) {
        // Nine pictures need eight gaps of 17.5 degrees: picture 1 sits at 200, picture 5 at 270
        // and picture 9 at 340.
        const double deg = kFirst + (kLast - kFirst) * (i - 1) / 8.0;
        const double rad = deg * kPi / 180;
        // Over this range the sine is negative, which puts every picture above centreY. The factor
        // 0.6 flattens the circle: picture 5 is at x 0, 129 above the centre, while the outer two
        // are about 202 to each side and 44 above. The negative x scale does the mirroring.
        auto img = DrawUtility::newImage(g, prefix + std::to_string(i) + ".png", kRadius * std::cos(rad),
                                         centreY + kRadius * 0.6 * std::sin(rad), -0.42, 0.42);
        img->name = "arc";
    }
}

std::string shareMessage(const std::string& bikeName, const std::string& partner) {
    return "新しいゼンリ「" + bikeName + "」を手に入れた！ヴェルカロ×" + partner + "コラボ開催中！";
}

std::string hashtagLine(const std::string& tags) {
    return "#ヴェルカロ " + tags + " " + EventPopup::VIDEO_HASHTAG + " ↓ダウンロード";
}

// Expects an open frame. Pictures are added from back to front, so the star panel has to come
// first.
void addSharePanel(DialogFrame& frame, const SharePanel& panel) {
    Group& g = *frame.group();
    DrawUtility::newImage(g, "dialog_star.png", 0, 0, 1.2, 1.25);
    DrawUtility::newImage(g, panel.picture, 0, -200)->name = "picture";
    DialogFrame* fp = &frame;
    frame
        .addButton(DrawUtility::newCircleButton(g, "close", 295, -370, 0.5, 0.5,
                                                [fp](DrawUtility::Button&) { fp->close(); }))
        ->name = "close";
    DrawUtility::newTextLine(g, panel.title, 0, -40, 34, 44)->setFillColor(0, 0, 0);
    // Called once, during the build, after the panel and title, so the caller's lines lie above
    // them.
    panel.lines(g);
    auto share =
        DrawUtility::newButton(g, "button_pelbrix_twitter3.png", 0, 270, 0.6, 0.6,
                               [fn = panel.share](DrawUtility::Button&) { EventShare::share(fn()); });
    share->name = "share";
    frame.addButton(share);
    // Ends the stretch in which openRide keeps the back key without effect.
    takeBackKey(frame);
}

void registerOpen(const std::string& name, std::function<void(Group&, DialogListener)> open) {
    // The registry passes screen arguments as well; they are dropped here, so dialogs registered
    // this way cannot receive any.
    ScreenRegistry::addDialog(
        name, {[open = std::move(open)](Group& parent, const ScreenRegistry::Args&, DialogListener listener) {
                   open(parent, std::move(listener));
               },
               {}});
}

} // namespace LevelupKit
