#include "run/CourseEnv.hpp"

#include "core/GameData.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace coursetest;

struct Load {
    size_t bodies = 0, objects = 0, listeners = 0, timers = 0, tweens = 0, courseObjects = 0, roadPieces = 0;
    void max(const Load& o) {
        bodies = std::max(bodies, o.bodies);
        objects = std::max(objects, o.objects);
        listeners = std::max(listeners, o.listeners);
        timers = std::max(timers, o.timers);
        tweens = std::max(tweens, o.tweens);
        courseObjects = std::max(courseObjects, o.courseObjects);
        roadPieces = std::max(roadPieces, o.roadPieces);
    }
};

Load measure(CourseEnv& env) {
    Load l;
    l.bodies = env.physics->bodyCount();
    l.objects = countObjects(env.rt->stage());
    l.listeners = env.rt->frameListenerCount();
    l.timers = env.rt->timers().size();
    l.tweens = env.rt->tweens().size();
    l.courseObjects = env.course->state().courseObjects.size();
    l.roadPieces = env.course->state().roadPieces.size();
    return l;
}

// Runs `frames` frames, calling `step` before each, and returns the peak load of the first
// and of the last quarter after a warm-up.
std::pair<Load, Load> soak(CourseEnv& env, int frames, const std::function<void()>& step) {
    Load early, late;
    for (int i = 0; i < frames; ++i) {
        step();
        env.frames(1);
        if (i < 1000) continue;
        Load now = measure(env);
        if (i < 1000 + (frames - 1000) / 4)
            early.max(now);
        else if (i >= frames - (frames - 1000) / 4)
            late.max(now);
    }
    return {early, late};
}

void expectBounded(const Load& early, const Load& late) {
    // The late peak may differ from the early one by what one screen of course holds, never by
    // what a long ride accumulates.
    EXPECT_LE(late.bodies, early.bodies + 150);
    EXPECT_LE(late.objects, early.objects + 1500);
    EXPECT_LE(late.listeners, early.listeners);
    EXPECT_LE(late.timers, early.timers + 5);
    EXPECT_LE(late.tweens, early.tweens + 5);
    EXPECT_LE(late.courseObjects, early.courseObjects + 100);
    EXPECT_LE(late.roadPieces, early.roadPieces + 60);
    EXPECT_LT(late.bodies, 400u);
    EXPECT_LT(late.objects, 4000u);
    EXPECT_LT(late.roadPieces, 120u);
}

TEST(CourseSoak, LongRunStaysBounded) {
    CourseEnv env;
    env.startRun();
    auto& rider = *env.rider;
    rider.py = -10;
    const double perFrame = 350.0 / env.rt->fps();
    auto [early, late] = soak(env, 20000, [&] {
        rider.px += perFrame;
        rider.py = groundYAt(*env.course, rider.px, rider.py + 10) - 10;
        GameData::scoreDistance() = static_cast<int>(std::ceil(rider.px / 20));
    });
    expectBounded(early, late);
    // The ride went past both marks and through item courses.
    EXPECT_TRUE(env.course->state().passed400);
    EXPECT_GT(GameData::scoreDistance(), 5000);
    EXPECT_GT(env.course->state().lastItemIndex, 0);
}

TEST(CourseSoak, LongTitleScrollStaysBounded) {
    CourseEnv env;
    env.startTitle();
    auto [early, late] = soak(env, 20000, [] {});
    expectBounded(early, late);
    EXPECT_LT(env.world->x, -20000 * 2.5 + 1);
}

} // namespace
