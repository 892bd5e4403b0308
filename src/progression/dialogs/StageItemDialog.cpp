/*
 * Draws the shop, keeps at most one chosen item and charges for it when the run starts. Opening
 * resets the choice and builds the widgets. Taps on an item only move the choice and change the
 * message; gems leave the save data in pay, which play calls from a timer once the frame has been
 * told to close. The functions share one module state, reached through state(), whose first call
 * settles the costs and reads the rival lists. Texts and buttons are held weakly, so one that is
 * already gone is skipped.
 */
#include "progression/dialogs/StageItemDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "core/TimerManager.hpp"
#include "progression/ChallengeList.hpp"
#include "progression/SkillList.hpp"
#include "services/EventLevelLists.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/ShopGemLabels.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace StageItemDialog {

namespace {

using namespace platform;

// Place n is entry n - 1, and build, tapPlace, pay and cost rely on that order. Only DAKADAMA_X4
// differs by platform: 15 on Android, 5 on iOS.
constexpr Place kPlaces[] = {
    {SkillList::HIGHER_JUMPS, 15, 15},  {SkillList::LONGER_MAGIC_POT, 40, 40},
    {SkillList::BIGGER_LIGHTS, 15, 15}, {SkillList::NO_MORE_LUCIFER, 30, 30},
    {SkillList::DAKADAMA_X4, 15, 5},    {SkillList::BIG_TIME, 20, 20},
    {SkillList::EXP_X4, 15, 15},        {SkillList::SCORE_UP, 30, 30},
};
constexpr int kPlaceNum = static_cast<int>(std::size(kPlaces));
// build lays the places out in rows of four; a ninth would start a third row at y = 190, on top of
// the balloon at y = 200.
static_assert(kPlaceNum == 8);

constexpr const char* kPrompt = "アイテムを選択してください！";
constexpr const char* kTooFew = "でか玉が足りません！";
constexpr double kDimmed = 0.3;
// Delay between closing the frame and paying for and starting the run.
constexpr double kPayAtMs = 300;
// The last Lunbo mission is 105; from 106 on the shop shows the rival race again.
constexpr int kLunboMissionEnd = 106;

struct State {
    DialogFrame frame;
    // Lives as long as the module and serves every opening.
    TimerManager timers;
    // Filled by the first call of state(). Later code dereferences it without a check, so get the
    // state through that function and not from the context directly.
    std::optional<std::array<int, kPlaceNum>> costs;
    bool loaded = false;
    ChallengeList::Texts prefectures{0, {}};
    ChallengeList::Rivals rivals{1, {}};
    int selected = 0; // place 1 to 8, 0 for none
    std::weak_ptr<Text> counter;
    std::weak_ptr<Text> message;
    std::weak_ptr<DrawUtility::Button> close;
    std::array<std::weak_ptr<DrawUtility::Button>, kPlaceNum> buttons;
};

State& state() {
    State& s = core::GameContext::current().moduleState<State>();
    if (!s.costs) {
        std::array<int, kPlaceNum> c{};
        const bool android = SystemUtility::isAndroid();
        for (int i = 0; i < kPlaceNum; ++i) c[i] = android ? kPlaces[i].androidCost : kPlaces[i].iosCost;
        s.costs = c;
    }
    if (!s.loaded) {
        // Set before the lists are read, so they are asked for once per module state. If a result
        // holds another type, the default lists stay in use.
        s.loaded = true;
        auto prefectures = ChallengeList::get("PREFECTURES");
        auto rivals = ChallengeList::get("RIVALS");
        if (auto* p = std::get_if<ChallengeList::Texts>(&prefectures)) s.prefectures = *p;
        if (auto* r = std::get_if<ChallengeList::Rivals>(&rivals)) s.rivals = *r;
    }
    return s;
}

int gems() { return static_cast<int>(SaveData::getLotGemNum().toInt(0)); }

// The id alone picks the file, except that DAKADAMA_X4 has an "r" before the extension.
std::string picture(int id) {
    return "lot_item" + std::to_string(id) + (id == SkillList::DAKADAMA_X4 ? "r" : "") + ".png";
}

void setMessage(State& s, const std::string& text) {
    if (auto m = s.message.lock()) m->setText(text);
}

// The two lines of the balloon: the next Lunbo mission, or the next rival with its target.
std::array<std::string, 2> preview(const State& s) {
    if (GameData::stageType() == "lunbo") {
        int n = static_cast<int>(SaveData::getLunboStage().toInt(1));
        // A stored 0 counts as mission 1. Past the last mission, control leaves this block and the
        // rival lines below are used.
        if (n == 0) n = 1;
        if (n < kLunboMissionEnd) {
            const auto entry = LunboLevelList::get("CLEARTERM", n);
            const auto* row = std::get_if<ClearTermRow>(&entry);
            return {"次のミッション！", std::to_string(n) + ". " + (row ? row->explain : std::string())};
        }
    }
    const int stored = static_cast<int>(SaveData::getChallengeNo().toInt(1));
    // A stored number beyond the last rival means the race is finished; the last rival is then
    // shown again with a note that it is cleared.
    const bool complete = stored > ChallengeList::RIVAL_NUM;
    const int c = complete ? ChallengeList::RIVAL_NUM : stored;
    // r is the rival's number within its lap and c the number over both. Name and stop come from
    // r, the target score from c: the first rival of the second lap reuses the name of rival 1 but
    // has its own score.
    const int r = c > ChallengeList::RIVALS_PER_LAP ? c - ChallengeList::RIVALS_PER_LAP : c;
    // Division rounded up. With S rivals per stop, rivals 1 to S give stop 1 and rival S + 1 gives
    // stop 2.
    const int p = (r + ChallengeList::RIVALS_PER_STOP - 1) / ChallengeList::RIVALS_PER_STOP;
    const std::string* stop = s.prefectures.at(p);
    const auto* named = s.rivals.at(r);
    const auto* target = s.rivals.at(c);
    const int tries = static_cast<int>(SaveData::getChallengeCnt().toInt(0));
    const auto score = static_cast<int64_t>(SystemUtility::reScore(tries, target ? target->score : 0));
    return {"次は" + (stop ? *stop : std::string()) + (complete ? "　クリア済み！もう一回挑戦！" : ""),
            "挑戦者「" + (named ? named->name : std::string()) + "」 目標スコア : " + std::to_string(score) +
                "点"};
}

void openOffer(State& s, const std::string& name, const ScreenRegistry::Args& args) {
    if (auto* top = s.frame.subLayer()) ScreenRegistry::open(name, *top, args, {});
}

// Chooses, switches or clears the item; place must be 1 to 8. The price check comes first and
// returns early, so a refused tap leaves an earlier choice as it was. A count equal to the cost is
// enough: 15 gems allow place 1 but not place 2, which costs 40.
void tapPlace(int place) {
    State& s = state();
    const Place& item = kPlaces[place - 1];
    const int k = (*s.costs)[place - 1];
    if (k > gems()) {
        setMessage(s, kTooFew);
        if (SystemUtility::isAndroid())
            openOffer(s, "VostrelAdItemDialog", {{"cost", int64_t{k}}, {"id", int64_t{item.id}}});
        return;
    }
    if (s.selected)
        if (auto old = s.buttons[s.selected - 1].lock()) old->alpha = kDimmed;
    // Second tap on the chosen item: its button was dimmed just above, so only the number and the
    // message are left to reset.
    if (s.selected == place) {
        s.selected = 0;
        setMessage(s, kPrompt);
        return;
    }
    s.selected = place;
    if (auto b = s.buttons[place - 1].lock()) b->alpha = 1;
    setMessage(s, SkillList::itemName(item.id, "でか玉"));
}

bool showing(const State& s) { return DialogKit::isShowing(s.frame); }

// Once play has started closing the frame, isClosing ends this early, so cancelAll can't drop the
// payment that is waiting on the same timers.
void closeShop() {
    State& s = state();
    if (!showing(s) || s.frame.isClosing()) return;
    s.frame.close();
    s.timers.cancelAll();
}

// The back key follows the close button: while that button is disabled or gone, the key does
// nothing.
void backKey() {
    State& s = state();
    auto close = s.close.lock();
    if (!close || !close->isEnabled) return;
    closeShop();
}

// place must be 1 to 8. The gem count is read again here because it may have changed since the
// tap, and the result stops at 0: 50 gems less 15 leave 35, 10 less 15 leave 0.
void pay(int place) {
    State& s = state();
    const Place& item = kPlaces[place - 1];
    SaveData::setLotGemNum(std::max(0, gems() - (*s.costs)[place - 1]));
    SaveData::setSkillNo(item.id);
    SaveData::save();
    MainMenu::updateDekatama();
}

void play() {
    State& s = state();
    if (!showing(s) || s.frame.isClosing()) return;
    // Hidden at once but removed only by the timer; the weak pointer covers a backdrop that is
    // destroyed in between.
    std::weak_ptr<DisplayObject> backdrop;
    if (auto* b = s.frame.backdrop()) {
        b->isVisible = false;
        backdrop = b->weak_from_this();
    }
    // Copied for the timer, since a new opening sets selected back to 0.
    const int place = s.selected;
    s.frame.close();
    s.timers.set(
        kPayAtMs,
        [backdrop, place](const TimerEvent&) {
            if (auto b = backdrop.lock()) b->removeSelf();
            // Without a life nothing is charged, yet the menu action below still runs.
            if (place && SaveData::getLife().toInt(0) >= 1) pay(place);
            MainMenu::runAction(GameData::stageType());
        },
        1);
}

// Expects selected to be 0 and the costs to be filled: every item button starts dimmed and no
// choice is drawn.
void build(State& s, DialogFrame& f) {
    Group& g = *f.group();
    g.name = NAME;
    DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1.05, 1.4);

    auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 255, -400, 0.6, 0.6,
                                                          [](DrawUtility::Button&) { closeShop(); }));
    close->name = "close";
    s.close = close;
    f.setBackButton(close);

    auto counter =
        DialogKit::addText(g, "でか玉所持数：" + std::to_string(gems()), 0, -385, 32, DialogKit::kBlack);
    counter->name = "gems";
    s.counter = counter;
    auto message = DialogKit::addText(g, kPrompt, 0, -320, 32, DialogKit::kRed);
    message->name = "message";
    s.message = message;

    for (int i = 0; i < kPlaceNum; ++i) {
        // Integer remainder and quotient give column and row: i = 5 is column 1, row 1, so x = -65
        // and y = -10.
        const double x = -195 + 130 * (i % 4), y = -210 + 200 * (i / 4);
        const int place = i + 1;
        auto b = f.addButton(DrawUtility::newButton(g, "lot_item0.png", x, y, 1, 1,
                                                    [place](DrawUtility::Button&) { tapPlace(place); }));
        b->icon = DrawUtility::newImage(*b, picture(kPlaces[i].id), 0, 0);
        b->alpha = kDimmed;
        b->name = "item" + std::to_string(place);
        s.buttons[i] = b;
        DrawUtility::newImage(g, "item_score_green.png", x - 22, y + 78, 0.5, 0.5);
        DialogKit::addText(g, std::to_string((*s.costs)[i]), x + 2, y + 78, 28, DialogKit::kBlack, 0)->name =
            "cost" + std::to_string(place);
    }

    DrawUtility::newImage(g, "txtwin_fukidasi.png", 0, 200, 0.95, 1);
    const auto lines = preview(s);
    DialogKit::addText(g, lines[0], 0, 175, 28, DialogKit::kBlack)->name = "preview1";
    DialogKit::addText(g, lines[1], 0, 225, 24, DialogKit::kBlack)->name = "preview2";

    const bool android = SystemUtility::isAndroid();
    // On Android PLAY moves 90 to the left to make room for the video button at x = 150.
    auto playButton =
        f.addButton(DrawUtility::newTextButton(g, "button_short.png", "PLAY", android ? -90 : 0, 360, 1, 1, 0,
                                               0, 44, [](DrawUtility::Button&) { play(); }));
    playButton->name = "play";
    playButton->text->fill = {1, 1, 1, 1};
    if (android) {
        auto video = f.addButton(
            DrawUtility::newButton(g, "vostrel_button_dbget.png", 150, 360, 1, 1, [](DrawUtility::Button&) {
                openOffer(state(), "VostrelAdDekaDialog", {});
            }));
        video->name = "videoDeka";
    }
}

} // namespace

std::span<const Place> places() { return kPlaces; }

// Unlike tapPlace and pay, this accepts any number and answers 0 outside 1 to 8.
int cost(int place) {
    if (place < 1 || place > kPlaceNum) return 0;
    return (*state().costs)[place - 1];
}

// While the shop is showing, a second call returns at once and its listener is dropped.
void open(Group& parent, DialogListener listener) {
    State& s = state();
    if (showing(s)) return;
    s.selected = 0;
    DialogStyle style; // backdrop 0.58, "willClose" and "closed", buttons inert while it grows
    const bool opened =
        s.frame.open(parent, style, std::move(listener), [&s](DialogFrame& f) { build(s, f); });
    // If the frame did not open, there is no new group to bind the back key to.
    if (!opened) return;
    SystemUtility::backKeyListener(*s.frame.group(), [] { backKey(); });
}

// Changes the label only; the saved gem count, which tapPlace and pay go by, is untouched.
void glogalSetGemTxt(const std::string& text) {
    State& s = state();
    if (!showing(s)) return;
    if (auto c = s.counter.lock()) c->setText(text);
}

bool isOpen() { return showing(state()); }

Group* group() {
    State& s = state();
    return showing(s) ? s.frame.group() : nullptr;
}

void registerScreen() {
    ScreenRegistry::addDialog(NAME, {[](Group& parent, const ScreenRegistry::Args&, DialogListener listener) {
                                         open(parent, std::move(listener));
                                     },
                                     {}});
    // Both names lead to the same counter, and a call while the shop is not showing is ignored.
    for (const char* from : {"nomal", "lunbo"}) ShopGemLabels::add(from, glogalSetGemTxt);
}

} // namespace StageItemDialog
