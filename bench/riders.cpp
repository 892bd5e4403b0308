// One frame of the player's rider rolling on a flat road at steady state (its dust trail
// included), and the same with a star aura emitting.
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "platform/Log.hpp"
#include "platform/Physics.hpp"
#include "platform/Runtime.hpp"
#include "run/CharaManager.hpp"
#include "run/CourseManager.hpp"
#include "run/PlayerRider.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct RideFixture {
    explicit RideFixture(bool aura) {
        platform::setLogSink([](std::string_view) {});
        platform::RuntimeConfig cfg;
        cfg.fps = 60;
        cfg.resources = std::string(VELKARO_SOURCE_DIR) + "/assets";
        cfg.seed = 5;
        auto c = std::make_unique<platform::VirtualClock>();
        clock = c.get();
        platform::loadManifestSizes(cfg.resources + "/manifest");
        rt = std::make_unique<platform::Runtime>(cfg, std::move(c));
        ctx = std::make_unique<core::GameContext>();
        SaveData::init();
        physics = std::make_unique<platform::PhysicsWorld>(*rt);
        physics->start();
        CourseManager::resetModule();
        CharaManager::resetModule();
        world = CourseManager::newWorld(rt->stage());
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
        course.reset();
        world->removeSelf();
        physics.reset();
        ctx.reset();
        rt.reset();
        platform::setLogSink({});
    }
    void frame() {
        // Back to the start before the road ends; the body follows its object.
        if (player->x() > 30000) player->object()->x = 0;
        clock->advanceMs(rt->frameMs());
        rt->stepFrame();
    }

    std::unique_ptr<platform::Runtime> rt;
    platform::VirtualClock* clock = nullptr;
    std::unique_ptr<core::GameContext> ctx;
    std::unique_ptr<platform::PhysicsWorld> physics;
    platform::GroupPtr world;
    std::unique_ptr<CourseManager::Course> course;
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
