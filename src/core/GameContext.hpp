#pragma once
#include <memory>
#include <vector>

// Process-wide state of the core modules. The modules are reached by name, as the game
// calls them (SaveData::save(), GameData::stageType(), SystemUtility::backKeyListener()...),
// and each keeps its state in the current GameContext, never in a hidden static.
//
// The application makes one context at start and keeps it for the process; a test makes one
// per case, after its platform::Runtime, so every case starts from fresh state. Contexts
// nest: the newest live one is current, and destroying it makes the previous one current
// again. Code that runs with no context at all gets a process default, which
// resetDefault() throws away (the next use makes a fresh one).
//
// A module of a higher layer keeps its state in a struct of its own, reached with
// `core::GameContext::current().moduleState<TheState>()`: made (default-constructed) on its
// first use in this context and destroyed with the context, the newest first.
namespace core {

struct GameConstState;
struct GameDataState;
struct SecretModeState;
struct SystemUtilityState;
struct SaveDataState;
struct FPSManagerState;
struct LifeTimerState;

class GameContext {
public:
    GameContext();
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    static GameContext& current();
    static void resetDefault();

    // Each module's state, made on its first use in this context.
    GameConstState& gameConst();
    GameDataState& gameData();
    SecretModeState& secretMode();
    SystemUtilityState& systemUtility();
    // Shared so that listeners registered on the runtime can hold it weakly.
    const std::shared_ptr<SaveDataState>& saveData();
    FPSManagerState& fpsManager();
    LifeTimerState& lifeTimer();

    template <typename T> T& moduleState() {
        if (void* found = findModule(&kModuleKey<T>)) return *static_cast<T*>(found);
        auto made = std::make_unique<Module<T>>();
        T& value = made->value;
        m_modules.push_back({&kModuleKey<T>, std::move(made)});
        return value;
    }

private:
    struct ModuleBase {
        virtual ~ModuleBase() = default;
        virtual void* get() = 0;
    };
    template <typename T> struct Module final : ModuleBase {
        T value{};
        void* get() override { return &value; }
    };
    struct ModuleSlot {
        const void* key;
        std::unique_ptr<ModuleBase> module;
    };
    // One address per state type names its slot.
    template <typename T> static constexpr char kModuleKey = 0;

    void* findModule(const void* key);

    std::vector<ModuleSlot> m_modules;
    std::unique_ptr<GameConstState> m_gameConst;
    std::unique_ptr<GameDataState> m_gameData;
    std::unique_ptr<SecretModeState> m_secretMode;
    std::unique_ptr<SystemUtilityState> m_systemUtility;
    std::shared_ptr<SaveDataState> m_saveData;
    std::unique_ptr<FPSManagerState> m_fpsManager;
    std::unique_ptr<LifeTimerState> m_lifeTimer;
    GameContext* m_previous = nullptr;
};

} // namespace core
