/*
 * Builds a course without the real game around it, either as the title's road or as a run with a
 * plain dot for a rider. In the run, a frame callback moves the dot, which reads its height from
 * the course's road pieces, and then writes the distance to GameData. The course holds the same
 * dot as camera target and player, so its position drives the scrolling. The dot needs the
 * character layer and laid road before its first step, which fixes the order of the set-up.
 */
#include "run/DevCourseScene.hpp"

#include "core/GameData.hpp"
#include "core/LoopManager.hpp"
#include "platform/Physics.hpp"
#include "run/CourseManager.hpp"

#include <cmath>

namespace CourseManager {

namespace {

// Rolls right at the run's basic speed on the built ground, gliding straight over gaps.
class DevRider final : public Rider {
public:
    explicit DevRider(platform::Group& layer) {
        m_dot = platform::make<platform::Circle>(&layer, 12.0);
        m_dot->fill = {1, 0.85, 0.1, 1};
        m_dot->stroke = {0, 0, 0, 1};
        m_dot->strokeWidth = 2;
    }
    double x() const override { return m_x; }
    double y() const override { return m_y; }
    // This rider can't crash, so a run goes on until the scene is left.
    bool isGameover() const override { return false; }
    bool isModel() const override { return false; }
    // The map stays empty, which is why deleteModelAll() has nothing to do.
    const std::map<std::string, RiderModel>& models() const override { return m_models; }
    void deleteModelAll() override {}

    // Moves first, then looks for the ground below the new x. If no piece covers it, as over a
    // hole, the last height stays.
    void step(const CourseState& s, double dx) {
        m_x += dx;
        // Searched from the newest piece back, so where two pieces cover the same x the later one
        // counts.
        for (auto it = s.roadPieces.rbegin(); it != s.roadPieces.rend(); ++it) {
            const auto* f = pieceOf(**it);
            if (!f || f->attr != "ground") continue;
            const auto& p = f->pos;
            // Asking for x2 > x1 also keeps the division below from a zero width.
            if (p.x2 > p.x1 && m_x >= p.x1 && m_x <= p.x2) {
                // Straight interpolation, less the dot's radius so that it rests on the line. From
                // (100, 0) to (200, -20), an x of 150 gives -10 - 12 = -22.
                m_y = p.y1 + (p.y2 - p.y1) * (m_x - p.x1) / (p.x2 - p.x1) - 12;
                break;
            }
        }
        m_dot->x = m_x;
        m_dot->y = m_y;
    }

private:
    double m_x = 40, m_y = -12;
    std::shared_ptr<platform::Circle> m_dot;
    std::map<std::string, RiderModel> m_models;
};

class DevCourseScene final : public platform::Scene {
public:
    explicit DevCourseScene(bool run) : m_run(run) {}

    void create() override {
        auto& rt = platform::Runtime::current();
        m_physics = std::make_unique<platform::PhysicsWorld>(rt);
        m_physics->setGravity(0, 50);
        m_physics->start();
        auto background = platform::Group::create(&view());
        m_world = newWorld(view());
        auto top = platform::Group::create(&view());
        GameData::init();
        // The title has no rider and no frame callback, so create() ends early here and destroy()
        // finds m_rider empty.
        if (!m_run) {
            m_world->y = 750;
            m_course = CourseManager::create("title", m_world, *m_physics);
            m_course->createBG(*background);
            m_course->createRoad(640, 0);
            m_course->start();
            return;
        }
        auto& wf = worldFields(*m_world);
        wf.defaultScale = 1;
        wf.scale = 1;
        Options o;
        o.topLayer = top;
        m_course = CourseManager::create("run", m_world, *m_physics, o);
        m_course->createBG(*background);
        m_course->createRoad(640, 0);
        // One of each piece right ahead, so the first screens show them all.
        m_course->runSteps({Step("slope", 100, 0), Step("jumpramp", 1, 0), Step("hole", 120, 0),
                            Step("slope", 150, -10), Step("cannon", 150, 0), Step("hole", 200, 30),
                            Step("score", 40, -60), Step("score", 80, -70), Step("score", 120, -60),
                            Step("slope", 200, 0), Step("step", 0, -30), Step("slope", 200, 0)});
        m_course->start();
        m_rider = std::make_shared<DevRider>(*wf.charaLayer);
        // A step of 0 sets the dot on the road without moving it. It needs the pieces laid above,
        // and the camera line below needs its height.
        m_rider->step(m_course->state(), 0);
        // Puts the rider at 650 down the view: a height of -12 gives 662.
        m_world->y = -m_rider->y() + 650;
        m_course->setCameraTarget(m_rider);
        m_course->setPlayer(m_rider);
        m_loops.add([this](const platform::FrameEvent&) {
            // 350 units a second spread over the frames, about 5.8 each at 60 fps. The share is
            // fixed per frame, not measured by elapsed time.
            m_rider->step(m_course->state(), 350.0 / platform::Runtime::current().fps());
            GameData::scoreDistance() = static_cast<int>(std::ceil(m_rider->x() / 20));
        });
    }

    void destroy() override {
        // The frame callback uses the rider and the course, so it stops before either is released.
        // The physics world goes last, after the objects in the view.
        m_loops.clearAll();
        if (m_course) m_course->dispose();
        m_course.reset();
        m_rider.reset();
        view().removeAll();
        m_physics.reset();
    }

private:
    bool m_run;
    std::unique_ptr<platform::PhysicsWorld> m_physics;
    platform::GroupPtr m_world;
    std::unique_ptr<Course> m_course;
    std::shared_ptr<DevRider> m_rider;
    LoopManager m_loops;
};

} // namespace

void registerDevCourseScenes(platform::Runtime& rt) {
    rt.scenes().registerScene("dev_course_title", [] { return std::make_unique<DevCourseScene>(false); });
    rt.scenes().registerScene("dev_course_run", [] { return std::make_unique<DevCourseScene>(true); });
}

} // namespace CourseManager
