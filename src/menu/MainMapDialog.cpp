/*
 * Runs the rival race map as one dialog whose State lives in the game context. open() reads the
 * saved race and lets the dialog frame call build(), which draws from that snapshot. A stop button
 * leads to selectStop(), which slides the map, scrolls the strip and, over chained timers,
 * shrinks, rebuilds and regrows the panel for State::S; a ring tap just swaps the rival shown in
 * it. Tweens and timers belong to the frame, so cancelPending() can break off a sequence before
 * the next begins. next() closes the map and opens the item shop.
 */
#include "menu/MainMapDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "menu/MenuDialogKit.hpp"
#include "platform/Runtime.hpp"
#include "platform/ScrollView.hpp"
#include "progression/ChallengeList.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/Social.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace MainMapDialog {

namespace {

using platform::Group;
using platform::GroupPtr;
using platform::TweenParams;

// Distance between the strip's buttons. A new value also needs a new offset in stripTo(): 120 -
// 260 + 460 = 320 puts a button in the middle for this step alone.
constexpr double kStopStep = 260;
constexpr double kStopScale = 0.8;
constexpr double kRingStep = 96;
constexpr double kHandOver = 10; // px sideways before the strip takes a touch
constexpr int kTiles = 100;
constexpr double kTileW = 320, kTileH = 226;
constexpr const char* kUnseenCity = "？？？？？";
constexpr const char* kUnknown = "??????";

constexpr std::array<double, 2> kStops[] = {
#include "menu/data/MapStops.inc"
};

// Places in the dialog group, whose origin is the screen centre.
constexpr double kMarkerY = -120;
constexpr double kHeadY = -425;
constexpr double kPanelY = -80;
constexpr double kStripTop = 230, kStripHeight = 90;
constexpr double kNextY = 370;
constexpr double kNoticeY = 445;
// Places in the panel.
constexpr double kPanelNameY = -250, kRingY = -170, kLabelY = -30, kPictureY = 150, kLineY = 275;

// One state serves the map dialog, so timer and button callbacks fetch it again through st()
// instead of holding a reference.
struct State {
    DialogFrame frame;
    Race race;
    // The selected stop, counted from 1. It starts at race.P and differs from it while the player
    // looks at other stops.
    int S = 1;
    GroupPtr map, panel, balloon;
    std::shared_ptr<platform::Image> markerRing, picture;
    std::shared_ptr<platform::Text> markerName, line;
    std::shared_ptr<platform::ScrollView> strip;
    // Weak because the parent group holds the layer; lock it before use.
    std::weak_ptr<Group> shopLayer;
};

State& st() { return core::GameContext::current().moduleState<State>(); }

std::string prefecture(int row) {
    auto e = ChallengeList::get("PREFECTURES", row);
    auto* s = std::get_if<std::string>(&e);
    return s ? *s : std::string();
}

std::string city(int v) {
    auto e = ChallengeList::get("CITYS", v);
    auto* s = std::get_if<std::string>(&e);
    return s ? *s : std::string();
}

// Falls back to a default row when the list holds no rival there, so callers read name and score
// without a check.
ChallengeList::RivalRow rival(int row) {
    auto e = ChallengeList::get("RIVALS", row);
    auto* r = std::get_if<ChallengeList::RivalRow>(&e);
    return r ? *r : ChallengeList::RivalRow{};
}

std::string rivalPicture(int v) { return "rival/rival" + std::to_string(v) + ".png"; }

// The current target: the score of row n eased by the failed tries.
std::string target(const Race& r) {
    // The row must be r.n, which counts through both laps; r.c starts again at 1 in the second.
    return SystemUtility::separeteNumberWithComma(
        static_cast<int64_t>(SystemUtility::reScore(r.t, rival(r.n).score)));
}

// The plain score of lap number v in the race's lap.
std::string plainScore(const Race& r, int v) {
    // The second lap's rivals sit RIVALS_PER_LAP rows further down the same table, so a lap number
    // is shifted before the lookup.
    return SystemUtility::separeteNumberWithComma(
        rival(r.lap2 ? v + ChallengeList::RIVALS_PER_LAP : v).score);
}

std::string vertical(const std::string& text) {
    std::string s = SystemUtility::separeteTextWithBr(text, 2);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

platform::TweenParams tween(double ms) {
    TweenParams p;
    p.time = ms;
    return p;
}

// A one-shot delay on the frame's own timers, so cancelPending() drops it together with the
// tweens.
void after(State& s, double ms, std::function<void()> fn) {
    s.frame.timers()->set(
        ms, [fn = std::move(fn)](const platform::TimerEvent&) { fn(); }, 1);
}

// Without this, a timer left from an earlier selection could rebuild or regrow the panel in the
// middle of a new one.
void cancelPending(State& s) {
    s.frame.tweens()->cancelAll();
    s.frame.timers()->cancelAll();
}

void stripTo(State& s, int stop, double ms) {
    // Brings the stop's button to x = 320. Stop 3 lies at 120 + 260 * 2 = 640 in the strip and the
    // target is 460 - 260 * 3 = -320, which add up to 320.
    if (s.strip) s.strip->scrollToPosition(460 - kStopStep * stop, std::nullopt, ms);
}

// --- the duel panel ---

// Uncovers the map; a tap on a stop brings the panel back.
void shrinkPanel(State& s) {
    // The panel ends at a tenth of its size as well as invisible, so bringing it back takes scale
    // and alpha together.
    auto shrink = tween(180);
    shrink.xScale = shrink.yScale = 0.1;
    s.frame.tweens()->to(s.panel, shrink);
    auto fade = tween(200);
    fade.alpha = 0;
    s.frame.tweens()->to(s.panel, fade);
}

void showBalloon(State& s, bool show) {
    if (s.balloon) s.balloon->removeSelf();
    s.balloon.reset();
    // Five failed tries or fewer show no remark; the sixth is the first that may.
    if (!show || s.race.t <= 5) return;
    auto comment = MainMenu::getRivalComment(s.race.t);
    if (!comment) return;
    s.balloon = Group::create(s.panel.get());
    s.balloon->name = "balloon";
    DrawUtility::newImage(*s.balloon, "result_balloon2.png", -185, kPictureY - 95, -0.8, 0.8);
    auto text = DrawUtility::newTextLine(*s.balloon, *comment, -185, kPictureY - 100, 28, 30);
    text->setFillColor(0, 0, 0);
}

void showRival(State& s, const std::string& picture, const std::string& name, const std::string& score,
               bool balloon) {
    // The text line is reused but the picture is made anew, so the old one has to go or pictures
    // would pile up.
    if (s.picture) s.picture->removeSelf();
    s.picture = DrawUtility::newImage(*s.panel, picture, 0, kPictureY, 1.1, 1.1);
    s.picture->name = "rivalPicture";
    s.line->setText(name + " " + score + "点");
    showBalloon(s, balloon);
}

// Shows the rival behind ring i of the selected stop. With six to a stop, ring 2 of stop 3 is lap
// number 6 * 2 + 2 = 14.
void tapRing(State& s, int i) {
    const Race& r = s.race;
    const int v = ChallengeList::RIVALS_PER_STOP * (s.S - 1) + i;
    // Known are the rivals up to the current one and also those still ahead in the current stop.
    // The current one gets the eased target and a remark, the others their plain score.
    if (v <= r.c || s.S == r.P) {
        if (v == r.c)
            showRival(s, rivalPicture(v), rival(v).name, target(r), true);
        else
            showRival(s, rivalPicture(v), rival(v).name, plainScore(r, v), false);
    } else if (r.lap2) {
        // In the second lap a later rival is already known by name and picture, so just the score
        // stays hidden.
        showRival(s, rivalPicture(v), rival(v).name, kUnknown, false);
    } else {
        showRival(s, "char_blind_q.png", kUnknown, kUnknown, false);
    }
}

// Rebuilds the content for s.S but leaves the panel's own scale and alpha to the caller.
void buildPanel(State& s) {
    const Race& r = s.race;
    const int S = s.S;
    s.panel->removeAll();
    // removeAll() has already taken these off the panel; the reset keeps showRival() and
    // showBalloon() from removing them a second time.
    s.picture.reset();
    s.balloon.reset();
    auto window = DrawUtility::newImage(*s.panel, "map_window.png", 0, 0);
    window->alpha = 0.8;
    MenuDialogKit::addText(*s.panel, prefecture(S), 0, kPanelNameY, 40, MenuDialogKit::kBlack)->name =
        "stopName";
    for (int i = 1; i <= ChallengeList::RIVALS_PER_STOP; ++i) {
        const int v = ChallengeList::RIVALS_PER_STOP * (S - 1) + i;
        std::string ring = "map_ringg.png";
        std::string label = city(v);
        bool red = false;
        // With c = 15 the current stop is 3 and pos is 3: rings 1 and 2 get the b picture, ring 3
        // the r picture, and 4 to 6 keep the g picture. When the race is all clear, ring pos gets
        // the b picture too.
        if (S == r.P) {
            if (i < r.pos) ring = "map_ringb.png";
            if (i == r.pos) {
                ring = r.allClear ? "map_ringb.png" : "map_ringr.png";
                red = !r.allClear;
            }
        } else if (S < r.P) {
            ring = "map_ringb.png";
        } else if (!r.lap2) {
            label = kUnseenCity;
        }
        // Centres six rings on the panel: i = 1 gives 96 * -2.5 = -240 and i = 6 gives 240.
        const double x = kRingStep * (i - 3.5);
        auto button = DrawUtility::newButton(*s.panel, ring, x, kRingY, 1, 1,
                                             [i](DrawUtility::Button&) { tapRing(st(), i); });
        button->name = "ring" + std::to_string(i);
        auto text = DrawUtility::newTextLine(*s.panel, vertical(label), x, kLabelY, 30, 30,
                                             DrawUtility::TextLineOptions{true});
        text->name = "city" + std::to_string(i);
        if (red)
            text->setFillColor(0.9, 0.1, 0.1);
        else
            text->setFillColor(0, 0, 0);
    }
    // Blank for now, but it must exist before showRival() below writes into it.
    s.line = MenuDialogKit::addText(*s.panel, " ", 0, kLineY, 40, MenuDialogKit::kBlack);
    s.line->name = "rivalLine";
    auto map = DrawUtility::newTextButton(*s.panel, "button_left.png", "MAP", -225, kPanelNameY, 1, 1, 0, 0,
                                          30, [](DrawUtility::Button&) { shrinkPanel(st()); });
    map->name = "mapButton";
    if (r.lap2)
        MenuDialogKit::addText(*s.panel, "真・全国への道", 190, kPanelNameY + 45, 24, MenuDialogKit::kRed);
    if (r.allClear)
        MenuDialogKit::addText(*s.panel, "ALL CLEAR!", 0, kPictureY - 30, 48, MenuDialogKit::kRed);

    // The stop's last rival stands for it when it is not the current stop; stop 3 gives 18.
    const int boss = ChallengeList::RIVALS_PER_STOP * S;
    if (S == r.P)
        showRival(s, rivalPicture(r.c), rival(r.c).name, target(r), true);
    else if (S < r.P)
        showRival(s, rivalPicture(boss), rival(boss).name, plainScore(r, boss), false);
    else if (r.lap2)
        showRival(s, rivalPicture(boss), rival(boss).name, kUnknown, false);
    else
        showRival(s, "char_blind_q.png", kUnknown, kUnknown, false);
}

// --- the map and the strip ---

void moveMap(State& s, int stop) {
    // The marker is hidden for the 200 ms in which the map slides beneath it. Its new name comes
    // from State::S, not from the argument, so S has to be set by then.
    s.markerRing->isVisible = false;
    s.markerName->isVisible = false;
    const auto at = mapPosition(stop);
    auto p = tween(200);
    p.x = at[0];
    p.y = at[1];
    s.frame.tweens()->to(s.map, p);
    after(s, 200, [] {
        auto& m = st();
        m.markerRing->isVisible = true;
        m.markerName->isVisible = true;
        m.markerName->setText(prefecture(m.S));
    });
}

// Plays the change to stop i. At 42 ms the button springs back and the panel starts to shrink; at
// 502 ms the panel, by then invisible, is rebuilt; from 702 ms it grows again.
void selectStop(State& s, int i, const std::shared_ptr<DrawUtility::Button>& button) {
    s.S = i;
    // Has to come before the new tweens and timers, as it would cancel those too.
    cancelPending(s);
    auto dip = tween(40);
    dip.xScale = dip.yScale = kStopScale - 0.03;
    s.frame.tweens()->to(button, dip);
    std::weak_ptr<DrawUtility::Button> weak = button;
    after(s, 42, [weak] {
        if (auto b = weak.lock()) {
            auto back = tween(40);
            back.xScale = back.yScale = kStopScale;
            st().frame.tweens()->to(b, back);
        }
    });
    moveMap(s, i);
    stripTo(s, i, 500);
    after(s, 42, [] {
        auto& m = st();
        shrinkPanel(m);
        after(m, 460, [] {
            auto& m2 = st();
            buildPanel(m2);
            after(m2, 200, [] {
                auto& m3 = st();
                auto grow = tween(200);
                grow.alpha = 1;
                grow.xScale = grow.yScale = 1;
                m3.frame.tweens()->to(m3.panel, grow);
            });
        });
    });
}

// A stop's button: a sideways drag gives the touch to the strip, a release selects the stop.
void makeStopTouch(const std::shared_ptr<DrawUtility::Button>& b, int i) {
    // Captured strongly, the button would own itself through its own handler and stay alive.
    std::weak_ptr<DrawUtility::Button> weak = b;
    b->onTouch = [weak, i](platform::TouchEvent& e) {
        auto self = weak.lock();
        auto& s = st();
        if (!self || !s.frame.isShowing() || s.frame.isClosing()) return true;
        switch (e.phase) {
        case platform::TouchPhase::Began: platform::Runtime::current().setFocus(self.get()); break;
        case platform::TouchPhase::Moved:
            // The panel vanishes at the first move, even below the hand-over distance; the regrow
            // step of selectStop() raises it again.
            s.panel->alpha = 0;
            if (std::fabs(e.x - e.xStart) > kHandOver && s.strip) s.strip->takeFocus(e);
            break;
        case platform::TouchPhase::Ended:
        case platform::TouchPhase::Cancelled: selectStop(s, i, self); break;
        }
        return true;
    };
}

void buildStrip(State& s, Group& g) {
    const Race& r = s.race;
    s.strip = MenuDialogKit::newSideStrip(g, kStripTop, kStripHeight);
    s.strip->name = "stopStrip";
    // In the first lap the strip ends one greyed stop past the current one, and min() drops that
    // extra at the lap's last stop. The second lap lists its full set.
    const int last = r.lap2 ? ChallengeList::STOPS_PER_LAP : std::min(r.P + 1, ChallengeList::STOPS_PER_LAP);
    double half = 0;
    for (int i = 1; i <= last; ++i) {
        const std::string picture = i == r.P && !r.allClear ? "button_short_red.png" : "button_short.png";
        auto b =
            DrawUtility::newTextButton(s.strip->content(), picture, prefecture(i), 120 + kStopStep * (i - 1),
                                       kStripHeight / 2, kStopScale, kStopScale, 0, 0, 30, nullptr);
        b->name = "stop" + std::to_string(i);
        if (i == r.P + 1) {
            b->image->tint = {0.6, 0.6, 0.6, 1};
            if (b->text) b->text->tint = {0.6, 0.6, 0.6, 1};
        }
        makeStopTouch(b, i);
        // Buttons are drawn at kStopScale, so their half width is scaled as well. The last one's
        // value sets the right padding; the left padding of 200 equals the stripTo() target of
        // stop 1, 460 - 260.
        half = b->width() * kStopScale / 2;
    }
    // Room to bring the first and the last stop to the middle.
    s.strip->setPadding(200, 320 - half, 0, 0);
}

void close(State& s) { s.frame.close(); }

// A second tap within the 300 ms wait cancels the first one's timer and starts the wait over, so
// the shop step still runs once.
void next() {
    auto& s = st();
    if (!s.frame.isShowing() || s.frame.isClosing()) return;
    // MainMenu::open() reads this value and opens the map again when it finds STAGE.
    SaveData::setAutoSce("STAGE");
    SaveData::save();
    cancelPending(s);
    s.S = s.race.P;
    stripTo(s, s.race.P, 200);
    s.panel->alpha = 0;
    after(s, 300, [] {
        auto& m = st();
        auto layer = m.shopLayer.lock();
        close(m);
        // This type matches none of the main menu's event runs, so such a run is reported under
        // its rival number.
        GameData::stageType() = "nomal";
        if (layer) ScreenRegistry::open("StageItemDialog", *layer, {}, [](const DialogEvent&) {});
    });
}

void build(DialogFrame& f, Group& parent) {
    auto& s = st();
    Group& g = *f.group();
    g.name = NAME;
    f.backdrop()->fill = {1, 1, 1, 1};
    // 2. The map: tile k in column (k + 1) mod 10, the tenth of a run one row down.
    s.map = Group::create(&g);
    s.map->name = "map";
    s.map->xScale = s.map->yScale = 1.1;
    for (int k = 0; k < kTiles; ++k) {
        // k = 8 gives column 9 of row 0, k = 9 column 10 of row 1, and k = 10 column 1 of row 1.
        // Row 0 thus has no tenth tile, and the last tile, k = 99, stands alone in row 10.
        int col = (k + 1) % 10;
        if (col == 0) col = 10;
        const int row = (k + 1) / 10;
        // A pixel wider and taller than its place, so that no seam shows between neighbours
        // drawn at fractional edges.
        auto tile = platform::make<platform::Image>(s.map.get(),
                                                    "images/main_map/main_map" + std::to_string(k) + ".jpg",
                                                    platform::Folder::Resource, kTileW + 1, kTileH + 1);
        tile->anchorX = tile->anchorY = 0;
        tile->x = kTileW * (col - 1.0);
        tile->y = kTileH * static_cast<double>(row);
    }
    // 3. The marker.
    s.markerRing = DrawUtility::newImage(g, "map_ringr.png", 0, kMarkerY, 0.5, 0.5);
    s.markerRing->name = "markerRing";
    s.markerName = MenuDialogKit::addText(g, prefecture(s.S), 0, kMarkerY + 40, 32, MenuDialogKit::kRed);
    s.markerName->name = "markerName";
    // 4. The head line and the close button, live at once.
    DrawUtility::newImage(g, "button_wide.png", 0, kHeadY);
    MenuDialogKit::addText(g, "次は" + prefecture(s.race.P), 0, kHeadY, 36, platform::Color{1, 1, 1, 1})
        ->name = "head";
    auto closeButton = DrawUtility::newCircleButton(g, "close", 270, kHeadY, 0.7, 0.7,
                                                    [](DrawUtility::Button&) { close(st()); });
    closeButton->name = "close";
    f.addButton(closeButton);
    // 6. The panel of P, invisible at first.
    s.panel = Group::create(&g);
    s.panel->name = "panel";
    s.panel->y = kPanelY;
    s.panel->alpha = 0;
    // Built while alpha is 0. The 400 ms timer below fades it in, unless a stop is selected first:
    // that cancels the timer and raises the panel by its own steps.
    buildPanel(s);
    // 5. The strip.
    buildStrip(s, g);
    stripTo(s, s.race.P, 700);
    after(s, 400, [] {
        auto fade = tween(200);
        fade.alpha = 1;
        st().frame.tweens()->to(st().panel, fade);
    });
    // 7. "次へ", then the map to P and 8. the notice.
    auto nextButton = DrawUtility::newTextButton(g, "mydialog_button_black.png", "次へ", 0, kNextY, 1, 1, 0,
                                                 0, 40, [](DrawUtility::Button&) { next(); });
    nextButton->name = "next";
    f.addButton(nextButton);
    moveMap(s, s.race.P);
    auto notice = platform::make<platform::Text>(
        &g, "※バトルで登場するキャラクターは、実在の人物とは一切関係ありません。", 20.5, 620.0);
    notice->y = kNoticeY;
    notice->fill = MenuDialogKit::kRed;
    // The item shop's layer, right above the map's group; it outlives the map.
    auto shop = Group::create(&parent);
    shop->name = "mapShopLayer";
    s.shopLayer = shop;
}

} // namespace

Race readRace() {
    Race r;
    const int rows = ChallengeList::RIVAL_NUM;
    r.n = static_cast<int>(std::max<int64_t>(SaveData::getChallengeNo().toInt(1), 1));
    // The main menu lets the stored number go one past the last rival when none is left. Here it
    // is pulled back so that lookups stay inside the table, and allClear keeps the difference.
    if (r.n > rows) {
        r.n = rows;
        r.allClear = true;
    }
    r.lap2 = r.n > ChallengeList::RIVALS_PER_LAP;
    r.c = r.lap2 ? r.n - ChallengeList::RIVALS_PER_LAP : r.n;
    // Rounds up. With six to a stop, c = 15 gives (15 + 5) / 6 = 3 and pos 3; c = 18 gives 23 / 6
    // = 3 too, and its remainder 0 becomes pos 6.
    r.P = (r.c + ChallengeList::RIVALS_PER_STOP - 1) / ChallengeList::RIVALS_PER_STOP;
    r.pos = r.c % ChallengeList::RIVALS_PER_STOP;
    if (r.pos == 0) r.pos = ChallengeList::RIVALS_PER_STOP;
    r.t = static_cast<int>(std::max<int64_t>(SaveData::getChallengeCnt().toInt(0), 0));
    return r;
}

std::array<double, 2> mapPosition(int stop) {
    // Stops count from 1 and the table from 0; a number outside the table falls back to the first
    // stop.
    const auto& at = stop >= 1 && stop <= static_cast<int>(std::size(kStops)) ? kStops[stop - 1] : kStops[0];
    return {at[0] - 1576, at[1] - 1110};
}

void open(Group& parent, DialogListener listener) {
    DialogStyle style;
    style.backdropAlpha = 1;
    style.ownEntrance = true;
    style.sendsWillClose = false;
    style.withTimers = true;
    auto& s = st();
    // Checked before the state changes, so a second call cannot swap the race or the selection
    // under an open map. That call's listener is dropped.
    if (MenuDialogKit::isShowing(s.frame)) return;
    JovalinService::AsyncUpdateUserAccessPage("mainMap");
    // The race and the selection have to be set before frame.open(), because build() draws from
    // both.
    s.race = readRace();
    s.S = s.race.P;
    std::weak_ptr<Group> weakParent = std::static_pointer_cast<Group>(parent.shared_from_this());
    // An item-shop layer left empty goes with the map.
    auto closed = [listener = std::move(listener)](const DialogEvent& e) {
        // A layer that already holds the shop stays, since the shop goes on after the map has
        // closed.
        if (auto shop = st().shopLayer.lock(); shop && shop->numChildren() == 0) shop->removeSelf();
        if (listener) listener(e);
    };
    s.frame.open(parent, style, std::move(closed), [weakParent](DialogFrame& f) {
        if (auto p = weakParent.lock()) build(f, *p);
    });
}

bool isOpen() { return MenuDialogKit::isShowing(st().frame); }

} // namespace MainMapDialog
