#pragma once
#include "run/Broadcast.hpp"
#include "core/SaveData.hpp"
#include "platform/Display.hpp"
#include "platform/Physics.hpp"
#include "run/CharaManager.hpp"
#include "run/CourseManager.hpp"
#include "support/HeadlessEnv.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace coursetest {

// A rider that goes where the test puts it.
class ScriptedRider final : public CourseManager::Rider {
public:
    double x() const override { return px; }
    double y() const override { return py; }
    bool isGameover() const override { return gameover; }
    bool isModel() const override { return model; }
    const std::map<std::string, CourseManager::RiderModel>& models() const override { return modelMap; }
    void deleteModelAll() override {
        ++deleteCalls;
        modelMap.clear();
        model = false;
    }

    double px = 0, py = 0;
    bool gameover = false;
    bool model = false;
    int deleteCalls = 0;
    std::map<std::string, CourseManager::RiderModel> modelMap;
};

// A fresh runtime on a virtual clock, a fresh game context, a running physics world and a
// world group on the stage, with the real asset manifest for image sizes.
class CourseEnv : public testsupport::HeadlessEnv {
public:
    explicit CourseEnv(int fps = 60)
        : HeadlessEnv({.fps = fps, .seed = 11, .context = true, .assets = true, .log = DropLog}) {
        SaveData::init();
        physics = std::make_unique<platform::PhysicsWorld>(*rt);
        physics->start();
        top = platform::Group::create(&rt->stage());
        world = CourseManager::newWorld(rt->stage());
        top->toFront();
    }
    ~CourseEnv() {
        course.reset();
        if (world) world->removeSelf();
        if (top) top->removeSelf();
        world.reset();
        top.reset();
        physics.reset();
        stop();
    }

    CourseManager::Course& make(const std::string& mode) {
        CourseManager::Options o;
        if (mode != "title") o.topLayer = top;
        o.broadcast = &Broadcast::instance();
        course = CourseManager::create(mode, world, *physics, o);
        return *course;
    }
    // The scene's start-up: the first level piece, then start; in a run also the rider.
    CourseManager::Course& startRun() {
        auto& c = make("run");
        c.createRoad(640, 0);
        c.start();
        rider = std::make_shared<ScriptedRider>();
        c.setCameraTarget(rider);
        c.setPlayer(rider);
        return c;
    }
    CourseManager::Course& startTitle() {
        auto& c = make("title");
        c.createRoad(640, 0);
        c.start();
        return c;
    }

    void runFor(double ms) { frames(static_cast<int>(std::ceil(ms / rt->frameMs() - 1e-9))); }

    platform::Group& courseLayer() { return *CourseManager::worldFields(*world).courseLayer; }

    std::unique_ptr<platform::PhysicsWorld> physics;
    platform::GroupPtr world;
    platform::GroupPtr top;
    std::unique_ptr<CourseManager::Course> course;
    std::shared_ptr<ScriptedRider> rider;
};

// Display objects in a tree, the root included.
inline size_t countObjects(const platform::DisplayObject& obj) {
    size_t n = 1;
    if (obj.type() == platform::NodeType::Group)
        for (const auto& c : static_cast<const platform::Group&>(obj).children()) n += countObjects(*c);
    return n;
}

// The height of the built ground under course x, or `fallback` over a gap.
inline double groundYAt(const CourseManager::Course& c, double x, double fallback) {
    for (auto it = c.state().roadPieces.rbegin(); it != c.state().roadPieces.rend(); ++it) {
        const auto* f = CourseManager::pieceOf(**it);
        if (!f || f->attr != "ground") continue;
        const auto& p = f->pos;
        double lo = std::min(p.x1, p.x2), hi = std::max(p.x1, p.x2);
        if (x >= lo && x <= hi && hi > lo) return p.y1 + (p.y2 - p.y1) * (x - p.x1) / (p.x2 - p.x1);
    }
    return fallback;
}

} // namespace coursetest
