/*
 * Draws the mission map from the stored stage number: missionOf turns it into a segment and a
 * place, and build lays out the strip, bar, teaser and goal line from those. The dialog's state is
 * kept per module, and the button callbacks fetch it again instead of capturing it. open() wraps
 * the listener so that a close sets the stage type, and next() closes the map and opens the item
 * shop on a layer that build made in the parent.
 */
#include "events/lunbo/LunboMapDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "platform/ScrollView.hpp"
#include "services/EventLevelLists.hpp"

#include <algorithm>
#include <array>
#include <memory>

namespace LunboMapDialog {

namespace {

using namespace platform;

// 105 / 15 gives 7, the number of rows in kSigns.
constexpr int kSegments = MISSIONS / PER_SEGMENT;
// One past the last mission, 106, is stored once all are done.
constexpr int kAllClear = MISSIONS + 1;
constexpr int kTopLevel = 8;

// The row is the segment and the column the place in it; the value goes into the sign's file name.
// Segment 2, place 4 holds 12, which gives lunbo/lunbo_s12.png.
constexpr std::array<std::array<int, PER_SEGMENT>, kSegments> kSigns = {{
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {16, 17, 18, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
    {18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4},
    {3, 2, 1, 4, 6, 5, 8, 7, 10, 9, 12, 11, 15, 13, 14},
    {17, 18, 16, 10, 9, 7, 8, 6, 4, 5, 2, 3, 1, 11, 12},
    {15, 13, 14, 17, 16, 18, 1, 3, 2, 5, 4, 8, 6, 7, 9},
    {10, 12, 11, 15, 14, 13, 17, 16, 18, 1, 2, 4, 3, 6, 5},
}};
constexpr std::array<double, PER_SEGMENT> kBar = {0.13, 0.26, 0.4,  0.52, 0.64, 0.76, 0.88, 1.02,
                                                  1.14, 1.26, 1.38, 1.52, 1.65, 1.77, 1.89};
constexpr double kBarAllClear = 2.03;

// Places in the dialog group, whose origin is the screen centre.
constexpr double kStripLeft = -300, kStripTop = -330, kStripWidth = 600, kStripHeight = 340;
constexpr double kFirstSignX = 156; // sign p stands at the view's middle once scrolled
constexpr double kSignY = 80, kTreeY = 185, kRiderY = 262;
constexpr double kStripMs = 700;
constexpr double kBarLeft = -284, kBarY = 40;
constexpr double kTeaserY = 160, kMissionY = 290, kNextY = 410;

// The layer is held weakly, so this state does not keep it alive once the display tree has let go
// of it.
struct State {
    DialogFrame frame;
    std::weak_ptr<Group> nextLayer;
};

State& st() { return core::GameContext::current().moduleState<State>(); }

bool showing(const State& s) { return s.frame.group() && !s.frame.group()->isRemoved(); }

// The button callbacks test this, so a tap while the map is already closing does nothing.
bool live(const State& s) { return showing(s) && !s.frame.isClosing(); }

double signX(int k) { return kFirstSignX + SIGN_STEP * k; }

void addSign(Group& strip, int k, const std::string& picture) {
    DrawUtility::newImage(strip, "lunbo/lunbo_tree.png", signX(k), kTreeY);
    DrawUtility::newImage(strip, picture, signX(k), kSignY, 0.9, 0.9)->name = "sign" + std::to_string(k);
}

// Kept within 1 to 8 because the number becomes part of a picture's name; a stored 0 shows the
// rider of level 1.
int lunboLevel() {
    return static_cast<int>(std::clamp<int64_t>(SaveData::getZenriHaveNo(9).toInt(0), 1, kTopLevel));
}

void buildStrip(Group& g, const Mission& mission) {
    ScrollViewOptions o;
    o.left = kStripLeft;
    o.top = kStripTop;
    o.width = kStripWidth;
    o.height = kStripHeight;
    o.verticalScrollDisabled = true;
    // Place 15 scrolls the strip by 1872, which shows content up to 2472, just past the end sign's
    // centre at 2460; the padding leaves room for that.
    o.rightPadding = kStripWidth / 2;
    auto view = ScrollView::create(g, o);
    view->name = "signStrip";
    Group& strip = view->content();
    strip.alpha = 0.86;
    addSign(strip, 0, "lunbo/lunbo_s0.png");
    for (int k = 1; k <= PER_SEGMENT; ++k) addSign(strip, k, signPicture(mission.segment, k));
    addSign(strip, PER_SEGMENT + 1, "lunbo/lunbo_s99.png");

    auto rider = Group::create(&strip);
    rider->name = "rider";
    // With everything cleared the rider stands on the end sign, k = 16, instead of on a mission's
    // sign.
    rider->x = signX(mission.allClear ? PER_SEGMENT + 1 : mission.p);
    rider->y = kRiderY; // in front of the sign's tree, the number left in view
    rider->xScale = rider->yScale = 0.7;
    DrawUtility::newImage(*rider, "lunbo/lunbo_rider_bg.png", 0, 0);
    DrawUtility::newImage(*rider, "lunbo/rider_lunbo" + std::to_string(lunboLevel()) + ".png", 0, 0);
    view->scrollToPosition(stripOffset(mission.p), std::nullopt, kStripMs);
}

// Draws nothing at the top level, as there is no next one to announce. The count includes the
// mission on the map: place 1 reads 15 missions to go, place 15 reads 1.
void buildTeaser(Group& g, const Mission& mission) {
    const int level = lunboLevel();
    if (level >= kTopLevel) return;
    const auto e = LunboLevelList::get("LEVELLIST", level + 1);
    const auto* row = std::get_if<LunboLevelRow>(&e);
    const std::string text = "あと " + std::to_string(PER_SEGMENT + 1 - mission.p) + " ミッションクリアで\n" +
                             (row ? row->jname : std::string()) + "ルンボネリサ\nゲット！";
    auto teaser = DrawUtility::newTextLine(g, text, -70, kTeaserY, 28, 38);
    teaser->name = "teaser";
    teaser->setFillColor(1, 0, 0);
    DrawUtility::newImage(g, "lunbo/rival" + std::to_string(level + 1) + ".png", 200, kTeaserY, 0.7, 0.7)
        ->name = "nextRival";
}

void next() {
    auto& s = st();
    if (!live(s)) return;
    // Locked before the close, so the layer stays valid for the shop; if it no longer exists, the
    // map closes and no shop opens.
    auto layer = s.nextLayer.lock();
    s.frame.close(); // leaves the stage type "lunbo" for the shop
    if (layer) ScreenRegistry::open("StageItemDialog", *layer, {}, [](const DialogEvent&) {});
}

void build(DialogFrame& f, Group& parent) {
    auto& s = st();
    Group& g = *f.group();
    g.name = NAME;
    DrawUtility::newImage(g, "lunbo/lunbo_map2.png", 0, 0)->name = "background";
    const Mission mission = missionOf(SaveData::getLunboStage().toInt(1));
    buildStrip(g, mission);

    auto bar = DrawUtility::newImage(g, "vostrel_term_progress.png", kBarLeft, kBarY, barScale(mission), 0.8);
    // Anchored at its left edge, so a larger scale lengthens the bar to the right only.
    bar->anchorX = 0;
    bar->alpha = 0.6;
    bar->name = "progress";

    buildTeaser(g, mission);

    std::string line = "STAGE ALL CLEAR!";
    if (!mission.allClear) {
        // If the entry is not a mission row, the line shows just the number.
        const auto e = LunboLevelList::get("CLEARTERM", mission.m);
        const auto* row = std::get_if<ClearTermRow>(&e);
        line = std::to_string(mission.m) + ". " + (row ? row->explain : std::string());
    }
    auto mline = DrawUtility::newTextLine(g, line, 0, kMissionY, 24, 30, DrawUtility::TextLineOptions{true});
    mline->setFillColor(0, 0, 0);
    mline->name = "mission";

    auto closeButton =
        DrawUtility::newCircleButton(g, "close", 285, -445, 0.6, 0.6, [](DrawUtility::Button&) {
            if (live(st())) st().frame.close();
        });
    closeButton->name = "close";
    f.setBackButton(closeButton);
    auto nextButton = DrawUtility::newTextButton(g, "button_wide.png", "次へ", 0, kNextY, 1, 0.8, 0, 0, 36,
                                                 [](DrawUtility::Button&) { next(); });
    nextButton->name = "next";
    f.addButton(nextButton);

    // The shop's layer, above the map; it outlives it.
    auto layer = Group::create(&parent);
    layer->name = "lunboMapNext";
    s.nextLayer = layer;
}

} // namespace

// 31 gives segment (31 + 14) / 15 = 3 and place 1. 30 gives segment 2, and its remainder of 0 is
// turned into place 15. 106 sets allClear while m stays at 105, so the segment remains 7 and the
// table lookups stay in range.
Mission missionOf(int64_t stored) {
    Mission out;
    out.allClear = stored == kAllClear;
    out.m = static_cast<int>(std::clamp<int64_t>(stored, 1, MISSIONS));
    out.segment = (out.m + PER_SEGMENT - 1) / PER_SEGMENT;
    out.p = out.m % PER_SEGMENT == 0 ? PER_SEGMENT : out.m % PER_SEGMENT;
    return out;
}

// Both arguments are clamped, so one out of range picks the nearest sign instead of reading
// outside the table.
std::string signPicture(int segment, int k) {
    const int n = kSigns[std::clamp(segment, 1, kSegments) - 1][std::clamp(k, 1, PER_SEGMENT) - 1];
    return "lunbo/lunbo_s" + std::to_string(n) + ".png";
}

double barScale(const Mission& mission) {
    return mission.allClear ? kBarAllClear : kBar[std::clamp(mission.p, 1, PER_SEGMENT) - 1];
}

// For p = 3 the offset is 144 - 432 = -288, and the sign's x is 156 + 432 = 588, so it appears at
// 300, the middle of the 600 wide view. For p = 1 the offset is 0.
double stripOffset(int p) { return SIGN_STEP - SIGN_STEP * p; }

void open(Group& parent, DialogListener listener) {
    auto& s = st();
    DialogStyle style;
    style.inertWhileAnimating = false; // live from the first frame
    // The caller's listener runs first, so the stage type set here stands even if that listener
    // chose another.
    auto closing = [listener = std::move(listener)](const DialogEvent& e) {
        if (listener) listener(e);
        // Whoever opened it, what follows a close is a Lunbo run.
        if (e.name == "willClose") GameData::stageType() = "lunbo";
    };
    // A weak reference, so the callback does not keep the parent alive; if the parent is gone,
    // nothing is built. The parent has to be owned by a shared_ptr, or shared_from_this throws.
    std::weak_ptr<Group> weakParent = std::static_pointer_cast<Group>(parent.shared_from_this());
    s.frame.open(parent, style, std::move(closing), [weakParent](DialogFrame& f) {
        if (auto p = weakParent.lock()) build(f, *p);
    });
}

bool isOpen() { return showing(st()); }

} // namespace LunboMapDialog
