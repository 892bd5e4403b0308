/*
 * Plays the ride through the shared level-up kit and gives it panel as the builder of what
 * follows. The level is not passed in: open and panel each ask bikeLevel for it, so it must
 * already be the new one when open is called. The panel takes the old values from the row one
 * level lower.
 */
#include "events/solvick/SolvickLevelupMvDialog.hpp"
#include "events/EventPopup.hpp"

#include "core/GameContext.hpp"
#include "core/Share.hpp"
#include "events/LevelupKit.hpp"
#include "services/EventLevelLists.hpp"

#include <algorithm>

namespace SolvickLevelupMvDialog {

namespace {

using namespace platform;
using namespace LevelupKit;

struct Module {
    DialogFrame frame;
};

constexpr int kBike = 7;

// The clamp and the default row mean a lookup yields a row for every level. At level 0 the
// "before" row is asked for -1 and reads row 0.
SolvickLevelRow rowOf(int level) {
    return SolvickLevelList::getLevelList(std::clamp(level, 0, TOP_LEVEL)).value_or(SolvickLevelRow{});
}

std::string pictureOf(int level) { return "rider_solvick" + std::to_string(level) + ".png"; }

void panel(DialogFrame& f) {
    const int level = bikeLevel(kBike, 0);
    const SolvickLevelRow before = rowOf(level - 1), after = rowOf(level);
    // The line builder borrows level, before and after by reference, so it may run only while
    // panel is still on the stack. The share builder captures nothing and reads the name afresh,
    // so it can run later.
    addSharePanel(f, {pictureOf(level), after.name + "\nゼンリを手に入れた！",
                      [&](Group& g) {
                          addPairLine(g, "ゼンリレベル " + std::to_string(level - 1) + "  ->  ",
                                      std::to_string(level), 70, 32);
                          addPairLine(g, "スコアボーナス " + std::to_string(before.bonus) + "%  ->  ",
                                      std::to_string(after.bonus) + "%", 125, 32);
                      },
                      [] {
                          const std::string name = rowOf(bikeLevel(kBike, 0)).name;
                          return EventShare::Inputs{shareMessage(name, "ソルヴィク"),
                                                    hashtagLine("#ソルヴィク"),
                                                    "images/solvick_twitter1.png",
                                                    EventPopup::downloadLink("solvick"),
                                                    "solvick_twitter",
                                                    true};
                      }});
}

} // namespace

void open(Group& parent, DialogListener listener) {
    auto& m = core::GameContext::current().moduleState<Module>();
    openRide(m.frame, parent, std::move(listener), pictureOf(bikeLevel(kBike, 0)), panel);
    // The ride may leave the frame without a group, hence the test before the name is set.
    if (m.frame.group()) m.frame.group()->name = NAME;
}

void registerScreen() { registerOpen(NAME, open); }

} // namespace SolvickLevelupMvDialog
