#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The main menu layer, until it is built: "MainMenu" opened into a group of the title scenes
// builds a transparent backdrop that takes every touch, keeps the stored rival number within
// the rival list, shows the hearts with the life ticker's time, one button per stage type and
// takes the back key (the "exchanger" interstitial).
namespace standins {

struct MainMenuHooks {
    // Starts the run (the music stopped, a fresh run state, the scene "Game").
    std::function<void(const std::optional<std::string>& stageType)> enterRun;
    std::vector<std::string> stageTypes;
};

void registerStandInMainMenu(MainMenuHooks hooks);

// The stand-ins built here rather than from the common table.
inline constexpr const char* MAIN_MENU = "MainMenu";

// The run starter of the menu built last: with a life, once per built menu, the ticker's
// listener slot emptied and the run entered; with none a notice and no run. False when no run
// starts (no menu, no life, or one already started).
bool runAction(const std::optional<std::string>& stageType = std::nullopt);

// The rival number kept within the list (one past the last at most; none below the first) and
// no boss cleared, as every build of the menu leaves them.
void keepChallengeNumber();

} // namespace standins
