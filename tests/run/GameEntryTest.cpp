#include "GameEnv.hpp"

#include "app/RunEntry.hpp"
#include "core/FPSManager.hpp"
#include "core/LifeTimer.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The app's own registration of the run, on a runtime that starts in a scene "dev".
class GameEntryTest : public ::testing::Test {
protected:
    GameEntryTest() {
        env.rt->scenes().registerScene("dev", [] { return std::make_unique<platform::Scene>(); });
        app::registerRunScenes(*env.rt);
        env.rt->scenes().gotoScene("dev");
        env.frames(1);
    }
    Game::GameScene* run() { return dynamic_cast<Game::GameScene*>(env.rt->scenes().current()); }

    gametest::GameEnv env;
};

TEST_F(GameEntryTest, EnteringTheSceneDirectlyStartsAPlainRun) {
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
    EXPECT_EQ(run()->returnScene(), "dev");
    EXPECT_TRUE(run()->isInputOn());
}

TEST_F(GameEntryTest, TheDevelopmentEntryNamesTheStageTypeAndIsWhereTheRunReturns) {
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
    EXPECT_EQ(run()->returnScene(), "dev_run");
    // A run started from a run still goes back where the first one came from.
    app::enterRun();
    env.frames(1);
    ASSERT_NE(run(), nullptr);
    EXPECT_EQ(GameData::stageType(), "normal");
    EXPECT_EQ(run()->returnScene(), "dev_run");
    // The key does nothing during a run.
    env.rt->queueKey("r", platform::KeyPhase::Down);
    env.frames(2);
    EXPECT_NE(run(), nullptr);
}

TEST_F(GameEntryTest, TheFirstRunStartsTheLifeTickerAndTheFrameRateOnce) {
    const int64_t t0 = env.clock->epochSeconds() - 350;
    SaveData::setLife(5);
    SaveData::setLifeTime(t0);
    int ticks = 0;
    LifeTimer::setEventListener([&](const LifeTimer::LifeEvent&) { ++ticks; });
    app::enterRun();
    env.frames(1);
    EXPECT_EQ(ticks, 1) << "one tick at once";
    EXPECT_TRUE(std::filesystem::exists(env.dir / FPSManager::FILE_NAME));
    EXPECT_EQ(FPSManager::getCurrentFPS(), 60);
    // A second run starts no second ticker: still one tick a second.
    app::enterRun();
    env.frames(1);
    ticks = 0;
    env.frames(5 * 60);
    EXPECT_EQ(ticks, 5);
    // Ten seconds in, the period has ended.
    env.frames(6 * 60);
    EXPECT_EQ(SaveData::getLife(), 6);
    EXPECT_EQ(SaveData::getLifeTime(), t0 + 360);
}

} // namespace
