/*
 * Keeps a chain of live contexts and hands out the state of the core modules from the newest one.
 * Construction puts a context at the head through g_current and m_previous, and destruction takes
 * it off again. The accessors build their state on first use, so a module that is not touched
 * costs nothing. saveData() also opens the SQLite mirror at that moment, so the runtime has to
 * exist by then.
 */
#include "core/GameContext.hpp"

#include "core/FPSManager.hpp"
#include "core/GameConst.hpp"
#include "core/GameData.hpp"
#include "core/LifeTimer.hpp"
#include "core/SaveData.hpp"
#include "core/SecretMode.hpp"
#include "core/SystemUtility.hpp"

namespace core {
namespace {
GameContext* g_current = nullptr;
std::unique_ptr<GameContext> g_default;
} // namespace

GameContext::GameContext() : m_previous(g_current) { g_current = this; }

GameContext::~GameContext() {
    // The modules go while this context is still current, so what they undo on their way out
    // reaches their own context; one made meanwhile goes too.
    while (!m_modules.empty()) {
        // Popped before it is destroyed: the module's destructor may call moduleState(), which
        // searches and appends to m_modules.
        auto last = std::move(m_modules.back().module);
        m_modules.pop_back();
        last.reset();
    }
    // Destroying a context that is not the current one leaves the current one in place.
    if (g_current == this) g_current = m_previous;
}

GameContext& GameContext::current() {
    if (g_current) return *g_current;
    g_default = std::make_unique<GameContext>(); // becomes current
    return *g_default;
}

void GameContext::resetDefault() {
    if (!g_default) return;
    if (g_current == g_default.get()) g_current = nullptr;
    g_default.reset();
}

// Compares addresses, not contents; null tells moduleState() to make the module.
void* GameContext::findModule(const void* key) {
    for (auto& slot : m_modules)
        if (slot.key == key) return slot.module->get();
    return nullptr;
}

GameConstState& GameContext::gameConst() {
    if (!m_gameConst) m_gameConst = std::make_unique<GameConstState>();
    return *m_gameConst;
}

GameDataState& GameContext::gameData() {
    if (!m_gameData) m_gameData = std::make_unique<GameDataState>();
    return *m_gameData;
}

SecretModeState& GameContext::secretMode() {
    if (!m_secretMode) m_secretMode = std::make_unique<SecretModeState>();
    return *m_secretMode;
}

SystemUtilityState& GameContext::systemUtility() {
    if (!m_systemUtility) m_systemUtility = std::make_unique<SystemUtilityState>();
    return *m_systemUtility;
}

const std::shared_ptr<SaveDataState>& GameContext::saveData() {
    if (!m_saveData) {
        m_saveData = std::make_shared<SaveDataState>();
        // Tried once per context: with no runtime current, the mirror stays closed for this state.
        openSaveDataMirror(m_saveData);
    }
    return m_saveData;
}

FPSManagerState& GameContext::fpsManager() {
    if (!m_fpsManager) m_fpsManager = std::make_unique<FPSManagerState>();
    return *m_fpsManager;
}

LifeTimerState& GameContext::lifeTimer() {
    if (!m_lifeTimer) m_lifeTimer = std::make_unique<LifeTimerState>();
    return *m_lifeTimer;
}

} // namespace core
