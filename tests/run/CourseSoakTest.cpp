#include "run/CourseEnv.hpp"

#include "core/GameData.hpp"
#include "core/SaveData.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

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

// Reads every road piece once, as it is laid, and checks that it goes on from the one before:
// each starts where the last ended, except that a hole's two cliffs come as a pair hanging
// from 10 px below the road on either side; ids only rise.
class RoadReader {
public:
    void read(const CourseManager::Course& c) {
        for (const auto& obj : c.state().roadPieces) {
            const auto& f = CourseManager::piece(*obj);
            if (f.id <= m_lastId) continue;
            ++pieces;
            check(f);
            m_lastId = f.id;
        }
    }
    int pieces = 0, holes = 0, faults = 0;

private:
    void fault(const std::string& what, const CourseManager::CoursePiece& f) {
        if (++faults <= 5)
            ADD_FAILURE() << what << " at piece " << f.id << " (" << f.pos.x1 << ", " << f.pos.y1 << ")";
    }
    void check(const CourseManager::CoursePiece& f) {
        const auto& p = f.pos;
        if (m_lastId >= 0 && f.id <= m_lastId) fault("an id that does not rise", f);
        const bool cliff = f.attr == "cliff";
        if (m_nearCliff) {
            // The far side of the gap.
            if (!cliff || f.attr2 != "first") fault("a hole's near side without its far side", f);
            if (p.x1 < m_nearCliff->x1) fault("a hole's far side left of its near side", f);
            m_nearCliff.reset();
            m_afterHole = p;
            ++holes;
            return;
        }
        if (!m_prev) {
            m_prev = p;
            return;
        }
        double x = m_prev->x2, y = m_prev->y2;
        if (m_afterHole) {
            x = m_afterHole->x1;
            y = m_afterHole->y1 - 10;
            m_afterHole.reset();
        }
        if (cliff) {
            y += 10;
            const bool afterGround = m_prevAttr == "ground";
            if (f.attr2 != (afterGround ? "last" : "first")) fault("a near side tagged " + f.attr2, f);
            m_nearCliff = p;
        }
        if (std::abs(p.x1 - x) > 1e-6 || std::abs(p.y1 - y) > 1e-6) fault("a piece that does not join", f);
        m_prev = p;
        m_prevAttr = f.attr;
    }

    int m_lastId = -1;
    std::optional<CourseManager::PiecePos> m_prev, m_nearCliff, m_afterHole;
    std::string m_prevAttr;
};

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
    // The stage whose patterns hold the most ramps, spikes and holes.
    GameData::stageType() = "kelvarin";
    env.startRun();
    auto& rider = *env.rider;
    rider.py = -10;
    const double perFrame = 350.0 / env.rt->fps();
    RoadReader road;
    std::set<std::string> kinds;
    auto [early, late] = soak(env, 20000, [&] {
        road.read(*env.course);
        rider.px += perFrame;
        rider.py = groundYAt(*env.course, rider.px, rider.py + 10) - 10;
        GameData::scoreDistance() = static_cast<int>(std::ceil(rider.px / 20));
        for (const auto& o : env.course->state().courseObjects) {
            const auto& f = CourseManager::piece(*o);
            if (f.attr == "item_score" && f.attr2 == "big") kinds.insert("big gem");
            if (f.attr == "cannon" || f.attr == "jumpramp") kinds.insert(f.attr);
            if (f.attr2 == "drop") kinds.insert("spike");
        }
    });
    road.read(*env.course);
    expectBounded(early, late);
    EXPECT_EQ(road.faults, 0);
    EXPECT_GT(road.pieces, 1000);
    EXPECT_GT(road.holes, 100);
    EXPECT_EQ(kinds, (std::set<std::string>{"big gem", "cannon", "jumpramp", "spike"}))
        << "patterns were laid along the way";
    // The ride went past both marks and through item courses.
    EXPECT_TRUE(env.course->state().passed400);
    EXPECT_GT(GameData::scoreDistance(), 5000);
    EXPECT_GT(env.course->state().lastItemIndex, 0);
}

// Caves, seas and bridges along a long ride: their pieces, traps, planks and pictures go as
// the ride leaves them.
TEST(CourseSoak, CavesSeasAndBridgesStayBounded) {
    CourseEnv env;
    // A rival whose prefecture brings the sea into a plain run.
    SaveData::setChallengeNo(90);
    GameData::stageType() = "nomal";
    auto& c = env.startRun();
    auto& rider = *env.rider;
    rider.py = -10;
    const double perFrame = 350.0 / env.rt->fps();
    struct Surface {
        size_t ceiling = 0, sea = 0, traps = 0, planks = 0, seaPictures = 0;
        void max(const Surface& o) {
            ceiling = std::max(ceiling, o.ceiling);
            sea = std::max(sea, o.sea);
            traps = std::max(traps, o.traps);
            planks = std::max(planks, o.planks);
            seaPictures = std::max(seaPictures, o.seaPictures);
        }
    } peak, late;
    std::set<std::string> seen;
    const int frames = 30000;
    auto [earlyLoad, lateLoad] = soak(env, frames, [&, i = 0]() mutable {
        rider.px += perFrame;
        rider.py = groundYAt(c, rider.px, rider.py + 10) - 10;
        GameData::scoreDistance() = static_cast<int>(std::ceil(rider.px / 20));
        if (c.state().caveMode) seen.insert("cave");
        if (c.state().seaMode) seen.insert("sea");
        Surface now;
        now.ceiling = c.state().ceilingPieces.size();
        now.sea = c.state().seaPieces.size();
        for (const auto& o : c.state().courseObjects) {
            const auto& f = CourseManager::piece(*o);
            now.traps += f.isTrap;
            auto* img = dynamic_cast<const platform::Image*>(o.get());
            if (img && img->file().find("item_sea_") != std::string::npos) ++now.seaPictures;
        }
        for (const auto& road : c.state().roadPieces)
            if (auto whole = CourseManager::piece(*road).wholeLayer.lock())
                for (const auto& child : whole->children()) {
                    const auto* f = CourseManager::pieceOf(*child);
                    if (f && (f->attr2 == "bridge" || f->attr2 == "bridgebom")) ++now.planks;
                }
        if (now.planks) seen.insert("bridge");
        if (now.traps) seen.insert("trap");
        if (i >= 1000) peak.max(now);
        if (i >= frames - (frames - 1000) / 4) late.max(now);
        ++i;
    });
    expectBounded(earlyLoad, lateLoad);
    EXPECT_EQ(seen, (std::set<std::string>{"bridge", "cave", "sea", "trap"}));
    // What one screen holds at most, all along the ride and at its end alike.
    for (const Surface* s : {&peak, &late}) {
        EXPECT_LE(s->ceiling, 50u);
        EXPECT_LE(s->sea, 50u);
        EXPECT_LE(s->traps, 40u);
        EXPECT_LE(s->planks, 20u);
        EXPECT_LE(s->seaPictures, 4u);
    }
    EXPECT_GT(peak.ceiling, 0u);
    EXPECT_GT(peak.sea, 0u);
}

TEST(CourseSoak, LongTitleScrollStaysBounded) {
    CourseEnv env;
    env.startTitle();
    auto [early, late] = soak(env, 20000, [] {});
    expectBounded(early, late);
    EXPECT_LT(env.world->x, -20000 * 2.5 + 1);
}

} // namespace

// Half an hour of riding at 30 fps through every item's hazards in turn, the blackout and the
// fever background: bodies, display objects and frame listeners stay what a screen holds.
TEST(CourseSoak, HalfAnHourOfHazardsStaysBounded) {
    CourseEnv env(30);
    SaveData::setChallengeNo(90);
    GameData::stageType() = "nomal";
    auto& c = env.startRun();
    auto bg = platform::Group::create(&env.rt->stage());
    c.createBG(*bg);
    auto& rider = *env.rider;
    rider.py = -10;
    const int fps = env.rt->fps();
    const double perFrame = 350.0 / fps;
    const int phase = 20 * fps;
    const int frames = 30 * 60 * fps;
    std::set<std::string> seen;
    size_t peakBubbles = 0, peakHazards = 0;
    auto [early, late] = soak(env, frames, [&, i = 0]() mutable {
        rider.px += perFrame;
        rider.py = groundYAt(c, rider.px, rider.py + 10) - 10;
        GameData::scoreDistance() = static_cast<int>(std::ceil(rider.px / 20));
        // Birds, the sea, the rockfall, a dark cave and a gold pot chain, 20 s each.
        const int step = i % (5 * phase);
        if (step == 0) c.startBirdAttack();
        if (step == phase) {
            c.stopBirdAttack();
            c.startFishAttack();
            c.startSeaAir();
        }
        if (step == 2 * phase) {
            c.stopFishAttack();
            c.stopSeaAir();
            c.startRockAttack();
        }
        if (step == 3 * phase) {
            c.stopRockAttack();
            c.blackoutOn();
        }
        if (step == 4 * phase) {
            c.createFeverBG(*bg);
            c.continueFeverBG(*bg);
        }
        if (step == 4 * phase + fps * 5) c.continueEndFeverBG(*bg);
        if (step == 5 * phase - 1) c.deleteFeverBG(*bg);
        size_t hazards = 0;
        for (const auto& o : c.state().courseObjects) {
            const auto& f = CourseManager::piece(*o);
            if (f.attr2 == "bird" || f.type == "fish" || f.attr2 == "rockfall") {
                ++hazards;
                seen.insert(f.type == "fish" ? "fish" : f.attr2);
            }
        }
        if (!c.state().bubbles.empty()) seen.insert("bubble");
        if (i > 1000) {
            peakBubbles = std::max(peakBubbles, c.state().bubbles.size());
            peakHazards = std::max(peakHazards, hazards);
        }
        ++i;
    });
    EXPECT_EQ(seen, (std::set<std::string>{"bird", "bubble", "fish", "rockfall"}));
    EXPECT_LE(late.bodies, early.bodies + 150);
    EXPECT_LE(late.objects, early.objects + 1500);
    EXPECT_LE(late.listeners, early.listeners + 10);
    EXPECT_LE(late.courseObjects, early.courseObjects + 100);
    EXPECT_LT(late.bodies, 400u);
    EXPECT_LT(late.objects, 4000u);
    EXPECT_LT(late.listeners, 60u);
    // Bubbles live about as long as they take to rise off the screen.
    EXPECT_LE(peakBubbles, 10u);
    EXPECT_LE(peakHazards, 60u);
    c.dispose();
    bg->removeSelf();
}
