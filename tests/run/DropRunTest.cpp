#include "run/GameEnv.hpp"

#include "run/Terms.hpp"

#include <gtest/gtest.h>

namespace {

using namespace gametest;

TEST(DropRun, TheRiderEventListenerAddsGemPoints) {
    GameEnv env;
    auto& scene = env.startRun();
    scene.course()->state().excitement = 50;
    const int64_t before = scene.score();
    CharaManager::RiderEvent ev;
    ev.action = "getDrop";
    ev.type = "normal";
    ev.getDropNum = 3;
    env.player->listener(ev);
    EXPECT_EQ(scene.score(), before + 45);
    scene.course()->state().excitement = 75;
    env.player->listener(ev);
    EXPECT_EQ(scene.score(), before + 45 + 60);
}

// A whole run on the real riders and course, tapped into a jump now and then.
TEST(DropRun, ASeededRunCollectsGemsAndOutscoresItsDistance) {
    GameEnv env;
    env.rt->scenes().registerScene("realrun", [] {
        Game::Services s = Game::defaultServices();
        s.returnScene = "before";
        return std::make_unique<Game::GameScene>(s);
    });
    env.rt->scenes().gotoScene("before");
    env.frames(1);
    env.rt->scenes().gotoScene("realrun");
    env.frames(1);
    auto* scene = dynamic_cast<Game::GameScene*>(env.rt->scenes().current());
    ASSERT_TRUE(scene);

    int64_t score = 0;
    int metres = 0;
    // A frame that gains metres scores once however many it gains (a cannon shot gains several).
    int gains = 0;
    for (int frame = 0; frame < 60 * 120 && !scene->hasEnded(); ++frame) {
        // A tap: down on one frame, up on the next.
        if (frame % 46 == 44) env.rt->queueTouch(platform::TouchPhase::Began, 320, 600);
        if (frame % 46 == 45) env.rt->queueTouch(platform::TouchPhase::Ended, 320, 600);
        env.frames(1);
        score = scene->score();
        if (GameData::scoreDistance() > metres) ++gains;
        metres = GameData::scoreDistance();
    }
    const int gems = CharaManager::getTermsCount("termsBeeDama").value_or(0);
    EXPECT_GT(metres, 50);
    EXPECT_GT(gems, 0);
    EXPECT_GT(score, static_cast<int64_t>(gains) * 85);
    EXPECT_GE(score - static_cast<int64_t>(gains) * 85, 15 * gems) << "every gem is worth at least 15";
}

} // namespace
