/*
 * Runs two popups that show a bobbing rider and an OK button; one is followed by the item shop,
 * the other just closes. Each has its frame, bob and layer in module state under its own tag type,
 * so neither touches the other's timers. Both open() functions wrap the listener with
 * endingOnClose, fill the group in the build callback, and start the bob only once the frame has
 * opened.
 */
#include "events/pelbrix/PelbrixEntryPopups.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "events/PopupBob.hpp"
#include "events/pelbrix/PelbrixRows.hpp"
#include "platform/Runtime.hpp"
#include "services/EventLevelLists.hpp"

#include <algorithm>
#include <memory>

namespace {

using namespace platform;

// A module's own state: its dialog, the bob with the timer set it keeps for the process, and
// the layer it leaves in the parent.
struct Popup {
    DialogFrame frame;
    events::PopupBob bob;
    // Filled by the explain page only, as the place where the shop opens.
    GroupPtr layer;
};

// The tag makes a distinct type for each popup, and with it a distinct state, though the fields
// are the same.
template <class Tag> struct PopupOf : Popup {};
template <class Tag> Popup& popup() { return core::GameContext::current().moduleState<PopupOf<Tag>>(); }

// Up 6 px after a 200 ms rest, back to its resting height, every 600 ms until the close.
void pelbrixMove(Popup& p, std::shared_ptr<Image> rider) { p.bob.start(std::move(rider), {.up = -6}); }

// With 20 rungs, level 25 is clamped to 20 and gives rider_pelbrix11.png. The max with 1 keeps the
// clamp's bounds in order if the list is empty, and the fixed name then stands in for the absent
// row.
std::string riderOf(int level) {
    const int top = std::max(PelbrixLevelList::size(), 1);
    const auto row = PelbrixLevelList::getData(std::clamp(level, 1, top));
    return row ? row->image : "rider_pelbrix1.png";
}

struct ExplainTag {};
struct UsableTag {};

} // namespace

namespace PelbrixExplainDialog {

namespace {

// Used by both the OK button and the back key. The guard lets only the first press through, so the
// timer below is not set twice for one page.
void close() {
    Popup& p = popup<ExplainTag>();
    if (!p.frame.isShowing() || p.frame.isClosing()) return;
    p.frame.close();
    p.bob.timers().set(
        SHOP_AFTER_MS,
        [](const TimerEvent&) {
            Popup& p = popup<ExplainTag>();
            SaveData::setTutorialA(1);
            SaveData::save();
            if (Rect* backdrop = p.frame.backdrop()) backdrop->removeSelf();
            // Has to come before the open below, so that the shop finds the stage type already in
            // place.
            GameData::stageType() = "pelbrix";
            if (p.layer) ScreenRegistry::open("StageItemDialog", *p.layer, {}, {});
        },
        1);
}

} // namespace

void open(Group& parent, DialogListener listener) {
    Popup& p = popup<ExplainTag>();
    DialogStyle style;
    style.inertWhileAnimating = false; // OK answers while the page grows
    std::shared_ptr<Image> rider;
    auto heard = p.bob.endingOnClose(std::move(listener));
    // The callback captures locals by reference and fills in rider, which is read further down, so
    // it has to run before open returns.
    const bool opened = p.frame.open(parent, style, std::move(heard), [&](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        // Made in the group's parent, not in the group itself, so that it does not go away with
        // the page.
        if (Group* above = g.parent()) p.layer = Group::create(above);
        DrawUtility::newImage(g, "dialog_star.png", 0, 0, 1.2, 1.3);
        DialogKit::addText(g, "ペルブリクスさんステージ", 0, -300, 44, DialogKit::kRed);
        DrawUtility::newTextLine(
            g, "ステージの曲はペルブリクスさんの歌！\nボイスパーカッションに乗って走ろう！", 0, -200, 28, 44)
            ->setFillColor(0, 0, 0);
        rider = DrawUtility::newImage(g, riderOf(1), 0, 60, 1.2, 1.2);
        f.addButton(DrawUtility::newTextButton(g, "mydialog_button_black.png", "OK", 0, 300, 1, 1, 0, 0, 44,
                                               [](DrawUtility::Button&) { close(); }))
            ->name = "ok";
    });
    // If the frame did not open, rider is still null. Going on would call start(), which begins
    // with stop() and would end a bob still running on a page already shown.
    if (!opened) return;
    SystemUtility::backKeyListener(*p.frame.group(), [] { close(); });
    pelbrixMove(p, rider);
}

bool isShowing() { return DialogKit::isShowing(popup<ExplainTag>().frame); }

} // namespace PelbrixExplainDialog

namespace PelbrixZenriUsableDialog {

std::string riderPicture(int level) { return riderOf(level); }

void open(Group& parent, DialogListener listener) {
    Popup& p = popup<UsableTag>();
    DialogStyle style;
    // The bob listens for "closed" alone, so it still ends with this event turned off.
    style.sendsWillClose = false;
    std::shared_ptr<Image> rider;
    auto heard = p.bob.endingOnClose(std::move(listener));
    const bool opened = p.frame.open(parent, style, std::move(heard), [&](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_star.png", 0, 0, 1.2, 1.3);
        const DrawUtility::TextLineOptions shadowed{.isShadow = true};
        DrawUtility::newTextLine(g, "優待レベル5以上\nあげた報酬として", 0, -310, 32, 44, shadowed)
            ->setFillColor(0, 0, 0);
        DrawUtility::newTextLine(g, "ペルブリクスさんゼンリ", 0, -220, 40, 44, shadowed)
            ->setFillColor(0.9, 0.1, 0.1);
        DrawUtility::newTextLine(g, "Get!", 0, -160, 56, 60, shadowed)->setFillColor(0, 0, 0);
        // Shows the rider of the bike's present level, whereas the explain page shows that of
        // level 1.
        const int level = PelbrixRows::bikeLevel();
        rider = DrawUtility::newImage(g, riderOf(level), 0, 60, 1.5, 1.5);
        // The frame lives in module state, so the reference outlasts this callback.
        f.addButton(DrawUtility::newTextButton(g, "mydialog_button_black.png", "OK", 0, 300, 1, 1, 0, 0, 44,
                                               [&f](DrawUtility::Button&) { f.close(); }))
            ->name = "ok";
    });
    if (opened) pelbrixMove(p, rider);
}

bool isShowing() { return DialogKit::isShowing(popup<UsableTag>().frame); }

} // namespace PelbrixZenriUsableDialog
