/*
 * Runs a shop from its Design: open resets the state and has the frame call build, slot taps keep
 * a single choice in m_selected, and PLAY or the close ends the opening. Both set m_done, which
 * isLive reads, so later taps do nothing. A tap on a slot costs nothing; the gems are taken in
 * afterPlay, which a timer runs shortly after PLAY and which then starts the event's run. One Shop
 * serves successive openings, so state left by the last one has to be cleared.
 */
#include "events/EventItemShop.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "progression/SkillList.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/ShopGemLabels.hpp"

#include <algorithm>

namespace EventItemShop {

namespace {

using namespace platform;

constexpr const char* kPrompt = "アイテムを選択してください！";
constexpr const char* kTooFew = "でか玉が足りません！";
// The alpha of a slot that is not chosen; the chosen one has 1.
constexpr double kDimmed = 0.3;
constexpr double kPayAtMs = 300;

// Read afresh at each use, because a level-up over the shop can change the count while the shop is
// open.
int gems() { return static_cast<int>(SaveData::getLotGemNum().toInt(0)); }

// Towards `high`, a 10 ms rest, towards `low`, a rest, and again, while the object is shown.
void swing(TransitionManager* tweens, const std::weak_ptr<DisplayObject>& target, double high, double low,
           double ms, bool toHigh, double rest) {
    auto t = target.lock();
    // Ends the chain once the target is off the display or there are no tweens to run it.
    if (!tweens || !t || !t->parent()) return;
    TweenParams p;
    p.time = ms;
    p.delay = rest;
    p.y = toHigh ? high : low;
    // Each completed leg starts the opposite one after 10 ms. A cancelled tween does not call its
    // completion, so cancelling the set stops the swing, and the bare manager pointer is not used
    // after the manager is destroyed.
    p.onComplete = [tweens, target, high, low, ms, toHigh](DisplayObject&) {
        swing(tweens, target, high, low, ms, !toHigh, 10);
    };
    tweens->to(t, p);
}

} // namespace

// The clamp is done in 64 bits before narrowing, so 5000000000 within 0 to 99 gives 99 and does
// not wrap. lo must not exceed hi.
int clampedLevel(int64_t value, int lo, int hi) {
    return static_cast<int>(std::clamp<int64_t>(value, lo, hi));
}

// The first call copies the platform's column into m_prices and later calls read only that.
// DAKADAMA_X4, for instance, costs 15 on Android and 5 otherwise.
int Shop::price(int slot) {
    if (!m_prices) {
        std::array<int, 8> p{};
        const bool android = SystemUtility::isAndroid();
        for (size_t i = 0; i < p.size(); ++i)
            p[i] = android ? m_design.slots[i].androidPrice : m_design.slots[i].iosPrice;
        m_prices = p;
    }
    // Slots count from 1 and the array from 0, so this check also keeps slot 0 from indexing
    // before the start.
    if (slot < 1 || slot > 8) return 0;
    return (*m_prices)[static_cast<size_t>(slot - 1)];
}

// With suffix "r" and 7 among the suffixed ids, id 7 gives "lot_item7r.png" and other ids give a
// plain "lot_item8.png".
std::string Shop::picture(int id) const {
    const bool suffixed = id == m_design.suffixedIds[0] || id == m_design.suffixedIds[1];
    return "lot_item" + std::to_string(id) + (suffixed ? m_design.suffix : "") + ".png";
}

bool Shop::isOpen() const { return DialogKit::isShowing(m_frame); }

bool Shop::isLive() const { return isOpen() && !m_done; }

// The y of the gem label. The hint lies 60 below it and the first row of slots 190 below, so a
// header shifts them all down by 90.
double Shop::top() const { return m_design.header ? -300 : -390; }

void Shop::openOnTop(const std::string& name, const ScreenRegistry::Args& args) {
    if (auto layer = m_upper.lock()) ScreenRegistry::open(name, *layer, args, [](const DialogEvent&) {});
}

void Shop::setHint(const std::string& text) {
    if (auto h = m_hint.lock()) h->setText(text);
}

// Reached from the ShopGemLabels callback, which can come when no shop is open.
void Shop::setGemText(const std::string& text) {
    if (!isOpen()) return;
    if (auto g = m_gems.lock()) g->setText(text);
}

// Chooses a slot, moves the choice or drops it. With slot 3 chosen, a tap on 5 dims 3 and lights
// 5, and another tap on 5 dims it and leaves nothing chosen.
void Shop::tapSlot(int slot) {
    if (!isLive()) return;
    const Slot& item = m_design.slots[static_cast<size_t>(slot - 1)];
    const int k = price(slot);
    // An item that costs too much leaves the earlier choice as it was: with 20 gems and slot 1
    // (15) chosen, a tap on slot 2 (40) changes only the hint and, on Android, opens the offer for
    // that item.
    if (k > gems()) {
        setHint(kTooFew);
        if (SystemUtility::isAndroid())
            if (auto* layer = m_frame.subLayer())
                ScreenRegistry::open("VostrelAdItemDialog", *layer,
                                     {{"cost", int64_t{k}}, {"id", int64_t{item.id}}},
                                     [](const DialogEvent&) {});
        return;
    }
    // The old choice is dimmed before the comparison below, so a second tap on the same slot needs
    // no dimming of its own.
    if (m_selected)
        if (auto old = m_slotButtons[static_cast<size_t>(m_selected - 1)].lock()) old->alpha = kDimmed;
    if (m_selected == slot) {
        m_selected = 0;
        setHint(kPrompt);
        return;
    }
    m_selected = slot;
    if (auto b = m_slotButtons[static_cast<size_t>(slot - 1)].lock()) b->alpha = 1;
    setHint(SkillList::itemName(item.id, m_design.word));
}

// Starts the run with or without an item: with nothing chosen, slot 0 is passed on and afterPlay
// charges nothing.
void Shop::play() {
    if (!isLive()) return;
    // Gems spent since the choice (a level-up over the shop) must not buy the item for free.
    if (m_selected && price(m_selected) > gems()) {
        if (auto b = m_slotButtons[static_cast<size_t>(m_selected - 1)].lock()) b->alpha = kDimmed;
        m_selected = 0;
        setHint(kTooFew);
        return;
    }
    // Set before the close begins, so a second press cannot schedule a second payment.
    m_done = true;
    // Made invisible now and removed by the timer. The hold is weak because the frame may have
    // taken it away by then.
    std::weak_ptr<DisplayObject> backdrop;
    if (auto* b = m_frame.backdrop()) {
        b->alpha = 0;
        backdrop = b->weak_from_this();
    }
    // Copied because opening the shop again before the timer fires would reset m_selected.
    const int slot = m_selected;
    m_frame.close();
    // These are the Shop's own timers, not the frame's, so the payment survives the dialog.
    // m_closing stays false on this path, which keeps the "closed" handler from cancelling it.
    m_timers.set(
        kPayAtMs,
        [this, backdrop, slot](const TimerEvent&) {
            if (auto b = backdrop.lock()) b->removeSelf();
            afterPlay(slot);
        },
        1);
}

void Shop::afterPlay(int slot) {
    // Without a life left nothing is charged and no skill is set, but the action below still runs.
    if (slot && SaveData::getLife().toInt(0) > 0) {
        const Slot& item = m_design.slots[static_cast<size_t>(slot - 1)];
        // The floor of 0 covers gems spent during the delay: 35 gems against a price of 40 leave
        // 0, not -5. The count and the skill are both set before the one save.
        SaveData::setLotGemNum(std::max(0, gems() - price(slot)));
        SaveData::setSkillNo(item.id);
        SaveData::save();
        MainMenu::updateDekatama();
    }
    // Set before runAction, so the action finds this event's stage type.
    GameData::stageType() = m_design.stageType;
    MainMenu::runAction(std::string(m_design.stageType));
}

void Shop::close() {
    if (!isLive()) return;
    m_done = true;
    // Tells the "closed" handler that the shop was left without PLAY, so it may cancel the timers.
    m_closing = true;
    if (auto* b = m_frame.backdrop()) b->alpha = 0;
    m_frame.close();
}

void Shop::levelup() {
    if (!isLive()) return;
    // The badge goes at the first press of an opening; the flag keeps later presses from removing
    // it again.
    if (m_badgeShown && !m_badgeRemoved) {
        m_badgeRemoved = true;
        if (auto b = m_badge.lock()) b->removeSelf();
    }
    openOnTop(m_design.levelupDialog);
}

// Creation order is stacking order, so each backing picture is made before the text or button that
// lies on it.
void Shop::build(Group& g) {
    g.name = m_design.name;
    if (m_design.mapBackground) DrawUtility::newImage(g, "vostrel_map_bg.png", 0, 0);
    DrawUtility::newImage(g, "result_backiritem.png", 0, 0);
    if (m_design.header) DrawUtility::newImage(g, "vostrel_item_select.png", 0, -380);

    auto close = DrawUtility::newCircleButton(g, "close", 270, -420, 0.6, 0.6,
                                              [this](DrawUtility::Button&) { this->close(); });
    close->name = "close";
    m_frame.addButton(close);

    const double y0 = top();
    auto label =
        DialogKit::addText(g, "でか玉所持数：" + std::to_string(gems()), 0, y0, 32, DialogKit::kBlack);
    label->name = "gems";
    m_gems = label;

    DrawUtility::newImage(g, "txt_wide.png", 0, y0 + 60);
    auto hint = DialogKit::addText(g, m_design.openingHint, 0, y0 + 60, 30, DialogKit::kRed);
    hint->name = "hint";
    m_hint = hint;

    for (int i = 0; i < 8; ++i) {
        // Four columns and two rows, by integer division: i = 5 is column 1 of row 1, so x = -65
        // and, with a header (y0 = -300), y = 90.
        const double x = -195 + 130 * (i % 4), y = y0 + 190 + 200 * (i / 4);
        const int slot = i + 1;
        const Slot& item = m_design.slots[static_cast<size_t>(i)];
        DrawUtility::newImage(g, "lot_item0.png", x, y);
        auto b = m_frame.addButton(DrawUtility::newButton(
            g, picture(item.id), x, y, 1, 1, [this, slot](DrawUtility::Button&) { tapSlot(slot); }));
        // Every slot starts dimmed, matching m_selected, which open has just set to 0.
        b->alpha = kDimmed;
        b->name = "slot" + std::to_string(slot);
        m_slotButtons[static_cast<size_t>(i)] = b;
        DrawUtility::newImage(g, "item_score_green.png", x - 22, y + 78, 0.5, 0.5);
        DialogKit::addText(g, std::to_string(price(slot)), x + 2, y + 78, 28, DialogKit::kBlack, 0)->name =
            "price" + std::to_string(slot);
    }

    auto playButton = m_frame.addButton(DrawUtility::newTextButton(
        g, "button_short.png", "PLAY", 0, 380, 1, 1, 0, 0, 44, [this](DrawUtility::Button&) { play(); }));
    playButton->name = "play";
    playButton->text->fill = {1, 1, 1, 1};

    auto up = m_frame.addButton(DrawUtility::newButton(g, m_design.levelupButton, -210, 380, 1, 1,
                                                       [this](DrawUtility::Button&) { levelup(); }));
    up->name = "levelup";
    // Asked once for each opening; the badge does not follow a change made while the shop is open.
    m_badgeShown = m_design.canLevelup();
    m_badgeRemoved = false;
    if (m_badgeShown) {
        auto badge = DrawUtility::newImage(g, "donabeitem_exp.png", -150, 330, 0.5, 0.5);
        badge->name = "badge";
        m_badge = badge;
        // The badge rests at y 330 and swings up to 320, taking 200 ms each way.
        swingBetween(*this, badge, badge->y - 10, badge->y, 200);
    }

    if (SystemUtility::isAndroid()) {
        auto deka = m_frame.addButton(DrawUtility::newButton(g, "vostrel_button_dbget.png", 210, 380, 1, 1,
                                                             [this](DrawUtility::Button&) {
                                                                 if (isLive())
                                                                     openOnTop("VostrelAdDekaDialog");
                                                             }));
        deka->name = "videoDeka";
    } else {
        // The negative x scale is what mirrors the picture.
        DrawUtility::newImage(g, m_design.iosPicture(), 210, 350, -0.6, 0.6)->name = "iosPicture";
    }

    // Run last, when the labels and buttons already exist, so that extras are drawn above them.
    if (m_design.extra) m_design.extra(*this, g);
}

void Shop::open(Group& parent, DialogListener listener) {
    // A second open while the shop is showing is dropped together with its listener.
    if (isOpen()) return;
    price(1);
    m_selected = 0;
    m_done = false;
    m_closing = false;
    if (m_design.stageTypeAtOpen) GameData::stageType() = m_design.stageTypeAtOpen;
    DialogStyle style;
    style.inertWhileAnimating = false;
    // Cleans up only after close(); after PLAY the timers must keep running for the payment. The
    // caller's listener hears every event, after any cleanup.
    auto heard = [this, listener = std::move(listener)](const DialogEvent& e) {
        if (e.name == "closed" && m_closing) {
            m_badgeShown = m_badgeRemoved = false;
            m_timers.cancelAll();
        }
        if (listener) listener(e);
    };
    const bool opened =
        m_frame.open(parent, style, std::move(heard), [this](DialogFrame& f) { build(*f.group()); });
    if (!opened) return;
    // Not the frame's own layer: what the shop opens outlives the shop. An earlier opening's
    // layer goes once nothing is left in it.
    if (auto old = m_upper.lock(); old && old->numChildren() == 0) old->removeSelf();
    // The parent owns the layer and the Shop holds it weakly. Being created after the dialog, it
    // lies above it.
    m_upper = Group::create(&parent);
    // Routes the back key through Shop::close, so that it sets m_done and m_closing just as the
    // close button does.
    SystemUtility::backKeyListener(*m_frame.group(), [this] { close(); });
}

void swingBetween(Shop& shop, const std::weak_ptr<DisplayObject>& target, double high, double low,
                  double ms) {
    swing(shop.tweens(), target, high, low, ms, true, 0);
}

// The function is captured, not the Shop, so each call asks for the shop anew; with shopOf that
// gives the one of the current context.
void registerShop(const char* name, const char* from, Shop& (*shop)()) {
    ScreenRegistry::addDialog(name,
                              {[shop](Group& parent, const ScreenRegistry::Args&, DialogListener listener) {
                                   shop().open(parent, std::move(listener));
                               },
                               {}});
    ShopGemLabels::add(from, [shop](const std::string& text) { shop().setGemText(text); });
}

} // namespace EventItemShop
