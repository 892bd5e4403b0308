// Gem chains: the two path builders that turn a flight path into score steps, the gem spawner
// the step executor calls for each of them, and the colour choice of big gems.
#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameData.hpp"
#include "core/PhysicsConst.hpp"
#include "core/SaveData.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "progression/SkillList.hpp"
#include "run/CharaManager.hpp"
#include "run/CourseManager.hpp"
#include "services/EventLevelLists.hpp"

#include <cmath>
#include <optional>

namespace CourseManager {

using platform::BodyShape;
using platform::BodyType;
using platform::ObjectPtr;

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr double GRAVITY = 9.8;
constexpr double TICK = 0.05;

// Both ends have to be reachable: random(1, 2) - 1 serves below as an index into a pair of
// colours, and random(0, 2) as a colour index.
int random(int a, int b) { return platform::Runtime::current().random().range(a, b); }

int record(SaveValue v, int orElse) { return static_cast<int>(v.toInt(orElse)); }

int ridden() { return record(SaveData::getZenriCurrentNo(), 1); }

bool dbKindFix() { return record(SaveData::getSkillNo(), 0) == SkillList::DB_KIND_FIX; }

Step scoreStep(double x, double y, const std::string& kind) { return {"score", x, y, kind}; }

// The chance in 100 that a big gem on bike 2 is gold, by the bike's level.
int goldChanceOfBike2() {
    // A level outside 1 to 5, such as the fallback 0, gives 33, about an even share among three
    // colours. spawnGem splits the remainder equally between the other two.
    switch (record(SaveData::getZenriHaveNo(2), 0)) {
    case 1: return 43;
    case 2: return 44;
    case 3: return 46;
    case 4: return 48;
    case 5: return 51;
    default: return 33;
    }
}

// Big-gem clear-term codes 2, 3, 4 (green, orange, gold) as colour indices.
std::optional<int> colourOfCode(int code) {
    if (code >= TERM_DK_GREEN && code <= TERM_DK_GOLD) return code - TERM_DK_GREEN;
    return std::nullopt;
}

ClearTermCodes levelListCodes(const std::string& stageType, int stage) {
    ClearTermRow row;
    if (stageType == "solvick")
        row = SolvickLevelList::getClearTerms(stage).value_or(ClearTermRow{});
    else if (stageType == "wumbel")
        row = WumbelLevelList::getClearTerms(stage).value_or(ClearTermRow{});
    else if (stageType == "vostrel")
        row = VostrelLevelList::getClearTerms(stage).value_or(ClearTermRow{});
    return {row.terms1, row.terms2};
}

ClearTermCodes stageCodes() {
    const std::function<ClearTermCodes(const std::string&, int)> lookup =
        module().clearTerms ? module().clearTerms : levelListCodes;
    const std::string& stage = GameData::stageType();
    // Here the row comes from the level of bike 7 plus one, so level 0 reads row 1; the saved
    // stage only decides whether a lookup happens. The second code is forced to 0, which names no
    // colour, so at most one colour is fixed.
    if (stage == "solvick" && record(SaveData::getSolvickStage(), 1) < 11)
        return {lookup(stage, record(SaveData::getZenriHaveNo(7), 0) + 1).terms1, 0};
    if (stage == "wumbel" && record(SaveData::getWumbelStage(), 1) < 61)
        return lookup(stage, record(SaveData::getWumbelStage(), 1));
    if (stage == "vostrel" && record(SaveData::getVostrelStage(), 1) < 61)
        return lookup(stage, record(SaveData::getVostrelStage(), 1));
    return {};
}

// One of the two indices other than `i`, with equal chance.
int otherThan(int i) {
    const int k = random(1, 2);
    return (i + k) % 3;
}
} // namespace

// The result is a divisor: the path builders keep one candidate in three below 20, one in two from
// 20 up to 70, and all of them from 70 on. It must never be zero, as both take a remainder by it.
int gemThinning(double excitement) {
    if (excitement < 20) return 3;
    if (excitement < 70) return 2;
    return 1;
}

// A first code that names no colour lets the second take its place, and a lone colour gets a
// random partner: codes 3 and 0 give 1 with either 0 or 2. Without the skill both are drawn and
// differ; only two equal codes give the same colour twice.
std::array<int, 2> dbKindFixColours() {
    const ClearTermCodes codes = stageCodes();
    std::optional<int> first, second;
    if (dbKindFix()) {
        first = colourOfCode(codes.terms1);
        if (first) {
            second = colourOfCode(codes.terms2);
        } else {
            first = colourOfCode(codes.terms2);
        }
    }
    if (first && second) return {*first, *second};
    if (!first) first = random(0, 2);
    return {*first, otherThan(*first)};
}

// Every third point within the trimmed span is a candidate, and gemThinning drops some of those.
// From x 0 with v 10, angle 0, length 100 and no trims, points fall at x 10 to 100, candidates at
// 10, 40, 70 and 100, and a divisor of 2 keeps 10 and 70. The returned point is the first at or
// past the end, so it can overshoot the length.
Point Course::addParabolaGems(StepList& steps, const ParabolaPath& path) {
    const double theta = path.angle * PI / 180;
    const double vx = path.v * std::cos(theta);
    double vy = path.v * std::sin(theta);
    const double end = path.x + path.length;
    Point p{path.x, path.y};
    // A path that never moves right would never end.
    if (!(path.angle > -90 && path.angle < 90) || !(path.v > 0) || !std::isfinite(end) ||
        !std::isfinite(vy) || !std::isfinite(path.y)) {
        platform::logOnce("course:bad-gem-path", "course: a gem path that does not move right was left out");
        return p;
    }
    const int m = gemThinning(m_s.excitement);
    const double from = path.x + path.sdiff, to = end - path.ediff;
    int inside = 0, candidates = 0;
    while (p.x < end) {
        vy += GRAVITY * TICK;
        p.x += vx;
        p.y += vy;
        // Trimmed points move the flight on without being counted, so the first point inside the
        // span always gets a gem.
        if (p.x < from || p.x > to) continue;
        if (inside % 3 == 0) {
            if (candidates % m == 0) steps.push_back(scoreStep(p.x, p.y, path.kind));
            ++candidates;
        }
        ++inside;
    }
    return p;
}

// Walks the ellipse by angle, both ends included, and turns each point by theta about the centre.
// From 0 to 180 degrees in steps of 30 there are seven points; a divisor of 2 keeps 0, 60, 120 and
// 180.
void Course::addArcGems(StepList& steps, const EllipseArc& e) {
    if (!(e.diff > 0) || !std::isfinite(e.sdeg) || !std::isfinite(e.edeg)) {
        platform::logOnce("course:bad-gem-arc",
                          "course: a gem arc without a forward angle step was left out");
        return;
    }
    const int m = gemThinning(m_s.excitement);
    const double t = e.theta.value_or(0) * PI / 180;
    int k = 0;
    for (double a = e.sdeg; a <= e.edeg; a += e.diff) {
        const double phi = a * PI / 180;
        const double cx = e.xr * std::cos(phi), sy = e.yr * std::sin(phi);
        const double x = e.x + cx * std::cos(t) - sy * std::sin(t);
        const double y = e.y + cx * std::sin(t) + sy * std::cos(t);
        if (k % m == 0) steps.push_back(scoreStep(x, y, e.kind));
        ++k;
    }
}

ObjectPtr Course::spawnGem(double x, double y, const SpawnOptions& options) {
    if (m_s.mode == "title") return nullptr;
    // The cap on big gems does not hold for the "db" kind. Callers have to expect a null result
    // here and in title mode.
    if (options.isBig && GameData::superDropNum() >= GameConst::MAX_BIG_GEM && options.kind != "db")
        return nullptr;
    const PieceBody gemBody{BodyType::Static, BodyShape::circle(20), 0, 0, 0, PhysicsConst::SCORE_ITEM_FILTER};
    const std::string& stage = GameData::stageType();

    if (options.isBig) {
        int chance = ridden() == 5 || stage == "pelbrix" ? m_s.pelbrixPerGrow : 25;
        auto player = m_s.playerRider.lock();
        if (CharaManager::getGrowStatus() || (player && player->isModel())) chance = 0;
        // The block is good for one big gem: it is cleared here even if the chance was already 0
        // for another reason.
        if (m_s.propellerGrowBlock) {
            m_s.propellerGrowBlock = false;
            chance = 0;
        }
        if (m_s.caveMode) chance = 0;
        // A chance of 0 can never win, as the draw starts at 1. A win returns before the colour
        // index moves, so this item takes no turn in the colour cycle.
        if (random(1, 100) <= chance) {
            auto gem = DrawUtility::newImage(courseLayer(), "item_pelbrixGrow.png", x, y - 10, 0.4, 0.4);
            auto& f = piece(*gem);
            f.attr = "item_score";
            f.attr2 = "pelbrix";
            f.dropColor = 3;
            f.type = "pbGrow";
            f.pbType = "pbGrow";
            m_s.courseObjects.push_back(gem);
            giveBody(gem, gemBody);
            return gem;
        }
    }

    // Small and big gems share this index with the rockfall. The picks below write back to it, so
    // after a gold big gem (2) the next gem starts from 0.
    m_s.gemColourIndex = (m_s.gemColourIndex + 1) % 3;
    if (options.isBig) {
        if (ridden() == 2) {
            if (random(1, 100) <= goldChanceOfBike2())
                m_s.gemColourIndex = 2;
            else
                m_s.gemColourIndex = random(0, 1);
        }
        // Runs after the choice for bike 2 so that the skill has the last word.
        if (dbKindFix()) m_s.gemColourIndex = m_s.dbKindFixColours[static_cast<size_t>(random(1, 2) - 1)];
    }
    const int i = m_s.gemColourIndex;
    const auto index = static_cast<size_t>(i);

    std::string image = "item_score.png";
    bool tinted = true;
    if (options.isBig && (stage == "vostrel" || stage == "solvick")) {
        image = stage + "_gem" + std::to_string(i) + ".png";
        tinted = false;
    }
    const double scale = options.isBig ? 0.4 : options.isLast ? 0.2 : 0.1;
    const platform::Color colour = options.isBig ? bigGemColours[index] : gemColours[index];
    auto gem = courseImage(courseLayer(), image, x, y, scale, scale);
    if (tinted) gem->tint = colour;
    auto& f = piece(*gem);
    f.attr = "item_score";
    f.color = colour;
    if (options.isBig) {
        f.attr2 = "big";
        f.dropColor = i + 1;
    } else if (options.isLast) {
        f.attr2 = "last";
        f.scoreObjs = options.objs;
        // The locked pointers keep the listed gems that still exist alive for as long as this
        // record holds them; those already gone are skipped.
        for (const auto& w : options.objs)
            if (auto g = w.lock()) f.scoreObjsKept.push_back(std::move(g));
    } else {
        f.attr2 = "normal";
    }
    m_s.courseObjects.push_back(gem);
    giveBody(gem, gemBody);
    return gem;
}

} // namespace CourseManager
