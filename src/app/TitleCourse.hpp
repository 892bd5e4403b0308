#pragma once
#include "core/TimerManager.hpp"
#include "core/TransitionManager.hpp"
#include "platform/Display.hpp"
#include "platform/Physics.hpp"
#include "run/CharaManager.hpp"
#include "run/CourseManager.hpp"

#include <memory>

// The demonstration road of the title scenes with computer riders on it: the physics world,
// the background and world groups (the world sliding up into place), the course in title
// mode, the rider factory, and riders sent in on a schedule, each replaced after it ends.
namespace TitleCourse {

inline constexpr double GRAVITY_Y = 40;
inline constexpr double WORLD_START_Y = 1200;
inline constexpr double WORLD_Y = 750;
inline constexpr double WORLD_SLIDE_MS = 500;
inline constexpr double RIDER_TOP_SPEED = 400;
inline constexpr double RIDER_ROTATION = -30;
inline constexpr double RIDER_PUSH = 50;
// Where a rider comes in: just left of the content area.
inline constexpr double ENTRY_X = -10;
inline constexpr double ENTRY_Y = 650;

// One rider `firstMs` after the start, `more` others every `everyMs` from the start, and a new
// one `replaceMs` after each "gameover".
struct Schedule {
    double firstMs;
    double everyMs;
    int more;
    double replaceMs;
};

class Road {
public:
    Road(TimerManager& timers, TransitionManager& transitions)
        : m_timers(timers), m_transitions(transitions) {}
    ~Road();
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    // The world with gravity (0, 40), started.
    void startPhysics();
    // The background group and the world group (with its course and rider layers) in `view`.
    void makeGroups(platform::Group& view);
    // The course in title mode: its background, the first road and its frame loop.
    void buildCourse();
    void makeFactory();
    void startRiders(const Schedule& schedule);
    // Riders first, then the course.
    void dispose();

    // Adds one "cpu" rider and places it at the entry point.
    std::shared_ptr<CharaManager::ComputerRider> addRider();

    const platform::GroupPtr& world() const { return m_world; }
    CourseManager::Course* course() const { return m_course.get(); }
    CharaManager::Factory* factory() const { return m_factory.get(); }
    // Riders on the road that have not ended.
    int liveRiders() const;

private:
    TimerManager& m_timers;
    TransitionManager& m_transitions;
    std::unique_ptr<platform::PhysicsWorld> m_physics;
    platform::GroupPtr m_background;
    platform::GroupPtr m_world;
    std::unique_ptr<CourseManager::Course> m_course;
    std::unique_ptr<CharaManager::Factory> m_factory;
    double m_replaceMs = 0;
};

} // namespace TitleCourse
