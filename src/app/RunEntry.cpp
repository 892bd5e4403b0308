/*
 * Gets a run ready and hands control to the scene Game. Both ways in, enterRun with its own
 * preparation and gotoPreparedRun with the caller's, leave a one-shot flag in the game context.
 * The factory that registerRunScenes gives for Game reads that flag, prepares a plain run if it is
 * unset, and clears it. The development scene's buttons go through enterRun as well.
 */
#include "app/RunEntry.hpp"

#include "app/StartUp.hpp"
#include "core/AudioManager.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/SystemUtility.hpp"
#include "run/GameScene.hpp"

#include <array>
#include <memory>

namespace app {

namespace {

struct EntryState {
    // True from the moment a run's state is set until the Game factory uses it up.
    bool prepared = false;
};

EntryState& state() { return core::GameContext::current().moduleState<EntryState>(); }

// Replaces the run state through GameData::initRun, so it must come before the Game scene is built
// and must not follow a caller's own setup.
void prepare(const std::optional<std::string>& stageType) {
    auto& s = state();
    // Done already unless the run was entered straight by its name.
    loadSounds();
    initTables();
    AudioManager::stopBGM(AudioManager::getCurentBGMTrack());
    GameData::initRun(stageType);
    // Until the run scene is shown the back key does nothing, whatever the scene left would do.
    if (auto* scene = platform::Runtime::current().scenes().current())
        SystemUtility::backKeyListener(scene->view(), nullptr);
    s.prepared = true;
}

constexpr std::array<const char*, 10> kStageTypes = {"normal", "nomal",   "vostrel", "wumbel",   "solvick",
                                                     "lunbo",  "pelbrix", "mervane", "youtuber", "kelvarin"};

// The development entry: one button per stage type.
class DevRunScene final : public platform::Scene {
public:
    void create() override {
        auto bg = platform::make<platform::Rect>(&view(), platform::CONTENT_WIDTH, platform::CONTENT_HEIGHT);
        bg->x = platform::CONTENT_WIDTH / 2;
        bg->y = platform::CONTENT_HEIGHT / 2;
        bg->fill = {0.55, 0.8, 0.95, 1};
        auto title =
            DrawUtility::newText(view(), "ステージを選んで走る", platform::CONTENT_WIDTH / 2, 140, 40);
        title->fill = {0, 0, 0, 1};
        for (size_t i = 0; i < kStageTypes.size(); ++i) {
            const std::string type = kStageTypes[i];
            const double x = i % 2 == 0 ? 170 : 470;
            // Two columns, a new row every second button: i = 5 gives x = 470 and y = 280 + 120 *
            // 2 = 520.
            const double y = 280 + 120.0 * static_cast<double>(i / 2);
            DrawUtility::newTextButton(view(), "mydialog_button_black.png", type, x, y, 1, 1, 0, 0, 34,
                                       [type](DrawUtility::Button&) { enterRun(type); });
        }
    }
};

} // namespace

std::vector<std::string> stageTypes() { return {kStageTypes.begin(), kStageTypes.end()}; }

void enterRun(const std::optional<std::string>& stageType) {
    prepare(stageType);
    platform::Runtime::current().scenes().gotoScene(Game::SCENE_NAME);
}

// Only raises the flag, which keeps the factory from calling prepare and overwriting the state the
// caller has set.
void gotoPreparedRun() {
    state().prepared = true;
    platform::Runtime::current().scenes().gotoScene(Game::SCENE_NAME);
}

void registerRunScenes(platform::Runtime& rt) {
    rt.scenes().registerScene(Game::SCENE_NAME, [] {
        auto& s = state();
        if (!s.prepared) prepare(std::nullopt);
        // Cleared for each scene built, so a later entry by name alone starts on a fresh run state
        // instead of the last run's.
        s.prepared = false;
        return std::make_unique<Game::GameScene>(Game::defaultServices());
    });
    rt.scenes().registerScene("dev_run", [] { return std::make_unique<DevRunScene>(); });
    // The key is answered with true in every phase, but the scene changes only on the press and
    // never out of a run.
    rt.addKeyListener([](const platform::KeyEvent& e) {
        if (e.keyName != "r") return false;
        auto& scenes = platform::Runtime::current().scenes();
        if (e.phase == platform::KeyPhase::Down && scenes.currentName() != Game::SCENE_NAME)
            scenes.gotoScene("dev_run");
        return true;
    });
}

} // namespace app
