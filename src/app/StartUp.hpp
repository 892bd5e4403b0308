#pragma once

// What the splash and the loading scene start for the whole process, each once, so that a run
// entered straight by its name (the driver's `scene Game`) takes the sounds and the tables too.
namespace app {

// Every music and effect (AudioManager::init).
void loadSounds();
// The station, South Pole, skill and item, level and gold-pot reward tables, in that order.
void initTables();

} // namespace app
