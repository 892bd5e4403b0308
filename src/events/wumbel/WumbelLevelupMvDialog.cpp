/*
 * Reads the bike's saved level twice: openRide gets the rider picture of that level, and panel
 * fills the share panel with its name and the step from the level below. The saved level counts as
 * the new one here, so it has to be raised before open is called.
 */
#include "events/wumbel/WumbelLevelupMvDialog.hpp"
#include "events/EventPopup.hpp"

#include "core/GameContext.hpp"
#include "core/Share.hpp"
#include "events/LevelupKit.hpp"
#include "services/EventLevelLists.hpp"

#include <algorithm>

namespace WumbelLevelupMvDialog {

namespace {

using namespace platform;
using namespace LevelupKit;

struct Module {
    DialogFrame frame;
};

constexpr int kBike = 8;

// Levels outside 1 to TOP_LEVEL take the nearest row, so at level 1 the "before" row asked for as
// level 0 is row 1 again and both bonuses read the same. A level without a row gives an empty row.
WumbelLevelRow rowOf(int level) {
    return WumbelLevelList::getLevelList(std::clamp(level, 1, TOP_LEVEL)).value_or(WumbelLevelRow{});
}

std::string pictureOf(int level) { return "rider_wumbel" + std::to_string(level) + ".png"; }

void panel(DialogFrame& f) {
    const int level = bikeLevel(kBike, 1);
    const WumbelLevelRow before = rowOf(level - 1), after = rowOf(level);
    addSharePanel(
        f,
        {pictureOf(level), after.name + "\nレベルアップ",
         [&](Group& g) {
             addLine(g, "ゼンリレベル " + std::to_string(level - 1) + "  ->  " + std::to_string(level), 70,
                     32);
             addLine(g,
                     "獲得でか玉 " + std::to_string(before.bonus) + "% ->  " + std::to_string(after.bonus) +
                         "%アップ",
                     125, 32);
         },
         [] {
             // Looked up again when the share inputs are asked for, since the panel's own rows are
             // locals that end with panel.
             const std::string name = rowOf(bikeLevel(kBike, 1)).name;
             return EventShare::Inputs{
                 shareMessage(name, "ウンベル"),     hashtagLine("#ウンベル"), "images/wumbel_twitter2.png",
                 EventPopup::downloadLink("wumbel"), "wumbel_twitter",         true};
         }});
}

} // namespace

void open(Group& parent, DialogListener listener) {
    auto& m = core::GameContext::current().moduleState<Module>();
    openRide(m.frame, parent, std::move(listener), pictureOf(bikeLevel(kBike, 1)), panel);
    if (m.frame.group()) m.frame.group()->name = NAME;
}

void registerScreen() { registerOpen(NAME, open); }

} // namespace WumbelLevelupMvDialog
