/*
 * Runs a carousel of stage entries: a tab strip and a side column both pick an entry, the panel in
 * the middle shows it, and "次へ" leaves for its first screen. A pick goes through select, which
 * replaces the panel in timed steps; next closes the frame, stores the stage type and routes to a
 * dialog in a layer beside the carousel. The steps run on the state's own tweens and timers, so a
 * new pick or "次へ" drops what is pending before it starts its own. Callbacks fetch the state again
 * through st() and test whether the dialog still takes touches where that matters.
 */
#include "menu/MainCollaboDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/Share.hpp"
#include "core/SystemUtility.hpp"
#include "core/TimerManager.hpp"
#include "core/TransitionManager.hpp"
#include "menu/MenuDialogKit.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/ScrollView.hpp"
#include "progression/ChallengeList.hpp"
#include "services/GameService.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/Social.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace MainCollaboDialog {

namespace {

using platform::Group;
using platform::GroupPtr;
using platform::TweenParams;

// The order gives the entry numbers, 1 for the first. The stage type also builds the picture names
// of panel and side column and is what route compares, so renaming one means changing all of
// these. The screen path is separate: "youtuber" reports "run/fizzlow".
constexpr Entry kEntries[] = {
    {"lunbo", "ルンボネリサ", "run/lunbo"},         {"wumbel", "ウンベル", "run/wumbel"},
    {"vostrel", "ヴォストレル", "run/vostrel"},     {"solvick", "ソルヴィク", "run/solvick"},
    {"pelbrix", "ペルブリクスさん", "run/pelbrix"}, {"youtuber", "You Tuber", "run/fizzlow"},
    {"mervane", "Mervane", "run/mervane"},          {"kv", "ヴェルカロKV", "/run/recommend/velkarokv/"},
};
constexpr int kCount = static_cast<int>(std::size(kEntries));

// Distance between tab centres; buildStrip and stripOffset must both use it or the chosen tab
// drifts off the middle.
constexpr double kTabStep = 260;
constexpr double kTabScale = 0.8, kTabDip = 0.77;
constexpr double kSideScale = 0.6, kSideDip = 0.5;
constexpr double kIconScale = 0.54, kIconDip = 0.48;
constexpr double kHandOver = 10; // px sideways before the strip takes a touch
constexpr double kPanelHidden = 0.8;
// Places in the dialog group, whose origin is the screen centre.
constexpr double kHeadY = -425;
constexpr double kStripTop = -375, kStripHeight = 90;
constexpr double kSideX = -255, kSideTop = -225, kSideStep = 85;
constexpr double kPanelX = 60, kPanelY = 40;
constexpr double kKvTextY = 300;
constexpr double kNextY = 410;
constexpr const char* kKvText = "次へをクリックすると、ヴェルカロKVページに移動します。";

struct State {
    DialogFrame frame;
    // Entry number from 1, changed as soon as an entry is picked, before the panel shows it.
    int current = 1;
    GroupPtr panel;
    std::shared_ptr<platform::ScrollView> strip;
    // Weak, as the parent group owns the layer and it can stay on after the carousel closes.
    std::weak_ptr<Group> layer;
    // Set once "次へ" exists, so later panel entrances do not add a second one; open resets it.
    bool nextMade = false;
    // The carousel's own steps: a selection or "次へ" cancels them, never the frame's growth
    // or shrink.
    TransitionManager tweens;
    TimerManager timers;
};

State& st() { return core::GameContext::current().moduleState<State>(); }

// Takes any number: 0 gives the first entry and 99 the last.
const Entry& entry(int i) { return kEntries[std::clamp(i, 1, kCount) - 1]; }
std::string type(int i) { return std::string(entry(i).stageType); }

TweenParams tween(double ms) {
    TweenParams p;
    p.time = ms;
    return p;
}

// Delays a step on the carousel's own timers, which lets cancelPending drop it.
void after(State& s, double ms, std::function<void()> fn) {
    s.timers.set(
        ms, [fn = std::move(fn)](const platform::TimerEvent&) { fn(); }, 1);
}

// Both have to go: timers start tweens, and the end of a tween creates "次へ". A timer left over
// would rebuild or show the panel in the middle of a newer selection.
void cancelPending(State& s) {
    s.tweens.cancelAll();
    s.timers.cancelAll();
}

// Touches count from open until a close begins.
bool live(const State& s) { return MenuDialogKit::isShowing(s.frame) && !s.frame.isClosing(); }

// Dips the button for 40 ms and grows it back. The return starts at 42 ms, just after the first
// tween has ended, so the two do not pull at the scale together.
void pulse(State& s, const std::shared_ptr<platform::DisplayObject>& o, double dip, double rest) {
    auto down = tween(40);
    down.xScale = down.yScale = dip;
    s.tweens.to(o, down);
    std::weak_ptr<platform::DisplayObject> weak = o;
    after(s, 42, [weak, rest] {
        if (auto b = weak.lock()) {
            auto back = tween(40);
            back.xScale = back.yScale = rest;
            st().tweens.to(b, back);
        }
    });
}

void stripTo(State& s, int i, double ms) {
    if (s.strip) s.strip->scrollToPosition(stripOffset(i), std::nullopt, ms);
}

// --- the detail panel ---

void openNotice(const std::string& key) {
    auto& s = st();
    auto layer = s.layer.lock();
    if (!layer) return;
    ScreenRegistry::open("CollaboNoticeDialog", *layer, {{"key", key}}, [](const DialogEvent& e) {
        auto& m = st();
        // The carousel takes the back key again once the notice is gone, provided it is still
        // showing itself.
        if (e.name == "closed" && MenuDialogKit::isShowing(m.frame))
            SystemUtility::backKeyListener(*m.frame.group(), m.frame.backKeyFunction());
    });
}

void buildPanel(State& s) {
    // Empties the group and keeps it, so its position, scale and alpha, which the tweens are
    // working on, carry over to the new content.
    s.panel->removeAll();
    const std::string t = type(s.current);
    DrawUtility::newImage(*s.panel, "collabo_img_" + t + ".png", 0, 0)->name = "picture";
    if (t == "wumbel" || t == "solvick" || t == "vostrel") {
        // The notice for "vostrel" is filed under another key; the other two use their stage type.
        const std::string key = t == "vostrel" ? "kestrovan" : t;
        auto icon = DrawUtility::newButton(*s.panel, t + "_howicon" + ".png", 185, -215, kIconScale,
                                           kIconScale, [key](DrawUtility::Button& b) {
                                               auto& m = st();
                                               if (!live(m)) return;
                                               pulse(m, b.shared_from_this(), kIconDip, kIconScale);
                                               openNotice(key);
                                           });
        icon->name = "howIcon";
    }
    if (t == "kv") {
        // Panel coordinates: 300 - 40 = 260 inside the panel puts the text at 300 in the dialog.
        auto text = MenuDialogKit::addText(*s.panel, kKvText, 0, kKvTextY - kPanelY, 17, MenuDialogKit::kRed);
        text->name = "kvText";
    }
}

void next();

void makeNext(State& s) {
    // Reached after every panel entrance. The second test covers a tween that ends when the dialog
    // is already closing.
    if (s.nextMade || !live(s)) return;
    s.nextMade = true;
    // Placed in the dialog group and not in the panel, so it survives buildPanel and stays put
    // while entries change.
    auto b = DrawUtility::newTextButton(*s.frame.group(), "mydialog_button_black.png", "次へ", kPanelX,
                                        kNextY, 1, 1, 0, 0, 40, [](DrawUtility::Button&) { next(); });
    b->name = "next";
    s.frame.addButton(b);
}

// Fades and grows the panel in; the first to end brings "次へ".
void panelIn(State& s) {
    auto grow = tween(200);
    grow.alpha = 1;
    grow.xScale = grow.yScale = 1;
    grow.onComplete = [](platform::DisplayObject&) { makeNext(st()); };
    s.tweens.to(s.panel, grow);
}

void panelOut(State& s) {
    auto shrink = tween(200);
    shrink.alpha = 0;
    shrink.xScale = shrink.yScale = kPanelHidden;
    s.tweens.to(s.panel, shrink);
}

void select(State& s, int i, const std::shared_ptr<DrawUtility::Button>& button, double dip, double rest) {
    if (!live(s)) return;
    s.current = i;
    // Must come before pulse and the new timers, or it would cancel them too.
    cancelPending(s);
    pulse(s, button, dip, rest);
    stripTo(s, i, 500);
    // Times from the press: the panel shrinks from 42 to 242 ms, is rebuilt at 502 while
    // invisible, and grows from 702 to 902. The rebuild thus waits for the 500 ms strip scroll.
    // Pressing another entry starts the count again.
    after(s, 42, [] {
        panelOut(st());
        after(st(), 460, [] {
            buildPanel(st());
            after(st(), 200, [] { panelIn(st()); });
        });
    });
}

// --- "次へ" and the routes ---

// The current rival's score; the last rival's once the race is complete.
int rivalTarget() {
    // The saved number can run past the list: with RIVAL_NUM rivals, RIVAL_NUM + 1 is brought back
    // to the last one. Nothing saved counts as 1.
    const int n = static_cast<int>(
        std::clamp<int64_t>(SaveData::getChallengeNo().toInt(1), 1, ChallengeList::RIVAL_NUM));
    auto e = ChallengeList::get("RIVALS", n);
    auto* r = std::get_if<ChallengeList::RivalRow>(&e);
    return r ? r->score : 0;
}

// Makes the bike the current one at level 1, saves and refreshes the main menu. Called from route
// on a first play, before the explanation opens.
void rideNewBike(int bike) {
    SaveData::setZenriCurrentNo(bike);
    SaveData::setZenriHaveNo(bike, 1);
    SaveData::save();
    MainMenu::updateZenri();
}

void openInto(Group& layer, const std::string& name, ScreenRegistry::Args args = {}) {
    ScreenRegistry::open(name, layer, args, [](const DialogEvent&) {});
}

// The explanation marks its event as played at the first event it sends; the next save keeps it.
void explain(Group& layer, const std::string& name, std::function<void()> mark) {
    // Behind a shared pointer so that copies of the listener see the same flag and mark runs once,
    // however many events arrive.
    auto done = std::make_shared<bool>(false);
    ScreenRegistry::open(name, layer, {}, [done, mark = std::move(mark)](const DialogEvent&) {
        if (*done) return;
        *done = true;
        mark();
    });
}

bool firstPlay(const SaveValue& v) { return v.toInt(0) == 0; }

// Picks the first screen of a stage from the player's progress. The order of the tests matters: a
// first play is asked before stage progress, and for "wumbel" a waiting incentive comes before
// both.
void route(Group& layer, const std::string& t) {
    if (t == "pelbrix") {
        if (firstPlay(SaveData::getPelbrixFirstPlay()))
            explain(layer, "PelbrixExplainDialog", [] { SaveData::setPelbrixFirstPlay(1); });
        else
            openInto(layer, "StageItemDialog");
    } else if (t == "vostrel") {
        if (firstPlay(SaveData::getVostrelFirstPlay())) {
            rideNewBike(6);
            explain(layer, "VostrelExplainDialog", [] { SaveData::setVostrelFirstPlay(1); });
        } else if (SaveData::getIsVostrelStageClear().toInt(0) == 1) {
            openInto(layer, "VostrelItemDialog");
        } else {
            openInto(layer, "VostrelMapDialog");
        }
    } else if (t == "solvick") {
        if (firstPlay(SaveData::getSolvickFirstPlay()))
            explain(layer, "SolvickExplainDialog", [] { SaveData::setSolvickFirstPlay(1); });
        else
            openInto(layer, "SolvickItemDialog");
    } else if (t == "wumbel") {
        if (SaveData::getCheckWumbelIncentive().toInt(0) > 0) {
            // Cleared and saved before the dialog opens, so the incentive is not offered again on
            // the next visit. This path neither hands out the bike nor marks the first play; it
            // passes on whether that is still due.
            SaveData::setCheckWumbelIncentive(0);
            SaveData::save();
            const int64_t first = firstPlay(SaveData::getWumbelFirstPlay()) ? 1 : 0;
            openInto(layer, "WumbelIncentiveDialog", {{"first", first}});
        } else if (firstPlay(SaveData::getWumbelFirstPlay())) {
            rideNewBike(8);
            explain(layer, "WumbelExplainDialog", [] { SaveData::setWumbelFirstPlay(1); });
        } else if (SaveData::getWumbelStage().toInt(1) < 61) {
            openInto(layer, "WumbelMapDialog");
        } else {
            openInto(layer, "WumbelItemDialog");
        }
    } else if (t == "lunbo") {
        if (firstPlay(SaveData::getLunboFirstPlay())) {
            rideNewBike(9);
            explain(layer, "LunboExplainDialog", [] { SaveData::setLunboFirstPlay(1); });
        } else if (SaveData::getLunboStage().toInt(1) < 107) {
            openInto(layer, "LunboMapDialog");
        } else {
            openInto(layer, "StageItemDialog");
        }
    } else {
        openInto(layer, "StageItemDialog");
    }
}

void sendScreens(const Entry& e) {
    const std::string screen(e.screen);
    GoogleAnalytics::sendScreenEasyTracker(screen);
    // Sent even at level 0, as "run/pelbrix_level0", whereas the level screen of "wumbel" needs a
    // level above 0.
    if (e.stageType == "pelbrix")
        GoogleAnalytics::sendScreenEasyTracker(screen + "_level" +
                                               std::to_string(SaveData::getZenriHaveNo(5).toInt(0)));
    if (e.stageType == "wumbel") {
        const int64_t level = SaveData::getZenriHaveNo(8).toInt(0);
        if (level > 0) GoogleAnalytics::sendScreenEasyTracker(screen + "_level" + std::to_string(level));
    }
}

void openSiblingStore() {
    const std::string address = siblingStorePage();
    if (address.empty()) {
        platform::logOnce("collabo-store", "collabo: no store address of the sibling edition is set");
        return;
    }
    platform::Runtime::current().urlOpener().openURL(address);
}

// Drops a selection still under way and enters s.current, so a press during a panel change goes to
// the newly picked entry. A second press within the 300 ms restarts the wait and does not enter
// twice.
void next() {
    auto& s = st();
    if (!live(s)) return;
    cancelPending(s);
    stripTo(s, s.current, 200);
    s.panel->isVisible = false;
    after(s, 300, [] {
        auto& m = st();
        // Locked before the close, since the closed handler may remove an empty layer; this
        // pointer keeps it alive until route has run.
        auto layer = m.layer.lock();
        const Entry& e = entry(m.current);
        m.frame.close();
        sendScreens(e);
        // Set for "kv" as well, which makes open start at that entry next time.
        GameData::stageType() = std::string(e.stageType);
        if (e.stageType == "kv") {
            openSiblingStore();
            return;
        }
        // Target score and scene are saved before route, because the dialogs it opens may depend
        // on them.
        SaveData::setChallengeTargetScore(rivalTarget());
        SaveData::setAutoSce("COLLABO");
        SaveData::save();
        if (layer) route(*layer, std::string(e.stageType));
    });
}

// --- the tabs and the side column ---

// A tab: a sideways drag gives the touch to the strip, a release selects the entry.
void makeTabTouch(const std::shared_ptr<DrawUtility::Button>& b, int i) {
    std::weak_ptr<DrawUtility::Button> weak = b;
    // Replaces the button's own touch handling, which is why the tabs are created with a null
    // action. The weak pointer avoids a cycle, as the button owns this function.
    b->onTouch = [weak, i](platform::TouchEvent& e) {
        auto self = weak.lock();
        auto& s = st();
        if (!self || !live(s)) return true;
        switch (e.phase) {
        case platform::TouchPhase::Began: platform::Runtime::current().setFocus(self.get()); break;
        case platform::TouchPhase::Moved:
            // With a start at x 300, 310 still belongs to the tab and 311 hands the touch to the
            // strip so that it scrolls.
            if (std::fabs(e.x - e.xStart) > kHandOver && s.strip) s.strip->takeFocus(e);
            break;
        case platform::TouchPhase::Ended:
        case platform::TouchPhase::Cancelled:
            // Gives the focus back if this tab still has it; after a hand-over it belongs to the
            // strip and must be left there.
            if (platform::Runtime::current().focus() == self.get())
                platform::Runtime::current().setFocus(nullptr);
            select(s, i, self, kTabDip, kTabScale);
            break;
        }
        return true;
    };
}

void buildStrip(State& s, Group& g) {
    s.strip = MenuDialogKit::newSideStrip(g, kStripTop, kStripHeight);
    s.strip->name = "tabStrip";
    double half = 0;
    for (int i = 1; i <= kCount; ++i) {
        // Tab centres lie at 120, 380, 640 and so on to 1940 for the eighth.
        auto b = DrawUtility::newTextButton(s.strip->content(), "button_short.png",
                                            std::string(entry(i).label), 120 + kTabStep * (i - 1),
                                            kStripHeight / 2, kTabScale, kTabScale, 0, 0, 20, nullptr);
        b->name = "tab" + std::to_string(i);
        makeTabTouch(b, i);
        // Half the drawn width, left over from the last tab for the right padding below.
        half = b->width() * kTabScale / 2;
    }
    // Room to bring the first and the last tab to the middle.
    s.strip->setPadding(200, 320 - half, 0, 0);
}

void buildSide(Group& g) {
    for (int i = 1; i <= kCount; ++i) {
        auto b = DrawUtility::newButton(
            g, "btn_collabo_mini_" + type(i) + ".png", kSideX, kSideTop + kSideStep * (i - 1), kSideScale,
            kSideScale, [i](DrawUtility::Button& self) {
                // Same path as a tab, with the side column's smaller scales for the pulse.
                select(st(), i, std::static_pointer_cast<DrawUtility::Button>(self.shared_from_this()),
                       kSideDip, kSideScale);
            });
        b->name = "side" + std::to_string(i);
    }
}

void build(DialogFrame& f, Group& parent) {
    auto& s = st();
    Group& g = *f.group();
    g.name = NAME;
    MenuDialogKit::addText(g, "コラボステージ", 0, kHeadY, 40, platform::Color{1, 1, 1, 1})->name = "head";
    auto closeButton = f.addButton(DrawUtility::newCircleButton(g, "close", 270, kHeadY, 0.7, 0.7,
                                                                [&f](DrawUtility::Button&) { f.close(); }));
    closeButton->name = "close";
    f.setBackButton(closeButton);
    buildStrip(s, g);
    // Needs the strip from the line before; the scroll brings the starting entry to the middle.
    stripTo(s, s.current, 700);
    buildSide(g);
    // Starts invisible and slightly small. panelIn brings it up after 400 ms, and "次へ" follows
    // when that tween ends at about 600 ms.
    s.panel = Group::create(&g);
    s.panel->name = "panel";
    s.panel->x = kPanelX;
    s.panel->y = kPanelY;
    s.panel->alpha = 0;
    s.panel->xScale = s.panel->yScale = kPanelHidden;
    buildPanel(s);
    after(s, 400, [] { panelIn(st()); });
    // The layer of the dialogs opened from here, right above the carousel; it outlives it.
    auto layer = Group::create(&parent);
    layer->name = "collaboLayer";
    s.layer = layer;
}

} // namespace

std::span<const Entry> entries() { return kEntries; }

// An unknown or empty stage type gives 1, so open has an entry to start from.
int entryFor(std::string_view stageType) {
    for (int i = 1; i <= kCount; ++i)
        if (kEntries[i - 1].stageType == stageType) return i;
    return 1;
}

// Tab i sits at 260 * i - 140 in the strip, so adding this offset lands it at 320 for any i. Entry
// 1 gives 200, equal to the left padding, and entry 8 gives -1620.
double stripOffset(int i) { return 460 - kTabStep * i; }

std::string siblingStorePage() {
    auto& settings = platform::Runtime::current().settings();
    const bool android = SystemUtility::isAndroid();
    const std::string base = settings.get(android ? "sibling_store_url_android" : "sibling_store_url_ios");
    if (base.empty()) return {};
    const std::string referrer =
        "utm_source=VelkaroZev&utm_medium=StageSelectButton&utm_campaign=VelkaroZevRecommend";
    // A base that already has a query is continued with '&', one without gets '?'.
    const char join = base.find('?') == std::string::npos ? '?' : '&';
    // The referrer holds '=' and '&' itself; unencoded, its parts would be read as parameters of
    // the store address.
    return base + join + (android ? "hl=ja" : "mt=8") + "&referrer=" + Share::encodeText(referrer);
}

void open(Group& parent, DialogListener listener) {
    auto& s = st();
    // A second open while the carousel shows leaves it untouched, and the new listener is not
    // kept.
    if (MenuDialogKit::isShowing(s.frame)) return;
    JovalinService::AsyncUpdateUserAccessPage("mainMap");
    cancelPending(s);
    s.current = entryFor(GameData::stageType());
    s.nextMade = false;
    DialogStyle style = MenuDialogKit::noticeStyle();
    style.backdropAlpha = 0.8;
    std::weak_ptr<Group> weakParent = std::static_pointer_cast<Group>(parent.shared_from_this());
    // The carousel's steps end with it; an empty layer goes with it.
    auto closed = [listener = std::move(listener)](const DialogEvent& e) {
        auto& m = st();
        if (e.name == "closed") {
            // Cleaned up before the caller's listener runs, so a carousel reopened from that
            // listener is not torn down by the old one.
            cancelPending(m);
            m.panel.reset();
            m.strip.reset();
            // A dialog opened by route sits in this layer by now and keeps it; after a plain close
            // or "kv" it is normally empty and goes.
            if (auto layer = m.layer.lock(); layer && layer->numChildren() == 0) layer->removeSelf();
        }
        if (listener) listener(e);
    };
    s.frame.open(parent, style, std::move(closed), [weakParent](DialogFrame& f) {
        if (auto p = weakParent.lock()) build(f, *p);
    });
}

bool isOpen() { return MenuDialogKit::isShowing(st().frame); }

} // namespace MainCollaboDialog
