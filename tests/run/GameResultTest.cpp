#include "GameEnv.hpp"

#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "progression/LevelList.hpp"
#include "standins/screens/StandInScreens.hpp"

#include <gtest/gtest.h>

namespace {

using gametest::GameEnv;

// The dialog of that name showing in the run's dialog layer.
bool showing(Game::GameScene& scene, const std::string& name) {
    for (const auto& child : scene.dialogLayer()->children())
        if (child->name == name) return true;
    return false;
}

TEST(GameResult, TheCrashSettlesAndSavesThenTheDialogsLeadOut) {
    GameEnv env;
    standins::registerStandInScreens();
    SaveData::setLevel(1);
    SaveData::setExp(0);
    auto& scene = env.startRun();
    env.runFor(600);
    env.rideTo(150);
    env.runFor(100);
    const int metres = GameData::scoreDistance();
    ASSERT_GT(metres, 0);
    env.sendGameover();
    env.runFor(950);
    EXPECT_FALSE(scene.settlement().has_value());
    env.runFor(100);
    ASSERT_TRUE(scene.settlement().has_value());
    EXPECT_TRUE(showing(scene, "ResultDialog"));

    // Gone now, the player keeps the run: it was saved before the dialog opened.
    SaveData::init();
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getTotalDistance().toInt(0), metres);
    EXPECT_EQ(SaveData::getNoMissDistance().toInt(0), metres);
    const auto& settled = *scene.settlement();
    EXPECT_EQ(SaveData::getBestScore().toInt(0), settled.score);
    EXPECT_EQ(SaveData::getExp().toInt(-1),
              settled.levelled ? LevelList::getData(2)->needexp : settled.runExp);
    EXPECT_EQ(SaveData::getStageIndex().toInt(0), 2);
    EXPECT_EQ(SaveData::getChallengeCnt().toInt(0), 1);

    // The back key closes each dialog once it has grown; the chain ends where the run goes.
    for (int i = 0; i < 10 && env.inRun(); ++i) {
        env.runFor(600);
        SystemUtility::callBackKeyListener();
    }
    env.runFor(600);
    EXPECT_EQ(env.rt->scenes().currentName(), "before");
}

} // namespace
