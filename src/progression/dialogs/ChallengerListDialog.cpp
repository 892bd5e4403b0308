/*
 * Shows a scrolling gallery of challengers in titled sections and hides what the player has not
 * reached. open loads the lists and hands them to openWithLists, whose callback fills the frame;
 * there buildGallery lays out the sections and drawPlace fills each place. The challenge number
 * from the player record decides how many sections are opened and which portraits stay covered.
 * The frame and a weak pointer to the scroll view live in the game context, and group and gallery
 * return nullptr once the dialog is no longer showing.
 */
#include "progression/dialogs/ChallengerListDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace ChallengerListDialog {

namespace {

using namespace platform;
using ChallengeList::CHALLENGERS_PER_SECTION;

// The viewport, centred on the panel, as wide as a section's back.
constexpr double kViewLeft = -297, kViewTop = -262, kViewWidth = 594, kViewHeight = 548;
// In the section back's band, above the upper row.
constexpr double kTitleY = 29;
// Midway between the rows, so that a name meets neither row's pictures.
constexpr double kNameBelow = 75;
constexpr double kPortraitScale = 1.1;
// Every place's picture takes the portrait's drawn size: the covers, shared with the map's
// bigger portraits, are fitted to it.
constexpr double kPlaceSide = ChallengeList::CHALLENGER_PORTRAIT_SIDE * kPortraitScale;
// Positions inside one section, whose x runs from 0 to kViewWidth: four places in the upper row
// and three in the lower.
constexpr std::array<Place, CHALLENGERS_PER_SECTION> kPlaces = {
    {{72, 105}, {222, 105}, {372, 105}, {522, 105}, {150, 255}, {300, 255}, {450, 255}}};

struct State {
    DialogFrame frame;
    // Weak, so that this state does not keep the view alive by itself; once it has expired,
    // gallery returns nullptr.
    std::weak_ptr<ScrollView> gallery;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

// A group already marked as removed counts as closed, so it is not handed out or closed again.
bool showing(const State& s) {
    return s.frame.isShowing() && s.frame.group() && !s.frame.group()->isRemoved();
}

void blackText(Group& g, const std::string& text, double x, double y, double size, const std::string& name) {
    auto t = DrawUtility::newText(g, text, x, y, size);
    t->fill = {0, 0, 0, 1};
    t->name = name;
}

std::shared_ptr<Image> fitted(Group& g, const std::string& file, Place at) {
    auto image = DrawUtility::newImage(g, file, at.x, at.y);
    // The two axes are scaled separately, so a picture that is not square is stretched to the
    // square. A size of 0 keeps its scale, which avoids dividing by zero.
    if (image->width() > 0) image->xScale = kPlaceSide / image->width();
    if (image->height() > 0) image->yScale = kPlaceSide / image->height();
    return image;
}

void drawPlace(Group& section, const Lists& lists, int k, bool opened, int64_t n) {
    // k counts from 1 across all sections and the places repeat every seven: challenger 9 gives 8
    // % 7 + 1, the second place of section 2.
    const Place at = placeOf((k - 1) % CHALLENGERS_PER_SECTION + 1);
    const std::string number = std::to_string(k);
    if (!opened) {
        fitted(section, "char_blind_q.png", at)->name = "unknown" + number;
        blackText(section, "??????", at.x, at.y + kNameBelow, 28, "unknownName" + number);
        // Leaving here keeps the real portrait and name out of a closed section.
        return;
    }
    const auto& c = lists.challengers[static_cast<std::size_t>(k - 1)];
    DrawUtility::newImage(section, c.image, at.x, at.y, kPortraitScale, kPortraitScale)->name =
        "challenger" + number;
    // An opened section can still hold challengers past n. With n at 9, section 2 shows 8 and 9
    // plainly and covers 10 to 14; at 0.8 alpha a covered portrait shines through faintly, and its
    // name stays readable.
    if (k > n) {
        auto cover = fitted(section, "char_blind.png", at);
        cover->alpha = 0.8;
        cover->name = "cover" + number;
    }
    blackText(section, c.name, at.x, at.y + kNameBelow, 35, "name" + number);
}

void buildGallery(State& s, Group& g, const Lists& lists) {
    const int count = static_cast<int>(lists.challengers.size());
    const int titles = static_cast<int>(lists.titles.size());
    // A stored number below 1 counts as 1, so the first challenger is not covered.
    const int64_t n = std::max<int64_t>(SaveData::getChallengeNo().toInt(1), 1);
    const int q = openedSections(n, count, titles);

    auto content = Group::create(nullptr);
    content->name = "galleryContent";
    for (int i = 1; i <= titles; ++i) {
        auto section = Group::create(content.get());
        section->name = "section" + std::to_string(i);
        section->y = SECTION_STEP * (i - 1);
        auto back = DrawUtility::newImage(*section, "stageSelectBg.png", kViewWidth / 2, 0, 1.1, 0.8);
        // Anchored at its top edge, so the back hangs down from the section's y.
        back->anchorY = 0;
        const bool opened = i <= q;
        auto title = DrawUtility::newText(
            *section, opened ? lists.titles[static_cast<std::size_t>(i - 1)] : "??????????", kViewWidth / 2,
            kTitleY, 45);
        title->name = "sectionTitle";
        // The last section may hold fewer than seven: its other places stay empty.
        const int first = (i - 1) * CHALLENGERS_PER_SECTION + 1;
        // Stopping at count also keeps the index in drawPlace inside the list: with 10
        // challengers, section 2 draws 8, 9 and 10.
        for (int k = first; k < first + CHALLENGERS_PER_SECTION && k <= count; ++k)
            drawPlace(*section, lists, k, opened, n);
    }

    ScrollViewOptions o;
    o.left = kViewLeft;
    o.top = kViewTop;
    o.width = kViewWidth;
    o.height = kViewHeight;
    o.horizontalScrollDisabled = true;
    auto view = ScrollView::create(g, o);
    view->name = "gallery";
    view->content().insert(content);
    // Room below the last section, so that it too can stand at the top of the view.
    const Bounds b = content->localBounds();
    // The y at which the last section starts; with no titles it is 0 rather than a negative step.
    const double lastTop = SECTION_STEP * std::max(titles - 1, 0);
    // If the last section ends 400 below its start, 148 of padding fills up the view's 548. A
    // section taller than the view needs none.
    view->setPadding(0, 0, 0, b.empty ? 0 : std::max(0.0, kViewHeight - (b.yMax - lastTop)));
    // Brings the last opened section to the top: with q at 3 the content moves up by two steps.
    view->scrollToPosition(std::nullopt, -SECTION_STEP * (q - 1), SCROLL_MS);
    s.gallery = view;
}

void closeDialog() {
    State& s = state();
    // Both buttons end here, and a tap that arrives when the dialog is no longer showing does
    // nothing.
    if (!showing(s)) return;
    s.frame.close();
}

} // namespace

int openedSections(int64_t n, int challengers, int titles) {
    const int64_t reached = std::min<int64_t>(n, challengers);
    // Rounds up to whole sections: 7 gives 13 / 7 = 1 and 8 gives 14 / 7 = 2.
    const int64_t q = (reached + CHALLENGERS_PER_SECTION - 1) / CHALLENGERS_PER_SECTION;
    // At least one section counts as opened. The inner max keeps the upper bound from falling
    // below the lower one when there are no titles, which clamp does not allow.
    return static_cast<int>(std::clamp<int64_t>(q, 1, std::max(titles, 1)));
}

Place placeOf(int place) { return kPlaces[static_cast<std::size_t>(std::clamp(place, 1, 7) - 1)]; }

void open(Group& parent, DialogListener listener) {
    // Braces evaluate from left to right, so initQuestTitle runs before init.
    openWithLists(parent, {ChallengeList::initQuestTitle(), ChallengeList::init()}, std::move(listener));
}

void openWithLists(Group& parent, Lists lists, DialogListener listener) {
    State& s = state();
    DialogStyle style;
    style.withTimers = true;
    // The callback refers to the local lists, so it has to run before this function returns.
    s.frame.open(parent, style, std::move(listener), [&s, &lists](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_back_result.png", 0, 0, 0.9, 0.9);
        buildGallery(s, g, lists);
        DrawUtility::newImage(g, "wumbel_title.png", 0, -338, 0.7, 0.7);
        // The first button: while it is disabled the back key does nothing.
        auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 246, -372, 0.5, 0.5,
                                                              [](DrawUtility::Button&) { closeDialog(); }));
        close->name = "close";
        auto ok = f.addButton(DrawUtility::newButton(g, "button_wide.png", 0, 340, 0.76, 0.7,
                                                     [](DrawUtility::Button&) { closeDialog(); }));
        ok->name = "ok";
        DrawUtility::newTextWithShadow(*ok, "OK", 0, 0, 46);
    });
}

bool isOpen() { return showing(state()); }

Group* group() {
    State& s = state();
    return showing(s) ? s.frame.group() : nullptr;
}

ScrollView* gallery() {
    State& s = state();
    // The caller gets a borrowed pointer: the owner made by lock ends with this statement, so the
    // pointer must not be kept after the dialog closes.
    return showing(s) ? s.gallery.lock().get() : nullptr;
}

} // namespace ChallengerListDialog
