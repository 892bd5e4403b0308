#pragma once
#include "platform/Clock.hpp"
#include "platform/Display.hpp"
#include "services/MenuRefreshers.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The hub between runs: a layer that the title scenes build into their view. It shows the
// hearts with the life ticker, the level bar, the big gems, the current rival and the buttons
// to every menu dialog, and while it stands the menu's refresh functions act on it.
namespace MainMenu {

inline constexpr const char* NAME = "MainMenu";
inline constexpr int TIP_NUM = 25;
inline constexpr int TAUNT_NUM = 18;
// The social heart button's rest and pulse scales; the heal button's.
inline constexpr double HEART_BUTTON_SCALE = 0.44;
inline constexpr double HEAL_SCALE = 0.4;
inline constexpr double HEAL_TAP_GATE_MS = 2000;
inline constexpr double FIRST_HEART_X = 165;
inline constexpr double HEART_STEP = 50;
inline constexpr double HEART_Y = 60;
inline constexpr double HEART_BAR_Y = 58;

// The change to the run scene once the run starter has set the run state on `stageType`.
using RunEntry = std::function<void(const std::optional<std::string>& stageType)>;

// Registers the layer under NAME and puts the menu's refresh functions and run starter in
// force (each does nothing until a layer is built).
void registerScreen(RunEntry enterRun);

// What loading the module does once: the two user types drawn while unset, the rival list
// read. The first open does it; later calls do nothing.
void load();
// Builds a layer into the group of a title scene's view; the refresh functions then act on it.
void open(platform::Group& parent);

// The rules the layer draws by.
// The picture of the k-th heart created in a layer (from 0) for the stored stage index.
std::string heartPicture(int stageIndex, int k);
// The level bar's whole percent (0 at the top level).
int levelPercent(int level, int64_t exp);
std::string levelBarPicture(int percent);
// The rival card's background picture for a rival number.
std::string backgroundPicture(int challengeNo);
// The taunt for `tries`, none below 6.
std::optional<std::string> rivalComment(int tries);
struct BikePicture {
    std::string file;
    double scale = 1;
};
// The ridden bike's picture; a number naming no picture reads as bike 1.
BikePicture bikePicture(int64_t bike, int64_t bike9Level);
// Tip i (0 .. TIP_NUM - 1) as the panel shows it, the rival count filled in.
std::string tip(int i);
const std::array<std::string_view, TAUNT_NUM>& taunts();
// A local date as the daily notice stores it: yyyymmdd.
int64_t dayNumber(const platform::LocalTime& date);

// The dialog layer of the newest layer (null when none stands), where the menu opens dialogs.
platform::Group* dialogLayer();

} // namespace MainMenu
