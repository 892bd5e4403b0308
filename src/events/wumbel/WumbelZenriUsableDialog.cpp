/*
 * Fills the shared "bike obtained" popup with the Wumbel texts and pictures and sends its button
 * on to WumbelMapDialog. The popup lives in the game context, so open and isShowing work on the
 * same one.
 */
#include "events/wumbel/WumbelZenriUsableDialog.hpp"

#include "core/GameContext.hpp"
#include "events/BikeObtainedPopup.hpp"

namespace WumbelZenriUsableDialog {

namespace {

// A type of its own, so the context keeps this popup apart from others built on the same base.
struct State : events::BikeObtainedPopup {};

State& popup() { return core::GameContext::current().moduleState<State>(); }

// To the fixed heights 6 px above and 4 px below the picture's resting place.
constexpr events::BobHeights pelbrixMove{.up = -6, .down = 4};

// Lasts as long as the program, so it is still there after open has returned.
const events::BikeObtainedLook kLook{
    .backgrounds = {{"wumbel_map_bg.png", 0.96, 0.9}, {"dialog_back.png", 0.8, 0.8}},
    .title = {"ウンベルゼンリ獲得！"},
    .titleY = -215,
    .rider = "rider_wumbel1.png",
    .riderY = -65,
    .bob = pelbrixMove,
    .name = nullptr,
    .lines = {"レベルを上げると", "新種獲得＆でか玉", "ボーナスがアップ！"},
    .linesY = 45,
    .buttonY = 200,
};

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    popup().open(parent, NAME, kLook, std::move(listener),
                 events::BikeObtainedPopup::toMap("wumbel", "WumbelMapDialog"));
}

bool isShowing() { return popup().isShowing(); }

} // namespace WumbelZenriUsableDialog
