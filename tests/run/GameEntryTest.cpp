/*
 * Checks how a run is entered through the app's own scene registration. A test goes to the run's
 * scene by name or calls app::enterRun, then lets a frame pass before the new scene can be looked
 * at. What it checks is mostly shared state: the stage type, the back key handlers, the loaded
 * sounds and tables, and the scene the run returns to.
 */
#include "GameEnv.hpp"

#include "app/RunEntry.hpp"
#include "core/AudioManager.hpp"
#include "core/SystemUtility.hpp"
#include "progression/GoldItemList.hpp"
#include "progression/SkillList.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The app's own registration of the run, on a runtime that starts in a scene "dev".
class GameEntryTest : public ::testing::Test {
protected:
    GameEntryTest() {
        env.rt->scenes().registerScene("dev", [] { return std::make_unique<platform::Scene>(); });
        // GameEnv has already registered a run under the same name that returns to "before". This
        // registration has to come later, so that the tests get the app's run, which returns to
        // "ReTitle".
        app::registerRunScenes(*env.rt);
        env.rt->scenes().gotoScene("dev");
        env.frames(1);
    }
    // Null while another kind of scene is current. It looks the scene up on each call because a
    // new run replaces the old one, so do not keep the pointer across a change of scene.
    Game::GameScene* run() { return dynamic_cast<Game::GameScene*>(env.rt->scenes().current()); }

    gametest::GameEnv env;
};

TEST_F(GameEntryTest, EnteringTheSceneDirectlyStartsAPlainRun) {
    // Values as an earlier run might leave them; entering by name must put back "normal" and 0.
    GameData::stageType() = "vostrel";
    GameData::superDropCnt() = 4;
    int devBack = 0;
    SystemUtility::backKeyListener(env.rt->scenes().current()->view(), [&] { ++devBack; });
    env.rt->scenes().gotoScene(Game::SCENE_NAME);
    env.frames(1);
    ASSERT_NE(run(), nullptr);
    EXPECT_EQ(GameData::stageType(), "normal");
    EXPECT_EQ(GameData::superDropCnt(), 0);
    EXPECT_EQ(SystemUtility::backKeyListenerCount(), 0u); // the old scene took its handler with it
    EXPECT_FALSE(SystemUtility::callBackKeyListener());
    EXPECT_EQ(devBack, 0);
    EXPECT_EQ(run()->returnScene(), "ReTitle");
    EXPECT_TRUE(run()->isInputOn());
}

TEST_F(GameEntryTest, TheDevelopmentEntryNamesTheStageType) {
    env.rt->queueKey("r", platform::KeyPhase::Down);
    env.rt->queueKey("r", platform::KeyPhase::Up);
    env.frames(2);
    ASSERT_EQ(env.rt->scenes().currentName(), "dev_run");
    int devBack = 0;
    SystemUtility::backKeyListener(env.rt->scenes().current()->view(), [&] { ++devBack; });
    app::enterRun("nomal");
    // Until the run is shown, the scene it leaves no longer answers the key.
    EXPECT_TRUE(SystemUtility::callBackKeyListener());
    EXPECT_EQ(devBack, 0);
    env.frames(1);
    ASSERT_NE(run(), nullptr);
    EXPECT_EQ(GameData::stageType(), "nomal");
    EXPECT_TRUE(run()->isRivalRace());
    EXPECT_EQ(run()->returnScene(), "ReTitle");
    // A run started from a run ends there too.
    app::enterRun();
    env.frames(1);
    ASSERT_NE(run(), nullptr);
    EXPECT_EQ(GameData::stageType(), "normal");
    EXPECT_EQ(run()->returnScene(), "ReTitle");
    // The key does nothing during a run.
    env.rt->queueKey("r", platform::KeyPhase::Down);
    env.frames(2);
    EXPECT_NE(run(), nullptr);
}

TEST_F(GameEntryTest, ARunEnteredBeforeTheLoadingSceneLoadsTheSoundsAndTablesOnce) {
    // Counts loads since the last clearCalls(). It starts at 0 because this GameEnv is made
    // without sound and so does not load any itself.
    auto loads = [this] {
        const auto& calls = env.audio->calls();
        return std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.op == "load"; });
    };
    ASSERT_EQ(loads(), 0);
    app::enterRun();
    env.frames(1);
    EXPECT_EQ(static_cast<size_t>(loads()),
              AudioManager::BGM_NAMES.size() + AudioManager::effectTable().size());
    EXPECT_EQ(SkillList::size(), 15);
    EXPECT_EQ(GoldItemList::size(), 7);
    // A second run loads nothing again.
    env.audio->clearCalls();
    app::enterRun();
    env.frames(1);
    EXPECT_EQ(loads(), 0);
    EXPECT_EQ(GoldItemList::size(), 7);
}

TEST_F(GameEntryTest, ARunBegunDuringTheStartsScenesOrFromATitleEndsOnTheAfterRunTitle) {
    for (const char* name : {"LoadingSplash", "Loading", "Title", "ReTitle"}) {
        SCOPED_TRACE(name);
        // Empty scenes stand under the real names, since the run's return scene is chosen by the
        // name it was entered from. From the second name on, the scene is reached out of the
        // previous round's run.
        env.rt->scenes().registerScene(name, [] { return std::make_unique<platform::Scene>(); });
        env.rt->scenes().gotoScene(name);
        env.frames(1);
        app::enterRun();
        env.frames(1);
        ASSERT_NE(run(), nullptr);
        EXPECT_EQ(run()->returnScene(), "ReTitle");
    }
}

} // namespace
