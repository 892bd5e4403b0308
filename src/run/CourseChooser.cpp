// The pattern chooser: what the next block of course is. The special modes come first (slope
// runs, the item courses, flat road); otherwise a normal block places an item sign, a step or a
// hole, a pattern, a cannon or a bridge, asks for a variation, and falls back on plain slope.
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "platform/Runtime.hpp"
#include "platform/Tweens.hpp"
#include "progression/SkillList.hpp"
#include "run/Broadcast.hpp"
#include "run/CourseManager.hpp"
#include "run/CoursePatterns.hpp"

#include <algorithm>
#include <array>

namespace CourseManager {

namespace {
int random(int a, int b) { return platform::Runtime::current().random().range(a, b); }
bool chance(int n) { return random(1, n) == 1; }

Step slope(double a, double b, const std::string& kind) { return {"slope", a, b, kind}; }

Step bigGem(double x, double y, const std::string& kind) {
    Step s{"score", x, y, kind};
    s.isBig = true;
    return s;
}

int record(const SaveValue& v, int orElse) { return static_cast<int>(v.toInt(orElse)); }

bool isPot(const std::string& kind) { return kind == "db" || kind == "db2"; }

bool longerPot() { return record(SaveData::getSkillNo(), 0) == SkillList::LONGER_MAGIC_POT; }

// What the three companion slots add: `fourth` for companion 4, `other` for any other one.
int companions(int fourth, int other) {
    int sum = 0;
    for (int n = 1; n <= 3; ++n) {
        const int friendNo = record(SaveData::getVostrelFriend(n), 0);
        if (friendNo == 4)
            sum += fourth;
        else if (friendNo > 0)
            sum += other;
    }
    return sum;
}

// The length in metres of each item course.
int itemLength(const std::string& kind) {
    if (kind == "motor") return random(250, 400);
    if (kind == "cave") return 250;
    if (kind == "sea") return 200;
    if (isPot(kind)) return (longerPot() ? 600 : 300) + companions(10, 20);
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
    if (chance(5)) steps.push_back({"hole", 50, 50, "db"});
}

// The way out of a pot course: a cannon shot over a wide gap along a line of gems.
void potExit(Course& c, StepList& steps, bool cannon, double lastSlope) {
    if (cannon) steps.push_back({"cannon", 150, 0, "db"});
    c.addParabolaGems(steps, {20, -90, -48, 22.2, 1000, 0, 0, "db"});
    steps.push_back({"hole", 1000, 0, "db"});
    steps.push_back(slope(lastSlope, -10, "db"));
}

bool atItemEnd(const CourseState& s) { return s.cursor.x + 50 > s.itemEndMetre.value_or(0) * 20.0; }

// A block of a running mountain or steep slope: one slope along its direction, now and then
// a hole.
void slopeRunBlock(Course& c, StepList& steps, const SlopeRun& run, const std::string& kind) {
    steps.push_back(slope(50, random(5, 10) * run.d, kind));
    if (run.hole_rate > 0 && chance(run.hole_rate)) {
        const int w = random(20, 100);
        if (w >= 80) c.addParabolaGems(steps, {-50, -10, -45, 9.3, w + 50.0, 0, 0, "motor"});
        steps.push_back({"hole", double(w), 10, kind});
    }
}

// The motor's course: long gaps to fly over, until 10 m before its end.
void motorCourse(Course& c, StepList& steps, int R) {
    auto& s = c.state();
    const double e = (s.itemEndMetre.value_or(0) - 10) * 20.0;
    if (e < s.cursor.x + 250) {
        s.motorMode = false;
        for (int i = 0; i < 10; ++i) steps.push_back(slope(50, (R % 10) - 5, "flat"));
        return;
    }
    steps.push_back(slope(150, 0, "motor"));
    const bool wide = s.cursor.x + 500 < e && chance(2);
    const Point p = c.addParabolaGems(steps, {-50, -10, -30, 14, wide ? 200.0 : 300.0, 0, 0, "motor"});
    Point bigAt = p;
    if (wide) bigAt = c.addParabolaGems(steps, {p.x, p.y, -30, 14, 300, 0, 0, "motor"});
    if (chance(3)) steps.push_back(bigGem(bigAt.x, bigAt.y, "motor"));
    steps.push_back({"hole", wide ? 500.0 : 250.0, 50, "motor"});
}

void potCourse(Course& c, StepList& steps) {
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

void goldPotCourse(Course& c, StepList& steps) {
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

// The item sign of a normal block: which item, its course and what the course sets up for it.
void chooseItem(Course& c, StepList& steps) {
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
        c.addVariation(steps, {"propeller", std::nullopt});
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
    } else if (kind == "rockfall") {
        c.addVariation(steps, {"rockfall", std::nullopt});
    } else if (isPot(kind)) {
        s.flatFlg = true;
        timers.set(
            2000, [st](const platform::TimerEvent&) { st->flatFlg = false; }, 1);
    }
}

// A step up or down, or a hole, each kept apart from the last of its kind; "" when the one
// chosen is not allowed yet.
std::string stepOrHole(Course& c, StepList& steps, const DecideOptions& options, int R) {
    auto& s = c.state();
    const bool title = s.mode == "title";
    if (random(1, 3) <= 2) {
        if (s.lastStep.type == "hole" || s.stepHoleCooldown.step > 0) return "";
        s.stepHoleCooldown.step = 3;
        double b = 20;
        if (!title) {
            if (R % 7 == 0) {
                b = 40 + 10.0 * random(1, 5);
            } else {
                b = random(20, 30);
                if (!options.limit && chance(2)) b = -b;
            }
        }
        // Early in a run a wall up shows where to jump.
        if (GameData::scoreDistance() <= 500 && b < 0) c.addParabolaGems(steps, {-50, -20, -45, 9, 80, 0, 0, "motor"});
        steps.push_back({"step", 0, b, "step"});
        return "step";
    }
    if (s.lastStep.type == "step" || s.stepHoleCooldown.hole > 0) return "";
    s.stepHoleCooldown.hole = 1;
    const double w = options.limit ? (5 + R % 3) * 10.0 : chance(5) ? (5 + R % 10) * 10.0 : random(10, 30);
    // The gems end over the far edge of the gap.
    if (w >= 80) {
        const Point p = c.addParabolaGems(steps, {-50, -10, -45, 9, 0.6 * w, 30, 0, "motor"});
        c.addParabolaGems(steps, {p.x, p.y, -45, 9, 0.4 * w + 50, 0, 0, "motor"});
    } else if (w >= 30) {
        c.addParabolaGems(steps, {-50, -10, -45, 9, w + 50, 0, 0, "motor"});
    }
    steps.push_back({"hole", w, 0, "hole"});
    steps.push_back(slope(120, -3, "slope"));
    return "hole";
}

// A cannon shot over a wide gap, now and then two in a row.
void cannonShot(Course& c, StepList& steps) {
    auto& s = c.state();
    steps.push_back(slope(200, 0, "cannon"));
    steps.push_back({"cannon", 150, 0, "cannon"});
    steps.push_back({"hole", 1050, 0, "cannon"});
    if (chance(10)) {
        steps.push_back(slope(200, -10, "cannon"));
        steps.push_back({"cannon", 150, 0, "cannon"});
        steps.push_back({"hole", 1050, 0, "cannon"});
    } else if (chance(3)) {
        steps.push_back(slope(120, -10, "cannon"));
        steps.push_back(slope(50, 0, "cannon"));
        steps.push_back({"step", 0, 25, "cannon"});
        steps.push_back(slope(200, 0, "cannon"));
    } else {
        steps.push_back(slope(220, -10, "cannon"));
        steps.push_back(slope(50, 0, "cannon"));
    }
    s.cannonReady = false;
    CourseState* st = &s;
    c.timers().set(
        1000, [st](const platform::TimerEvent&) { st->cannonReady = true; }, 1);
}

// A variation the chooser may ask for; a term of 0 asks for none.
struct Ask {
    const char* type;
    int term;
};
constexpr std::array<Ask, 5> seaAsks = {{{"updown", 100}, {"steps", 0}, {"mountain", 0}, {"steepSlope", 0}, {"step", 100}}};
constexpr std::array<Ask, 4> landAsks = {{{"updown", 250}, {"steps", 0}, {"mountain", 0}, {"steepSlope", 0}}};

template <size_t N> void askOneOf(Course& c, StepList& steps, const std::array<Ask, N>& asks) {
    const Ask& a = asks[static_cast<size_t>(random(1, static_cast<int>(N)) - 1)];
    c.addVariation(steps, {a.type, a.term > 0 ? std::optional<int>(a.term) : std::nullopt});
}

void requestVariation(Course& c, StepList& steps) {
    auto& s = c.state();
    if (s.seaMode) {
        askOneOf(c, steps, seaAsks);
        return;
    }
    if (random(1, 5) > 2) return;
    if (chance(2))
        askOneOf(c, steps, landAsks);
    else if (s.lastStep.type != "hole" && s.lastStep.type != "step")
        c.addVariation(steps, {"step", 100});
}

// The normal block; returns what it became.
std::string normalBlock(Course& c, StepList& steps, const DecideOptions& options, int R) {
    auto& s = c.state();
    const bool run = s.mode != "title";
    std::string kind;

    if (run && s.itemDue && !module().itemKinds.empty()) {
        kind = "item";
        chooseItem(c, steps);
    }

    if (kind.empty() && R % 1000 <= 700) kind = stepOrHole(c, steps, options, R);

    if (kind.empty() && run && s.bigPatternReady) {
        s.bigPatternReady = false;
        CourseState* st = &s;
        c.timers().set(
            random(10, 15) * 1000.0, [st](const platform::TimerEvent&) { st->bigPatternReady = true; }, 1);
        // Inside an item course the chance is spent without a pattern.
        if (!s.itemEndMetre) kind = c.addBigPattern(steps);
    }

    if (kind.empty() && run && random(1, 250) < 30) kind = c.addSmallPattern(steps);

    if (kind.empty()) {
        if (random(1, 250) < 50) {
            if (s.cannonReady && run && GameData::scoreDistance() > 50 && chance(10) && !s.seaMode) {
                kind = "cannon";
                cannonShot(c, steps);
            }
            if (kind.empty() && random(1, 10) <= 5) {
                kind = "bridge";
                if (s.caveMode && chance(3)) steps.push_back(bigGem(150, -50, "bridge"));
                steps.push_back({"bridge", 300, 0, "bridge"});
            }
        }
        // A variation does not make the block's kind.
        if (run && !s.dbAppearFlg) requestVariation(c, steps);
    }

    if (kind.empty()) {
        kind = "slope";
        const double length = R % 50 == 1 ? 260 : (5 + R % 5) * 10.0;
        steps.push_back(slope(length, (R % 3) * 10.0 - 10, "slope"));
    }

    // The title road wanders around its start height.
    if (options.limit && !steps.empty()) {
        if (s.cursor.y > *options.limit) steps.back().yValue = -10;
        if (s.cursor.y < -*options.limit) steps.back().yValue = 10;
    }

    if (kind != "step" && kind != "hole") {
        --s.stepHoleCooldown.step;
        --s.stepHoleCooldown.hole;
    }
    return kind;
}
} // namespace

Block Course::chooseBlock(const DecideOptions& options) {
    Block b;
    const int R = random(1, 2147483647);
    if (m_s.mountainRun.is) {
        b.branch = 1;
        slopeRunBlock(*this, b.steps, m_s.mountainRun, "mountain");
    } else if (m_s.steepSlopeRun.is) {
        b.branch = 2;
        slopeRunBlock(*this, b.steps, m_s.steepSlopeRun, "steepSlope");
    } else if (m_s.motorMode) {
        b.branch = 3;
        motorCourse(*this, b.steps, R);
    } else if (m_s.dbMode) {
        b.branch = 4;
        potCourse(*this, b.steps);
    } else if (m_s.dbGoldMode) {
        b.branch = 5;
        goldPotCourse(*this, b.steps);
    } else if (m_s.flatFlg) {
        b.branch = 6;
        b.steps.push_back(slope(50, (R % 10) - 5, "flat"));
    } else {
        b.branch = 7;
        b.kind = normalBlock(*this, b.steps, options, R);
    }
    return b;
}

void Course::decideCourseType(const DecideOptions& options) { runSteps(chooseBlock(options).steps); }

std::string Course::addBigPattern(StepList& steps) {
    const auto list = patternList(GameData::stageType(), GameData::scoreDistance(),
                                  record(SaveData::getChallengeNo(), 1));
    int number = list[static_cast<size_t>(random(1, static_cast<int>(list.size())) - 1)];
    // No cannon shot out of the sea.
    if (m_s.seaMode && number == 4) number = random(1, 3);
    const Pattern* pattern = bigPattern(number);
    appendPattern(steps, *pattern);
    return pattern->name;
}

std::string Course::addSmallPattern(StepList& steps) {
    const auto all = smallPatterns();
    const Pattern& pattern = all[static_cast<size_t>(random(1, static_cast<int>(all.size())) - 1)];
    appendPattern(steps, pattern);
    return pattern.name;
}

void Course::appendPattern(StepList& steps, const Pattern& pattern) {
    const std::string kind = pattern.name;
    const auto& list = pattern.steps;
    for (size_t i = 0; i < list.size(); ++i) {
        const PatternStep& e = list[i];
        switch (e.op) {
        case PatternOp::maybe:
            if (random(1, 3) <= 2) i += static_cast<size_t>(e.times);
            break;
        case PatternOp::slope:
            for (int t = 0; t < e.times; ++t) steps.push_back(slope(e.x, e.y, kind));
            break;
        case PatternOp::drawnSlope:
            for (int t = 0; t < e.times; ++t)
                steps.push_back(slope(e.x, random(static_cast<int>(e.y), static_cast<int>(e.yHigh)), kind));
            break;
        case PatternOp::step: steps.push_back({"step", 0, e.y, kind}); break;
        case PatternOp::hole: steps.push_back({"hole", e.x, e.y, kind}); break;
        case PatternOp::big: steps.push_back(bigGem(e.x, e.y, kind)); break;
        case PatternOp::arc: addParabolaGems(steps, {e.x, e.y, e.angle, e.v, e.length, 0, 0, kind}); break;
        case PatternOp::jumpramp: steps.push_back({"jumpramp", 1, 0, kind}); break;
        case PatternOp::spike: steps.push_back({"corn", e.x, e.y, kind}); break;
        case PatternOp::wallSpike: steps.push_back({"corn90", e.x, e.y, kind}); break;
        case PatternOp::cannon: steps.push_back({"cannon", e.x, e.y, kind}); break;
        case PatternOp::leftBridge: steps.push_back({"scorebridgeleft", e.x, e.y, kind}); break;
        case PatternOp::rightBridge: steps.push_back({"scorebridgeright", e.x, e.y, kind}); break;
        }
    }
}

void Course::setDBTimer() {
    if (m_s.dbTimer) m_s.dbTimer->cancel();
    m_s.dbTimerOn = true;
    double ms = longerPot() ? 60000 : 30000;
    if (GameData::stageType() == "vostrel") ms += companions(1000, 2000);
    CourseState* st = &m_s;
    m_s.dbTimer = m_timers.set(
        ms, [st](const platform::TimerEvent&) { st->dbTimerOn = false; }, 1);
}

void Course::exciteUp(double change) {
    if (m_s.mode == "title") return;
    m_s.excitement = std::clamp(m_s.excitement + change, 0.0, 100.0);
    // Only the random groups follow the excitement: greetings, jumps, rivals, features and the
    // crash are never cut short.
    if (!m_s.broadcast) return;
    auto now = m_s.broadcast->getStatus();
    if (!now.random) return;
    const char* mood = m_s.excitement >= 70 ? "goodsituation" : m_s.excitement >= 20 ? "situation" : "badsituation";
    if (now.status != mood) m_s.broadcast->change(mood);
}

} // namespace CourseManager
