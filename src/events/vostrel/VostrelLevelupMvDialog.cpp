/*
 * Runs the shared ride with a fixed picture, the same at every level, then lets panel compare the
 * level now held with the one below it. The level must therefore be raised before open is called.
 */
#include "events/vostrel/VostrelLevelupMvDialog.hpp"

#include "core/GameContext.hpp"
#include "events/LevelupKit.hpp"
#include "services/EventLevelLists.hpp"

#include <algorithm>

namespace VostrelLevelupMvDialog {

namespace {

using namespace platform;
using namespace LevelupKit;

struct Module {
    DialogFrame frame;
};

constexpr const char* kPicture = "vostrel_map_char.png";
constexpr int kBike = 6;

// Levels outside the table are clamped to 1 and TOP_LEVEL, so asking for level 0 gives level 1's
// bonus.
int bonusOf(int level) {
    const auto row = VostrelLevelList::getLevelList(std::clamp(level, 1, TOP_LEVEL));
    return row ? row->bonus : 0;
}

void panel(DialogFrame& f) {
    Group& g = *f.group();
    // For a bike that has just reached level 2 the lines read 1 -> 2 and 10% -> 11%.
    const int level = bikeLevel(kBike, 1);
    DrawUtility::newImage(g, "dialog_levelup.png", 0, 0, 1.2, 1.25);
    DrawUtility::newImage(g, kPicture, 0, -60, 0.96, 0.96)->name = "picture";
    addPairLine(g, "ゼンリレベル " + std::to_string(level - 1) + "  ->  ", std::to_string(level), 150, 34);
    addPairLine(g, "土鍋ボーナス " + std::to_string(bonusOf(level - 1)) + "%  ->  ",
                std::to_string(bonusOf(level)) + "%", 210, 34);
    f.addButton(DrawUtility::newTextButton(g, "mydialog_button_black.png", "OK", 0, 310, 1, 1, 0, 0, 40,
                                           [&f](DrawUtility::Button&) { f.close(); }))
        ->name = "ok";
    // Called last, once the OK button has been added to the frame.
    takeBackKey(f);
}

} // namespace

void open(Group& parent, DialogListener listener) {
    auto& m = core::GameContext::current().moduleState<Module>();
    openRide(m.frame, parent, std::move(listener), kPicture, panel);
    // The group is named only if the ride has left the frame with one.
    if (m.frame.group()) m.frame.group()->name = NAME;
}

void registerScreen() { registerOpen(NAME, open); }

} // namespace VostrelLevelupMvDialog
