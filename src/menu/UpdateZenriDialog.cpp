/*
 * Lets the player choose whom to ride as, from a scrolling grid of bikes and characters above a
 * detail panel. Opening builds the frame and the detail of the current choice at once, and a timer
 * fills the grid later. Releasing an entry redraws the detail, whose button saves the choice and
 * refreshes the main menu. Bikes and characters share one number space, and the saved level of a
 * number decides whether it is owned. Handles to the live objects sit in the module state and are
 * dropped when the dialog has closed.
 */
#include "menu/UpdateZenriDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "core/Toast.hpp"
#include "menu/CharacterRows.hpp"
#include "menu/MenuDialogKit.hpp"
#include "platform/Runtime.hpp"
#include "platform/ScrollView.hpp"
#include "services/EventLevelLists.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/Social.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace UpdateZenriDialog {

namespace {

using namespace platform;

constexpr int kBikes = 9;
// One slot more than there are bikes. The tenth is drawn as unknown and takes no taps, and the
// characters start after it.
constexpr int kSlots = 10;
constexpr double kHeadY = -420;
constexpr double kGridTop = -370;
// Four rows are visible at a time, which is also the limit used when deciding whether to scroll to
// the current choice.
constexpr double kGridHeight = 4 * ROW_STEP;
constexpr double kDetailY = 240;
constexpr double kHandOver = 10;
constexpr double kLunboScale = 0.5;
constexpr double kDetailSide = 110;
constexpr const char* kUnknown = "playerhatena.png";
constexpr const char* kCharacterText = "挑戦者で登場するゼンリ";
constexpr const char* kNoSkill = "まだ能力はなさそうだ。";
constexpr const char* kLocked = "選択不可";
constexpr const char* kRiding = "選択中";
constexpr Color kGrey{0.6, 0.6, 0.6, 1};

struct BikeText {
    const char* name;
    const char* description;
};

// Row 0 is never shown.
constexpr std::array<BikeText, kBikes + 1> kBikeTexts = {{
    {"", ""},
    {"ふつうのチャリ", "毎日の買い物も通学もこれ一台。"},
    {"黄金のチャリ", "ピカピカに光る、縁起のいいチャリ。"},
    {"挑戦者の母ちゃん", "いつもの挑戦者を育てた、たくましい母ちゃん。"},
    {"土鍋職人", "土鍋に取りつかれた、こだわりの職人。"},
    {"ペルブリクス", "優待券で大きくなる、おなじみのあの人。"},
    {"ヴォストレル", "仲間と一緒に土鍋をねらう旅人。"},
    {"ソルヴィク", "スコアで挑戦してくる勝負好き。"},
    {"ウンベル", "でか玉を集めてまわる相棒。"},
    {"ルンボ", "ミッションをこなして大きくなる。"},
}};

struct Module {
    DialogFrame frame;
    std::shared_ptr<ScrollView> grid;
    std::shared_ptr<Image> detailImage;
    std::shared_ptr<Text> nameLine, description, skillLine;
    DrawUtility::ButtonPtr action;
    // A plain pointer to a group owned by the panel. It is set by buildDetail and cleared on
    // "closed", so it must not be used outside a showing.
    Group* detail = nullptr;
    // Read from the save by buildGrid before it creates the entries, so a tapped entry finds the
    // value its picture was drawn with.
    int racePosition = 1;
};

Module& mod() { return core::GameContext::current().moduleState<Module>(); }

// Characters take the numbers from BIKE_BASE + 1 to BIKE_BASE + COUNT; the base itself belongs to
// none.
bool isCharacter(int b) {
    return b > CharacterRows::BIKE_BASE && b <= CharacterRows::BIKE_BASE + CharacterRows::COUNT;
}

// A missing or unreadable level counts as 0, and a negative one is raised to 0, so callers can
// treat above 0 as owned.
int levelOf(int b) { return static_cast<int>(std::max<int64_t>(SaveData::getZenriHaveNo(b).toInt(0), 0)); }

// Covers bikes 1 to 9 only. The tenth slot and all characters give false here; characters are
// checked through their level.
bool owned(int b) { return b >= 1 && b <= kBikes ? levelOf(b) > 0 : false; }

int clampLevel(int level, int low, int high) { return std::clamp(level, low, high); }

// Bike 9 has a picture for each level from 1 to 8: level 0 shows the first and level 12 the
// eighth. The others have one picture each.
std::string bikePicture(int b) {
    if (b == kBikes) return "lunbo/rival" + std::to_string(clampLevel(levelOf(b), 1, 8)) + ".png";
    return "player" + std::to_string(b) + ".png";
}

// Levels are clamped before each table lookup, so a saved level beyond the table shows its last
// row. A row that is still not found gives an empty line.
std::string skillLine(int b) {
    const int level = levelOf(b);
    switch (b) {
    case 1: return kNoSkill;
    case 2: return "金のでか玉が出る確率少しアップ";
    case 3: return "ペスカの出現が確率減少";
    case 4: return "大きな土鍋の出現率アップ";
    case 5:
        // The inner max keeps the upper bound at 1 or more when the table is empty, because
        // std::clamp needs the low bound not to exceed the high one.
        if (auto row = PelbrixLevelList::getData(clampLevel(level, 1, std::max(PelbrixLevelList::size(), 1))))
            return "巨大化:" + seconds(row->btime) + "秒";
        return {};
    case 6:
        if (auto row = VostrelLevelList::getLevelList(clampLevel(level, 1, 10)))
            return "土鍋ボーナスが" + std::to_string(row->bonus) + "%増加";
        return {};
    case 7:
        if (auto row = SolvickLevelList::getLevelList(clampLevel(level, 0, 10)))
            return "スコアボーナスが" + std::to_string(row->bonus) + "%増加";
        return {};
    case 8:
        if (auto row = WumbelLevelList::getLevelList(clampLevel(level, 1, 10)))
            return "でか玉ボーナスが" + std::to_string(row->bonus) + "%増加";
        return {};
    case 9: {
        const auto e = LunboLevelList::get("LEVELLIST", clampLevel(level, 1, 8));
        // The lookup can return other kinds of entry, so the row is used only if the variant holds
        // a level row.
        if (const auto* row = std::get_if<LunboLevelRow>(&e))
            return "大きくなる時間:" + seconds(row->btime) + "秒";
        return {};
    }
    default: return {};
    }
}

// With position 3, characters 1 to 3 count as met and 4 does not; a position above COUNT means all
// are met.
bool met(int n, int position) { return n <= position || position > CharacterRows::COUNT; }

// The defaults describe an unknown entry: the question picture, no texts and nothing to select.
// detailOf returns them unchanged when no case applies.
struct Detail {
    std::string image = kUnknown;
    double alpha = 1;
    std::string name, description, skill;
    bool selectable = false;
};

// A character has three cases: owned, with its level and skill; met but not owned, with a
// half-faded portrait and LV.0; or not met, with the defaults. Ownership is tested first, so an
// owned character shows fully even if the race position has not reached it. A bike is either owned
// or unknown.
Detail detailOf(int b, int position) {
    Detail d;
    if (isCharacter(b)) {
        const int n = b - CharacterRows::BIKE_BASE;
        const int level = levelOf(b);
        if (level > 0) {
            d = {CharacterRows::picture(n),
                 1,
                 CharacterRows::name(n) + " LV." + std::to_string(level),
                 kCharacterText,
                 CharacterRows::skillExplain(n),
                 true};
        } else if (met(n, position)) {
            d = {CharacterRows::picture(n),
                 0.5,
                 CharacterRows::name(n) + " LV.0",
                 kCharacterText,
                 kNoSkill,
                 false};
        }
    } else if (owned(b)) {
        d = {bikePicture(b),
             1,
             std::string(kBikeTexts[static_cast<size_t>(b)].name) + " LV." + std::to_string(levelOf(b)),
             kBikeTexts[static_cast<size_t>(b)].description,
             skillLine(b),
             true};
    }
    return d;
}

// Clears everything pending on the frame, the grid's timer included. That one has already run by
// the time an entry can be released, since it creates the entries.
void cancelPending(Module& m) {
    if (auto* t = m.frame.tweens()) t->cancelAll();
    if (auto* t = m.frame.timers()) t->cancelAll();
}

// Declared early because choose and setAction call each other.
void setAction(Module& m, const std::string& label, bool black, int b);

void choose(int b) {
    auto& m = mod();
    if (!MenuDialogKit::isShowing(m.frame) || m.frame.isClosing()) return;
    // The save is updated before the menu refresh, so a refresh that reads the current choice
    // finds the new one.
    SaveData::setZenriCurrentNo(b);
    SaveData::save();
    MainMenu::updateZenri();
    Toast::show("変更しました！", 230);
    // The tapped button gives way to the grey label, so the same choice cannot be tapped again.
    setAction(m, kRiding, false, b);
}

// Replaces the button instead of changing it, since label, handler and tint all differ by state.
// Only the black form gets a handler; the grey one works as a label.
void setAction(Module& m, const std::string& label, bool black, int b) {
    if (m.action) m.action->removeSelf();
    DrawUtility::ReleaseFn onTap = nullptr;
    if (black) onTap = [b](DrawUtility::Button&) { choose(b); };
    m.action = DrawUtility::newTextButton(*m.detail, "mydialog_button_black.png", label, 150, 70, 0.7, 0.7, 0,
                                          0, 30, onTap);
    m.action->name = "action";
    if (!black) m.action->image->tint = kGrey;
}

void showDetail(Module& m, int b) {
    const Detail d = detailOf(b, m.racePosition);
    if (m.detailImage) m.detailImage->removeSelf();
    m.detailImage = DrawUtility::newImage(*m.detail, d.image, -200, 0);
    m.detailImage->alpha = d.alpha;
    // Portraits are twice a bike badge: shown at the badge's size beside the texts.
    const double side = std::max(m.detailImage->width(), m.detailImage->height());
    if (side > kDetailSide) m.detailImage->xScale = m.detailImage->yScale = kDetailSide / side;
    m.nameLine->setText(d.name);
    m.description->setText(d.description);
    m.skillLine->setText(d.skill);
    // Tested before selectable, so the current choice reads as ridden even if its detail is not
    // selectable.
    if (b == ridden())
        setAction(m, kRiding, false, b);
    else if (!d.selectable)
        setAction(m, kLocked, false, b);
    else
        setAction(m, "変更する", true, b);
}

// A vertical drag hands the touch to the grid; a release that stays shows the entry.
void makeTouchable(Group& entry, int b) {
    // The handler is stored on the entry itself, so a strong pointer here would form a cycle and
    // keep the entry alive.
    std::weak_ptr<DisplayObject> weak = entry.shared_from_this();
    entry.onTouch = [b, weak](TouchEvent& e) {
        auto& m = mod();
        if (!MenuDialogKit::isShowing(m.frame) || m.frame.isClosing()) return true;
        switch (e.phase) {
        case TouchPhase::Began:
            // Focus keeps the touch with this entry when the finger slides off it, so its release
            // still arrives here.
            if (auto self = weak.lock()) Runtime::current().setFocus(self.get());
            break;
        case TouchPhase::Moved:
            // Only vertical distance counts, in either direction: 10 stays with the entry, 11 goes
            // to the grid.
            if (std::fabs(e.y - e.yStart) > kHandOver && m.grid) m.grid->takeFocus(e);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // A cancelled touch is handled like a release. Pending work goes first, so it cannot
            // act on the detail objects about to be replaced.
            cancelPending(m);
            showDetail(m, b);
            break;
        }
        return true;
    };
}

// The index is the place in the grid, counted from 1, while b is the number that names the entry
// and is shown on release; they differ for characters. The draw function runs before this returns,
// which is why callers may capture their loop variables by reference.
void addEntry(Module& m, int index, int b, bool tappable, const std::function<void(Group&)>& draw) {
    const int row = (index - 1) / PER_ROW, col = (index - 1) % PER_ROW;
    auto entry = Group::create(&m.grid->content());
    entry->name = "entry" + std::to_string(b);
    // Centres lie 128 apart from 64, so five columns fill the grid's width of 640.
    entry->x = 64 + 128.0 * col;
    entry->y = ROW_STEP / 2 + ROW_STEP * row;
    draw(*entry);
    if (tappable) makeTouchable(*entry, b);
}

void buildGrid(Module& m) {
    m.racePosition = static_cast<int>(SaveData::getChallengeNo().toInt(1));
    for (int b = 1; b <= kSlots; ++b) {
        // Bike 1 is drawn and can be tapped whatever its saved level.
        const bool has = b == 1 || owned(b);
        const std::string picture = has ? bikePicture(b) : kUnknown;
        const double scale = has && b == kBikes ? kLunboScale : 1;
        addEntry(m, b, b, has, [&](Group& g) { DrawUtility::newImage(g, picture, 0, 0, scale, scale); });
    }
    for (int n = 1; n <= CharacterRows::COUNT; ++n) {
        const int b = CharacterRows::BIKE_BASE + n;
        const bool has = levelOf(b) > 0, known = has || met(n, m.racePosition);
        // The first character gets index 11, right after the ten bike slots. Unmet characters are
        // shown but take no taps.
        addEntry(m, gridIndex(b), b, known, [&](Group& g) {
            if (!known) {
                DrawUtility::newImage(g, kUnknown, 0, 0);
                return;
            }
            DrawUtility::newImage(g, CharacterRows::picture(n), 0, 0, 0.5, 0.5);
            if (has) return;
            // Met but not owned: the question picture, tinted to a dark see-through layer, lies
            // over the portrait.
            auto cover = DrawUtility::newImage(g, kUnknown, 0, 0);
            cover->tint = {0, 0, 0, 0.7};
        });
    }
    // Rounds up to a row counted from 1. Rows 1 to 4 are already visible; for row 6 the content
    // moves up by five steps, which brings that row to the top.
    const int row = (gridIndex(ridden()) + PER_ROW - 1) / PER_ROW;
    if (row > 4) m.grid->scrollToPosition(std::nullopt, -(row - 1) * ROW_STEP, SCROLL_MS);
}

void buildDetail(Module& m, Group& g) {
    auto detail = Group::create(&g);
    detail->name = "detail";
    detail->y = kDetailY;
    m.detail = detail.get();
    auto shadow = DrawUtility::newImage(*detail, "dialog_back.png", 6, 6, 1.1, 0.4);
    shadow->tint = {0, 0, 0, 0.4};
    DrawUtility::newImage(*detail, "dialog_back.png", 0, 0, 1.1, 0.4);
    m.nameLine = MenuDialogKit::addText(*detail, "", -120, -70, 30, MenuDialogKit::kBlack, 0);
    m.nameLine->name = "nameLine";
    m.description = MenuDialogKit::addText(*detail, "", -120, -25, 22, MenuDialogKit::kBlack, 0);
    m.description->name = "description";
    m.skillLine = MenuDialogKit::addText(*detail, "", -120, 15, 22, MenuDialogKit::kBlack, 0);
    m.skillLine->name = "skillLine";
    // Handles from an earlier showing are let go without removeSelf, so the calls below start from
    // empty ones.
    m.detailImage.reset();
    m.action.reset();
    setAction(m, "", false, 0);
    // Comes last because it writes into the three text lines created above.
    showDetail(m, ridden());
}

void build(DialogFrame& f) {
    auto& m = mod();
    Group& g = *f.group();
    g.name = NAME;
    f.backdrop()->fill = {1, 1, 1, 1};
    DrawUtility::newImage(g, "button_wide.png", 0, kHeadY);
    MenuDialogKit::addText(g, "キャラ変更", 0, kHeadY, 36, Color{1, 1, 1, 1});
    auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 270, kHeadY, 0.7, 0.7,
                                                          [&f](DrawUtility::Button&) { f.close(); }));
    close->name = "close";
    ScrollViewOptions o;
    o.left = -320;
    o.top = kGridTop;
    o.width = 640;
    o.height = kGridHeight;
    o.horizontalScrollDisabled = true;
    // The grid starts empty and is filled after GRID_DELAY_MS, so the dialog appears before the
    // many pictures are created.
    m.grid = ScrollView::create(g, o);
    m.grid->name = "grid";
    buildDetail(m, g);
    MenuDialogKit::addText(g, "※ガチャで登場するキャラクターは、実在の人物とは一切関係ありません。", 0, 410,
                           18, MenuDialogKit::kRed);
    MenuDialogKit::addText(g, "※スキルは予告なしで変更される場合があります。", 0, 440, 18,
                           MenuDialogKit::kRed);
    f.timers()->set(
        GRID_DELAY_MS,
        [](const TimerEvent&) {
            // Looks the module up again and checks that the dialog still shows, since it may have
            // closed during the delay.
            auto& mm = mod();
            if (MenuDialogKit::isShowing(mm.frame) && mm.grid) buildGrid(mm);
        },
        1);
}

} // namespace

// Falls back to bike 1 when the saved number is missing or belongs to no bike or character; the
// empty tenth slot is one such number.
int ridden() {
    const int b = static_cast<int>(SaveData::getZenriCurrentNo().toInt(1));
    return (b >= 1 && b <= kBikes) || isCharacter(b) ? b : 1;
}

// Bikes keep their own number as index; character n lands on 10 + n.
int gridIndex(int bike) { return isCharacter(bike) ? bike - CharacterRows::BIKE_BASE + kSlots : bike; }

std::string seconds(int btimeMs) { return SystemUtility::secondsText(btimeMs); }

void open(Group& parent, DialogListener listener) {
    auto& m = mod();
    // Comes before the access record, so a repeated call is not counted as another visit.
    if (MenuDialogKit::isShowing(m.frame)) return;
    JovalinService::AsyncUpdateUserAccessPage(ACCESS_PAGE);
    DialogStyle style = MenuDialogKit::noticeStyle();
    style.backdropAlpha = 0.96;
    style.ownEntrance = true; // shown at full size at once; the close button is disabled by closing
    style.withTimers = true;
    auto closed = [listener = std::move(listener)](const DialogEvent& e) {
        auto& mm = mod();
        if (e.name == "closed") {
            // The handles are dropped before the listener hears "closed"; in the other order, a
            // listener that reopened the dialog would have its new handles cleared.
            mm.grid.reset();
            mm.detailImage.reset();
            mm.nameLine.reset();
            mm.description.reset();
            mm.skillLine.reset();
            mm.action.reset();
            mm.detail = nullptr;
        }
        if (listener) listener(e);
    };
    m.frame.open(parent, style, std::move(closed), build);
}

bool isOpen() { return MenuDialogKit::isShowing(mod().frame); }

// Null when the dialog does not show. Soon after opening the grid exists but has no entries yet.
Group* grid() {
    auto& m = mod();
    return MenuDialogKit::isShowing(m.frame) ? m.grid.get() : nullptr;
}

} // namespace UpdateZenriDialog
