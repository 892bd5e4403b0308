// The course's director: which block comes next, the item signs and their item courses, and
// the excitement that some of its choices read. It hangs gem chains over its steps, holes,
// ramps and a stretch of road, and lays a set of three big gems that brings the pot.
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "platform/Runtime.hpp"
#include "platform/Tweens.hpp"
#include "progression/SkillList.hpp"
#include "run/CourseManager.hpp"

#include <algorithm>

namespace CourseManager {

using platform::ObjectPtr;

namespace {
int random(int a, int b) { return platform::Runtime::current().random().range(a, b); }

Step slope(double a, double b, const std::string& kind) { return {"slope", a, b, kind}; }

int record(const SaveValue& v, int orElse) { return static_cast<int>(v.toInt(orElse)); }

bool isPot(const std::string& kind) { return kind == "db" || kind == "db2"; }

// The length in metres of each item course; the pot's grows with the pre-run item and with
// every Vostrel companion held.
int itemLength(const std::string& kind) {
    if (kind == "motor") return random(250, 400);
    if (kind == "cave") return 250;
    if (kind == "sea") return 200;
    if (isPot(kind)) {
        int length = record(SaveData::getSkillNo(), 0) == SkillList::LONGER_MAGIC_POT ? 600 : 300;
        for (int n = 1; n <= 3; ++n) {
            const int friendNo = record(SaveData::getVostrelFriend(n), 0);
            if (friendNo == 4)
                length += 10;
            else if (friendNo > 0)
                length += 20;
        }
        return length;
    }
    return 70; // propeller, rockfall
}

// Bike 4's chance in 20 of the big pot when the excitement does not bring it, by its level.
int bigPotChanceOfBike4() {
    switch (record(SaveData::getZenriHaveNo(4), 0)) {
    case 2: return 11;
    case 3: return 13;
    case 4: return 15;
    case 5: return 18;
    default: return 10;
    }
}

bool allColours(const CourseState& s, int code) {
    return s.superDropNumColor1 == code && s.superDropNumColor2 == code && s.superDropNumColor3 == code;
}

// A column of gems over the pot's road, then a short drop and now and then a small hole.
void potColumn(StepList& steps, int n) {
    for (int i = 1; i <= n; ++i) steps.push_back({"score", 25, -5 - 10.0 * i, "db"});
    steps.push_back(slope(50, random(10, 20), "db"));
    if (random(1, 5) == 1) steps.push_back({"hole", 50, 50, "db"});
}

// The way out of a pot course: a cannon shot over a wide gap along a line of gems.
void potExit(Course& c, StepList& steps, bool cannon, double lastSlope) {
    if (cannon) steps.push_back({"cannon", 150, 0, "db"});
    c.addParabolaGems(steps, {20, -90, -48, 22.2, 1000, 0, 0, "db"});
    steps.push_back({"hole", 1000, 0, "db"});
    steps.push_back(slope(lastSlope, -10, "db"));
}

} // namespace

// The item sign of a normal block: which item, its course and what the course sets up for it.
static void chooseItem(Course& c, StepList& steps) {
    auto& s = c.state();
    s.itemDue = false;
    const auto& kinds = module().itemKinds;
    std::string kind;
    if (s.dbAppearFlg) {
        s.dbAppearFlg = false;
        kind = kinds.back();
        s.dbGoldMode = allColours(s, 3);
        s.dbMode = !s.dbGoldMode;
    } else {
        std::vector<std::string> candidates;
        for (size_t i = 0; i + 1 < kinds.size(); ++i)
            if (itemIndex(kinds[i]) != s.lastItemIndex) candidates.push_back(kinds[i]);
        if (candidates.empty()) candidates.push_back(kinds.front());
        kind = candidates[static_cast<size_t>(random(1, static_cast<int>(candidates.size())) - 1)];
        int index = itemIndex(kind);
        // A course never opens with the rockfall.
        if (kind == "rockfall" && s.lastItemIndex == 0) {
            index = random(1, 3);
            for (const auto& k : kinds)
                if (itemIndex(k) == index) kind = k;
        }
        s.lastItemIndex = index;
    }
    if (isPot(kind)) {
        if (s.dbTimer) s.dbTimer->cancel();
        s.dbTimer.reset();
        s.dbTimerOn = s.excitement >= 50;
        if (!s.dbTimerOn && record(SaveData::getZenriCurrentNo(), 1) == 4)
            s.dbTimerOn = random(1, 20) <= bigPotChanceOfBike4();
        if (s.dbTimerOn) kind = "db2";
    }
    s.itemCourse = ItemCourse{kind, GameData::scoreDistance(), itemLength(kind)};
    Step item{"item", 200, 0, "item"};
    const std::string listed = isPot(kind) ? kinds.back() : kind;
    item.itemnum = static_cast<int>(std::find(kinds.begin(), kinds.end(), listed) - kinds.begin()) + 1;
    steps.push_back(item);

    auto& timers = c.timers();
    CourseState* st = &s;
    if (kind == "propeller") {
        s.propellerGrowBlock = true;
    } else if (kind == "motor") {
        s.motorMode = true;
        for (int i = 0; i < 20; ++i) steps.push_back(slope(50, -3, "flat"));
    } else if (kind == "cave") {
        s.flatFlg = true;
        timers.set(
            500,
            [st](const platform::TimerEvent&) {
                st->caveMode = true;
                st->flatFlg = false;
            },
            1);
    } else if (kind == "sea") {
        s.flatFlg = true;
        timers.set(
            10,
            [st](const platform::TimerEvent&) {
                st->seaMode = true;
                st->flatFlg = false;
            },
            1);
        // Not the course's: the slide goes on whatever the course does meanwhile.
        platform::Runtime::current().timers().performWithDelay(1300, [](const platform::TimerEvent&) {
            auto layer = module().seaLayer.lock();
            if (!layer || layer->isRemoved()) return;
            platform::TweenParams p;
            p.time = 1500;
            p.y = 0;
            platform::Runtime::current().tweens().to(layer, p);
        });
    } else if (isPot(kind)) {
        s.flatFlg = true;
        timers.set(
            2000, [st](const platform::TimerEvent&) { st->flatFlg = false; }, 1);
    }
}

// The motor's course: long gaps to fly over, until 10 m before its end.
static void motorCourse(Course& c, StepList& steps, int R) {
    auto& s = c.state();
    const double e = (s.itemEndMetre.value_or(0) - 10) * 20.0;
    if (e < s.cursor.x + 250) {
        s.motorMode = false;
        for (int i = 0; i < 10; ++i) steps.push_back(slope(50, (R % 10) - 5, "flat"));
        return;
    }
    steps.push_back(slope(150, 0, "motor"));
    const bool wide = s.cursor.x + 500 < e && random(1, 2) == 1;
    const Point p = c.addParabolaGems(steps, {-50, -10, -30, 14, wide ? 200.0 : 300.0, 0, 0, "motor"});
    Point bigAt = p;
    if (wide) bigAt = c.addParabolaGems(steps, {p.x, p.y, -30, 14, 300, 0, 0, "motor"});
    if (random(1, 3) == 1) {
        Step big{"score", bigAt.x, bigAt.y, "motor"};
        big.isBig = true;
        steps.push_back(big);
    }
    steps.push_back({"hole", wide ? 500.0 : 250.0, 50, "motor"});
}

static bool atItemEnd(const CourseState& s) { return s.cursor.x + 50 > s.itemEndMetre.value_or(0) * 20.0; }

static void potCourse(Course& c, StepList& steps) {
    auto& s = c.state();
    if (atItemEnd(s)) {
        s.dbMode = false;
        steps.push_back(slope(250, 10, ""));
        potExit(c, steps, !s.seaMode, 220);
        steps.push_back(slope(50, 0, "db"));
        return;
    }
    const std::string& stage = GameData::stageType();
    int n = stage == "mervane" || stage == "kelvarin" || stage == "youtuber" ? 15 : 13;
    if (allColours(s, 2)) n = 21;
    potColumn(steps, n);
}

static void goldPotCourse(Course& c, StepList& steps) {
    auto& s = c.state();
    if (atItemEnd(s)) {
        s.dbGoldMode = false;
        ++s.dbGoldContinue;
        steps.push_back(slope(150, 10, ""));
        potExit(c, steps, true, 80);
        // The first gold pot brings a second one at once.
        if (s.dbGoldStartFlg) {
            s.triggerGate = true;
            s.itemDue = true;
            s.dbAppearFlg = true;
            s.dbGoldStartFlg = false;
        }
        return;
    }
    s.itemDue = false;
    s.dbAppearFlg = false;
    potColumn(steps, 15);
}

void Course::decideCourseType(const DecideOptions& options) {
    const int R = random(1, 2147483647);
    const bool run = m_s.mode != "title";
    StepList steps;
    std::string blockKind;

    if (m_s.motorMode || m_s.dbMode || m_s.dbGoldMode) {
        if (m_s.motorMode)
            motorCourse(*this, steps, R);
        else if (m_s.dbMode)
            potCourse(*this, steps);
        else
            goldPotCourse(*this, steps);
        runSteps(std::move(steps));
        return;
    }

    if (m_s.flatFlg) {
        steps.push_back(slope(50, (R % 10) - 5, "flat"));
        runSteps(std::move(steps));
        return;
    }

    if (run && m_s.itemDue && !module().itemKinds.empty()) {
        blockKind = "item";
        chooseItem(*this, steps);
    }

    if (blockKind.empty() && R % 1000 <= 700) {
        if (random(1, 3) <= 2) {
            if (m_s.lastStep.type != "hole" && m_s.stepHoleCooldown.step <= 0) {
                m_s.stepHoleCooldown.step = 3;
                blockKind = "step";
                double b = 20;
                if (run) {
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
            const double w = options.limit       ? (5 + R % 3) * 10.0
                             : random(1, 5) == 1 ? (5 + R % 10) * 10.0
                                                 : random(10, 30);
            // The gems end over the far edge of the gap.
            if (w >= 80) {
                const Point p = addParabolaGems(steps, {-50, -10, -45, 9, 0.6 * w, 30, 0, "motor"});
                addParabolaGems(steps, {p.x, p.y, -45, 9, 0.4 * w + 50, 0, 0, "motor"});
            } else if (w >= 30) {
                addParabolaGems(steps, {-50, -10, -45, 9, w + 50, 0, 0, "motor"});
            }
            steps.push_back({"hole", w, 0, "hole"});
            steps.push_back(slope(120, -3, "slope"));
        }
    }

    if (blockKind.empty() && run && m_s.bigPatternReady) {
        m_s.bigPatternReady = false;
        m_timers.set(
            random(10, 15) * 1000.0, [this](const platform::TimerEvent&) { m_s.bigPatternReady = true; }, 1);
        if (!m_s.itemEndMetre) {
            // The big-gem patterns' stand-in: a set of three over level road, low enough to
            // be taken rolling.
            blockKind = "big3";
            for (int i = 0; i < 3; ++i) {
                Step big{"score", 80 + 100.0 * i, -25, "big3"};
                big.isBig = true;
                steps.push_back(big);
            }
            steps.push_back(slope(350, 0, "big3"));
        }
    }

    if (blockKind.empty() && run && random(1, 250) < 30) {
        // Two or three short arcs over level road.
        blockKind = "small2";
        const ParabolaPath arc{50, -10, -50, 9.3, 150, 0, 0, "small2"};
        steps.push_back(slope(200, 0, "small2"));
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
        if (m_s.cannonReady && GameData::scoreDistance() > 50 && random(1, 10) == 1 && !m_s.seaMode) {
            blockKind = "cannon";
            steps.push_back(slope(200, 0, "cannon"));
            steps.push_back({"cannon", 150, 0, "cannon"});
            steps.push_back({"hole", 1050, 0, "cannon"});
            steps.push_back(slope(220, -10, "cannon"));
            steps.push_back(slope(50, 0, "cannon"));
            m_s.cannonReady = false;
            m_timers.set(
                1000, [this](const platform::TimerEvent&) { m_s.cannonReady = true; }, 1);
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
        const double length = R % 50 == 1 ? 260 : (5 + R % 5) * 10.0;
        steps.push_back(slope(length, (R % 3) * 10.0 - 10, "slope"));
    }

    if (options.limit && !steps.empty()) {
        if (m_s.cursor.y > *options.limit) steps.back().yValue = -10;
        if (m_s.cursor.y < -*options.limit) steps.back().yValue = 10;
    }

    if (blockKind != "step" && blockKind != "hole") {
        --m_s.stepHoleCooldown.step;
        --m_s.stepHoleCooldown.hole;
    }
    runSteps(std::move(steps));
}

void Course::exciteUp(double change) {
    if (m_s.mode == "title") return;
    m_s.excitement = std::clamp(m_s.excitement + change, 0.0, 100.0);
}

} // namespace CourseManager
