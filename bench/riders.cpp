// One frame of the player's rider rolling on a flat road at steady state (its dust trail
// included), and the same with a star aura emitting.
#include "CourseRig.hpp"
#include "run/CharaManager.hpp"
#include "run/PlayerRider.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct RideFixture : CourseRig {
    explicit RideFixture(bool aura) {
        course = CourseManager::create("run", world, *physics);
        course->moveCursor(-200, 0);
        course->createRoad(40000, 0);
        course->state().cameraLimitY = 1e9;
        factory = CharaManager::create();
        player = factory->addPlayer(world, *course);
        player->setMaxSpeed(350);
        if (aura) {
            // An apex jump late in a flight: an aura of 46 s.
            player->state().jumpCount = 60;
            player->setLinearVelocity(0, 0);
            player->jump();
        }
        for (int i = 0; i < 240; ++i) frame();
    }
    ~RideFixture() {
        factory.reset();
        player.reset();
    }
    void frame() {
        // Back to the start before the road ends; the body follows its object.
        if (player->x() > 30000) player->object()->x = 0;
        step();
    }

    std::unique_ptr<CharaManager::Factory> factory;
    std::shared_ptr<CharaManager::PlayerRider> player;
};

void BM_PlayerRolling(benchmark::State& state) {
    RideFixture f(false);
    for (auto _ : state) f.frame();
}
BENCHMARK(BM_PlayerRolling);

void BM_PlayerRollingWithAura(benchmark::State& state) {
    RideFixture f(true);
    for (auto _ : state) f.frame();
}
BENCHMARK(BM_PlayerRollingWithAura);

} // namespace
