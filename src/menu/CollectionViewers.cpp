/*
 * Builds one bike's page into a content group, then pages through its looks. The build step reads
 * the owned level from the save, sets how far browsing may go and opens on the highest look. Arrow
 * presses fade the picture out and a timer swaps in the next one, while a second timer drives the
 * idle bobbing. Timers, tweens and buttons look up one shared state record when they fire and do
 * nothing once its content has left the tree. The previous viewer must be ended before a new one
 * is built, which the build step does itself.
 */
#include "menu/CollectionViewers.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "menu/UpdateZenriDialog.hpp"
#include "progression/PelbrixTexts.hpp"
#include "services/EventLevelLists.hpp"
#include "services/GameService.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace CollectionViewers {

namespace {

using namespace platform;
using Lines = std::array<const char*, 3>;

// The row count doubles as the top Wumbel level in tableTop, so adding or dropping a row moves the
// level cap as well as the texts.
constexpr std::array<Lines, 10> kWumbelLines = {{
    {"まだ元気のないウンベル。", "たくさん走れば", "少しずつ育つよ。"},
    {"色をなくしたウンベル。", "走るほどに", "色がもどってくる。"},
    {"元気いっぱいのウンベル。", "でか玉を見つけるのが", "ちょっと得意。"},
    {"ヘルメットで安全運転。", "通学路もへっちゃらな", "頼れるウンベル。"},
    {"雨の日も傘をさして", "のんびりサイクリング。", "片手運転に注意！"},
    {"スクールバッグには", "でか玉がぎっしり。", "今日も元気に登校中。"},
    {"見た目だけは速そう。", "風を切って走る", "つもりのウンベル。"},
    {"土鍋をかぶって", "守りもばっちり。", "割れないように気をつけて。"},
    {"荷台にエリンギを乗せて", "仲間とお出かけ。", ""},
    {"ついにサイドカーを手に入れた！", "みんなで走れば", "でか玉もざくざく！"},
}};

// Paired by index with the service's level list; tableTop takes the shorter of the two, so a level
// without a text here can't be reached.
constexpr std::array<Lines, 8> kLunboLines = {{
    {"お掃除ロボに乗ったネリサ。", "ミッションをこなして", "大きくなろう！"},
    {"ちょっと大きくなった", "ネリサ。", "まだまだ育つよ。"},
    {"天使の羽が生えた", "ネリサ。", "空も飛べそう？"},
    {"きらきら輝く", "美しいネリサ。", "視線を独り占め。"},
    {"かわいさ満点の", "ネリサ。", "リボンがお気に入り。"},
    {"豪華な飾りの", "デラックスなネリサ。", "お掃除もぴかぴか。"},
    {"気品あふれる", "エレガントなネリサ。", "優雅に走り抜ける。"},
    {"誰もが見とれる", "最高のネリサ。", "でかさも最大級！"},
}};

constexpr const char* kWumbelNews = "ヴェルカロに新しいゼンリ「ウンベル号」が登場！ #ヴェルカロ #ウンベル";
constexpr const char* kLunboNews = "ヴェルカロでネリサのゼンリ「ルンボ号」が走り出した！ #ヴェルカロ #ネリサ";

// The content column's centre and the picture's resting place.
constexpr double CX = 40;
constexpr double kPictureY = -150;
constexpr double kArrowDx = 180;

// State of the showing viewer, kept in the current game context. `level` is the owned level, `top`
// the last look that can be browsed and `c` the look on screen, counted from 1. The display
// objects are held weakly because the content group's tree owns them. A default-built Viewer means
// nothing is shown.
struct Viewer {
    Bike bike = Bike::Wumbel;
    int level = 0, top = 0, c = 0;
    bool changing = false;
    std::weak_ptr<DisplayObject> content;
    std::weak_ptr<Image> picture;
    std::weak_ptr<Text> title, counter;
    std::array<std::weak_ptr<Text>, 3> lines;
    // The records dialog's sets; used only while the content is in the tree, which they outlive.
    TimerManager* timers = nullptr;
    TransitionManager* tweens = nullptr;
    // Kept so that end() can cancel them: their callbacks act on whichever viewer is current, so a
    // leftover page turn would hit the next one built.
    TimerManager::HandlePtr loop, turn;
};

Viewer& viewer() { return core::GameContext::current().moduleState<Viewer>(); }

// The gate for every delayed or pressed action: null once the content is gone or nothing was
// built. The timer and tween pointers may be used only after it passes. The cast holds because
// build() stores nothing but a Group here.
Group* live(Viewer& v) {
    auto c = v.content.lock();
    if (!c || c->isRemoved() || !v.timers || !v.tweens) return nullptr;
    return static_cast<Group*>(c.get());
}

int bikeNumber(Bike b) { return b == Bike::Pelbrix ? 5 : b == Bike::Wumbel ? 8 : 9; }

// If the table holds some other alternative the result is empty, which makes tableTop 0, so the
// bike counts as unowned and build() adds nothing.
std::vector<LunboLevelRow> lunboRows() {
    auto table = LunboLevelList::get("LEVELLIST");
    if (auto* rows = std::get_if<std::vector<LunboLevelRow>>(&table)) return *rows;
    return {};
}

int tableTop(Bike b) {
    switch (b) {
    case Bike::Pelbrix: return PelbrixLevelList::size();
    case Bike::Wumbel: return static_cast<int>(kWumbelLines.size());
    case Bike::Lunbo:
        return std::min(static_cast<int>(lunboRows().size()), static_cast<int>(kLunboLines.size()));
    }
    return 0;
}

std::string titleOf(Bike b, int c) {
    switch (b) {
    case Bike::Pelbrix: return PelbrixTexts::costumeName(c);
    case Bike::Wumbel:
        if (auto row = WumbelLevelList::getLevelList(c)) return row->name;
        return {};
    case Bike::Lunbo: {
        const auto rows = lunboRows();
        if (c >= 1 && c <= static_cast<int>(rows.size()))
            return rows[static_cast<size_t>(c - 1)].jname + "ネリサ";
        return {};
    }
    }
    return {};
}

std::string counterOf(Bike b, int c, int top) {
    const std::string slash = b == Bike::Pelbrix ? "/" : " / ";
    return "- " + std::to_string(c) + slash + std::to_string(top) + " -";
}

// Only the opening Pelbrix picture comes from the owned level's row; after any page turn, even
// back to the same look, the numbered file is used. A missing row falls through to the numbered
// file too.
std::string pictureOf(const Viewer& v, bool first) {
    const std::string c = std::to_string(v.c);
    switch (v.bike) {
    case Bike::Pelbrix:
        if (first)
            if (auto row = PelbrixLevelList::getData(v.level)) return row->image;
        return "rider_pelbrix" + c + ".png";
    case Bike::Wumbel: return "rider_wumbel" + c + ".png";
    case Bike::Lunbo: return "lunbo/rival" + c + ".png";
    }
    return {};
}

// Looks count from 1 and rows from 0, so look 3 reads row 2. Pelbrix and out-of-range looks give
// three empty strings, which setText can take without a null check.
Lines linesOf(Bike b, int c) {
    if (b == Bike::Wumbel && c >= 1 && c <= static_cast<int>(kWumbelLines.size()))
        return kWumbelLines[static_cast<size_t>(c - 1)];
    if (b == Bike::Lunbo && c >= 1 && c <= static_cast<int>(kLunboLines.size()))
        return kLunboLines[static_cast<size_t>(c - 1)];
    return {"", "", ""};
}

// The special effect of the owned level, whatever look is browsed.
std::vector<std::string> effectsOf(Bike b, int level, int top) {
    switch (b) {
    case Bike::Pelbrix: {
        const auto row = PelbrixLevelList::getData(level);
        return {"巨大化時間 : " + UpdateZenriDialog::seconds(row ? row->btime : 0) + "秒",
                "コスプレ数 : " + std::to_string(top) + "個", "※コスプレはプレイ毎に",
                "ランダムで変化します"};
    }
    case Bike::Wumbel: {
        const auto row = WumbelLevelList::getLevelList(level);
        return {"コースで獲得した", "でか玉が" + std::to_string(row ? row->bonus : 0) + "%アップ！"};
    }
    case Bike::Lunbo: {
        const auto rows = lunboRows();
        const int ms = level >= 1 && level <= static_cast<int>(rows.size())
                           ? rows[static_cast<size_t>(level - 1)].btime
                           : 0;
        return {"でかくなる時間が", UpdateZenriDialog::seconds(ms) + "秒！"};
    }
    }
    return {};
}

// Only Lunbo shows "LV MAX", when the level equals tableTop; the other two show the number even on
// their last level.
std::array<std::string, 2> badgeOf(Bike b, int level) {
    const std::string lv = "LV " + std::to_string(level);
    switch (b) {
    case Bike::Pelbrix: return {"優待", lv};
    case Bike::Wumbel: return {"ウンベル", lv};
    case Bike::Lunbo: return {"ネリサ", level == tableTop(b) ? "LV MAX" : lv};
    }
    return {};
}

std::shared_ptr<Image> newPicture(Group& content, const Viewer& v, bool first) {
    auto picture = DrawUtility::newImage(content, pictureOf(v, first), CX, kPictureY);
    picture->name = "viewerPicture";
    return picture;
}

// Writes every text that depends on the browsed look, so `c` must be set first. Texts that were
// never made, such as the Pelbrix description lines, fail to lock and are skipped.
void setTexts(Viewer& v) {
    if (auto t = v.title.lock()) t->setText(titleOf(v.bike, v.c));
    if (auto t = v.counter.lock()) t->setText(counterOf(v.bike, v.c, v.top));
    const Lines lines = linesOf(v.bike, v.c);
    for (size_t i = 0; i < lines.size(); ++i)
        if (auto t = v.lines[i].lock()) t->setText(lines[i]);
}

// One rise and fall: a 200 ms wait, 200 ms up by 10 and 200 ms back, which fills the 600 ms loop
// period exactly. It won't start during a page change, where it would move a picture that is
// fading out.
void bob(Viewer& v) {
    if (v.bike == Bike::Lunbo || v.changing || !live(v)) return;
    auto picture = v.picture.lock();
    if (!picture) return;
    TweenParams up;
    up.delay = BOB_WAIT_MS;
    up.time = BOB_STEP_MS;
    up.y = kPictureY - BOB_RISE;
    // Looks the viewer up again instead of capturing it, since end() may have reset the state
    // while the picture was rising.
    up.onComplete = [](DisplayObject& o) {
        Viewer& v = viewer();
        if (!live(v)) return;
        TweenParams down;
        down.time = BOB_STEP_MS;
        down.y = kPictureY;
        v.tweens->to(o.shared_from_this(), down);
    };
    v.tweens->to(picture, up);
}

// Second half of a page change, run by the timer set in page(). `changing` must be cleared before
// bob(), which otherwise returns at once.
void turnTo(int next) {
    Viewer& v = viewer();
    v.turn.reset();
    Group* content = live(v);
    if (!content) return;
    if (auto old = v.picture.lock()) old->removeSelf();
    v.c = next;
    v.picture = newPicture(*content, v, false);
    setTexts(v);
    v.changing = false;
    bob(v);
}

// With top 3 and look 3 showing, a right press gives 4 and is ignored; a left press gives 2.
// `changing` blocks further presses until turnTo() runs, so two fades can't overlap.
void page(int by) {
    Viewer& v = viewer();
    if (!live(v) || v.changing) return;
    const int next = v.c + by;
    if (next < 1 || next > v.top) return;
    v.changing = true;
    if (auto picture = v.picture.lock()) {
        TweenParams fade;
        fade.time = FADE_MS;
        fade.alpha = 0;
        v.tweens->to(picture, fade);
    }
    // Lasts as long as the fade, so the old picture is removed once it is transparent. The target
    // look is captured by value, as `next` is gone by then.
    v.turn = v.timers->set(
        FADE_MS, [next](const TimerEvent&) { turnTo(next); }, 1);
}

void shareSheet() {
    Viewer& v = viewer();
    if (live(v)) Share::showSheet(sheetShare(v.bike, v.c));
}

void shareMessage() {
    Viewer& v = viewer();
    if (!live(v)) return;
    GoogleAnalytics::sendEventEasyTracker(v.bike == Bike::Wumbel ? "wumbel_line" : "lunbo_line");
    Share::openMessage(messageText(v.bike));
}

std::shared_ptr<Text> text(Group& g, const std::string& s, double y, double size, platform::Color colour) {
    return DialogKit::addText(g, s, CX, y, size, colour);
}

} // namespace

// A missing save value reads as 0. With ten Wumbel rows, a saved 12 becomes 10 and a negative
// value becomes 0.
int ownedLevel(Bike bike) {
    const int64_t level = SaveData::getZenriHaveNo(bikeNumber(bike)).toInt(0);
    return static_cast<int>(std::clamp<int64_t>(level, 0, tableTop(bike)));
}

// Returns 0 only for an unowned bike. An owned Pelbrix always has at least look 1, even if its row
// is missing or names a costume below 1.
int range(Bike bike) {
    const int level = ownedLevel(bike);
    if (level < 1) return 0;
    if (bike != Bike::Pelbrix) return level;
    const auto row = PelbrixLevelList::getData(level);
    return row ? std::clamp(row->costume, 1, COSTUMES) : 1;
}

// Cancels the timers before the reset drops their handles. Calling it with no viewer is harmless.
void end() {
    Viewer& v = viewer();
    if (v.loop) v.loop->cancel();
    if (v.turn) v.turn->cancel();
    v = Viewer{};
}

// Clears the previous viewer first, so an unowned bike leaves an empty state and browsed() gives
// 0. `content`, `timers` and `tweens` are borrowed, not owned.
void build(Bike bike, Group& content, TimerManager& timers, TransitionManager& tweens) {
    end();
    Viewer& v = viewer();
    v.level = ownedLevel(bike);
    if (v.level < 1) return;
    v.bike = bike;
    v.top = range(bike);
    v.c = v.top;
    v.content = content.weak_from_this();
    v.timers = &timers;
    v.tweens = &tweens;

    double y = -330;
    if (bike == Bike::Pelbrix) {
        text(content, "ペルブリクスさん", y, 30, DialogKit::kBlack);
        y += 38;
    }
    v.title = text(content, "", y, bike == Bike::Pelbrix ? 24 : 30, DialogKit::kBlack);

    const auto badge = badgeOf(bike, v.level);
    DrawUtility::newImage(content, "bikabika.png", CX - 175, -235, 0.75, 0.75);
    text(content, badge[0], -250, 17, DialogKit::kBlack)->x = CX - 175;
    text(content, badge[1], -222, 22, DialogKit::kRed)->x = CX - 175;

    v.picture = newPicture(content, v, true);
    // The negative x scale mirrors the same icon to point left.
    auto left = DrawUtility::newButton(content, "icon_next.png", CX - kArrowDx, kPictureY, -0.8, 0.8,
                                       [](DrawUtility::Button&) { page(-1); });
    left->name = "viewerLeft";
    auto right = DrawUtility::newButton(content, "icon_next.png", CX + kArrowDx, kPictureY, 0.8, 0.8,
                                        [](DrawUtility::Button&) { page(1); });
    right->name = "viewerRight";

    v.counter = text(content, "", -20, 26, DialogKit::kBlack);
    if (bike != Bike::Pelbrix)
        for (size_t i = 0; i < v.lines.size(); ++i)
            v.lines[i] = text(content, "", 30 + 34 * static_cast<double>(i), 22, DialogKit::kBlack);
    // Fills the empty texts made above, so it has to come after the title, counter and lines are
    // stored.
    setTexts(v);

    const auto effects = effectsOf(bike, v.level, v.top);
    for (size_t i = 0; i < effects.size(); ++i)
        text(content, effects[i], 150 + 34 * static_cast<double>(i), 22,
             i == 1 ? DialogKit::kRed : DialogKit::kBlack);

    if (bike != Bike::Pelbrix) {
        DrawUtility::newButton(content, "twitterbutton_72x72.png", CX - 60, 320, 1, 1,
                               [](DrawUtility::Button&) { shareSheet(); })
            ->name = "viewerShare";
        DrawUtility::newButton(content, "linebutton_36x60.png", CX + 60, 320, 1, 1, [](DrawUtility::Button&) {
            shareMessage();
        })->name = "viewerMessage";
    }

    // bob() plays a single cycle, so this timer is what repeats it. Lunbo gets none, and bob()
    // turns it away as well because turnTo() calls it for every bike.
    if (bike != Bike::Lunbo)
        v.loop = timers.set(
            BOB_EVERY_MS, [](const TimerEvent&) { bob(viewer()); }, 0);
}

int browsed() { return live(viewer()) ? viewer().c : 0; }
bool isChanging() { return live(viewer()) && viewer().changing; }

// Wumbel shares one fixed picture whatever the look; otherwise look 3 gives
// "images/lunbo/rival3.png". The event name is captured as its own string because the report
// arrives after this function has returned.
Share::SheetShare sheetShare(Bike bike, int c) {
    Share::SheetShare s;
    const bool wumbel = bike == Bike::Wumbel;
    s.message = wumbel ? kWumbelNews : kLunboNews;
    s.picture = wumbel ? "images/wumbel_twitter2.png" : "images/lunbo/rival" + std::to_string(c) + ".png";
    s.link = Share::link("share_url");
    s.onReport = [event = std::string(wumbel ? "wumbel_twitter" : "lunbo_twitter")](const ShareReport&) {
        GoogleAnalytics::sendEventEasyTracker(event);
    };
    return s;
}

std::string messageText(Bike bike) {
    return std::string(bike == Bike::Wumbel ? kWumbelNews : kLunboNews) + " " + Share::link("share_url");
}

} // namespace CollectionViewers
