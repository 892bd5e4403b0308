// One frame of a run's course at steady state, beside a bare physics step of the same world.
#include "CourseRig.hpp"
#include "core/GameData.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

// Gives the course a position to follow and little else: no models, never game over. `py` stays at
// -10 while the fixture moves `px`.
class BenchRider final : public CourseManager::Rider {
public:
    double x() const override { return px; }
    double y() const override { return py; }
    bool isGameover() const override { return false; }
    bool isModel() const override { return false; }
    const std::map<std::string, CourseManager::RiderModel>& models() const override { return m_models; }
    void deleteModelAll() override {}
    double px = 0, py = -10;

private:
    std::map<std::string, CourseManager::RiderModel> m_models;
};

struct RunFixture : CourseRig {
    RunFixture() {
        physics->setGravity(0, 50);
        top = platform::Group::create(&rt->stage());
        CourseManager::Options o;
        o.topLayer = top;
        course = CourseManager::create("run", world, *physics, o);
        course->createRoad(640, 0);
        course->start();
        rider = std::make_shared<BenchRider>();
        course->setCameraTarget(rider);
        course->setPlayer(rider);
        // Reaches the steady state before any timing: 3,000 frames of 350/60 px carry the rider
        // about 17,500 px, a score distance near 875.
        for (int i = 0; i < 3000; ++i) frame();
    }
    ~RunFixture() {
        // Runs before the rig's destructor, so the course goes while its top layer is still on the
        // stage; the rig's own reset then finds an empty pointer.
        course.reset();
        top->removeSelf();
    }
    void advanceRider() {
        rider->px += 350.0 / 60;
        GameData::scoreDistance() = static_cast<int>(std::ceil(rider->px / 20));
    }
    void frame() {
        // The rider moves first, so the frame that follows runs with the new position and
        // distance.
        advanceRider();
        step();
    }

    platform::GroupPtr top;
    std::shared_ptr<BenchRider> rider;
};

void BM_CourseRunFrame(benchmark::State& state) {
    RunFixture f;
    for (auto _ : state) f.frame();
    state.counters["bodies"] = static_cast<double>(f.physics->bodyCount());
    state.counters["pieces"] = static_cast<double>(f.course->state().roadPieces.size());
}
BENCHMARK(BM_CourseRunFrame);

void BM_CourseWorldPhysicsStep(benchmark::State& state) {
    RunFixture f;
    for (auto _ : state) {
        // Neither the clock nor the rider moves here: the world is stepped directly, as the
        // fixture's 3,000 frames left it.
        f.physics->step(1.0 / 60.0, 1);
        f.physics->sync();
    }
    state.counters["bodies"] = static_cast<double>(f.physics->bodyCount());
}
BENCHMARK(BM_CourseWorldPhysicsStep);

} // namespace
