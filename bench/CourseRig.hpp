#pragma once
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "platform/Log.hpp"
#include "platform/Physics.hpp"
#include "platform/Runtime.hpp"
#include "run/CourseManager.hpp"

#include <memory>
#include <string>

// A runtime on a virtual clock with the game's assets and a silenced log, a fresh game context
// and save data, a running physics world and a course world on the stage. The course itself
// is the bench's to make.
struct CourseRig {
    CourseRig() {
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
        world = CourseManager::newWorld(rt->stage());
    }
    ~CourseRig() {
        course.reset();
        world->removeSelf();
        physics.reset();
        ctx.reset();
        rt.reset();
        platform::setLogSink({});
    }
    CourseRig(const CourseRig&) = delete;
    CourseRig& operator=(const CourseRig&) = delete;

    void step() {
        clock->advanceMs(rt->frameMs());
        rt->stepFrame();
    }

    std::unique_ptr<platform::Runtime> rt;
    platform::VirtualClock* clock = nullptr;
    std::unique_ptr<core::GameContext> ctx;
    std::unique_ptr<platform::PhysicsWorld> physics;
    platform::GroupPtr world;
    std::unique_ptr<CourseManager::Course> course;
};
