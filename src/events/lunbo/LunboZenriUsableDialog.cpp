/*
 * Shows the popup for a newly obtained bike by giving a fixed look and a button action to a
 * BikeObtainedPopup kept in the module state. The action comes from toMap, which is given the map
 * dialog's name.
 */
#include "events/lunbo/LunboZenriUsableDialog.hpp"

#include "core/GameContext.hpp"
#include "events/BikeObtainedPopup.hpp"

namespace LunboZenriUsableDialog {

namespace {

// Deriving makes a separate state type, so this popup does not share its state with others built
// on the same base.
struct State : events::BikeObtainedPopup {};

State& popup() { return core::GameContext::current().moduleState<State>(); }

// The picture stands still: this popup never starts the bob.
const events::BikeObtainedLook kLook{
    .backgrounds = {{"dialog_back.png", 0.96, 1.1}},
    .title = {"ルンボネリサ", "ゼンリ獲得！"},
    .titleY = -270,
    .rider = "lunbo/rival1.png",
    .riderY = -75,
    .bob = std::nullopt,
    .name = nullptr,
    .lines = {"レベルを上げると", "大きくなる時間が", "長くなるーーーん！"},
    .linesY = 105,
    .buttonY = 275,
};

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    popup().open(parent, NAME, kLook, std::move(listener),
                 events::BikeObtainedPopup::toMap("lunbo", "LunboMapDialog"));
}

bool isShowing() { return popup().isShowing(); }

} // namespace LunboZenriUsableDialog
