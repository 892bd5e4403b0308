/*
 * Drives a course frame by frame: lays road ahead of the view, clears what has scrolled off, fires
 * distance events and places the camera. start() registers one frame listener, which takes the
 * title path or the run path by the mode. Both paths extend the road through decideCourseType()
 * and work on the shared state m_s, which the timer callbacks also change. A run moves its view by
 * shifting and scaling the world group, so its on-screen tests see the position the previous frame
 * left. pause(), resume() and dispose() act on timers, loops and tweens together.
 */
#include "core/GameData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"
#include "platform/Tweens.hpp"
#include "run/CourseManager.hpp"

#include <cmath>

namespace CourseManager {

using platform::ObjectPtr;

namespace {
int random(int a, int b) { return platform::Runtime::current().random().range(a, b); }

// Screen x of a course point.
double screenX(const platform::Group& layer, double x, double y) {
    double cx = 0, cy = 0;
    layer.localToContent(x, y, cx, cy);
    return cx;
}
} // namespace

void Course::start() {
    // A second call would add another frame listener and a second set of timers, so the course
    // would advance twice a frame.
    if (m_started) return;
    m_started = true;
    if (m_s.mode != "title") {
        // The run opens on flat road.
        m_s.flatFlg = true;
        m_timers.set(
            1500, [this](const platform::TimerEvent&) { m_s.flatFlg = false; }, 1);
        m_timers.set(
            1000,
            [this](const platform::TimerEvent&) {
                if (m_s.excitement > 0) exciteUp(-1);
            },
            0);
    }
    m_frame = m_loops.add([this](const platform::FrameEvent&) {
        if (m_s.mode == "title")
            frameTitle();
        else
            frameRun();
    });
}

void Course::frameTitle() {
    auto& world = *m_s.world;
    if (world.contentBounds().xMax < 1000) {
        DecideOptions o;
        o.limit = 20;
        decideCourseType(o);
    }
    world.x -= 5.0 / SystemUtility::FPS_C();
}

// The order matters at the end: camera() multiplies the target's position by the scale zoom() has
// just set, and caveLamp() converts through the world position camera() has just set. Swapped, the
// view or the lamp would trail by a frame.
void Course::frameRun() {
    cullCourseObjects();
    cullBubbles();
    // Also once the cave or the sea is behind: no new piece would cull them.
    cullPieces(m_s.ceilingPieces, -200);
    cullPieces(m_s.seaPieces, -200);
    updateCameraLimit();
    distanceTriggers();
    // At most one block is laid per frame; while the cursor is still left of 820 on screen, the
    // next frames lay more.
    if (screenX(courseLayer(), m_s.cursor.x, m_s.cursor.y) < 640 + 180) decideCourseType();
    zoom();
    camera();
    caveLamp();
}

void Course::removeCourseObject(const ObjectPtr& obj) {
    // A mover must never outlive its object: birds and fish alike.
    auto& f = piece(*obj);
    if (f.loop) {
        m_loops.remove(f.loop);
        f.loop.reset();
    }
    obj->removeSelf();
}

void Course::cullCourseObjects() {
    auto player = m_s.playerRider.lock();
    auto& list = m_s.courseObjects;
    // The index advances only when nothing was erased, since erasing moves the next object into
    // slot i. The erase waits until the end because obj refers into the list.
    for (size_t i = 0; i < list.size();) {
        const ObjectPtr& obj = list[i];
        if (obj->isRemoved()) {
            ++i;
            continue;
        }
        auto& f = piece(*obj);
        const double xMax = obj->contentBounds().xMax;
        bool drop = false;
        // Clearing isTrap makes the release happen once; from the next frame the object takes one
        // of the branches below and is culled there.
        if (f.isTrap && f.attr2 == "drop") {
            if (xMax < 550) {
                f.isTrap = false;
                platform::bodyOf(*obj).setBodyType(platform::BodyType::Dynamic);
            }
        } else if (f.attr == "item_score") {
            // Passing a visible small gem by more than 20 breaks the connect count: with the
            // player at x 1000, a gem at 979 resets it and one at 980 does not.
            if (f.attr2 != "big" && obj->isVisible && player && obj->x < player->x() - 20 &&
                GameData::itemConnectGetNum() > 0)
                GameData::itemConnectGetNum() = 0;
            if (xMax < 0) {
                removeCourseObject(obj);
                drop = true;
            }
        } else if (f.attr == "item") {
            if (xMax < 0) {
                if (auto group = f.itemGroup.lock()) group->removeSelf();
                removeCourseObject(obj);
                drop = true;
            }
        } else if (xMax < -200) {
            removeCourseObject(obj);
            drop = true;
        }
        if (drop)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void Course::updateCameraLimit() {
    if (m_s.cameraTarget.expired()) return;
    // There is no early exit, so the last matching ground piece in the list sets the limit. A
    // piece at y 300 gives 1100.
    for (const auto& road : m_s.roadPieces) {
        const auto* f = pieceOf(*road);
        if (!f || f->attr != "ground") continue;
        const double rightEnd = road->x + road->contentBounds().width() / 2;
        if (screenX(*road->parent(), rightEnd, 0) < 600) m_s.cameraLimitY = road->y + 800;
    }
}

// All the distance marks share this gate. A mark reached while it is closed is not lost: its flag
// or metre stays unset, and it fires on a later frame once the gate is open.
void Course::closeGate() {
    m_s.triggerGate = false;
    m_timers.set(
        500, [this](const platform::TimerEvent&) { m_s.triggerGate = true; }, 1);
}

void Course::distanceTriggers() {
    const int distance = GameData::scoreDistance();
    // A frame may step over a mark, so each mark fires at or past it, once per course.
    if (!m_s.passed100 && distance >= 100 && m_s.triggerGate) {
        m_s.passed100 = true;
        closeGate();
        m_timers.set(
            2000, [this](const platform::TimerEvent&) { m_s.bigPatternReady = true; }, 1);
    }
    if (!m_s.passed400 && distance >= 400 && m_s.triggerGate) {
        m_s.passed400 = true;
        closeGate();
        m_timers.set(
            5000,
            [this](const platform::TimerEvent&) {
                m_s.itemDue = true;
                setDBTimer();
            },
            1);
    }
    if (m_s.itemStartMetre && distance >= *m_s.itemStartMetre && m_s.triggerGate) {
        closeGate();
        m_s.itemStartMetre.reset();
        // The player is looked up when the two seconds are over, so a model put on in the meantime
        // prevents the blackout.
        if (m_s.itemCourse && m_s.itemCourse->item == "cave") {
            m_timers.set(
                2000,
                [this](const platform::TimerEvent&) {
                    auto player = m_s.playerRider.lock();
                    if (!player || !player->isModel()) blackoutOn();
                },
                1);
        }
    }
    if (m_s.itemEndMetre && distance >= *m_s.itemEndMetre && m_s.triggerGate) {
        closeGate();
        m_s.itemCourse.reset();
        if (auto player = m_s.playerRider.lock()) player->deleteModelAll();
        m_s.itemEndMetre.reset();
        // The course gives up its pointer at once, while the completion handler takes the cover
        // off the display after the half-second fade.
        if (m_s.blackoutCover) {
            platform::TweenParams p;
            p.time = 500;
            p.alpha = 0;
            p.easing = platform::easing::outExpo;
            p.onComplete = [](platform::DisplayObject& o) { o.removeSelf(); };
            m_transitions.to(m_s.blackoutCover, p);
            m_s.blackoutCover.reset();
        }
        const double delay = m_s.dbAppearFlg ? 5000 : random(5, 10) * 1000.0;
        m_timers.set(
            delay, [this](const platform::TimerEvent&) { m_s.itemDue = true; }, 1);
    }
}

void Course::zoom() {
    if (m_s.cameraFixed) return;
    auto& world = *m_s.world;
    const double target = worldFields(world).scale;
    // The step is fixed when the zoom begins: going from scale 1 to 0.5 gives -0.05 a frame for
    // ten frames. Differences under 0.1 start no zoom.
    if (!m_s.zooming && std::abs(world.xScale - target) >= 0.1) {
        m_s.zooming = true;
        m_s.zoomStep = (target - world.xScale) / 10;
    }
    if (!m_s.zooming) return;
    const double step = m_s.zoomStep.value_or(0);
    if (step == 0) {
        // Nothing to ease (a zoom asked for from outside with no step): stop at once.
        m_s.zooming = false;
        return;
    }
    world.xScale += step;
    world.yScale += step;
    // Ten equal steps land on the target up to rounding; the slack keeps it to ten frames.
    const double slack = std::abs(step) * 1e-6;
    // The sign of the step picks the comparison, so zooming in and out both end by snapping to the
    // exact target.
    if ((step > 0 && world.xScale >= target - slack) || (step < 0 && world.xScale <= target + slack)) {
        world.xScale = world.yScale = target;
        m_s.zooming = false;
    }
}

void Course::camera() {
    auto target = m_s.cameraTarget.lock();
    if (!target || target->isGameover()) return;
    auto& world = *m_s.world;
    // The shake is taken out before the follow tests and put back after them; otherwise the offset
    // would feed into the position and build up.
    world.y -= m_s.shake;
    const double tx = target->x() * world.xScale;
    // A target at x 1000 under scale 0.5 gives tx 500 and moves the world to -320, which shows the
    // target at 180. Nearer the start the world stays put.
    if (tx > cameraLineX) world.x = cameraLineX - tx;

    const double ty = target->y() * world.yScale;
    auto courseYOfLine = [&](double line) { return (line - world.y) / world.yScale; };
    // The target may move freely between screen heights 400 and 580. With scale 1 and the world at
    // 0, a target at y 700 moves the world to -120. Below cameraLimitY the view stops following it
    // down.
    if (target->y() < courseYOfLine(400)) world.y = 400 - ty;
    if (target->y() > courseYOfLine(580) && target->y() < m_s.cameraLimitY) world.y = 580 - ty;
    world.y += m_s.shake;
}

void Course::caveLamp() {
    auto player = m_s.playerRider.lock();
    if (!player) return;
    const auto& models = player->models();
    auto cave = models.find("cave");
    if (cave == models.end()) return;
    const auto& parts = cave->second.parts;
    // Absent and empty parts both come back as null, so each surrounding piece is optional; only
    // the lamp itself is required.
    auto part = [&](const char* name) -> platform::DisplayObject* {
        auto it = parts.find(name);
        return it == parts.end() || !it->second ? nullptr : it->second.get();
    };
    auto* lamp = part("eff_cave");
    if (!lamp) return;
    double sx = 0, sy = 0;
    // The offset is in world units, so on screen it shrinks and grows with the zoom.
    m_s.world->localToContent(player->x() + 250, player->y() - 50, sx, sy);
    lamp->x = sx;
    lamp->y = sy;
    if (auto* up = part("eff_cave_up")) up->x = 320, up->y = lamp->y - 600;
    if (auto* down = part("eff_cave_down")) down->x = 320, down->y = lamp->y + 600;
    if (auto* left = part("eff_cave_left")) left->x = lamp->x - 600, left->y = 480;
}

void Course::pause() {
    m_timers.pauseAll();
    m_loops.pauseAll();
    m_transitions.pauseAll();
}

void Course::resume() {
    m_timers.resumeAll();
    m_loops.resumeAll();
    m_transitions.resumeAll();
}

// The callbacks capture this, so none may stay scheduled once the course is destroyed. m_started
// stays true, so start() does nothing afterwards.
void Course::dispose() {
    m_timers.cancelAll();
    m_loops.clearAll();
    m_transitions.cancelAll();
    m_s.dbTimer.reset();
}

} // namespace CourseManager
