#pragma once
#include "platform/Runtime.hpp"

#include <optional>
#include <string>
#include <vector>

namespace app {

// The way into a run: the music stopped, a fresh run state, the stage type ("normal" unless one is given), no
// back-key handler, then the scene "Game", whose result chain ends in the after-run title. A
// run entered before the loading scene has run loads the sounds and the tables itself.
void enterRun(const std::optional<std::string>& stageType = std::nullopt);

// The scene "Game" for a run whose state the caller has set already (the menu's run starter).
void gotoPreparedRun();

// The stage types a run can be started on, as the development entry lists them.
std::vector<std::string> stageTypes();

// Registers the scene "Game" and the development entry: the scene "dev_run" lists the stage
// types to start a run on, and the key "r" opens it. Entering "Game" directly (the driver's
// `scene Game`) goes in through enterRun with a plain run.
void registerRunScenes(platform::Runtime& rt);

} // namespace app
