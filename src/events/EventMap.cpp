/*
 * Shows an event's stage map in a dialog frame: the stored stage becomes a lap and a spot, drawn
 * in a scroll view with a bobbing marker and goal window. Control starts in open, which hands
 * build to the frame; build reads the stage, fills the view through buildContent and adds the
 * layer the shop opens into. Button handlers, timers and the close listener all reach the caller's
 * State by bare pointer or reference, so it has to outlive the dialog and its timers.
 */
#include "events/EventMap.hpp"

#include "core/DrawUtility.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"
#include "platform/ScrollView.hpp"
#include "services/EventLevelLists.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace EventMap {

namespace {

using namespace platform;

// Index 0 holds spot 1. The array type fixes the size: more than SPOTS rows in the include do not
// compile, while fewer leave the last spots at (0, 0), facing right.
constexpr std::array<Spot, SPOTS> kSpots = {{
#include "events/data/EventMapSpots.inc"
}};

// By spot: the last spot each row covers.
struct ScrollRow {
    int upTo;
    Scroll scroll;
};
// Rows must stay in ascending order of upTo, because scrollOf takes the first one that reaches the
// spot. Spot 5 passes the rows for 1 and 2 and takes the one up to 8: offset -140 in 200 ms.
constexpr ScrollRow kScrolls[] = {
    {1, {0, 0}},       {2, {-50, 100}},   {8, {-140, 200}},   {12, {-290, 500}},
    {15, {-560, 500}}, {17, {-700, 700}}, {19, {-740, 1000}}, {20, {-800, 1000}},
};

constexpr double kLapX = 300, kLapY = 708;
constexpr double kLapScale = 0.96, kOldLapScale = 1.4;
constexpr double kMarkerScale = 0.96;
constexpr double kRiderLift = 76;
constexpr double kContentScale = 0.98;
constexpr double kBob = 10;
// Each step is 10 ms longer than its move, so one tween has ended before the next starts on the
// same object.
constexpr double kMarkerMove = 200, kMarkerStep = 210;
constexpr double kWindowMove = 700, kWindowStep = 710;
constexpr const char* kVostrelChar = "vostrel_map_char.png";

// Places in the dialog group, whose origin is the screen centre.
constexpr double kViewLeft = -300, kViewTop = -330, kViewWidth = 600, kViewHeight = 660;
constexpr double kHeadY = -395;
constexpr double kWindowY = 372, kNextY = 440;

// Needs high to be at least 1, since std::clamp is undefined when the bounds cross.
int clampLevel(int64_t level, int high) { return static_cast<int>(std::clamp<int64_t>(level, 1, high)); }

// An empty list still gives the clamp a valid range of 1 to 1, and a level without a row falls
// back to costume 1.
std::string pelbrixPicture(int64_t level) {
    PelbrixLevelList::init();
    const int rows = std::max(PelbrixLevelList::size(), 1);
    const auto row = PelbrixLevelList::getData(clampLevel(level, rows));
    return "rider_pelbrix" + std::to_string(row ? row->costume : 1) + ".png";
}

// Up to `to` in `move` ms, back after `step` ms, again `step` ms later, until the set is cancelled.
void bob(State& s, const std::weak_ptr<DisplayObject>& target, double rest, bool up, double move,
         double step) {
    auto o = target.lock();
    auto* tweens = s.frame.tweens();
    // The chain ends here once the object or the frame's tweens are gone, because no further timer
    // is set.
    if (!o || !tweens) return;
    TweenParams p;
    p.time = move;
    // Targets are worked out from the fixed rest, not the current y, so repeated moves cannot
    // drift: a rest of 424 gives 414, 424, 414 and so on.
    p.y = up ? rest - kBob : rest;
    tweens->to(o, p);
    State* state = &s;
    s.timers.set(
        step,
        [state, target, rest, up, move, step](const TimerEvent&) {
            bob(*state, target, rest, !up, move, step);
        },
        1);
}

// False from the moment closing starts, although the group still exists then; a second tap during
// the closing animation therefore does nothing.
bool live(const State& s) { return isOpen(s) && !s.frame.isClosing(); }

void buildContent(State& s, ScrollView& view, const Look& look, int stage) {
    const Place place = placeOf(stage);
    const Spot spot = spotOf(place.spot);
    // The lap picture and the marker share this scaled group, so spot coordinates stay aligned
    // with the picture whatever the content scale is.
    auto map = Group::create(&view.content());
    map->name = "mapContent";
    map->xScale = map->yScale = kContentScale;
    const double scale = lapScale(SystemUtility::isIOS(), Runtime::current().device().model);
    DrawUtility::newImage(*map, look.lapPrefix + std::to_string(place.lap) + ".png", kLapX, kLapY, scale,
                          scale)
        ->name = "lap";
    // A missing or zero bike number becomes 1 before it is used to look up the level.
    const int64_t bike = std::max<int64_t>(SaveData::getZenriCurrentNo().toInt(1), 1);
    const std::string picture = markerPicture(bike, SaveData::getZenriHaveNo(bike).toInt(0));
    const double rest = restingY(picture, spot.y);
    // A negative x scale mirrors the picture for spots that face left.
    auto marker = DrawUtility::newImage(*map, picture, spot.x, rest,
                                        spot.facesLeft ? -kMarkerScale : kMarkerScale, kMarkerScale);
    marker->name = "marker";
    s.marker = marker;
    bob(s, marker, rest, true, kMarkerMove, kMarkerStep);
    const Scroll scroll = scrollOf(place.spot);
    // Only the vertical offset is given, as horizontal scrolling is disabled on this view.
    view.scrollToPosition(std::nullopt, scroll.offset, scroll.ms);
}

void close(State& s) {
    if (live(s)) s.frame.close();
}

void next(State& s, const Look& look) {
    if (!live(s)) return;
    // The layer is locked before the map closes. It belongs to the parent and not to the map's
    // group, so the shop can open in it while the map is still going away.
    auto layer = s.nextLayer.lock();
    close(s);
    if (layer) ScreenRegistry::open(look.shop, *layer, {}, [](const DialogEvent&) {});
}

void build(State& s, const Look& look, Group& parent) {
    DialogFrame& f = s.frame;
    Group& g = *f.group();
    g.name = look.name;
    DrawUtility::newImage(g, look.background, 0, 0)->name = "background";
    // The lap, the spot and the goal text all use this one clamped value, so they agree even when
    // the stored number is out of range.
    const int stage = limitStage(look.storedStage());

    ScrollViewOptions o;
    o.left = kViewLeft;
    o.top = kViewTop;
    o.width = kViewWidth;
    o.height = kViewHeight;
    o.horizontalScrollDisabled = true;
    o.bottomPadding = 80; // room for the last spots' scroll
    auto view = ScrollView::create(g, o);
    view->name = "mapView";
    buildContent(s, *view, look, stage);

    DrawUtility::newImage(g, look.title, 60, kHeadY, 0.55, 0.55)->name = "title";
    DrawUtility::newImage(g, "vostrel_pika.png", -215, kHeadY)->name = "lapBadge";
    auto lap =
        DrawUtility::newTextWithShadow(g, std::to_string(placeOf(stage).lap) + "周目", -215, kHeadY, 24);
    lap->setFillColor(1, 1, 1);
    // The handlers keep this pointer, while next also gets its own copy of the look, which stays
    // valid after open has returned.
    State* state = &s;
    auto closeButton = DrawUtility::newCircleButton(g, "close", 285, -445, 0.6, 0.6,
                                                    [state](DrawUtility::Button&) { close(*state); });
    closeButton->name = "close";
    f.setBackButton(closeButton);
    auto nextButton = DrawUtility::newTextButton(g, "button_wide.png", "次へ", 0, kNextY, 1, 0.8, 0, 0, 36,
                                                 [state, look](DrawUtility::Button&) { next(*state, look); });
    nextButton->name = "next";
    f.addButton(nextButton);

    auto window = Group::create(&g);
    window->name = "termWindow";
    window->y = kWindowY;
    DrawUtility::newImage(*window, look.termWindow, 0, 0, 1.4, 1.4);
    auto text = DrawUtility::newTextLine(*window, look.termText(stage), 0, 0, 22, 28,
                                         DrawUtility::TextLineOptions{true});
    text->setFillColor(0, 0, 0);
    bob(s, window, kWindowY, true, kWindowMove, kWindowStep);

    // Reads the stored stage again, unclamped; clamping would not change the outcome of this test.
    // Stage 9 shows no box, stage 10 does.
    if (look.presentBox && look.storedStage() > 9) {
        auto box =
            DrawUtility::newButton(g, "present_box.png", 235, -320, 0.8, 0.8, [state](DrawUtility::Button&) {
                if (!live(*state)) return;
                if (auto layer = state->nextLayer.lock())
                    ScreenRegistry::open("WumbelLinkDialog", *layer, {}, [](const DialogEvent&) {});
            });
        box->name = "presentBox";
    }
    // The shop's layer, above the map; it outlives it.
    auto layer = Group::create(&parent);
    layer->name = look.name + "Next";
    s.nextLayer = layer;
}

} // namespace

// Clamps in 64 bits before narrowing, so a huge stored number becomes 60 instead of wrapping
// round.
int limitStage(int64_t stored) { return static_cast<int>(std::clamp<int64_t>(stored, 1, STAGES)); }

Place placeOf(int stage) {
    stage = limitStage(stage);
    // Subtracting 1 first keeps the last spot in its own lap: stage 20 gives lap 1, spot 20; stage
    // 21 gives lap 2, spot 1; stage 60 gives lap 3, spot 20.
    const int lap = (stage - 1) / SPOTS + 1;
    return {lap, stage - SPOTS * (lap - 1)};
}

Spot spotOf(int spot) { return kSpots[std::clamp(spot, 1, SPOTS) - 1]; }

Scroll scrollOf(int spot) {
    for (const auto& r : kScrolls)
        if (spot <= r.upTo) return r.scroll;
    // Reached only by spots above the last row, which scroll like spot 20.
    return kScrolls[std::size(kScrolls) - 1].scroll;
}

std::string markerPicture(int64_t bike, int64_t level) {
    switch (bike) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: return "rider" + std::to_string(std::max<int64_t>(bike, 1)) + ".png";
    case 5: return pelbrixPicture(level);
    case 6: return kVostrelChar;
    case 7: return "rider_solvick" + std::to_string(clampLevel(level, 10)) + ".png";
    case 8: return "rider_wumbel" + std::to_string(clampLevel(level, 10)) + ".png";
    case 9: return "lunbo/rider_lunbo" + std::to_string(clampLevel(level, 8)) + ".png";
    default: break;
    }
    // The two bounds leave picture numbers 1 to 288: bike 1001 gives zenri1.png, while 1000 and
    // 1289 fall through to bike 1.
    if (bike > 1000 && bike <= 1288) return "zenri/zenri" + std::to_string(bike - 1000) + ".png";
    return "rider1.png";
}

double restingY(const std::string& picture, double spotY) {
    // Compares the text of the name, so markerPicture and this test have to share the constant. A
    // rider on a spot at y 500 rests at 424.
    return picture == kVostrelChar ? spotY : spotY - kRiderLift;
}

double lapScale(bool ios, const std::string& model) {
    if (!ios) return kLapScale;
    struct Family {
        const char* name;
        int newFrom;
    };
    // newFrom is the first generation of a family that gets the normal scale.
    constexpr Family kFamilies[] = {{"iPad", 3}, {"iPod", 5}, {"iPhone", 5}};
    int newFrom = 5;
    size_t at = 0;
    for (const auto& f : kFamilies) {
        const std::string_view name = f.name;
        // Compares only the start of the model, so "iPhone4,1" matches "iPhone" and parsing goes
        // on at the 4.
        if (model.compare(0, name.size(), name) == 0) {
            newFrom = f.newFrom;
            at = name.size();
            break;
        }
    }
    if (at == 0) return kLapScale;
    int generation = 0;
    bool digits = false;
    for (; at < model.size() && model[at] != ','; ++at) {
        // Anything but a digit before the comma makes the model unreadable, and it counts as
        // newer.
        if (!std::isdigit(static_cast<unsigned char>(model[at]))) return kLapScale;
        digits = true;
        // The cap keeps a long run of digits from overflowing int.
        generation = std::min(generation * 10 + (model[at] - '0'), 1000);
    }
    if (!digits) return kLapScale;
    // "iPhone4,1" gives 4, below 5, and the larger scale; "iPad3,1" gives 3, not below 3, and the
    // normal one.
    return generation < newFrom ? kOldLapScale : kLapScale;
}

void open(State& s, const Look& look, Group& parent, DialogListener listener) {
    DialogStyle style;
    style.inertWhileAnimating = false; // live from the first frame
    auto closed = [&s, listener = std::move(listener)](const DialogEvent& e) {
        if (e.name == "closed") {
            // Timers stop before the listener runs, so a listener that opens the map again does
            // not lose the new map's timers.
            s.timers.cancelAll();
            s.marker.reset();
        }
        if (listener) listener(e);
    };
    // Parent must already be owned by a shared_ptr. The weak reference lets the build callback use
    // it without keeping it alive.
    std::weak_ptr<Group> weakParent = std::static_pointer_cast<Group>(parent.shared_from_this());
    // A map whose parent went without a close is built afresh.
    s.frame.open(parent, style, std::move(closed), [&s, look, weakParent](DialogFrame&) {
        // Such a map never sent "closed", so its bobbing timers may still be pending and would
        // otherwise run beside the new ones.
        s.timers.cancelAll();
        if (auto p = weakParent.lock()) build(s, look, *p);
    });
}

// The group is null before the first opening; the second test covers a group removed along with
// its parent.
bool isOpen(const State& s) { return s.frame.group() && !s.frame.group()->isRemoved(); }

} // namespace EventMap
