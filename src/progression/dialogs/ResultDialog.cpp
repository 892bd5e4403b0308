/*
 * Shows the result of a run on a panel that falls in, and keeps most of its buttons locked until
 * it has landed. open builds the pictures, texts and buttons into one group above the screen,
 * locks the buttons in enableSet and starts the drop; landed unlocks them and brings up the
 * banner. closeNow takes everything down and calls the listener last. The hint and ranking dialogs
 * live in a second group, layer, and give the back key back through takeBackKey. The stage type,
 * score and remark index are kept in State so that the share buttons send what the panel shows.
 */
#include "progression/dialogs/ResultDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/MultiLanguage.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "core/TimerManager.hpp"
#include "core/TransitionManager.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "services/Ads.hpp"
#include "services/GameService.hpp"
#include "services/Installed.hpp"
#include "services/Social.hpp"

#include <memory>
#include <vector>

namespace ResultDialog {

namespace {

using namespace platform;
using DrawUtility::ButtonPtr;

// Both are places of the group's origin, so the panel falls 670 units during the entrance.
constexpr double kStartY = -170;
constexpr double kLandY = 500;
constexpr double kEntranceMs = 1000;
constexpr double kBlinkMs = 600;
// Shorter than kBlinkMs, so that a blink has ended before the next one begins.
constexpr double kBlinkShownMs = 300;
constexpr double kPelbrixSwapMs = 1200;

// Replaced as a whole at each opening. The buttons are held weakly because the group owns them. OK
// is kept apart as well as in enableSet, since closeNow reads its state to decide whether closing
// is allowed.
struct State {
    DialogListener listener;
    std::unique_ptr<TransitionManager> tweens;
    std::unique_ptr<TimerManager> faceTimers;
    std::shared_ptr<Rect> backdrop;
    GroupPtr group;
    GroupPtr layer;
    std::vector<std::weak_ptr<DrawUtility::Button>> enableSet;
    std::weak_ptr<DrawUtility::Button> okButton;
    int remarkIndex = 1;
    int64_t score = 0;
    std::string stageType;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

// A group removed together with its parent counts as closed, even though the pointer is still set.
bool showing(const State& s) { return s.group && !s.group->isRemoved(); }

int sideDraw(int a, int b) { return Runtime::current().sideRandom().range(a, b); }

// Reaches just the buttons put into enableSet. The hint, ranking and recommended buttons are not
// in it and keep their own state.
void setEnabled(State& s, bool on) {
    for (auto& w : s.enableSet)
        if (auto b = w.lock()) b->isEnabled = on;
}

std::shared_ptr<Text> coloured(Group& g, const std::string& text, double x, double y, double size, Color c,
                               std::optional<double> anchorX = std::nullopt) {
    auto t = DrawUtility::newText(g, text, x, y, size, anchorX);
    t->fill = c;
    return t;
}

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{0.85, 0.1, 0.1, 1};
constexpr Color kBlue{0.1, 0.3, 0.85, 1};

void closeNow() {
    State& s = state();
    if (!showing(s)) return;
    // OK is disabled until the panel has landed, so the back key does nothing during the fall.
    if (auto ok = s.okButton.lock(); !ok || !ok->isEnabled) return;
    setEnabled(s, false);
    // Takes with it whatever hint or ranking dialog still stands in the layer.
    if (s.layer) s.layer->removeSelf();
    s.group->removeSelf();
    if (s.backdrop) s.backdrop->removeSelf();
    if (s.tweens) s.tweens->cancelAll();
    if (s.faceTimers) s.faceTimers->cancelAll();
    s.group.reset();
    s.layer.reset();
    s.backdrop.reset();
    s.enableSet.clear();
    // The listener is moved out and called last, after the group is gone from State. It may
    // therefore open this dialog again at once: open finds none showing, and nothing here touches
    // the new state afterwards.
    auto listener = std::move(s.listener);
    s.listener = {};
    if (listener) listener({"closed"});
}

// Run once at opening and again whenever a dialog above has closed. The check matters for the
// second case, as the panel may be gone by then.
void takeBackKey() {
    State& s = state();
    if (showing(s)) SystemUtility::backKeyListener(*s.group, [] { closeNow(); });
}

// Hint and ranking dialogs open over this one; their "closed" gives the back key back.
void openOver(const std::string& name) {
    State& s = state();
    if (!showing(s) || !s.layer) return;
    ScreenRegistry::open(name, *s.layer, {}, [](const DialogEvent& e) {
        if (e.name == "closed") takeBackKey();
    });
}

// The share is put together anew at each press, so the texts that are drawn by lot can differ from
// one press to the next.
void shareSheet() {
    State& s = state();
    StageShare share = stageShare(s.stageType, s.score, s.remarkIndex, SystemUtility::isAndroid());
    // The event name is copied into the callback because share ends with this function and the
    // report can come later.
    share.sheet.onReport = [event = share.sheetEvent](const platform::ShareReport&) {
        GoogleAnalytics::sendEventEasyTracker(event);
    };
    Share::showSheet(share.sheet);
}

void shareMessage() {
    State& s = state();
    const StageShare share = stageShare(s.stageType, s.score, s.remarkIndex, SystemUtility::isAndroid());
    // Counted at the press, before the message opens; the sheet above is counted only when its
    // report comes.
    GoogleAnalytics::sendEventEasyTracker(share.messageEvent);
    Share::openMessage(share.message);
}

std::string shareButtonPicture(const std::string& st) {
    if (st == "pelbrix") return "button_twitter_pelbrix.png";
    if (st == "vostrel")
        return sideDraw(1, 2) == 1 ? "button_twitter_vostrel1.png" : "button_twitter_vostrel2.png";
    if (st == "solvick") return "button_twitter_solvick.png";
    if (st == "wumbel") return "button_twitter_wumbel.png";
    return "twitterbutton_72x72.png";
}

struct Hint {
    const char* picture;
    const char* dialog;
};
// Stages without a hint give none, and buttons then leaves the hint button out.
std::optional<Hint> hintOf(const std::string& st) {
    if (st == "vostrel") return Hint{"vostrel_hint.png", "VostrelNotice2Dialog"};
    if (st == "solvick") return Hint{"solvick_hint.png", "SolvickNotice2Dialog"};
    if (st == "wumbel") return Hint{"wumbel_hint1.png", "WumbelNotice2Dialog"};
    return std::nullopt;
}

constexpr double kTopY = -270;

// The blinking face appears whenever there is a balloon, and otherwise in one opening of thirty.
// The other openings show a levelup picture that is swapped once after 1200 ms; that branch is
// reached only without a balloon, so its x is 0.
void pelbrixTop(State& s, Group& g, bool balloon, double x) {
    if (balloon || sideDraw(1, 30) == 1) {
        DrawUtility::newImage(g, "pelbrix_face1.png", x, kTopY)->name = "topPicture";
        auto blink = DrawUtility::newImage(g, "pelbrix_face2.png", x, kTopY);
        blink->name = "blinkFace";
        blink->isVisible = false;
        std::weak_ptr<Image> weak = blink;
        TimerManager* timers = s.faceTimers.get();
        // The outer timer opens the blink face and a second, single timer hides it: shown at 600
        // ms, hidden at 900, shown again at 1200. The raw pointer is to the manager that runs this
        // very callback.
        s.faceTimers->set(
            kBlinkMs,
            [weak, timers](const TimerEvent&) {
                auto b = weak.lock();
                if (!b) return;
                b->isVisible = true;
                timers->set(
                    kBlinkShownMs,
                    [weak](const TimerEvent&) {
                        if (auto f = weak.lock()) f->isVisible = false;
                    },
                    1);
            },
            0);
        return;
    }
    auto plain = DrawUtility::newImage(g, "levelup_pelbrix2.png", x, kTopY);
    plain->name = "topPicture";
    std::weak_ptr<Image> weak = plain;
    // Held weakly, so that a swap still waiting does not keep a closed panel's group alive.
    std::weak_ptr<Group> weakGroup = s.group;
    s.faceTimers->set(
        kPelbrixSwapMs,
        [weak, weakGroup, x](const TimerEvent&) {
            auto p = weak.lock();
            auto group = weakGroup.lock();
            if (!p || !group) return;
            p->removeSelf();
            DrawUtility::newImage(*group, "levelup_pelbrix1.png", x, kTopY)->name = "topPicture";
        },
        1);
}

void topPicture(State& s, Group& g, bool balloon) {
    const std::string& st = s.stageType;
    // Faces make room for the balloon at the upper right.
    const double x = balloon ? -90 : 0;
    if (st == "pelbrix") return pelbrixTop(s, g, balloon, x);
    if (st == "vostrel") {
        DrawUtility::newImage(g, "vostrel_face.png", 0, kTopY)->name = "topPicture";
    } else if (st == "solvick") {
        // Of 100 draws, 1 to 10 give face 1, 11 to 55 face 2 and 56 to 100 face 3. Face 3 is
        // mirrored and stays in the middle even beside a balloon.
        const int n = sideDraw(1, 100);
        if (n <= 55) {
            DrawUtility::newImage(g, n <= 10 ? "solvick_face1.png" : "solvick_face2.png", x, kTopY)->name =
                "topPicture";
        } else {
            auto face = DrawUtility::newImage(g, "solvick_face3.png", 0, kTopY);
            face->xScale = -1;
            face->name = "topPicture";
        }
    } else if (st == "wumbel") {
        // The row is created before the face so that the face is drawn over it.
        auto row = Group::create(&g);
        row->name = "wumbelRow";
        for (int i = 0; i < 11; ++i) {
            // Eleven pictures stand 50 apart from -250 to 250, at 0.2 to 0.4 of their size. The
            // anchor at the bottom edge puts them all on one ground line whatever their size.
            const double scale = 0.1 * sideDraw(2, 4);
            auto deco = DrawUtility::newImage(*row, "wumbel_bgc" + std::to_string(sideDraw(1, 6)) + ".png",
                                              -250 + 50 * i, kTopY + 60, scale, scale);
            deco->anchorY = 1;
        }
        const int face = sideDraw(1, 2);
        DrawUtility::newImage(g, "wumbel_face" + std::to_string(face) + ".png", x, kTopY)->name =
            "topPicture";
    } else {
        DrawUtility::newImage(g, "result_normal.png", 0, kTopY, 0.7, 0.7)->name = "topPicture";
    }
}

void balloon(Group& g, const std::string& text) {
    auto b = DrawUtility::newImage(g, "result_balloon2.png", 170, -300);
    b->name = "balloon";
    auto t = DrawUtility::newTextLine(g, text, 175, -305, 28, 32, DrawUtility::TextLineOptions{true});
    t->setFillColor(1, 0, 0);
    t->name = "balloonText";
}

// Reads the stage type and the remark index from State, so open must have set both before.
void texts(State& s, Group& g, int64_t score, int64_t distance, int64_t exp, int64_t bigGems) {
    coloured(g, "結果発表", 0, -395, 40, kBlack);
    coloured(g, SystemUtility::separeteNumberWithComma(score) + "点", 0, -150, 60, kRed)->name = "score";
    coloured(g, "走った距離（" + SystemUtility::separeteNumberWithComma(distance) + "m)", 0, -90, 30, kBlack);
    DrawUtility::newImage(g, "ranking_line.png", 0, -60);
    DrawUtility::newImage(g, "item_score_green.png", -150, -25, 0.6, 0.6);
    // Anchor 0 fixes the left edge, so the number grows to the right and away from the icon.
    coloured(g, "でか玉 " + std::to_string(bigGems) + "個", -110, -25, 30, kBlack, 0);
    DrawUtility::newImage(g, "exp_star.png", -150, 20, 0.6, 0.6);
    coloured(g, "経験値 +" + std::to_string(exp), -110, 20, 30, kBlack, 0);
    DrawUtility::newImage(g, "ranking_line.png", 0, 55);
    if (s.stageType == "wumbel") {
        coloured(g, "ウンベルの一言", 0, 85, 28, kBlack);
        coloured(g, wumbelUtterance(s.remarkIndex), 0, 125, 32, kBlue)->name = "remark";
        coloured(g, wumbelTranslation(s.remarkIndex), 0, 162, 22, kBlue)->name = "translation";
    } else {
        coloured(g, "ドルモの一言", 0, 85, 28, kBlack);
        coloured(g, remark(s.remarkIndex), 0, 135, 32, kBlue)->name = "remark";
    }
}

// The enabled state is asked at the press and not when the button is made, which is what lets
// setEnabled lock and unlock it later.
ButtonPtr addButton(Group& g, const std::string& picture, double x, double y, const std::string& name,
                    std::function<void()> fn) {
    auto b = DrawUtility::newButton(g, picture, x, y, 1, 1, [fn = std::move(fn)](DrawUtility::Button& self) {
        if (self.isEnabled) fn();
    });
    b->name = name;
    return b;
}

void buttons(State& s, Group& g) {
    const bool android = SystemUtility::isAndroid();
    auto enable = [&s](const ButtonPtr& b) { s.enableSet.push_back(b); };
    enable(addButton(g, "icon_rank.png", -225, 225, "leaderboards",
                     [] { GameService::showBoardOrLogin(false); }));
    enable(addButton(g, "icon_zisseki.png", -225, 305, "achievements",
                     [] { GameService::showBoardOrLogin(true); }));
    enable(addButton(g, shareButtonPicture(s.stageType), -95, 225, "share", [] { shareSheet(); }));
    enable(addButton(g, "linebutton_36x60.png", -95, 305, "message", [] { shareMessage(); }));
    if (auto hint = hintOf(s.stageType))
        addButton(g, hint->picture, -225, 385, "hint",
                  [dialog = std::string(hint->dialog)] { openOver(dialog); });
    // Moves left on Android to leave room for the recommended button at 220.
    addButton(g, "button_jovalin_ranking.png", android ? 45 : 120, 240, "ranking",
              [] { openOver("JovalinRankingDialog"); });
    if (android)
        addButton(g, "button_osusume" + std::to_string(sideDraw(1, 3)) + ".png", 220, 240, "recommended",
                  [] { Interstitial::show("wall", 0); });
    auto ok = DrawUtility::newTextButton(g, "mydialog_button_black.png", MultiLanguage::get("button_ok"), 90,
                                         380, 1, 1, 0, 0, 40, [](DrawUtility::Button& self) {
                                             if (self.isEnabled) closeNow();
                                         });
    ok->name = "ok";
    s.okButton = ok;
    enable(ok);
}

// Called when the drop ends. The panel may have been removed with its parent meanwhile, and then
// no banner is shown.
void landed() {
    State& s = state();
    if (!showing(s)) return;
    setEnabled(s, true);
    BannerAd::hide();
    services::AdSelect select = 1;
    if (!SystemUtility::isSimulator())
        select = SystemUtility::isAndroid() ? SaveData::getBannerAdSelectAndroid(2)
                                            : SaveData::getBannerAdSelect(2);
    BannerAd::show("result_banner", select);
}

// Sends nothing unless the social ranking is switched on, the level is at least 3 and a name is
// set. A level that cannot be read counts as 1 and so sends nothing. The bike number goes along as
// the stage.
void sendRanking(int64_t score) {
    if (!SaveData::getIsJovalinOn().isOne()) return;
    if (SaveData::getLevel().toInt(1) <= 2) return;
    const auto name = JovalinService::client().getDisplayName();
    if (!name || name->empty()) return;
    JovalinService::client().asyncSendScoreWithStage(score, services::SEND_HISCORE_RANKING,
                                                     std::to_string(SaveData::getZenriCurrentNo().toInt(1)));
}

} // namespace

// The step grows tenfold from bracket to bracket, and the added number joins each one to the last:
// 99,999 gives 10 and 100,000 gives 11; 999,999 gives 19 and 1,000,000 gives 20; 10,999,999 gives
// 29. From 11,000,000 on it stays at 30, and a negative score gives 1.
int remarkIndex(int64_t s) {
    if (s < 10000) return 1;
    if (s < 100000) return static_cast<int>(s / 10000) + 1;
    if (s < 1000000) return static_cast<int>(s / 100000) + 10;
    if (s < 11000000) return static_cast<int>(s / 1000000) + 19;
    return 30;
}

// A score equal to the share score already gets a balloon. On the solvick stage the line is the
// same with or without a new best.
std::optional<std::string> balloonText(int64_t score, bool isNewBest, const std::string& stageType) {
    if (score < GameConst::SHARE_SOCRE) return std::nullopt;
    if (stageType == "solvick") return std::string("\u3000\nまあまあ\nやるじゃん\n ");
    return MultiLanguage::get(isNewBest ? "label_share_1" : "label_share_3");
}

void open(Group& parent, int64_t score, bool isNewBest, int64_t distance, int64_t exp, int64_t bigGems,
          DialogListener listener) {
    State& s = state();
    if (showing(s)) {
        logLine("ResultDialog: already showing; this opening is ignored");
        return;
    }
    // Clears what the last opening left, its managers included. It has to follow the check above,
    // or a second call would wipe the state of a panel still on the screen.
    s = State{};
    s.listener = std::move(listener);
    s.tweens = std::make_unique<TransitionManager>();
    s.faceTimers = std::make_unique<TimerManager>();
    s.score = score;
    // Copied now, so the shares keep to this run even if the game's stage changes while the panel
    // is up.
    s.stageType = GameData::stageType();
    s.backdrop = DrawUtility::createBlocker(parent, 0);
    s.group = Group::create(&parent);
    s.group->name = NAME;
    s.group->x = 320;
    s.group->y = kStartY;
    // Created after the group, so the dialogs opened in it lie above the panel.
    s.layer = Group::create(&parent);
    Group& g = *s.group;
    DrawUtility::newImage(g, "dialog_back_result.png", 0, 0);

    services::AdSelect select = 0;
    if (!SystemUtility::isSimulator())
        select = SystemUtility::isAndroid() ? SaveData::getInterstitialAdSelectAndroid(1)
                                            : SaveData::getInterstitialAdSelect(1);
    Interstitial::show("result_interstitial", select);

    // Worked out before the top picture, which moves some faces aside for the balloon.
    const auto balloonLine = balloonText(score, isNewBest, s.stageType);
    s.remarkIndex = remarkIndex(score);
    topPicture(s, g, balloonLine.has_value());
    if (balloonLine) balloon(g, *balloonLine);
    texts(s, g, score, distance, exp, bigGems);
    buttons(s, g);

    // Must follow buttons, which fills enableSet; earlier there would be nothing to lock.
    setEnabled(s, false);
    TweenParams drop;
    drop.time = kEntranceMs;
    drop.y = kLandY;
    drop.easing = easing::outBounce;
    drop.onComplete = [](DisplayObject&) { landed(); };
    s.tweens->to(s.group, drop);

    GoogleAnalytics::sendScreenEasyTracker("result_dialog");
    sendRanking(score);
    takeBackKey();
}

bool isOpen() { return showing(state()); }

Group* group() {
    State& s = state();
    return showing(s) ? s.group.get() : nullptr;
}

} // namespace ResultDialog
