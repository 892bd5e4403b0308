/*
 * Builds the popup that follows a cleared mission from the stored stage counter. showsNewLevel
 * picks one of two views, and each adds its texts, picture and share button to the frame's group.
 * The counter already stands on the next mission, so the mission view shows that number's goal and
 * shares the number before it. The share inputs are put together in callbacks, which read the bike
 * level for the picture when they run.
 */
#include "events/lunbo/LunboStageClearDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "events/EventPopup.hpp"
#include "services/EventLevelLists.hpp"

#include <algorithm>

namespace LunboStageClearDialog {

namespace {

using namespace platform;
using EventPopup::kRed;

constexpr int LUNBO_BIKE = 9, MISSIONS_PER_LEVEL = 15, TOP_LEVEL = 8;
constexpr double kOffRight = 1000;
constexpr const char* kHashtags = "#ヴェルカロ #ルンボ ↓ダウンロード";
constexpr const char* kInvitation = "ルンボのゼンリを手に入れよう！";

// An empty type that serves only as the key for this dialog's own frame in frameOf.
struct Module {};

// Kept within 1 to 8, as the number is used both in picture names and in the level lookup.
int bikeLevel() {
    return std::clamp(static_cast<int>(SaveData::getZenriHaveNo(LUNBO_BIKE).toInt(1)), 1, TOP_LEVEL);
}

std::string shareImage() { return "images/lunbo/rival" + std::to_string(bikeLevel()) + ".png"; }

// Slides a text in from the right into the middle; `then` once it stands there.
void slideIn(DialogFrame& f, const std::shared_ptr<Text>& text, double ms, std::function<void()> then = {}) {
    text->x = kOffRight;
    TweenParams p;
    p.time = ms;
    p.x = 0;
    p.easing = easing::outExpo;
    // An empty `then` leaves onComplete unset, since calling an empty std::function would throw.
    if (then) p.onComplete = [then = std::move(then)](DisplayObject&) { then(); };
    f.tweens()->to(text, p);
}

void newLevelView(DialogFrame& f, double top) {
    Group& g = *f.group();
    const int level = bikeLevel();
    const auto entry = LunboLevelList::get("LEVELLIST", level);
    // A lookup that gives no level row falls back to a default one, so the view is still built;
    // std::get alone would throw.
    const LunboLevelRow row =
        std::holds_alternative<LunboLevelRow>(entry) ? std::get<LunboLevelRow>(entry) : LunboLevelRow{};
    const std::string title = row.jname + "ネリサゲット！";
    EventPopup::addText(g, title, 0, top + 95, 40)->name = "title";
    DrawUtility::newImage(g, "lunbo/rival" + std::to_string(level) + ".png", 0, -75, 1.5, 1.5)->name =
        "character";
    if (level == TOP_LEVEL) EventPopup::addText(g, "Stage All Clear!", 0, 95, 34, kRed)->name = "allClear";
    EventPopup::addText(g, "大きくなる時間:" + secondsText(row.btime) + "秒", 0, 145, 32)->name = "growTime";
    EventPopup::addText(g, "※獲得したルンボネリサゼンリはゲーム中、", 0, 195, 22, kRed);
    EventPopup::addText(g, "ランダムで表示されます。", 0, 225, 22, kRed);
    // The title is captured by value because the button can call this long after the view function
    // has returned.
    EventPopup::addShareButton(f, "button_pelbrix_twitter3.png", 320, [title] {
        return EventShare::Inputs{title + "\n" + kInvitation,        kHashtags,       shareImage(),
                                  EventPopup::downloadLink("lunbo"), "lunbo_twitter", true};
    });
}

void missionView(DialogFrame& f, double top, int counter) {
    Group& g = *f.group();
    EventPopup::addText(g, "ルンボネリサッション", 0, top + 95, 40)->name = "title";
    auto character = DrawUtility::newImage(g, "lunbo/rider_lunbo" + std::to_string(bikeLevel()) + ".png", 0,
                                           -110, 1.2, 1.2);
    character->name = "character";
    EventPopup::startBob(f, character, EventPopup::Bob::FromWhereItStands);
    auto cleared = EventPopup::addText(g, "ミッションクリア！！", 0, 40, 40, kRed);
    cleared->name = "missionClear";
    EventPopup::addText(g, "次回ミッション", 0, 100, 28)->name = "nextHeading";
    const auto entry = LunboLevelList::get("CLEARTERM", counter);
    const std::string goal =
        std::holds_alternative<ClearTermRow>(entry) ? std::get<ClearTermRow>(entry).explain : std::string();
    auto next = EventPopup::addText(g, goal, 0, 145, 30);
    next->name = "nextMission";
    // Parked off to the right at once; otherwise the goal would stand in the middle during the 500
    // ms in which the first text slides in.
    next->x = kOffRight;
    DialogFrame* frame = &f;
    slideIn(f, cleared, 500, [frame, next] {
        // The frame's tween set may be gone by the time the first slide completes, and slideIn
        // uses it without a test.
        if (frame->tweens()) slideIn(*frame, next, 700);
    });
    EventPopup::addShareButton(f, "button_pelbrix_twitter3.png", 300, [counter] {
        // At counter 5 the sentence names mission 4, the one just cleared.
        const std::string sentence =
            "ルンボと一緒にミッション" + std::to_string(counter - 1) + "をクリアしたよ！";
        return EventShare::Inputs{sentence + "\n" + kInvitation,     kHashtags,       shareImage(),
                                  EventPopup::downloadLink("lunbo"), "lunbo_twitter", true};
    });
    if (SystemUtility::isAndroid())
        EventPopup::addText(g, "ツイートでデカ玉", 0, 375, 26, kRed)->name = "reward";
}

void build(DialogFrame& f) {
    Group& g = *f.group();
    g.name = NAME;
    const double top = EventPopup::addPanel(f, 1.5, 60);
    const int counter = static_cast<int>(SaveData::getLunboStage().toInt(1));
    if (showsNewLevel(counter))
        newLevelView(f, top);
    else
        missionView(f, top, counter);
}

} // namespace

// 16 and 31 both leave 1 when divided by 15: they are the first missions of a new segment, so a
// segment has just been finished. Counter 1 leaves 1 as well but is shut out, because nothing
// comes before it.
bool showsNewLevel(int counter) { return counter > 1 && counter % MISSIONS_PER_LEVEL == 1; }

std::string secondsText(int ms) {
    std::string text = std::to_string(ms / 1000);
    int rest = ms % 1000;
    if (rest == 0) return text;
    // Adding 1000 keeps leading zeros: for 4050 the rest is 50, "1050" without its first digit is
    // "050", and trimming leaves "05", so the text is "4.05". The trimming stops in time because a
    // positive rest has a digit other than zero. The time must not be negative.
    std::string fraction = std::to_string(1000 + rest).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    return text + "." + fraction;
}

void open(Group& parent, DialogListener listener) {
    DialogKit::frameOf<Module>().open(parent, EventPopup::style(), std::move(listener), build);
}

} // namespace LunboStageClearDialog
