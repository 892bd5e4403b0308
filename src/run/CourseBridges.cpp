// Bridges: planks on pivot joints between two banks, some of which break under the rider.
#include "core/DrawUtility.hpp"
#include "core/GameData.hpp"
#include "core/PhysicsConst.hpp"
#include "platform/Runtime.hpp"
#include "run/CourseManager.hpp"

#include <array>
#include <vector>

namespace CourseManager {

using platform::BodyShape;
using platform::BodyType;
using platform::ObjectPtr;

namespace {
int random(int a, int b) { return platform::Runtime::current().random().range(a, b); }

// One plank, relative to the near bank's midpoint: its tag ("" for either, drawn), centre and
// rotation, the anchors of its joints with the near and the far bank, and which joint fields
// keep them when it breaks (0 none, 1 `joint1`/`joint2`, 3 `joint3`/`joint4`).
struct Plank {
    const char* tag;
    double x, y, rotation;
    double nearX, nearY, farX, farY;
    int keep;
};

// Plank offsets count from the middle of the near bank, so a different `nearBank` moves the bank's
// edge but not the planks. A bank of 100 ends at +50 and one of 50 at +25, which is why the first
// plank sits at 125 on the left score bridge and at 105 on the right one.
struct BridgeShape {
    double nearBank, gap, drop, farBank;
    std::vector<Plank> planks;
};

// Planks of the bridge kinds 1 to 6.
const std::array<std::vector<Plank>, 6>& kindPlanks() {
    // Index 0 holds kind 1. A row that is or may become "bridgebom" needs a `keep` other than 0,
    // or its joints could not be found when it breaks.
    static const std::array<std::vector<Plank>, 6> table = {{
        {{"", 125, 12, 0, 40, 15, 190, 15, 1}},
        {{"bridgebom", 125, 40, 20, 40, 15, 190, 150, 1}, {"bridge", 277, 40, -20, 40, 150, 190, 15, 0}},
        {{"bridge", 125, 40, 20, 40, 15, 190, 150, 0}, {"bridgebom", 277, 40, -20, 40, 150, 290, 15, 1}},
        {{"bridge", 125, 40, 20, 40, 15, 290, 150, 0},
         {"bridgebom", 277, 65, 0, 40, -100, 190, -100, 1},
         {"bridge", 429, 40, -20, 40, 150, 290, 15, 0}},
        {{"bridge", 125, 40, 20, 40, 15, 290, 150, 0},
         {"bridgebom", 277, 65, 0, 40, -100, 190, -100, 1},
         {"bridgebom", 429, 40, -20, 429, -100, 500, 15, 3}},
        {{"bridgebom", 125, 40, 20, 40, 15, 290, 150, 1},
         {"bridgebom", 277, 65, 0, 40, -100, 190, -100, 1},
         {"bridge", 429, 40, -20, 277, -100, 350, 15, 0}},
    }};
    return table;
}

const BridgeShape& scoreBridgeLeft() {
    static const BridgeShape shape{100,
                                   460,
                                   55,
                                   20,
                                   {{"bridge", 125, 40, 20, 40, 15, 290, 150, 0},
                                    {"bridgebom", 277, 65, 0, 40, -100, 190, -100, 1},
                                    {"bridgebom", 429, 65, 0, 429, -100, 500, -100, 3}}};
    return shape;
}

const BridgeShape& scoreBridgeRight() {
    static const BridgeShape shape{50,
                                   460,
                                   -55,
                                   70,
                                   {{"bridgebom", 105, 15, 0, 40, -100, 190, -100, 1},
                                    {"bridgebom", 257, 15, 0, 429, -100, 500, -100, 3},
                                    {"bridge", 409, -15, -20, 290, 150, 40, 15, 0}}};
    return shape;
}

// The gap must fit the number of planks in the kind's row: one plank for 150, two for 306 and
// three for 460, about 153 px each.
double gapOfKind(int kind) { return kind == 1 ? 150 : kind <= 3 ? 306 : 460; }

// Each limit belongs to the next band: 1499 m always gives kind 1, 1500 m gives 1 or 2, and 2500 m
// gives 4 to 6. A cave can bring any kind at any distance.
int kindByMetres(bool cave, int metres) {
    if (cave) return random(1, 6);
    if (metres < 1500) return 1;
    if (metres < 1800) return random(1, 2);
    if (metres < 2000) return random(2, 3);
    if (metres < 2500) return random(2, 4);
    return random(4, 6);
}
} // namespace

BridgeImages Course::bridgeImages() const {
    // This stays 5 from 2500 m on. The number picks only the look of the planks and is separate
    // from the bridge kind; 1800 m, for instance, gives picture set 3.
    int n = 5;
    const int metres = GameData::scoreDistance();
    if (m_s.caveMode)
        n = 6;
    else if (metres < 1000)
        n = 1;
    else if (metres < 1800)
        n = 2;
    else if (metres < 2000)
        n = 3;
    else if (metres < 2500)
        n = 4;
    const std::string k = std::to_string(n);
    return {"gimmick_bridge_" + k + ".png", "gimmick_bridgebom_" + k + ".png"};
}

// Lays the near bank, the hole and the far bank in course order, then hangs the planks between the
// two banks. Each plank is jointed to both banks directly and not to its neighbours.
void Course::layBridge(const Step& step) {
    BridgeShape shape;
    if (step.type == "scorebridgeleft") {
        shape = scoreBridgeLeft();
    } else if (step.type == "scorebridgeright") {
        shape = scoreBridgeRight();
    } else {
        // A plain bridge takes only its drop from the step. Its gap and planks follow below from
        // the drawn kind, so the width of 300 that the chooser passes does not size the hole.
        shape.nearBank = 100;
        shape.farBank = 70;
        shape.drop = step.yValue;
    }
    const ObjectPtr nearBank = createRoad(shape.nearBank, 0);
    const double px = nearBank->x, py = nearBank->y;
    const BridgeImages images = bridgeImages();
    if (step.type == "bridge") {
        const int kind = kindByMetres(m_s.caveMode, GameData::scoreDistance());
        shape.gap = gapOfKind(kind);
        shape.planks = kindPlanks()[static_cast<size_t>(kind - 1)];
    }
    digHole(shape.gap, shape.drop);
    const ObjectPtr farBank = createRoad(shape.farBank, 0);

    auto whole = piece(*nearBank).wholeLayer.lock();
    // By now the banks and the hole are already laid, so without the layer the course continues
    // with an open gap.
    if (!whole) return;
    const platform::Body nearBody = platform::bodyOf(*nearBank), farBody = platform::bodyOf(*farBank);
    for (const Plank& p : shape.planks) {
        std::string tag = p.tag;
        // Only kind 1 leaves its tag open, so its single plank breaks in about half of the cases.
        if (tag.empty()) tag = random(1, 2) == 1 ? "bridgebom" : "bridge";
        const bool breaks = tag == "bridgebom";
        // With the near bank's middle at x = 1000, the first plank of kind 2 is centred at 1125
        // and its pivots lie at 1040 and 1190; the near pivot is 10 px inside the bank's edge at
        // 1050.
        auto plank =
            DrawUtility::newImage(*whole, breaks ? images.breaking : images.plank, px + p.x, py + p.y, 1, 1);
        plank->rotation = p.rotation;
        auto& f = piece(*plank);
        f.attr = "ground";
        f.attr2 = tag;
        // The body is dynamic so that the plank can give under weight, with its two joints tying
        // it to the banks.
        const platform::Body body =
            giveBody(plank, {BodyType::Dynamic, BodyShape::box(), 1, 1, 0.2, PhysicsConst::NORMAL_FILTER});
        platform::Joint nearJoint = m_physics.newPivotJoint(nearBody, body, px + p.nearX, py + p.nearY);
        platform::Joint farJoint = m_physics.newPivotJoint(farBody, body, px + p.farX, py + p.farY);
        // Only a breaking plank keeps its joints: the rider that lands on it takes them away.
        if (!breaks) continue;
        // `keep` chooses the pair of fields on this plank's own piece, so two planks that both use
        // 1 do not overwrite each other.
        if (p.keep == 1) {
            f.joint1 = nearJoint;
            f.joint2 = farJoint;
        } else if (p.keep == 3) {
            f.joint3 = nearJoint;
            f.joint4 = farJoint;
        }
    }
}

} // namespace CourseManager
