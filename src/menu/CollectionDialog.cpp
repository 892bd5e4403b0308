/*
 * Shows the player's collections in one dialog: a column of tab buttons at the left and one
 * content group per tab, filled only while its tab is chosen. press acts on a button and showTab
 * swaps the contents: it ends what the old tab had running, empties its group and builds the new
 * one. The module in the game context outlives the dialog, so buildFrame resets it and the queries
 * ask isOpen first. Timers and tweens come from the frame, and the record flags are cleared once
 * their news has been shown.
 */
#include "menu/CollectionDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "menu/CollectionViewers.hpp"
#include "menu/OptionDialog.hpp"
#include "platform/ScrollView.hpp"
#include "progression/GoldPot.hpp"
#include "progression/NankyokuList.hpp"
#include "progression/StationList.hpp"
#include "services/GameService.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/Social.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace CollectionDialog {

namespace {

using namespace platform;
using Milestones::Ladder;

// The content column right of the tab buttons.
constexpr double CX = 40;
constexpr double kTabX = -245;
constexpr double kStripY = -115;
constexpr double kStationPictureY = 65;
constexpr double kArrowY = 215;
constexpr double kRateY = 330;
constexpr Color kDarker{0.55, 0.55, 0.55, 1};

// The state of the station strip while its tab is up. row is the station in the middle, 0 for the
// start and -1 when no strip has been built. The pointers are weak because the display tree holds
// the objects, and they come back empty once the objects are gone.
struct Station {
    int row = -1;
    bool moving = false;
    std::weak_ptr<Group> cards;
    std::weak_ptr<Image> frameCard, picture;
    TimerManager::HandlePtr settle;
};

// contents maps a tab's key to its group, and tab is the key now shown, empty until the first
// showTab.
struct Module {
    DialogFrame frame;
    std::string tab;
    std::map<std::string, std::weak_ptr<Group>> contents;
    std::weak_ptr<Image> stationBadge, nankyokuBadge;
    Station station;
};

Module& mod() { return core::GameContext::current().moduleState<Module>(); }

std::string comma(int64_t n) { return SystemUtility::separeteNumberWithComma(n); }

std::shared_ptr<Text> text(Group& g, const std::string& s, double y, double size,
                           Color colour = DialogKit::kBlack) {
    return DialogKit::addText(g, s, CX, y, size, colour);
}

int ladderSize(Ladder ladder) {
    return ladder == Ladder::Station ? StationList::size() : NankyokuList::size();
}

int ladderDistance(Ladder ladder, int row) {
    if (ladder == Ladder::Station) {
        const auto* r = StationList::getData(row);
        return r ? r->distance : 0;
    }
    const auto* r = NankyokuList::getData(row);
    return r ? r->distance : 0;
}

void showIcons() {
    MainMenu::showRecordNewIcon();
    OptionDialog::showRecordNewIcon();
}

// The timer is cancelled before the state is dropped. Left running, it would fire into the state
// of a strip built later and end that one's move too early.
void forgetStation(Module& m) {
    if (m.station.settle) m.station.settle->cancel();
    m.station = {};
}

std::shared_ptr<Image> stationPicture(Group& content, int row) {
    const auto* r = StationList::getData(row);
    // Row 0 is the start before the first station and has no picture to show, so the title logo
    // stands there, small and faint.
    const bool start = row < 1 || !r;
    auto picture = DrawUtility::newImage(content, start ? "title_logo.jpg" : std::string(r->imagename), CX,
                                         kStationPictureY, start ? 0.5 : 0.9, start ? 0.5 : 0.9);
    picture->name = "stationPicture";
    if (start) picture->alpha = 0.3;
    return picture;
}

// Moves the strip one card to either side. A press is ignored while a move is under way, past the
// ends and towards a station farther than the best distance without a miss. Row 0 cannot be
// returned to once left, as the target must be at least 1.
void moveStation(int by) {
    Module& m = mod();
    Station& st = m.station;
    auto cards = st.cards.lock();
    TimerManager* timers = m.frame.timers();
    TransitionManager* tweens = m.frame.tweens();
    if (!cards || cards->isRemoved() || st.moving || !timers || !tweens) return;
    const int to = st.row + by;
    if (to < 1 || to > StationList::size()) return;
    if (ladderDistance(Ladder::Station, to) > SaveData::getNoMissDistance().toInt(0)) return;
    st.moving = true;
    st.row = to;
    // The darker frame stands still behind the middle place, so it is hidden while the cards slide
    // past and shown again when the timer settles.
    if (auto f = st.frameCard.lock()) f->isVisible = false;
    TweenParams slide;
    slide.time = SLIDE_MS;
    // Card r lies at r * CARD_STEP inside the group, so this offset brings card "to" to CX.
    slide.x = CX - to * CARD_STEP;
    tweens->to(cards, slide);
    if (auto old = st.picture.lock()) {
        Group* content = old->parent();
        // The new picture is added as the last child, in front of the old one, so it has to be put
        // at the old one's index to lie beneath it.
        auto next = stationPicture(*content, to);
        // The new picture shows at once beneath the old one, which fades away.
        for (size_t i = 0; i < content->numChildren(); ++i)
            if (content->child(i) == old) {
                content->insertAt(i, next);
                break;
            }
        TweenParams fade;
        fade.time = PICTURE_FADE_MS;
        fade.alpha = 0;
        // The faded picture removes itself; st.picture already points to the new one by then.
        fade.onComplete = [](DisplayObject& o) { o.removeSelf(); };
        tweens->to(old, fade);
        st.picture = next;
    }
    // Runs once. The callback looks the state up again instead of holding on to st, and frees the
    // next move.
    st.settle = timers->set(
        MOVE_MS,
        [](const TimerEvent&) {
            Station& s = mod().station;
            s.settle.reset();
            s.moving = false;
            if (auto f = s.frameCard.lock()) f->isVisible = true;
        },
        1);
}

void buildStation(Group& c) {
    const int64_t distance = SaveData::getNoMissDistance().toInt(0);
    text(c, "ハイスコア", -340, 24);
    text(c, comma(SaveData::getBestScore().toInt(0)) + "点", -306, 32, DialogKit::kRed);
    text(c, "ミスせずに走り続けた距離", -262, 24);
    text(c, comma(distance) + "m", -228, 32, DialogKit::kRed);
    text(c, "NEO山手線一周 目標距離", -186, 22);

    const int row = Milestones::currentRung(Ladder::Station, distance);
    Module& m = mod();
    m.station.row = row;
    // Slightly larger than a card and drawn before the strip, so its rim shows around the card in
    // the middle.
    auto frameCard = DrawUtility::newImage(c, "collection_tab_long.png", CX, kStripY, 1.15, 1.15);
    frameCard->name = "stationFrame";
    frameCard->tint = kDarker;
    m.station.frameCard = frameCard;

    // The strip is cut to the panel; its cards slide inside the window.
    auto window = Group::create(&c);
    // The window is centred on the content column: -205 + 490 / 2 is 40, which is CX.
    window->clip = Group::ClipRect{-205, kStripY - 75, 490, 150};
    auto cards = Group::create(window.get());
    cards->name = "stationCards";
    cards->x = CX - row * CARD_STEP;
    // Starts at 0 because the start has a card too. The data is used without a check, so
    // StationList must have a row for 0 up to its size.
    for (int r = 0; r <= StationList::size(); ++r) {
        const auto* data = StationList::getData(r);
        const double x = r * CARD_STEP;
        DrawUtility::newImage(*cards, "collection_tab_long.png", x, kStripY);
        // A station not yet reached hides its name, but its distance is shown as the goal.
        const bool reached = data->distance <= distance;
        DialogKit::addText(*cards, reached ? std::string(data->station) : "???", x, kStripY - 8, 26,
                           DialogKit::kBlack);
        DialogKit::addText(*cards, std::to_string(data->distance) + "m", x, kStripY + 58, 22,
                           DialogKit::kBlack);
    }
    m.station.cards = cards;
    m.station.picture = stationPicture(c, row);

    auto left = DrawUtility::newButton(c, "icon_next.png", CX - 110, kArrowY, -0.8, 0.8,
                                       [](DrawUtility::Button&) { moveStation(-1); });
    left->name = "stationLeft";
    auto right = DrawUtility::newButton(c, "icon_next.png", CX + 110, kArrowY, 0.8, 0.8,
                                        [](DrawUtility::Button&) { moveStation(1); });
    right->name = "stationRight";
    text(c, rateLine(Ladder::Station, row), kRateY, 22);
    showIcons();
}

void buildNankyoku(Group& c) {
    const int64_t total = SaveData::getTotalDistance().toInt(0);
    text(c, "今まで走った距離", -340, 24);
    text(c, comma(total) + "m", -306, 32, DialogKit::kRed);
    const int row = Milestones::currentRung(Ladder::Nankyoku, total);
    const int size = NankyokuList::size();

    ScrollViewOptions o;
    o.left = -205;
    o.top = -270;
    o.width = 490;
    o.height = 570;
    o.horizontalScrollDisabled = true;
    // Room below the last entry, so that the final rungs can also be scrolled up towards the top.
    o.bottomPadding = 2 * ENTRY_STEP;
    auto list = ScrollView::create(c, o);
    list->name = "nankyokuList";
    Group& entries = list->content();
    const double mid = o.width / 2;
    // Read before the flag is cleared further down; after that the badge would never be drawn. The
    // last rung gets none.
    const bool badge = SaveData::getFlgNankyoku().isOne() && row >= 1 && row < size;
    for (int r = 1; r <= size; ++r) {
        const auto* data = NankyokuList::getData(r);
        const double top = (r - 1) * ENTRY_STEP;
        DialogKit::addText(entries, kmHeading(data->distance), mid, top + 24, 26, DialogKit::kBlack);
        // The rungs are in order, so all up to the current one have a medal and their comment.
        const bool reached = r <= row;
        if (reached) {
            auto medal = DrawUtility::newImage(entries, "achievement_ja.png", 90, top + 95, 0.4, 0.4);
            medal->name = "medal" + std::to_string(r);
            if (badge && r == row)
                DrawUtility::newImage(entries, "badge.png", 150, top + 72, 0.6, 0.6)->name = "nankyokuNew";
        }
        DialogKit::addText(entries, reached ? std::string(data->comment) : "????????", 320, top + 80, 22,
                           DialogKit::kBlack);
        DialogKit::addText(entries, reached ? "距離達成!" : "????????", 320, top + 115, 22,
                           reached ? DialogKit::kRed : DialogKit::kBlack);
        DrawUtility::newImage(entries, "ranking_line.png", mid, top + 160, 0.85, 1);
    }
    text(c, rateLine(Ladder::Nankyoku, row), kRateY, 22);
    // Puts the current rung second from the top with the one before it above: row 5 scrolls by 3
    // entries, which brings entry 4 to the top. Rows 0 and 1 need no scrolling.
    if (row >= 2) list->scrollToPosition(std::nullopt, -(row - 2) * ENTRY_STEP, SCROLL_MS);

    // The news has now been seen. The flag is cleared and saved before showIcons, so that the
    // marks are refreshed after the change.
    SaveData::setFlgNankyoku(0);
    SaveData::save();
    showIcons();
}

void buildDonabe(Group& c) {
    // Pots count from 1 and damage from 0, so lower values in the save are raised to these.
    const int64_t number = std::max<int64_t>(1, SaveData::getGoldNumber().toInt(1));
    const int64_t damage = std::max<int64_t>(0, SaveData::getGoldPoint().toInt(0));
    const GoldPot::Pot pot = GoldPot::pot(number, damage);
    DrawUtility::newImage(c, "donabematuri.png", CX, -300, 0.95, 0.95);
    DrawUtility::newImage(c, pot.image, CX, -80, 1.3, 1.3)->name = "potPicture";
    DrawUtility::newImage(c, "bikabika.png", CX + 140, -170, 0.7, 0.7);
    DialogKit::addText(c, std::to_string(number) + "回目", CX + 140, -170, 20, DialogKit::kRed);
    text(c, "土鍋耐久度 " + std::to_string(pot.durability - damage) + " / " + std::to_string(pot.durability),
         100, 28);
    text(c, "下の３種類の土鍋を回してお宝ゲット！", 150, 22);
    // The first of the three is the current pot as it looks undamaged; the other two come from the
    // season event table. They stand at x -110, 40 and 190.
    const std::string small[] = {GoldPot::pot(number, 0).image,
                                 std::string(GameConst::SEASON_EVENT_IMAGE_TABLE[0]),
                                 std::string(GameConst::SEASON_EVENT_IMAGE_TABLE[1])};
    for (int i = 0; i < 3; ++i) DrawUtility::newImage(c, small[i], CX + (i - 1) * 150, 250, 0.7, 0.7);
}

// Replaces the shown tab. If the frame has no timers or the group is gone, nothing changes and the
// old tab stays.
void showTab(const std::string& key) {
    Module& m = mod();
    TimerManager* timers = m.frame.timers();
    TransitionManager* tweens = m.frame.tweens();
    auto it = m.contents.find(key);
    if (!timers || !tweens || it == m.contents.end()) return;
    auto content = it->second.lock();
    if (!content) return;
    // The viewers and the station timer are stopped before the old group is emptied, as they work
    // on objects in it.
    CollectionViewers::end();
    forgetStation(m);
    // Pressing the tab already shown empties its own group, so the rebuild leaves no doubles. On
    // the first call the tab is empty and nothing is cleared. The lookup may add an entry, which
    // does not upset "it", as a map's iterators survive insertion.
    if (auto old = m.contents[m.tab].lock()) old->removeAll();
    m.tab = key;
    if (key == "groupYamanotesen")
        buildStation(*content);
    else if (key == "groupNankyoku")
        buildNankyoku(*content);
    else if (key == "groupDonabe")
        buildDonabe(*content);
    else if (key == "groupPelbrix")
        CollectionViewers::build(CollectionViewers::Bike::Pelbrix, *content, *timers, *tweens);
    else if (key == "groupWumbel")
        CollectionViewers::build(CollectionViewers::Bike::Wumbel, *content, *timers, *tweens);
    else if (key == "groupLunbo")
        CollectionViewers::build(CollectionViewers::Bike::Lunbo, *content, *timers, *tweens);
}

// i is the index in TABS. 2 and 3 lead to the boards and leave the current tab alone; 5 and 7 do
// nothing until that bike is owned. 6 needs no such test, since its button is not built without
// the bike.
void press(size_t i) {
    Module& m = mod();
    switch (i) {
    case 0:
        if (auto b = m.stationBadge.lock()) b->isVisible = false;
        showTab(TABS[i]);
        return;
    case 1:
        if (auto b = m.nankyokuBadge.lock()) b->isVisible = false;
        showTab(TABS[i]);
        return;
    case 2: GameService::showBoardOrLogin(false); return;
    case 3: GameService::showBoardOrLogin(true); return;
    case 5:
        if (CollectionViewers::ownedLevel(CollectionViewers::Bike::Pelbrix) > 0) showTab(TABS[i]);
        return;
    case 7:
        if (CollectionViewers::ownedLevel(CollectionViewers::Bike::Lunbo) > 0) showTab(TABS[i]);
        return;
    default: showTab(TABS[i]); return;
    }
}

// In the order of TABS, as buildFrame reads both with the same index; a tab added there needs its
// picture here.
constexpr const char* kTabPictures[] = {
    "icon_yamanote_3.png", "icon_nankyoku_3.png", "icon_rank.png",   "icon_zisseki_2.png",
    "icon_donabe.png",     "icon_pelbrix.png",    "icon_wumbel.png", "icon_lunbo.png",
};

void buildFrame(DialogFrame& f) {
    Module& m = mod();
    Group& g = *f.group();
    g.name = NAME;
    // Clears what an earlier opening left behind, so that showTab finds no old tab to empty.
    m.contents.clear();
    m.tab.clear();
    m.station = {};
    DrawUtility::newImage(g, "dialog_back_result.png", 0, 0)->setSize(600, 800);
    auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 270, -370, 0.6, 0.6,
                                                          [&f](DrawUtility::Button&) { f.close(); }));
    close->name = "close";
    // The groups are made before the tab buttons and so lie beneath them. They stay empty until
    // their tab is shown.
    for (const char* key : TABS) {
        auto content = Group::create(&g);
        content->name = key;
        m.contents[key] = content;
    }
    // Centres the column on 0: eight tabs run from 3.5 steps above to 3.5 below.
    const double firstY = -TAB_STEP * (TABS.size() - 1) / 2;
    using CollectionViewers::Bike;
    for (size_t i = 0; i < TABS.size(); ++i) {
        const bool wumbelAbsent = i == 6 && CollectionViewers::ownedLevel(Bike::Wumbel) < 1;
        // The place stays as a gap, since the others are placed by index and do not move up.
        if (wumbelAbsent) continue;
        auto b = DrawUtility::newButton(g, kTabPictures[i], kTabX, firstY + TAB_STEP * i, 0.9, 0.9,
                                        [i](DrawUtility::Button&) { press(i); });
        b->name = std::string("tab_") + TABS[i];
        const bool inert = (i == 5 && CollectionViewers::ownedLevel(Bike::Pelbrix) < 1) ||
                           (i == 7 && CollectionViewers::ownedLevel(Bike::Lunbo) < 1);
        // Only the look is changed here; press is what ignores these buttons.
        if (inert) b->alpha = 0.5;
        if (i < 2) {
            auto badge = DrawUtility::newImage(g, "badge.png", kTabX + 30, b->y - 28, 0.5, 0.5);
            badge->name = i == 0 ? "stationBadge" : "nankyokuBadge";
            (i == 0 ? m.stationBadge : m.nankyokuBadge) = badge;
        }
    }
    auto stationBadge = m.stationBadge.lock();
    // The station tab opens at once, so its flag is used up now: the badge shows during this
    // opening and is hidden at the next one. The flag of the second tab is cleared only when that
    // tab is built, so its badge keeps coming back until then.
    if (SaveData::getFlgYamanotesen().isOne()) {
        SaveData::setFlgYamanotesen(0);
        SaveData::save();
    } else if (stationBadge) {
        stationBadge->isVisible = false;
    }
    if (auto b = m.nankyokuBadge.lock()) b->isVisible = SaveData::getFlgNankyoku().isOne();
    showTab(TABS[0]);
}

} // namespace

void open(Group& parent, DialogListener listener) {
    JovalinService::AsyncUpdateUserAccessPage(ACCESS_PAGE);
    DialogStyle style = DialogKit::noticeStyle();
    style.inertWhileAnimating = false;
    // The tabs depend on this: showTab draws nothing when the frame has no timers.
    style.withTimers = true;
    mod().frame.open(parent, style, std::move(listener), buildFrame);
}

bool isOpen() { return DialogKit::isShowing(mod().frame); }

std::string currentTab() { return isOpen() ? mod().tab : std::string(); }

// -1 while the dialog is closed or another tab is shown. The module keeps its last values after
// closing, hence the isOpen tests here.
int stationRow() { return isOpen() && mod().tab == TABS[0] ? mod().station.row : -1; }

bool isStationMoving() { return isOpen() && mod().station.moving; }

std::string rateLine(Ladder ladder, int row) {
    const int size = ladderSize(ladder);
    const int r = std::clamp(row, 0, size);
    // Whole percent, rounded down: row 7 of 30 gives 700 / 30 = 23. An empty ladder gives 0
    // instead of dividing by zero.
    const int reached = size > 0 ? r * 100 / size : 0;
    const int rate =
        ladder == Ladder::Station ? StationList::getData(r)->scoreup : NankyokuList::getData(r)->scoreup;
    return "達成率 " + std::to_string(reached) + "%\u3000スコアボーナス " + Milestones::percentText(rate) +
           "%";
}

// Divided as a double to keep the fraction: 1500 metres go on as 1.5, where whole numbers would
// give 1.
std::string kmHeading(int metres) { return Milestones::numberText(metres / 1000.0) + "kmを走った!"; }

} // namespace CollectionDialog
