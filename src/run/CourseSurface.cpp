// The second surface over the road while a cave or a sea is on: the cave's ceiling with its
// traps, and the sea's surface that keeps the rider under water. Each road piece gets its
// mirrored piece, laid from the same cursor with the same offsets.
#include "core/DrawUtility.hpp"
#include "core/GameData.hpp"
#include "core/PhysicsConst.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "run/CharaManager.hpp"
#include "run/CourseManager.hpp"

#include <cmath>

namespace CourseManager {

using platform::BodyShape;
using platform::BodyType;
using platform::Group;
using platform::ObjectPtr;

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr double CLIFF_LENGTH = 10000;
// A hole narrower than this keeps its ceiling or surface closed.
constexpr double CLOSED_GAP = 500;

int random(int a, int b) { return platform::Runtime::current().random().range(a, b); }
} // namespace

// The numbers that tell the two surfaces apart.
struct Course::Surface {
    bool ceiling = true;
    std::vector<ObjectPtr>* pieces = nullptr;
    int* started = nullptr;
    bool* mode = nullptr;
    double above = 200; // of the cursor, where the segment starts
    double lift = 20;   // of the piece over its segment
    double cliffLift = 10030;
    double grassLift = 25;
};

ObjectPtr Course::layCeilingPiece(double offsetX, double offsetY, std::optional<PieceStart> at) {
    // In grow mode the ceiling stands higher over the bigger rider.
    const double grow = CharaManager::getGrowStatus() ? 100 : 0;
    const Surface s{true, &m_s.ceilingPieces, &m_s.ceilingStarted, &m_s.caveMode,
                    200,  20 + grow,          10030 + grow,        25 + grow};
    return laySurfacePiece(s, offsetX, offsetY, at);
}

ObjectPtr Course::laySeaPiece(double offsetX, double offsetY, std::optional<PieceStart> at) {
    const Surface s{false, &m_s.seaPieces, &m_s.seaStarted, &m_s.seaMode, 300, 300, 10310, 305};
    return laySurfacePiece(s, offsetX, offsetY, at);
}

ObjectPtr Course::laySurfacePiece(const Surface& s, double offsetX, double offsetY,
                                  std::optional<PieceStart> at) {
    const double x = at ? at->x : m_s.cursor.x;
    const double y = at ? at->y : m_s.cursor.y - s.above;
    const double endX = x + offsetX, endY = y + offsetY;

    // The surface ends with the piece that reaches the end of the item course.
    if (*s.mode && !m_s.itemEndMetre)
        platform::logOnce("course:surface-without-end",
                          "course: a cave or sea without its end, ended at once");
    if (*s.mode && m_s.itemEndMetre.value_or(0) * 20.0 <= endX) {
        *s.mode = false;
        if (!s.ceiling) {
            // Among the course objects, so the frame loop culls it.
            m_s.courseObjects.push_back(DrawUtility::newImage(courseLayer(), "item_sea_end.png",
                                                              (x + endX) / 2, m_s.cursor.y - 49, 1, 1));
        }
    }

    const double length = std::sqrt(offsetX * offsetX + offsetY * offsetY);
    const double angle = std::atan2(y - endY, x - endX) * 180 / PI;
    const double midX = x + offsetX / 2, midY = y + offsetY / 2;
    const double rotation = angle - 180;
    const bool vertical = offsetX == 0 && offsetY != 0;

    // A wall is mirrored only when the surface is already there on its near side.
    if (vertical && (*s.started == 0 || !*s.mode)) {
        *s.started = 0;
        return nullptr;
    }
    *s.started = 1;

    auto whole = Group::create(&courseLayer());
    auto obj = platform::make<platform::Rect>(whole.get(), length, 5.0);
    obj->x = midX;
    obj->y = midY - s.lift;
    obj->rotation = rotation;
    obj->alpha = 0;
    auto& f = piece(*obj);
    f.pos = {x, y, endX, endY};
    f.attr = "ground";
    f.attr2 = "normal";
    f.wholeLayer = whole;
    double friction = 1, bounce = 0.15;
    auto& list = *s.pieces;
    if (vertical) {
        friction = 0;
        if (length == CLIFF_LENGTH) {
            // From the surface line upward.
            f.attr = "cliff";
            obj->y = midY - s.cliffLift;
            bounce = 0.5;
            f.attr2 = !list.empty() && isGroundPiece(list.back()) ? "last" : "first";
        } else {
            f.attr = endY < y ? "wall" : "walldown";
        }
    }

    // The far side of a narrow hole: close the surface over it at its old height first.
    if (!(at && at->isNest) && list.size() > 2) {
        const auto* newest = pieceOf(*list.back());
        const auto* before = pieceOf(*list[list.size() - 2]);
        if (newest && before && newest->attr == "cliff" && newest->attr2 == "first") {
            const double xa = newest->pos.x2, xb = before->pos.x2, yb = before->pos.y2;
            if (xa - xb < CLOSED_GAP)
                laySurfacePiece(s, xa - xb, 0, PieceStart{xb, yb - CLIFF_LENGTH - 10, true});
        }
    }

    if (f.attr == "ground") {
        // A leftward piece still covers its x extent.
        const double width = std::abs(offsetX);
        auto fill = platform::make<platform::Rect>(whole.get(), width, 1920.0);
        fill->x = midX;
        fill->y = obj->y - 960;
        fill->fill = {0, 0, 0, 1};
        f.ground_color = fill;
        if (!s.ceiling) {
            auto second = platform::make<platform::Rect>(whole.get(), width, 1920.0);
            second->x = fill->x;
            second->y = fill->y;
            second->fill = {0, 0, 0, 1};
            f.ground_color0 = second;
        }
        auto grasses = Group::create(whole.get());
        grasses->x = x;
        grasses->y = y - s.grassLift;
        grasses->rotation = rotation;
        const int n = static_cast<int>(std::floor(std::floor(length) / 10));
        for (int i = 0; i <= n; ++i)
            courseImage(*grasses, "ground_grass2.png", 10.0 * i, 0, 0.4, 0.4);
        if (list.size() > 1 && isGroundPiece(list.back())) piece(*list.back()).continueGround = true;
        f.grasses = grasses;
    }

    f.id = m_s.nextPieceId++;
    giveBody(obj, {BodyType::Static, BodyShape::box(length, 5), 0.5, friction, bounce,
                   PhysicsConst::NORMAL_FILTER});
    if (s.ceiling && f.attr == "ground" && rotation == 0) layCeilingTrap(obj);

    cullPieces(list, -200);
    list.push_back(obj);
    return obj;
}

void Course::layCeilingTrap(const ObjectPtr& ceiling) {
    auto trap = DrawUtility::newImage(courseLayer(), trapImage(), ceiling->x, ceiling->y + 13, 0.3, 0.3);
    // Behind the other course objects.
    trap->toBack();
    auto& f = piece(*trap);
    f.isTrap = true;
    f.attr = "ground";
    const int metres = GameData::scoreDistance();
    const int odds = metres > 3000 ? 3 : metres > 2000 ? 4 : 6;
    if (random(1, odds) == 1) f.attr2 = "drop";
    m_s.courseObjects.push_back(trap);
    giveBody(trap, {BodyType::Static, BodyShape::box(20, 30), 0.5, 1, 0, PhysicsConst::NORMAL_FILTER});
}

} // namespace CourseManager
