/*
 * Runs a four-page introduction inside one dialog frame, replacing the page group at each step.
 * Showing a page removes the old one, draws the new one and sets a timer that adds its button
 * later; that button leads to the next page or, on the last, to the end. The end starts the
 * frame's closing and, on a timer, records the tutorial as done and starts the run. The current
 * page and an ending flag in the module state guard against repeated taps.
 */
#include "menu/TutorialDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "menu/MenuDialogKit.hpp"
#include "platform/Runtime.hpp"
#include "services/MenuLayout.hpp"
#include "services/MenuRefreshers.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace TutorialDialog {

namespace {

using namespace platform;

constexpr double kBackdropAlpha = 0.58;
constexpr double kDimAlpha = 0.7;
// Page positions are given from the content's top left, while the panel group draws around its
// centre.
constexpr double kCentreX = CONTENT_WIDTH / 2, kCentreY = CONTENT_HEIGHT / 2;

struct Spot {
    double x, y;
};

// Pages 2 to 4 in content coordinates: the mentor, the balloon (its scales mirror it), the
// lines inside it and the page's button.
struct PointerPage {
    Spot mentor;
    Spot balloon;
    double balloonXScale, balloonYScale;
    Spot lines;
    Spot next;
    bool dim;
    // Place and picture come from the menu's own layout, so the copy lies over the real button and
    // follows it if the layout changes. Null draws no copy.
    const MenuLayout::ButtonPlace* copy;
    // Unused lines are null and are skipped when the text is joined.
    std::array<const char*, 3> text;
};

constexpr PointerPage kPointerPages[] = {
    {{540, 330},
     {400, 490},
     -1,
     1,
     {400, 480},
     {320, 840},
     true,
     &MenuLayout::PLAY_BUTTON,
     {"勝ち抜きバトルじゃ", "対戦相手のスコアを超えたら", "プレイヤーの勝ちじゃ"}},
    {{530, 650},
     {410, 855},
     -1,
     -1,
     {410, 868},
     {230, 520},
     true,
     &MenuLayout::COLLABO_BUTTON,
     {"こっちはコラボステージじゃ", "コラボによって難易度が違うぞ", nullptr}},
    {{540, 760},
     {300, 630},
     1,
     1,
     {300, 618},
     {240, 870},
     false,
     nullptr,
     {"とりあえず", "勝ち抜きバトルに", "挑戦してみるのじゃ"}},
};
// Page 1 has its own drawing function, so the table holds one entry fewer than there are pages.
static_assert(std::size(kPointerPages) == PAGES - 1);

// Page 2 maps to index 0 and page 4 to index 2; the clamp keeps other numbers inside the table.
const PointerPage& pointerPage(int n) { return kPointerPages[std::clamp(n, 2, PAGES) - 2]; }

struct State {
    DialogFrame frame;
    int page = 1;
    // Set by the first tap that ends the tutorial and cleared by the next opening.
    bool ending = false;
    std::weak_ptr<Group> shown;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

bool showing(const State& s) { return MenuDialogKit::isShowing(s.frame); }

// The content's centre becomes 0, 0.
Spot local(Spot screen) { return {screen.x - kCentreX, screen.y - kCentreY}; }

// Puts a line break before each line except the first, skipping nulls: page 3, with two lines and
// a null, gives two lines and no trailing break.
template <typename Lines> std::string joined(const Lines& lines) {
    std::string out;
    for (const char* l : lines)
        if (l) out += (out.empty() ? "" : "\n") + std::string(l);
    return out;
}

template <typename Lines> void addLines(Group& p, const Lines& lines, Spot at, double size) {
    auto t = DrawUtility::newTextLine(p, joined(lines), at.x, at.y, size, size * 1.3,
                                      DrawUtility::TextLineOptions{.isShadow = true});
    t->setFillColor(0, 0, 0);
}

void addMentor(Group& p, Spot at, double scale) {
    ImageSheet sheet{std::string(GameConst::IMAGE_DIR) + "sumanee.png", Folder::Resource, 200, 200, 2};
    auto mentor = make<Sprite>(&p, sheet, std::vector<SpriteSequence>{{"sumanee", 1, 2, 1000, 0}});
    mentor->name = "mentor";
    mentor->x = at.x;
    mentor->y = at.y;
    mentor->xScale = mentor->yScale = scale;
    mentor->play();
}

// Declared early because the page button calls it.
void end();

void addNextButton(Group& p, Spot at) {
    auto next = DrawUtility::newTextButton(p, "mydialog_button_black.png", "次へ進む", at.x, at.y, 1.3, 1.2,
                                           0, 0, 40, [](DrawUtility::Button&) {
                                               // The page number is read at the tap, not stored in
                                               // the button. The check also stops taps on a button
                                               // still visible while the panel shrinks.
                                               State& s = state();
                                               if (!showing(s) || s.ending) return;
                                               if (s.page < PAGES)
                                                   showPage(*s.frame.group(), s.page + 1);
                                               else
                                                   end();
                                           });
    next->name = "next";
}

void drawFirstPage(Group& p) {
    DrawUtility::newImage(p, "dialog_back.png", 0, 0, 1, 1.2);
    addMentor(p, {-170, -255}, 0.8);
    constexpr std::array<const char*, 2> lines = {"ヴェルカロの世界へようこそ!!", "操作方法はこれだけじゃ"};
    addLines(p, lines, {95, -255}, 23);
    DrawUtility::newImage(p, "explanation_1.png", 0, 20);
}

void drawPointerPage(Group& p, const PointerPage& page) {
    if (page.dim) {
        // The dim comes first, so the button copy, balloon, mentor and text drawn after it stay
        // bright.
        auto dim = DrawUtility::createBlockerWithXY(p, kDimAlpha, 0, 0);
        dim->name = "dim";
    }
    if (page.copy) {
        const Spot at = local({page.copy->x, page.copy->y});
        auto copy = DrawUtility::newImage(p, page.copy->picture, at.x, at.y);
        copy->name = "buttonCopy";
    }
    const Spot b = local(page.balloon);
    auto balloon =
        DrawUtility::newImage(p, "tuto_hukidasi.png", b.x, b.y, page.balloonXScale, page.balloonYScale);
    balloon->name = "balloon";
    addMentor(p, local(page.mentor), 1);
    addLines(p, page.text, local(page.lines), 26);
}

// The end starts once: the record and the run at 300 ms, "closed" once the panel has shrunk.
void end() {
    State& s = state();
    if (!showing(s) || s.ending) return;
    // Set before the timer and the close, so a second tap cannot start another run.
    s.ending = true;
    // Set while the frame is still open; the close that follows must leave this timer running for
    // its 300 ms.
    s.frame.timers()->set(
        RUN_DELAY_MS,
        [](const TimerEvent&) {
            State& st = state();
            SaveData::setTutorialA(1);
            SaveData::save();
            // Removed before the run starts, so it does not lie over the running game while the
            // frame finishes.
            if (Rect* backdrop = st.frame.backdrop()) backdrop->removeSelf();
            MainMenu::runAction();
        },
        1);
    s.frame.close();
}

} // namespace

void showPage(Group& group, int n) {
    State& s = state();
    n = std::clamp(n, 1, PAGES);
    if (auto old = s.shown.lock()) old->removeSelf();
    // Drops the pending button of the page being replaced, so quick page changes do not leave old
    // timers behind.
    if (auto* timers = s.frame.timers()) timers->cancelAll();
    s.page = n;
    auto p = Group::create(&group);
    p->name = "page" + std::to_string(n);
    s.shown = p;
    // True for pages 2 and 3, which bring their own dim of 0.7. The frame's backdrop is hidden
    // there so the two do not add up; pages 1 and 4 show it at 0.58.
    const bool pointing = n >= 2 && pointerPage(n).dim;
    if (Rect* backdrop = s.frame.backdrop()) {
        backdrop->isVisible = !pointing;
        backdrop->alpha = kBackdropAlpha;
    }
    // Page 1 keeps this place; the others take theirs from the table.
    Spot next{0, 300};
    if (n == 1) {
        drawFirstPage(*p);
    } else {
        drawPointerPage(*p, pointerPage(n));
        next = local(pointerPage(n).next);
    }
    std::weak_ptr<Group> weak = p;
    if (auto* timers = s.frame.timers())
        timers->set(
            NEXT_DELAY_MS,
            [weak, next](const TimerEvent&) {
                // The page can be replaced or removed during the delay, and a removed group may
                // still be held by someone, so both are checked.
                if (auto page = weak.lock(); page && !page->isRemoved()) addNextButton(*page, next);
            },
            1);
}

void open(Group& parent, DialogListener listener) {
    State& s = state();
    // Must come before the flag is cleared, or a second call during the ending would allow another
    // end.
    if (showing(s)) return;
    DialogStyle style;
    style.backdropAlpha = kBackdropAlpha;
    style.withTimers = true;
    s.ending = false;
    const bool opened = s.frame.open(parent, style, std::move(listener), [](DialogFrame& f) {
        f.group()->name = NAME;
        showPage(*f.group(), 1);
    });
    if (!opened) return;
    // With no close button the back key has nothing to close, and it must not reach the
    // menu below while the tutorial shows.
    SystemUtility::backKeyListener(*s.frame.group(), [] {});
}

bool isOpen() { return showing(state()); }

// Keeps the last shown page after the dialog closes; it is 1 before the first opening.
int currentPage() { return state().page; }

} // namespace TutorialDialog
