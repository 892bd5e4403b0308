/*
 * Builds the live backdrop of the title: a physics world, the groups, a course in title mode and
 * the computer riders that keep it busy. The steps depend on each other, since buildCourse
 * dereferences the physics world and the background group, and a rider needs the factory and the
 * course. From startRiders on, timers call addRider, and a rider's "gameover" event sets the timer
 * for its successor.
 */
#include "app/TitleCourse.hpp"

#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"
#include "run/ComputerRider.hpp"
#include "run/CoursePiece.hpp"

namespace TitleCourse {

Road::~Road() { dispose(); }

void Road::startPhysics() {
    m_physics = std::make_unique<platform::PhysicsWorld>(platform::Runtime::current());
    m_physics->setGravity(0, GRAVITY_Y);
    m_physics->start();
}

void Road::makeGroups(platform::Group& view) {
    m_background = platform::Group::create(&view);
    m_world = CourseManager::newWorld(view);
    m_world->y = WORLD_START_Y;
    platform::TweenParams slide;
    slide.time = WORLD_SLIDE_MS;
    slide.y = WORLD_Y;
    slide.easing = platform::easing::outExpo;
    m_transitions.to(m_world, slide);
}

void Road::buildCourse() {
    m_course = CourseManager::create("title", m_world, *m_physics);
    m_course->createBG(*m_background);
    m_course->createRoad(640, 0);
    m_course->start();
}

void Road::makeFactory() { m_factory = CharaManager::create(); }

std::shared_ptr<CharaManager::ComputerRider> Road::addRider() {
    // The timers belong to the owner, so a replacement may still come due after dispose; it then
    // finds no factory and adds nobody.
    if (!m_factory || !m_course) return nullptr;
    const double minSpin = 1000 + platform::Runtime::current().random().range(1, 500);
    auto rider = m_factory->addEnemy(
        "cpu", m_world, *m_course, 0, 0, minSpin, nullptr, [this](const CharaManager::RiderEvent& e) {
            if (e.action != "gameover") return;
            m_timers.set(
                m_replaceMs, [this](const platform::TimerEvent&) { addRider(); }, 1);
        });
    if (!rider) return nullptr;
    auto& obj = *rider->object();
    double x = ENTRY_X, y = ENTRY_Y;
    if (auto* parent = obj.parent()) parent->contentToLocal(ENTRY_X, ENTRY_Y, x, y);
    obj.x = x;
    obj.y = y;
    rider->setLinearVelocity(0, 0);
    const double push = RIDER_PUSH * SystemUtility::FPS_C();
    rider->applyForce(push, -push);
    rider->setRotate(RIDER_ROTATION);
    rider->setMaxSpeed(RIDER_TOP_SPEED);
    return rider;
}

// With {1000, 3000, 5, 3000} the first rider comes at 1 s and five more at 3, 6, 9, 12 and 15 s;
// replacements come on top of these six.
void Road::startRiders(const Schedule& schedule) {
    m_replaceMs = schedule.replaceMs;
    m_timers.set(
        schedule.firstMs, [this](const platform::TimerEvent&) { addRider(); }, 1);
    m_timers.set(
        schedule.everyMs, [this](const platform::TimerEvent&) { addRider(); }, schedule.more);
}

int Road::liveRiders() const {
    if (!m_factory) return 0;
    int n = 0;
    for (const auto& r : m_factory->riders()) n += !r->isGameover() && !r->isDisposed();
    return n;
}

// Both pointers end up null, so the destructor can repeat this after an explicit call.
void Road::dispose() {
    if (m_factory) m_factory->dispose();
    m_factory.reset();
    if (m_course) m_course->dispose();
    m_course.reset();
}

} // namespace TitleCourse
