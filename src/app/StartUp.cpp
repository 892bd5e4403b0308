/*
 * Runs the sound and table set-up at most once per game context, however many callers ask, with
 * one flag for each half.
 */
#include "app/StartUp.hpp"

#include "core/AudioManager.hpp"
#include "core/GameContext.hpp"
#include "progression/GoldItemList.hpp"
#include "progression/LevelList.hpp"
#include "progression/NankyokuList.hpp"
#include "progression/SkillList.hpp"
#include "progression/StationList.hpp"

namespace app {

namespace {
struct StartUpState {
    bool sounds = false;
    bool tables = false;
};
StartUpState& st() { return core::GameContext::current().moduleState<StartUpState>(); }
} // namespace

void loadSounds() {
    auto& s = st();
    if (s.sounds) return;
    // Raised before the work starts, so a call made from within init returns at once. initTables
    // does the same.
    s.sounds = true;
    AudioManager::init();
}

void initTables() {
    auto& s = st();
    if (s.tables) return;
    s.tables = true;
    StationList::init();
    NankyokuList::init();
    SkillList::init();
    LevelList::init();
    GoldItemList::init();
}

} // namespace app
