// Plain versions of the course's variation, pattern and background builders. Each keeps the
// name and the contract the road builder and the frame loop rely on, and does the least that
// contract needs; the full builders replace them one by one. The chooser already hangs gem
// chains over its steps, holes, ramps and a stretch of road.
#include "core/DrawUtility.hpp"
#include "core/GameData.hpp"
#include "platform/Runtime.hpp"
#include "platform/Tweens.hpp"
#include "run/CourseManager.hpp"

#include <algorithm>

namespace CourseManager {

using platform::ObjectPtr;

namespace {
int random(int a, int b) { return platform::Runtime::current().random().range(a, b); }

Step slope(double a, double b, const std::string& kind) { return {"slope", a, b, kind}; }

// The length in metres of each item course.
int itemLength(const std::string& kind) {
    // Only this length is drawn, and anew on each call, so the result is kept in the ItemCourse
    // and not asked for twice.
    if (kind == "motor") return random(250, 400);
    if (kind == "cave") return 250;
    if (kind == "sea") return 200;
    if (kind == "db" || kind == "db2") return 300;
    return 70; // propeller, rockfall
}
} // namespace

// Chooses the next block of course and lays it through runSteps. The choices are tried in order:
// item, step or hole, small arcs, cannon or ramp, and plain slope. Each runs only while blockKind
// is empty, and a choice that is refused leaves it empty, so the later ones get their turn and the
// slope at the end guarantees some road.
void Course::decideCourseType(const DecideOptions& options) {
    const int R = random(1, 2147483647);
    const bool run = m_s.mode != "title";
    StepList steps;
    std::string blockKind;

    // Flat mode returns early, without touching the item flag or the cooldowns. The height change
    // is -5 to 4 px.
    if (m_s.flatFlg) {
        steps.push_back(slope(50, (R % 10) - 5, "flat"));
        runSteps(std::move(steps));
        return;
    }

    if (run && m_s.itemDue && !module().itemKinds.empty()) {
        m_s.itemDue = false;
        blockKind = "item";
        const auto& kinds = module().itemKinds;
        std::string kind;
        if (m_s.dbAppearFlg) {
            m_s.dbAppearFlg = false;
            // The last kind comes only through this flag, since the loop below stops one short of
            // the end.
            kind = kinds.back();
        } else {
            std::vector<std::string> candidates;
            for (size_t i = 0; i + 1 < kinds.size(); ++i)
                if (itemIndex(kinds[i]) != m_s.lastItemIndex) candidates.push_back(kinds[i]);
            // With one or two kinds the loop can leave nothing to choose from; then the first kind
            // is taken, even if it repeats.
            if (candidates.empty()) candidates.push_back(kinds.front());
            kind = candidates[static_cast<size_t>(random(1, static_cast<int>(candidates.size())) - 1)];
            m_s.lastItemIndex = itemIndex(kind);
        }
        // layItemSign reads the kind and the length from here, so this must be set before
        // runSteps.
        m_s.itemCourse = ItemCourse{kind, GameData::scoreDistance(), itemLength(kind)};
        Step item{"item", 200, 0, "item"};
        item.itemnum = static_cast<int>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin()) + 1;
        steps.push_back(item);
    }

    // 701 of 1000 values pass, and two thirds of those try a step. A step that is cooling down is
    // not replaced by a hole.
    if (blockKind.empty() && R % 1000 <= 700) {
        if (random(1, 3) <= 2) {
            if (m_s.lastStep.type != "hole" && m_s.stepHoleCooldown.step <= 0) {
                m_s.stepHoleCooldown.step = 3;
                blockKind = "step";
                double b = 20;
                if (run) {
                    // A negative b is a step up. With a limit set, steps in a run go only down, by
                    // 20 to 30 px.
                    b = random(20, 30);
                    if (!options.limit && random(1, 2) == 1) b = -b;
                }
                if (GameData::scoreDistance() <= 500 && b < 0)
                    addParabolaGems(steps, {-50, -20, -45, 9, 80, 0, 0, "motor"});
                steps.push_back({"step", 0, b, "step"});
            }
        } else if (m_s.lastStep.type != "step" && m_s.stepHoleCooldown.hole <= 0) {
            m_s.stepHoleCooldown.hole = 1;
            blockKind = "hole";
            // With a limit the gap is 50 to 70 px. Without one it is 50 to 140 px one time in
            // five, otherwise 10 to 30.
            const double w = options.limit ? (5 + R % 3) * 10.0 : random(1, 5) == 1 ? (5 + R % 10) * 10.0
                                                                                     : random(10, 30);
            // The gems end over the far edge of the gap.
            if (w >= 80) {
                // The gems start 50 px before the gap, so the two arcs share w + 50: a gap of 100
                // gives 60 and 90.
                const Point p = addParabolaGems(steps, {-50, -10, -45, 9, 0.6 * w, 30, 0, "motor"});
                addParabolaGems(steps, {p.x, p.y, -45, 9, 0.4 * w + 50, 0, 0, "motor"});
            } else if (w >= 30) {
                addParabolaGems(steps, {-50, -10, -45, 9, w + 50, 0, 0, "motor"});
            }
            steps.push_back({"hole", w, 0, "hole"});
            steps.push_back(slope(120, -3, "slope"));
        }
    }

    if (blockKind.empty() && run && random(1, 250) < 30) {
        // Two or three short arcs over level road.
        blockKind = "small2";
        const ParabolaPath arc{50, -10, -50, 9.3, 150, 0, 0, "small2"};
        steps.push_back(slope(200, 0, "small2"));
        // The arc is measured from the end of the road before it, so its gems hang over the road
        // laid next.
        addParabolaGems(steps, arc);
        steps.push_back(slope(170, 0, "small2"));
        addParabolaGems(steps, arc);
        if (random(1, 3) > 2) {
            steps.push_back(slope(170, 0, "small2"));
            addParabolaGems(steps, arc);
        }
        steps.push_back(slope(400, 0, "small2"));
    }

    if (blockKind.empty() && run && random(1, 250) < 50) {
        // The draw comes after the cheaper tests, and a refused cannon still leaves the
        // one-in-five chance of a ramp.
        if (m_s.cannonReady && GameData::scoreDistance() > 50 && random(1, 10) == 1 && !m_s.seaMode) {
            blockKind = "cannon";
            steps.push_back(slope(200, 0, "cannon"));
            steps.push_back({"cannon", 150, 0, "cannon"});
            steps.push_back({"hole", 1050, 0, "cannon"});
            steps.push_back(slope(220, -10, "cannon"));
            steps.push_back(slope(50, 0, "cannon"));
            // Blocks another cannon until the one-shot timer sets the flag again a second later.
            m_s.cannonReady = false;
            m_timers.set(1000, [this](const platform::TimerEvent&) { m_s.cannonReady = true; }, 1);
        } else if (random(1, 5) == 1) {
            blockKind = "small1";
            steps.push_back(slope(100, 0, "small1"));
            steps.push_back({"jumpramp", 1, 0, "small1"});
            // Along the flight from the ramp over the gap.
            addParabolaGems(steps, {-20, -30, -40, 9.3, 200, 0, 0, "small1"});
            steps.push_back({"hole", 120, 0, "small1"});
            steps.push_back(slope(100, 0, "small1"));
        }
    }

    if (blockKind.empty()) {
        blockKind = "slope";
        // One value in 50 gives a long piece of 260 px, the others 50 to 90. The height change is
        // -10, 0 or 10.
        const double length = R % 50 == 1 ? 260 : (5 + R % 5) * 10.0;
        steps.push_back(slope(length, (R % 3) * 10.0 - 10, "slope"));
    }

    if (options.limit && !steps.empty()) {
        // Steers the road back into its band by replacing the last step's height. With a limit of
        // 200, a cursor at y = 210 makes that step climb 10 px, and one at -210 makes it fall 10.
        if (m_s.cursor.y > *options.limit) steps.back().yValue = -10;
        if (m_s.cursor.y < -*options.limit) steps.back().yValue = 10;
    }

    // Only other blocks wear the cooldowns down: after a step, three of them must pass before the
    // next step, and after a hole one. The counters may go below zero, which the <= 0 tests allow.
    if (blockKind != "step" && blockKind != "hole") {
        --m_s.stepHoleCooldown.step;
        --m_s.stepHoleCooldown.hole;
    }
    runSteps(std::move(steps));
}

std::string Course::potImage() { return "item_db.png"; }

// createRoad does not use the result, so null simply leaves the road without a ceiling.
ObjectPtr Course::layCeilingPiece(double, double) { return nullptr; }

ObjectPtr Course::laySeaPiece(double, double) { return nullptr; }

// The two halves mirror each other: each is 580 px long, one going 55 px down and the other 55 up,
// so a pair ends at its starting height. A plain bridge is 320 px long and uses only the step's
// height.
void Course::layBridge(const Step& step) {
    // Banks and gap only; the planks come with the bridge builder.
    if (step.type == "scorebridgeleft") {
        createRoad(100, 0);
        digHole(460, 55);
        createRoad(20, 0);
    } else if (step.type == "scorebridgeright") {
        createRoad(50, 0);
        digHole(460, -55);
        createRoad(70, 0);
    } else {
        createRoad(100, 0);
        digHole(150, step.yValue);
        createRoad(70, 0);
    }
}

void Course::createBG(platform::Group& group) {
    auto picture = platform::Group::create(&group);
    auto sea = platform::Group::create(&group);
    DrawUtility::newImage(*picture, "background/back_1.png", platform::CONTENT_WIDTH / 2, platform::CONTENT_HEIGHT / 2);
    DrawUtility::newImage(*sea, "background_sea.png", platform::CONTENT_WIDTH / 2, platform::CONTENT_HEIGHT / 2 - 100);
    // The sea starts 1600 px down, and the handle in the module lets it be reached after this
    // call.
    sea->y = 1600;
    module().seaLayer = sea;
}

void Course::exciteUp(double change) {
    if (m_s.mode == "title") return;
    // The change may be negative; the value is held between 0 and 100.
    m_s.excitement = std::clamp(m_s.excitement + change, 0.0, 100.0);
}

void Course::blackoutOn() {
    if (!m_s.topLayer) return;
    auto cover = platform::make<platform::Rect>(m_s.topLayer.get(), 640.0, 980.0);
    cover->x = 320;
    cover->y = 480;
    cover->fill = {0, 0, 0, 1};
    cover->alpha = 0;
    // The earlier cover is taken away, so repeated calls do not pile covers up.
    if (m_s.blackoutCover) m_s.blackoutCover->removeSelf();
    m_s.blackoutCover = cover;
    platform::TweenParams p;
    p.time = 1000;
    p.alpha = 0.97;
    p.easing = platform::easing::outExpo;
    m_transitions.to(cover, p);
}

void Course::setDBTimer() {
    // The old timer must go first, or it would clear the flag too early: a second call after 20
    // seconds keeps the flag on until second 50.
    if (m_s.dbTimer) m_s.dbTimer->cancel();
    m_s.dbTimerOn = true;
    m_s.dbTimer = m_timers.set(30000, [this](const platform::TimerEvent&) { m_s.dbTimerOn = false; }, 1);
}

} // namespace CourseManager
