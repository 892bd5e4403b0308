/*
 * Announces the new rider by giving the shared bike popup a fixed look. The popup lives in the
 * game context, so opening it and asking whether it shows work on the same object.
 */
#include "events/vostrel/VostrelZenriUsableDialog.hpp"

#include "core/GameContext.hpp"
#include "core/ScreenRegistry.hpp"
#include "events/BikeObtainedPopup.hpp"

namespace VostrelZenriUsableDialog {

namespace {

// A type of its own gives this announcement a popup apart from those of other bikes.
struct State : events::BikeObtainedPopup {};

State& popup() { return core::GameContext::current().moduleState<State>(); }

// 6 px up from where the picture stands, and back.
constexpr events::BobHeights pelbrixMove{.up = -6, .down = 0, .fromWhereItStands = true};

const events::BikeObtainedLook kLook{
    .backgrounds = {{"vostrel_map_bg.png", 0.9, 0.8}, {"dialog_back.png", 0.8, 0.9}},
    .title = {" 新キャラゲット！"},
    .titleY = -225,
    .rider = "rider_vostrel11.png",
    .riderY = -55,
    .bob = pelbrixMove,
    .name = "ヴォストレル",
    .lines = {"土鍋ボーナスが増加"},
    .linesY = 95,
    .buttonY = 215,
};

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    // The explanation gets an empty listener: the caller's listener goes to this popup and is not
    // passed on.
    popup().open(parent, NAME, kLook, std::move(listener),
                 [](platform::Group& host) { ScreenRegistry::open("VostrelExplainDialog", host, {}, {}); });
}

bool isShowing() { return popup().isShowing(); }

} // namespace VostrelZenriUsableDialog
