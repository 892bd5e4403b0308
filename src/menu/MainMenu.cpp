/*
 * Builds the main menu as groups under one root and keeps it in step with the save data. open()
 * runs load(), repairs the stored rival number, builds the parts in a fixed order, then opens a
 * saved target dialog and an entry prompt where due. A Layer holds one menu's objects and lives as
 * long as its root group; handlers, timers and the Refreshers calls reach it through newest() or a
 * weak pointer and do nothing once it is gone. runActionOn() leads through the heart animation to
 * the callback given to registerScreen().
 */
#include "menu/MainMenu.hpp"

#include "core/AudioManager.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/LifeTimer.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "core/TimerManager.hpp"
#include "core/Toast.hpp"
#include "core/TransitionManager.hpp"
#include "menu/MenuPulse.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/Tweens.hpp"
#include "progression/ChallengeList.hpp"
#include "services/Ads.hpp"
#include "services/GameService.hpp"
#include "services/Installed.hpp"
#include "services/MenuLayout.hpp"
#include "services/Social.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace MainMenu {

namespace {

using MenuLayout::COLLABO_BUTTON;
using MenuLayout::PLAY_BUTTON;
using platform::Group;
using platform::GroupPtr;

// What one build of the menu owns, its tweens and timers included. The root group holds the layer,
// so the link back to the root is weak; a strong one would keep both alive for good.
struct Layer {
    std::weak_ptr<Group> root;
    GroupPtr top, card, tipsPanel, bike, gem, balloon, heartBar, social, dialogs;
    TransitionManager tweens;
    TimerManager timers;

    // Hearts in creation order; the first stays in front of the others.
    std::vector<std::weak_ptr<platform::Image>> hearts;
    int created = 0;
    double lastHeartX = 0;
    std::weak_ptr<platform::Image> firstHeart;

    GroupPtr timerBox;
    std::shared_ptr<platform::Text> timerText;
    // Where the timer box is heading, not where it stands. addHearts() adds to this value, so
    // hearts that arrive during a slide still send the box to the right place.
    double timerX = 0;

    std::shared_ptr<platform::Sprite> heal;
    bool healTapAllowed = true;

    std::shared_ptr<DrawUtility::Button> settings, options, play, bikeButton, collabo, socialHeart, debug;
    std::shared_ptr<platform::Text> gemText, bikeLevel;
    std::shared_ptr<platform::Image> ticketBadge, recordBadge;
    std::shared_ptr<platform::Text> ticketCount;
    // Set by runActionOn() and not cleared again, so one menu layer starts at most one run.
    bool runStarted = false;
    std::shared_ptr<platform::Rect> blocker;
};

// Outlives the single menu layer, so the alert flags and the run callback survive a rebuild of the
// menu.
struct Module {
    bool loaded = false;
    bool presentsAlertSeen = false;
    bool requestsAlertSeen = false;
    int rivalNum = 0;
    // True from the opening of an entry prompt until its closed event; entryPrompts() opens
    // nothing while it is set.
    bool promptOpen = false;
    RunEntry enterRun;
    std::weak_ptr<Layer> last;
};

Module& mod() { return core::GameContext::current().moduleState<Module>(); }

// The layer of the latest open() call, or null once its root group is gone. Code that may run
// after the menu has closed should come through here.
std::shared_ptr<Layer> newest() {
    auto layer = mod().last.lock();
    if (!layer || layer->root.expired()) return nullptr;
    return layer;
}

int lives() { return static_cast<int>(SaveData::getLife().toInt(0)); }
bool socialOn() { return SaveData::getIsJovalinOn().isOne(); }
platform::Random& draws() { return platform::Runtime::current().sideRandom(); }

void backToMenu() {
    auto layer = newest();
    if (!layer) return;
    if (auto root = layer->root.lock())
        SystemUtility::backKeyListener(*root, [] { Interstitial::show("exchanger", 0); });
}

// Opens a dialog into the dialog layer; on "closed" the back key is the menu's again.
void openDialog(const std::string& name) {
    auto layer = newest();
    if (!layer) return;
    ScreenRegistry::open(name, *layer->dialogs, {}, [](const DialogEvent& e) {
        if (e.name == "closed") backToMenu();
    });
}

// --- heart bar ---

void drawHeart(Layer& l, bool grow) {
    // Hearts run to the right, so hearts added later carry on from lastHeartX, where the build
    // stopped.
    const double x = l.created == 0 ? FIRST_HEART_X : l.lastHeartX + HEART_STEP;
    const int stageIndex = static_cast<int>(SaveData::getStageIndex().toInt(1));
    auto heart = DrawUtility::newImage(*l.heartBar, heartPicture(stageIndex, l.created), x, HEART_Y,
                                       grow ? 0 : 0.25, grow ? 0 : 0.25);
    heart->name = "heart";
    ++l.created;
    l.lastHeartX = x;
    if (auto first = l.firstHeart.lock()) {
        // Behind the first heart, which stays in front.
        const auto& kids = l.heartBar->children();
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i] == first) {
                // The loop must end right here, because the insertion changes the child list it is
                // walking.
                l.heartBar->insertAt(i, heart);
                break;
            }
    } else {
        l.firstHeart = heart;
    }
    l.hearts.push_back(heart);
    if (!grow) return;
    platform::TweenParams p;
    p.time = 500;
    p.xScale = p.yScale = 0.25;
    l.tweens.to(heart, p);
}

// Call this after the new life count is stored: lives() decides below whether the timer box leaves
// or just moves aside.
void addHearts(Layer& l, int n) {
    for (int i = 0; i < n; ++i) drawHeart(l, true);
    if (!l.timerBox) return;
    platform::TweenParams p;
    p.time = 250;
    // With full hearts the box rises 50 px while it fades, and the ticker listener comes off, as
    // there is no waiting time left to show.
    if (lives() >= GameConst::MAX_LIFE_NUM) {
        p.y = l.timerBox->y - 50;
        p.alpha = 0;
        l.tweens.to(l.timerBox, p);
        LifeTimer::setEventListener();
        return;
    }
    l.timerX += HEART_STEP * n;
    p.x = l.timerX;
    l.tweens.to(l.timerBox, p);
}

void showPlusLifeOn(Layer& l) {
    const int64_t bonus = SaveData::getBonusLife().toInt(0);
    if (bonus <= 0) return;
    // Emptied first so that repeated refresher calls do not stack one balloon on another.
    l.balloon->removeAll();
    DrawUtility::newImage(*l.balloon, "life_fukidashi.png", 55, 125, 0.8, 0.8);
    auto t = DrawUtility::newText(*l.balloon, "+" + std::to_string(bonus), 55, 121, 26);
    t->fill = {0, 0, 0, 1};
}

void listenToTicker(const std::shared_ptr<Layer>& layer) {
    std::weak_ptr<Layer> weak = layer;
    // Captured weakly, so a ticker that still holds this callback does not keep a closed menu
    // alive. The root is checked too, since the layer can be held briefly after its group has
    // gone.
    LifeTimer::setEventListener([weak](const LifeTimer::LifeEvent& e) {
        auto l = weak.lock();
        if (!l || l->root.expired()) return;
        if (e.name == "updatedTime") {
            l->timerText->setText(LifeTimer::getString());
        } else if (e.name == "addedLife") {
            l->timerText->setText("Ready!");
            addHearts(*l, e.added);
        }
    });
}

void buildTimerBox(const std::shared_ptr<Layer>& layer) {
    Layer& l = *layer;
    // Stands 110 px past the last heart, which is why the hearts are drawn first; with no hearts
    // it starts at 225.
    l.timerX = l.created == 0 ? 225 : l.lastHeartX + 110;
    l.timerBox = Group::create(l.heartBar.get());
    l.timerBox->name = "timerBox";
    l.timerBox->x = l.timerX;
    l.timerBox->y = HEART_Y;
    auto box = platform::make<platform::RoundedRect>(l.timerBox.get(), 124, 40, 15);
    box->fill = {1, 1, 1, 1};
    box->stroke = {0, 0, 0, 1};
    box->strokeWidth = 3;
    l.timerText = DrawUtility::newText(*l.timerBox, LifeTimer::getString(), 0, 0, 24);
    l.timerText->fill = {0, 0, 0, 1};
    listenToTicker(layer);
}

// The heal button, built when no lives are left. A release on it opens the life present dialog,
// and healTapAllowed keeps quick repeated taps from opening that dialog twice.
void buildHeal(const std::shared_ptr<Layer>& layer) {
    Layer& l = *layer;
    platform::ImageSheet sheet{std::string(GameConst::IMAGE_DIR) + "button_repair_heal1.png",
                               platform::Folder::Resource, 737, 150, 2};
    l.heal = platform::make<platform::Sprite>(l.heartBar.get(), sheet,
                                              std::vector<platform::SpriteSequence>{{"heal", 1, 2, 1000, 0}});
    l.heal->name = "heal";
    l.heal->x = 320;
    l.heal->y = HEART_Y;
    l.heal->xScale = l.heal->yScale = HEAL_SCALE;
    l.heal->play();
    std::weak_ptr<Layer> weak = layer;
    l.heal->onTouch = [weak](platform::TouchEvent& e) {
        auto self = weak.lock();
        if (!self) return true;
        // Each touch event starts its own one-shot timer to reopen the gate, whatever its phase.
        // The gate closes just at the release that opens the dialog, so a further release before a
        // timer fires opens nothing.
        self->timers.set(
            HEAL_TAP_GATE_MS,
            [weak](const platform::TimerEvent&) {
                if (auto s = weak.lock()) s->healTapAllowed = true;
            },
            1);
        const bool release =
            e.phase == platform::TouchPhase::Ended || e.phase == platform::TouchPhase::Cancelled;
        if (release && self->healTapAllowed) {
            self->healTapAllowed = false;
            ScreenRegistry::open("LifePresentDialog", *self->social, {}, [](const DialogEvent&) {});
            GoogleAnalytics::sendScreenEasyTracker("ad_life");
        }
        return true;
    };
    MenuPulse::start(l.heal, l.tweens, l.timers,
                     {{500, 0.46}, {200, HEAL_SCALE}, {1000, 0.37}, {200, HEAL_SCALE}}, 1500);
}

// Presents waiting, else requests waiting, decide the dialog and the pulse.
enum class Waiting { Presents, Requests, None };
Waiting socialWaiting() {
    const auto& s = JovalinService::state();
    // The friend list decides first: without friends, waiting presents or requests count as
    // nothing.
    if (s.JOVALIN_FRIEND_LIST.empty()) return Waiting::None;
    if (!s.JOVALIN_PRESENT_LIST.empty()) return Waiting::Presents;
    if (!s.JOVALIN_PRESENT_REQUEST_LIST.empty()) return Waiting::Requests;
    return Waiting::None;
}

// Switches the button between 0.45 and 0.4 by scheduling itself again after 200 ms. The chain ends
// when the layer or the button is gone, or once the matching alert has been marked as seen.
void socialPulse(const std::weak_ptr<Layer>& weak, Waiting waiting, bool big) {
    auto l = weak.lock();
    if (!l || !l->socialHeart || l->socialHeart->isRemoved()) return;
    // Read anew at each step, so setting the flag through the refresher stops a running pulse at
    // its next step.
    const bool seen = waiting == Waiting::Presents ? mod().presentsAlertSeen : mod().requestsAlertSeen;
    if (seen) return;
    l->socialHeart->xScale = l->socialHeart->yScale = big ? 0.45 : 0.4;
    l->timers.set(
        200, [weak, waiting, big](const platform::TimerEvent&) { socialPulse(weak, waiting, !big); }, 1);
}

void buildSocialHeart(const std::shared_ptr<Layer>& layer) {
    Layer& l = *layer;
    l.socialHeart =
        DrawUtility::newButton(*l.heartBar, "button_heart_jovalin.png", 585, HEART_Y, HEART_BUTTON_SCALE,
                               HEART_BUTTON_SCALE, [](DrawUtility::Button&) {
                                   auto self = newest();
                                   if (!self) return;
                                   // Asked again at the tap, because the lists may have changed
                                   // since the button was built.
                                   const Waiting w = socialWaiting();
                                   const char* name = w == Waiting::Presents ? "JovalinLifePresentGetDialog"
                                                      : w == Waiting::Requests
                                                          ? "JovalinLifePresentRequestDialog"
                                                          : "JovalinLifePresentDialog";
                                   ScreenRegistry::open(name, *self->social, {}, [](const DialogEvent&) {});
                               });
    l.socialHeart->name = "socialHeart";
    const Waiting w = socialWaiting();
    if (w != Waiting::None) socialPulse(layer, w, true);
}

// The order counts: drawing the hearts sets lastHeartX, from which buildTimerBox() takes its
// place. The filled bar is then put above its place and slides down in 500 ms.
void buildHeartBar(const std::shared_ptr<Layer>& layer) {
    Layer& l = *layer;
    DrawUtility::newImage(*l.heartBar, "frame_heart.png", 300, HEART_Y, 0.7, 0.7);
    const int n = lives();
    for (int i = 1; i <= n; ++i) drawHeart(l, false);
    showPlusLifeOn(l);
    if (socialOn()) buildSocialHeart(layer);
    if (LifeTimer::isEnabled()) buildTimerBox(layer);
    if (n <= 0) buildHeal(layer);
    l.heartBar->y = -100;
    platform::TweenParams p;
    p.time = 500;
    p.y = HEART_BAR_Y;
    l.tweens.to(l.heartBar, p);
}

// --- top bar, rival card, buttons ---

void buildTopBar(Layer& l) {
    const int level = static_cast<int>(SaveData::getLevel().toInt(1));
    auto lv = DrawUtility::newTextWithShadow(*l.top, "レベル " + std::to_string(level), 20, 30, 30, 0);
    lv->name = "level";
    const int percent = levelPercent(level, SaveData::getExp().toInt(0));
    auto bar = DrawUtility::newImage(*l.top, levelBarPicture(percent), 280, 30);
    bar->name = "levelBar";
    auto pct = DrawUtility::newTextWithShadow(*l.top, std::to_string(percent) + "%", 280, 30, 24);
    pct->name = "levelPercent";
    // A blank to begin with; updateDekatamaOn() writes the number and needs this text to exist.
    l.gemText = DrawUtility::newText(*l.gem, " ", 390, 30, 26, 0);
    l.gemText->fill = {0, 0, 0, 1};
}

void updateDekatamaOn(Layer& l) {
    l.gemText->setText("でか玉:" + std::to_string(SaveData::getLotGemNum().toInt(0)));
}

// The number comes from keepChallengeNumber() and lies between 1 and rivalNum + 1.
void buildRivalCard(Layer& l, int number) {
    DrawUtility::newImage(*l.card, backgroundPicture(number), 320, 400);
    const int n = mod().rivalNum;
    // Rounds up to the stop's row: with six rivals to a stop, number 7 gives (7 + 5) / 6 = 2. A
    // row without text leaves the title blank.
    const int prefRow = (number + ChallengeList::RIVALS_PER_STOP - 1) / ChallengeList::RIVALS_PER_STOP;
    const auto pref = ChallengeList::get("PREFECTURES", prefRow);
    const std::string title = std::holds_alternative<std::string>(pref) ? std::get<std::string>(pref) : " ";
    auto under = DrawUtility::newText(*l.card, title, 316, 246, 46);
    under->fill = {1, 1, 1, 1};
    auto front = DrawUtility::newText(*l.card, title, 320, 250, 46);
    front->fill = {0, 0, 0, 1};
    front->name = "prefecture";

    // These values stay when number is rivalNum + 1, that is, when no rival is left to beat.
    std::string picture = "rival/rival289.png";
    std::string line = "ペスカ ??,???,???点";
    if (number <= n) {
        const auto row = ChallengeList::get("RIVALS", number);
        const auto* rival = std::get_if<ChallengeList::RivalRow>(&row);
        // Both laps share one set of portraits, so a second-lap number is brought back into the
        // first lap for the file name. The name and score still come from the full row number.
        const int m =
            number > ChallengeList::RIVALS_PER_LAP ? number - ChallengeList::RIVALS_PER_LAP : number;
        picture = "rival/rival" + std::to_string(m) + ".png";
        const int tries = static_cast<int>(SaveData::getChallengeCnt().toInt(0));
        // Eased by the failed tries in the same way as the target on the map's panel, so both
        // screens show the same score. A missing row counts as score 0.
        const auto score = static_cast<int64_t>(SystemUtility::reScore(tries, rival ? rival->score : 0));
        line = (rival ? rival->name : std::string(" ")) + " " +
               SystemUtility::separeteNumberWithComma(score) + "点";
        if (auto taunt = rivalComment(tries)) {
            auto balloon = Group::create(l.card.get());
            balloon->name = "taunt";
            DrawUtility::newImage(*balloon, "result_balloon2.png", 455, 370, 1.4, 1.1);
            auto text = DrawUtility::newTextLine(*balloon, *taunt, 468, 370, 28, 30);
            text->setFillColor(0, 0, 0);
        }
    }
    auto portrait = DrawUtility::newImage(*l.card, picture, 200, 390);
    portrait->name = "rival";
    auto name = DrawUtility::newTextWithShadow(*l.card, line, 320, 520, 32);
    name->name = "rivalLine";
}

void updateGachaAbleOn(Layer& l) {
    const int64_t tickets = SaveData::getGachaTicketNum().toInt(0);
    l.ticketBadge->isVisible = tickets > 0;
    l.ticketCount->isVisible = tickets > 0;
    l.ticketCount->setText(std::to_string(tickets > 0 ? tickets : 0));
}

void showRecordNewIconOn(Layer& l) {
    l.recordBadge->isVisible = SaveData::getFlgYamanotesen().isOne() || SaveData::getFlgNankyoku().isOne();
}

void buildOptions(Layer& l) {
    l.options = DrawUtility::newButton(*l.card, "menu_button.png", 95, 660, 1, 1,
                                       [](DrawUtility::Button&) { openDialog("OptionDialog"); });
    l.options->name = "options";
    // The badges are children of the options button, so their places count from the button's
    // centre and they go when it goes.
    l.ticketBadge = DrawUtility::newImage(*l.options, "bikabika.png", 45, -45, 0.4, 0.4);
    l.ticketBadge->name = "ticketBadge";
    l.ticketCount = DrawUtility::newText(*l.options, "0", 45, -45, 24);
    l.ticketCount->name = "ticketCount";
    l.recordBadge = DrawUtility::newImage(*l.options, "badge.png", -45, -45);
    l.recordBadge->name = "recordBadge";
    updateGachaAbleOn(l);
    showRecordNewIconOn(l);
    l.play = DrawUtility::newButton(*l.card, PLAY_BUTTON.picture, PLAY_BUTTON.x, PLAY_BUTTON.y, 1, 1,
                                    [](DrawUtility::Button&) { openDialog("MainMapDialog"); });
    l.play->name = "play";
}

// Serves the first build and later refreshes alike: the group is emptied, then the button and the
// level text are made anew from the save data.
void updateZenriOn(Layer& l) {
    l.bike->removeAll();
    const int64_t c = SaveData::getZenriCurrentNo().toInt(1);
    const BikePicture pic = bikePicture(c, SaveData::getZenriHaveNo(9).toInt(1));
    l.bikeButton = DrawUtility::newButton(*l.bike, pic.file, 520, 650, pic.scale, pic.scale,
                                          [](DrawUtility::Button&) { openDialog("UpdateZenriDialog"); });
    l.bikeButton->name = "bike";
    // A picture file that starts with "player" while c lies outside 1 to 8 shows the level of bike
    // 1. So c = 9 with such a file reads bike 1 and with another file bike 9, while c = 3 stays 3.
    const int64_t shown = pic.file.rfind("player", 0) == 0 && (c < 1 || c > 8) ? 1 : c;
    l.bikeLevel = DrawUtility::newText(
        *l.bike, "Lv" + std::to_string(SaveData::getZenriHaveNo(static_cast<int>(shown)).toInt(0)), 585, 700,
        42);
    l.bikeLevel->fill = {0, 0, 0, 1};
    l.bikeLevel->name = "bikeLevel";
}

void buildBike(Layer& l) {
    // A stored 0 becomes bike 1 before the drawing, because updateZenriOn() reads the saved number
    // again.
    if (SaveData::getZenriCurrentNo().toInt(1) == 0) {
        SaveData::setZenriCurrentNo(1);
        SaveData::save();
    }
    updateZenriOn(l);
    // Placed in the bike group's parent, because updateZenriOn() empties the bike group and would
    // take the name with it.
    auto name = DrawUtility::newText(*l.bike->parent(), SaveData::getPlayerName().asText(" "), 520, 575, 24);
    name->fill = {0, 0, 0, 1};
    name->name = "playerName";
}

void buildTips(Layer& l) {
    DrawUtility::newImage(*l.tipsPanel, "orlett_message.png", 400, 850);
    const int i = draws().range(0, TIP_NUM - 1);
    auto text = platform::make<platform::Text>(l.tipsPanel.get(), tip(i), 24, 400);
    text->face = platform::FontFace::Handwritten;
    text->x = 420;
    text->y = 850;
    text->fill = {0, 0, 0, 1};
    text->name = "tip";
}

// --- run starter ---

// The event runs report the event bike's level, stage and item; every other run its rival.
struct EventRunScreens {
    const char* stageType;
    int bike;
    bool bikeAlways; // sent even while not raised, as level 1
    SaveValue (*stage)();
};
constexpr EventRunScreens kEventRuns[] = {
    {"vostrel", 6, true, SaveData::getVostrelStage},
    {"solvick", 7, false, SaveData::getSolvickStage},
    {"wumbel", 8, false, SaveData::getWumbelStage},
    {"lunbo", 9, false, SaveData::getLunboStage},
};
constexpr int64_t kLastReportedRival = 576;

// Depends on GameData::stageType(), so initRun() comes first. An event run returns from inside the
// loop and therefore reports no rival number.
void sendRunScreens() {
    const std::string type = GameData::stageType();
    const int64_t item = SaveData::getSkillNo().toInt(0);
    auto send = [](const std::string& screen, int64_t n) {
        GoogleAnalytics::sendScreenEasyTracker(screen + std::to_string(n));
    };
    for (const auto& row : kEventRuns) {
        if (type != row.stageType) continue;
        int64_t level = SaveData::getZenriHaveNo(row.bike).toInt(0);
        // At level 0 vostrel still sends vostrel_zenriLv1, while solvick sends no level at all.
        if (row.bikeAlways && level < 1) level = 1;
        if (level > 0) send(type + "_zenriLv", level);
        send(type + "_stage", row.stage().toInt(1));
        if (item > 0) send(type + "_item", item);
        return;
    }
    // The stored number may stand one past the last rival, so 577, for example, is sent as 576.
    send("/run/stagenum", std::min(SaveData::getChallengeNo().toInt(1), kLastReportedRival));
    if (item > 0) send("stage_item", item);
}

void enterRunScene(const std::weak_ptr<Layer>& weak) {
    if (mod().enterRun) mod().enterRun(GameData::stageType());
    JovalinService::client().getDisplayName();
    // Locked after the run callback, which may already have removed the menu. If the layer is
    // still there, the pulses and other tweens left on it stop here.
    if (auto l = weak.lock()) l->tweens.cancelAll();
}

// The first heart flies to the centre turning once, grows, and the run begins.
void playHeartToRun(const std::shared_ptr<Layer>& layer) {
    Layer& l = *layer;
    std::weak_ptr<Layer> weak = layer;
    auto heart = l.firstHeart.lock();
    // With no usable heart there is no tween to finish, so the run has to be entered directly or
    // it would not start.
    if (!heart || heart->isRemoved() || !heart->parent()) {
        enterRunScene(weak);
        return;
    }
    double cx = 0, cy = 0;
    // The tween moves the heart in its parent's coordinates, so the screen centre has to be
    // converted into those of the heart bar.
    heart->parent()->contentToLocal(platform::CONTENT_WIDTH / 2, platform::CONTENT_HEIGHT / 2, cx, cy);
    platform::TweenParams fly;
    fly.time = 500;
    fly.x = cx;
    fly.y = cy;
    fly.rotation = heart->rotation + 360;
    // The growth starts from the end of the flight: 500 ms, then 1000 ms, so the run begins after
    // about 1500 ms. The callbacks hold the layer weakly because the layer's own tween manager
    // keeps them.
    fly.onComplete = [weak](platform::DisplayObject& o) {
        auto self = weak.lock();
        if (!self) return;
        platform::TweenParams grow;
        grow.time = 1000;
        grow.xScale = grow.yScale = 10;
        grow.onComplete = [weak](platform::DisplayObject&) { enterRunScene(weak); };
        self->tweens.to(o.shared_from_this(), grow);
    };
    l.tweens.to(heart, fly);
}

void noLivesOn(Layer& l) {
    AudioManager::stopBGM(1);
    AudioManager::playSE("start");
    ScreenRegistry::open("RepairDialog", *l.dialogs, {}, [](const DialogEvent& e) {
        // A heart gained in the dialog is drawn at once through the public call. Closing gives the
        // back key to the menu again and restarts the title music.
        if (e.name == "addedLife") {
            MainMenu::addLife(1);
        } else if (e.name == "closed") {
            backToMenu();
            AudioManager::playBGM("title");
        }
    });
}

void runActionOn(const std::optional<std::string>& stageType) {
    auto layer = newest();
    if (!layer) return;
    Layer& l = *layer;
    if (lives() <= 0) {
        noLivesOn(l);
        return;
    }
    AudioManager::stopBGM(AudioManager::getCurentBGMTrack());
    // A repeated call skips this block, so the run is set up, reported and animated once per
    // layer.
    if (!l.runStarted) {
        l.balloon->removeAll();
        l.runStarted = true;
        if (l.settings) l.settings->isEnabled = false;
        // With the listener off, the ticker cannot add hearts or move the timer box while the
        // first heart is flying.
        LifeTimer::setEventListener();
        GameData::initRun(stageType);
        sendRunScreens();
        if (auto root = l.root.lock()) l.blocker = DrawUtility::createBlocker(*root, 0);
        playHeartToRun(layer);
    }
    // The blocker lies over everything of the layer, so the key stops there.
    if (l.blocker) SystemUtility::backKeyListener(*l.blocker, nullptr);
}

// --- entry prompts ---

int64_t today() { return dayNumber(platform::Runtime::current().clock().localNow()); }

void openPrompt(Layer& l, const std::string& name) {
    // Set before the dialog opens, so that a closed event sent during the opening still leaves the
    // flag cleared.
    mod().promptOpen = true;
    ScreenRegistry::open(name, *l.dialogs, {}, [](const DialogEvent& e) {
        if (e.name == "closed") mod().promptOpen = false;
    });
}

// At most one: the first that opens ends the series until the next build of the layer.
void entryPrompts(Layer& l) {
    // The checks run in order of priority, and each tests promptOpen again, so a prompt opened
    // further up blocks the rest. The help, Pelbrix and notice prompts save their mark before
    // opening, which keeps them from coming back at the next build.
    auto& m = mod();
    if (!m.promptOpen && SaveData::getTutorialA().toInt(0) == 0 && SaveData::getExp().toInt(0) == 0)
        openPrompt(l, "TutorialDialog");
    if (!m.promptOpen && SaveData::getJovalinHelpSeen().toInt(0) == 0 && socialOn()) {
        SaveData::setJovalinHelpSeen(1);
        SaveData::save();
        openPrompt(l, "JovalinHelpDialog");
    }
    if (!m.promptOpen && SaveData::getZenriHaveNo(5).toInt(0) > 4 &&
        SaveData::getPelbrixUsablePopup().toInt(0) == 0) {
        SaveData::setPelbrixUsablePopup(1);
        SaveData::save();
        openPrompt(l, "PelbrixZenriUsableDialog");
    }
    const int64_t day = today();
    // The mark is the day number itself, so the notice is due again as soon as the date differs,
    // in either direction.
    if (!m.promptOpen && SaveData::getDayNoticeOpen().toInt(0) != day) {
        SaveData::setDayNoticeOpen(day);
        SaveData::save();
        openPrompt(l, "NoticeDialog");
    }
    // day % 100 is the day of the month, and the type drawn in load() shifts it, which spreads the
    // prompt over different days for different players. Type 3 gives days 4, 11, 18 and 25, since
    // 4 + 3 = 7. It also takes level 7 or higher.
    if (!m.promptOpen && !SaveData::getEvalution().asBool(false) && SaveData::getLevel().toInt(1) > 6 &&
        (day % 100 + SaveData::getEvalutionType().toInt(0)) % 7 == 0)
        openPrompt(l, "Evaluation2Dialog");
}

// The calls by which other screens refresh the menu. Those that draw look up the newest layer
// first and do nothing when there is none.
class Refreshers final : public services::MenuRefreshers {
public:
    void runAction(const std::optional<std::string>& stageType) override { runActionOn(stageType); }
    void addLife(int n) override {
        if (auto l = newest()) addHearts(*l, n);
    }
    void addLifeAndToast() override {
        if (auto l = newest(); l && lives() < GameConst::MAX_LIFE_NUM) {
            // Worked out before setLife(), after which the difference would be 0. The new count is
            // stored before addHearts(), which reads it. With full lives just the toast appears.
            const int missing = GameConst::MAX_LIFE_NUM - lives();
            SaveData::setLife(GameConst::MAX_LIFE_NUM);
            SaveData::setLifeTime(0);
            SaveData::save();
            addHearts(*l, missing);
        }
        if (newest()) Toast::show("ゼンリが全回復！", 230);
    }
    void showPlusLife() override {
        if (auto l = newest()) showPlusLifeOn(*l);
    }
    void movieAdHide() override {
        auto l = newest();
        if (!l || !l->heal) return;
        l->heal->removeSelf();
        // Dropping the pointer makes a second call return early instead of removing the sprite
        // again.
        l->heal.reset();
    }
    void updateDekatama() override {
        if (auto l = newest()) updateDekatamaOn(*l);
    }
    void updateZenri() override {
        if (auto l = newest()) updateZenriOn(*l);
    }
    void updateGachaAble() override {
        if (auto l = newest()) updateGachaAbleOn(*l);
    }
    void showRecordNewIcon() override {
        if (auto l = newest()) showRecordNewIconOn(*l);
    }
    void hideRecordNewIcon() override {}
    // The map's rival balloon takes its text from here, so without a menu layer the map shows no
    // remark.
    std::optional<std::string> getRivalComment(int tries) override {
        if (!newest()) return std::nullopt;
        return rivalComment(tries);
    }
    // The pulse of the social heart reads these two flags, and passing false lets a later menu
    // build pulse again.
    void SeenJovalinPresentAlert(bool flag) override { mod().presentsAlertSeen = flag; }
    void SeenJovalinRequestAlert(bool flag) override { mod().requestsAlertSeen = flag; }
};

// A stored rival number that is no whole number from the first reads as the first.
int keepChallengeNumber() {
    const SaveValue stored = SaveData::getChallengeNo();
    int64_t n = stored.toInt(0);
    // A fraction such as 3.5 is turned into 0 here and so reaches the branch that clears the
    // entry.
    if (stored.isNumber() && stored.asNumber() != std::floor(stored.asNumber())) n = 0;
    // One past the last rival is a valid value and means the race is finished. rivalNum must be
    // set by then, so load() has to run first.
    const int last = mod().rivalNum + 1;
    if (n > last) {
        SaveData::setChallengeNo(last);
        n = last;
    } else if (n < 1) {
        SaveData::setChallengeNo(); // no entry there: it reads as the first again
        n = 1;
    }
    // Stored only: the next save writes them.
    SaveData::setIsBossClear(0);
    return static_cast<int>(n);
}

} // namespace

// Does its work once per game context; later calls return at the loaded flag.
void load() {
    auto& m = mod();
    if (m.loaded) return;
    m.loaded = true;
    // 0 stands for a type not drawn yet. The draw gives 1 to 6 and is saved, so the player keeps
    // it; the second type below works the same way.
    if (SaveData::getVostrelUserType().toInt(0) == 0) {
        SaveData::setVostrelUserType(draws().range(1, 6));
        SaveData::save();
    }
    if (SaveData::getEvalutionType().toInt(0) == 0) {
        SaveData::setEvalutionType(draws().range(1, 6));
        SaveData::save();
    }
    // The table's real size sets the bound for the stored number; the constant steps in when the
    // list gives no table.
    const auto rivals = ChallengeList::get("RIVALS");
    const auto* table = std::get_if<ChallengeList::Rivals>(&rivals);
    m.rivalNum = table ? table->size() : ChallengeList::RIVAL_NUM;
    m.presentsAlertSeen = m.requestsAlertSeen = false;
}

void open(platform::Group& parent) {
    load();
    auto& m = mod();
    auto root = Group::create(&parent);
    root->name = NAME;
    auto layer = std::make_shared<Layer>();
    root->user = layer; // the layer lives as long as its group
    layer->root = root;
    // From here newest() finds this layer, which backToMenu() and openDialog() rely on further
    // down.
    m.last = layer;
    Layer& l = *layer;

    // 1. Nothing of the title below takes a touch; the groups back to front.
    DrawUtility::createBlocker(*root, 0);
    for (GroupPtr* g : {&l.top, &l.card, &l.tipsPanel, &l.bike, &l.gem, &l.balloon, &l.heartBar, &l.social})
        *g = Group::create(root.get());
    l.social->name = "socialDialogs";
    // 2.
    l.healTapAllowed = true;
    JovalinService::AsyncUpdateUserAccessPage("mainmenu");
    // 3.
    const int number = keepChallengeNumber();
    // 4.
    buildHeartBar(layer);
    // 5.
    buildTopBar(l);
    updateDekatamaOn(l);
    // 6.
    l.dialogs = Group::create(root.get());
    // openDialog() uses this group without a check, so it has to exist before the first button and
    // before a saved target can open anything.
    l.dialogs->name = "menuDialogs";
    l.settings = DrawUtility::newButton(*l.top, "button_setting.png", 600, 30, 0.8, 0.8,
                                        [](DrawUtility::Button&) { openDialog("SettingDialog"); });
    l.settings->name = "settings";
    backToMenu();
    // 7, 8.
    buildRivalCard(l, number);
    // 9.
    buildOptions(l);
    // 10.
    buildBike(l);
    // 11.
    l.collabo = DrawUtility::newButton(*l.card, COLLABO_BUTTON.picture, COLLABO_BUTTON.x, COLLABO_BUTTON.y, 1,
                                       1, [](DrawUtility::Button&) { openDialog("MainCollaboDialog"); });
    l.collabo->name = "collabo";
    // 12. The rival card in front of the tip.
    buildTips(l);
    // Moved to the front one after another, so the last in the list, the dialog group, ends above
    // the rest.
    for (Group* g : {l.card.get(), l.bike.get(), l.gem.get(), l.balloon.get(), l.heartBar.get(),
                     l.social.get(), l.dialogs.get()})
        g->toFront();
    // 13.
    const std::string target = SaveData::getAutoSce().asText();
    if (target == "STAGE")
        openDialog("MainMapDialog");
    else if (target == "COLLABO")
        openDialog("MainCollaboDialog");
    // 14.
    m.promptOpen = false;
    // The flag is cleared just before, since a prompt that went down with an earlier menu might
    // have left it set and would block the series.
    entryPrompts(l);
    // 15.
    const auto& s = JovalinService::state();
    if (JovalinService::getActiveNetworkInfo() == 1 && !s.JOVALIN_FRIEND_LIST.empty() && socialOn() &&
        JovalinService::client().getIsFetchPresents() == 1)
        JovalinService::client().getPresentsListSize();
    // 16.
    backToMenu();
    // 17.
    if (SystemUtility::debugMode()) {
        // Both groups are made after the reordering, so they lie above the menu's dialogs. The
        // button's group comes first, which puts the debug dialog in front of its own button.
        auto debugLow = Group::create(root.get());
        auto debugHigh = Group::create(root.get());
        debugHigh->name = "debugDialogs";
        std::weak_ptr<Group> into = debugHigh;
        l.debug =
            DrawUtility::newButton(*debugLow, "model_met.png", 60, 50, 1, 1, [into](DrawUtility::Button&) {
                if (auto g = into.lock())
                    ScreenRegistry::open("DebugDialog", *g, {}, [](const DialogEvent& e) {
                        if (e.name == "closed") backToMenu();
                    });
            });
        l.debug->name = "debug";
    }
}

// The whole date, so that the same day a month later is another day.
int64_t dayNumber(const platform::LocalTime& date) {
    // The last four digits are month and day, so month 3, day 5 ends in 0305. entryPrompts()
    // relies on this when it takes the day of the month with % 100.
    return int64_t{date.year} * 10000 + date.month * 100 + date.day;
}

// A borrowed pointer, or null without a menu. It is good just as long as the layer lives, so fetch
// it anew instead of keeping it.
platform::Group* dialogLayer() {
    auto l = newest();
    return l ? l->dialogs.get() : nullptr;
}

void registerScreen(RunEntry enterRun) {
    // Has to be set before a run can start: enterRunScene() passes over an empty callback, and the
    // heart animation would then end without a run.
    mod().enterRun = std::move(enterRun);
    services::install<services::MenuRefreshers>(std::make_unique<Refreshers>());
    ScreenRegistry::Dialog menu;
    // The menu takes neither the arguments nor the listener, so whoever opens it through the
    // registry gets no dialog events from it.
    menu.open = [](platform::Group& parent, const ScreenRegistry::Args&, DialogListener) { open(parent); };
    ScreenRegistry::addDialog(NAME, std::move(menu));
}

} // namespace MainMenu
