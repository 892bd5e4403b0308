/*
 * Lays the course piece by piece at a shared cursor, which marks where the road ends so far.
 * runSteps walks a list of steps and hands each to its builder, and the builders that need ground
 * go through createRoad, which draws the piece, gives it a body, moves the cursor and stores it in
 * roadPieces. Ramps, cannons, spikes and item signs are placed first, while the cursor still marks
 * their spot, and then moved into the layer of the road laid after them. Culling a road piece
 * therefore takes its attachments along.
 */
#include "core/DrawUtility.hpp"
#include "core/GameData.hpp"
#include "core/MultiLanguage.hpp"
#include "core/PhysicsConst.hpp"
#include "core/SaveData.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "progression/SkillList.hpp"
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
// createRoad knows a cliff by this exact length, so another upright piece must not be 10000 px
// long, and a cliff must be laid with this constant.
constexpr double CLIFF_LENGTH = 10000;

// Callers count on both ends being possible: random(0, 2) indexes tables of three.
int random(int a, int b) { return platform::Runtime::current().random().range(a, b); }

int skillNo() { return static_cast<int>(SaveData::getSkillNo().toInt(0)); }
} // namespace

// Null and an object without piece fields both give false. pieceOf only looks, while piece would
// add empty fields to the object.
bool isGroundPiece(const ObjectPtr& obj) {
    auto* f = obj ? pieceOf(*obj) : nullptr;
    return f && f->attr == "ground";
}

// Its x plus half its screen width.
double screenRightEdge(const platform::DisplayObject& obj) {
    double cx = 0, cy = 0;
    double halfWidth = obj.contentBounds().width() / 2;
    // The parent's mapping takes in the scroll and zoom of the layers above. An object without a
    // parent is measured by its own x.
    if (auto* parent = obj.parent())
        parent->localToContent(obj.x + halfWidth, obj.y, cx, cy);
    else
        cx = obj.x + halfWidth;
    return cx;
}

// The last entry is never tested, so a list that holds pieces keeps at least one; createRoad looks
// at roadPieces.back() to learn what came before. The scan does not stop at the first piece still
// in view, and the index stays put after an erase because the next piece has moved into that
// place.
void cullPieces(std::vector<ObjectPtr>& list, double limit) {
    if (list.size() < 2) return;
    for (size_t i = 0; i + 1 < list.size();) {
        if (screenRightEdge(*list[i]) < limit) {
            if (auto whole = piece(*list[i]).wholeLayer.lock()) whole->removeSelf();
            list[i]->removeSelf();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

std::string trapImage() {
    // The skill is asked first, so its image wins over the stage's own.
    if (skillNo() == SkillList::WEIRDER_CAVE) return "eff_trap2.png";
    if (GameData::stageType() == "solvick") return "eff_trap_solvick.png";
    return "eff_trap.png";
}

platform::Body Course::giveBody(const ObjectPtr& obj, const PieceBody& body) {
    platform::BodyDef def;
    def.type = body.type;
    def.density = body.density;
    def.friction = body.friction;
    def.bounce = body.bounce;
    def.shape = body.shape;
    def.categoryBits = body.filter.categoryBits;
    def.maskBits = body.filter.maskBits;
    def.isSensor = body.isSensor;
    return m_physics.addBody(obj, def);
}

ObjectPtr Course::createRoad(double offsetX, double offsetY) {
    // Sea and ceiling are called for before the cursor moves, so they see the same start point as
    // the road.
    if (m_s.seaMode) laySeaPiece(offsetX, offsetY);

    const double x = m_s.cursor.x, y = m_s.cursor.y;
    const double endX = x + offsetX, endY = y + offsetY;
    const double length = std::sqrt(offsetX * offsetX + offsetY * offsetY);
    // The angle runs from the end back to the start, so subtracting 180 gives a rotation between
    // -360 and 0 for rightward road. Level road gives 0, a climb of 10 px over 100 gives about
    // -5.7, and a fall of 10 over 100 about -354.3. The steep-slope branch below relies on this
    // split.
    const double angle = std::atan2(y - endY, x - endX) * 180 / PI;
    const double midX = x + offsetX / 2, midY = y + offsetY / 2;
    const double rotation = angle - 180;

    // The whole layer holds the piece with everything attached to it, so they go together.
    auto whole = Group::create(&courseLayer());
    auto road = platform::make<platform::Rect>(whole.get(), length, 5.0);
    road->x = midX;
    road->y = midY;
    road->rotation = rotation;
    // This thin bar only carries the body; what the player sees is the black fill and the grass.
    road->alpha = 0;
    auto& f = piece(*road);
    f.pos = {x, y, endX, endY};
    f.attr = "ground";
    f.attr2 = "normal";
    f.wholeLayer = whole;
    double friction = 1, bounce = 0.15;

    // Only a piece laid straight up or down has no x extent; atan2 gives exactly ±90 for it.
    const bool vertical = offsetX == 0 && offsetY != 0;
    if (vertical) {
        friction = 0;
        if (length == CLIFF_LENGTH) {
            f.attr = "cliff";
            bounce = 0.5;
            // In digHole the first cliff follows road and becomes "last", the end of the ground
            // before the gap. The second follows a cliff and becomes "first". An empty list also
            // gives "first".
            f.attr2 = !m_s.roadPieces.empty() && isGroundPiece(m_s.roadPieces.back()) ? "last" : "first";
        } else {
            f.attr = endY < y ? "wall" : "walldown";
        }
    }

    if (f.attr == "ground") {
        // A leftward piece still covers its x extent, so the fill's width is never negative.
        auto fill = platform::make<platform::Rect>(whole.get(), std::abs(offsetX), 1920.0);
        fill->x = midX;
        // The fill is 1920 px high, so a centre 960 px down puts its top edge at the middle height
        // of the piece.
        fill->y = midY + 960;
        fill->fill = {0, 0, 0, 1};

        auto grasses = Group::create(whole.get());
        // The group starts at the piece's start and turns with it, so the images inside need only
        // a distance along the road.
        grasses->x = x;
        grasses->y = y + 5;
        grasses->rotation = rotation;
        const std::string& stage = GameData::stageType();
        const std::string grassImage = stage == "vostrel" ? "vostrel_ground_grass.png" : "ground_grass.png";
        // Both ends of the loop count: a length of 57 gives n = 5 and six tufts, at 0 to 50.
        const int n = static_cast<int>(std::floor(std::floor(length) / 10));
        int slotCounter = 0;
        for (int i = 0; i <= n; ++i) {
            const double gx = 10.0 * i;
            if (m_s.seaMode && random(1, 15) == 1) {
                auto weed = DrawUtility::newImage(*grasses, "sea_wakame" + std::to_string(random(1, 3)) + ".png", gx,
                                                  -50, 0.4, 0.4);
                weed->alpha = 0.7;
            }
            // Every twelfth slot gets a decoration, the first at 110 px. The counter starts anew
            // with each piece, so road shorter than 110 px gets none.
            if (stage == "wumbel" && ++slotCounter == 12) {
                slotCounter = 0;
                static const double scales[] = {0.2, 0.3, 0.4};
                static const double heights[] = {-48, -62, -80};
                const int k = random(1, 6);
                // One draw picks height and scale together, so that larger pictures sit higher.
                const int s = random(0, 2);
                auto deco = DrawUtility::newImage(*grasses, "wumbel_bgc" + std::to_string(k) + ".png", gx,
                                                  heights[s], scales[s], scales[s]);
                deco->alpha = 0.7;
            }
            courseImage(*grasses, grassImage, gx, 0, 0.4, 0.4);
            // This piece is not in roadPieces yet, so back() is the one before it. It is marked
            // once, on the first slot, when ground follows ground.
            if (i == 0 && m_s.roadPieces.size() > 1 && isGroundPiece(m_s.roadPieces.back()))
                piece(*m_s.roadPieces.back()).continueGround = true;
        }

        if (m_s.steepSlopeRun.is && rotation != 0) {
            // The fill follows the slope: the corner at its lower end is pulled down.
            fill->y -= 10;
            // Above -50 is a climb, whose lower end is the start; otherwise it is a fall, and 360
            // + rotation is its steepness. At 45 degrees over 100 px either case moves its corner
            // by 100.
            if (rotation > -50)
                fill->cornerOffsets[1] += offsetX * (-rotation) / 45;
            else
                fill->cornerOffsets[7] += offsetX * (360 + rotation) / 45;
        }
        f.grasses = grasses;
        f.ground_color = fill;
    }

    if (m_s.caveMode) layCeilingPiece(offsetX, offsetY);

    m_s.cursor = {endX, endY};
    f.id = m_s.nextPieceId++;
    giveBody(road, {BodyType::Static, BodyShape::box(length, 5), 0.5, friction, bounce, PhysicsConst::NORMAL_FILTER});

    // Culling comes before the push, so the piece spared as last entry is the previous one and the
    // new piece is not tested.
    cullRoadPieces();
    m_s.roadPieces.push_back(road);
    return road;
}

void Course::cullRoadPieces() { cullPieces(m_s.roadPieces, -600); }

// Two cliffs enclose the gap, and the moves cancel out except for width and drop. For digHole(130,
// 150) from y = 0 the cursor goes to 10, 10010, across to 160, down to 10160 and back to 150. The
// 10 px keep each cliff top below the road surface beside it.
void Course::digHole(double width, double drop) {
    moveCursor(0, 10);
    createRoad(0, CLIFF_LENGTH);
    moveCursor(width, drop - CLIFF_LENGTH);
    createRoad(0, CLIFF_LENGTH);
    moveCursor(0, -CLIFF_LENGTH - 10);
}

std::shared_ptr<platform::Image> Course::courseImage(platform::Group& parent, const std::string& file, double x,
                                                     double y, double xScale, double yScale) {
    return m_images.newImage(parent, file, x, y, xScale, yScale);
}

void Course::runSteps(StepList steps) {
    // Finds the final small gem of the whole list, which is handed the gems before it. With five
    // small gems the first four form the chain and the fifth receives them; big gems stay out of
    // it.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if (it->type == "score" && !it->isBig) {
            it->isLast = true;
            break;
        }

    std::vector<platform::WeakObject> chain;
    for (const Step& step : steps) {
        // A step with no extent lays nothing and leaves lastStep as it was.
        if (step.xValue == 0 && step.yValue == 0) continue;
        const std::string& t = step.type;
        if (t == "score") {
            double gy = m_s.cursor.y + step.yValue;
            // On a steep run downhill the gems are raised by 40 px.
            if (m_s.steepSlopeRun.is && m_s.steepSlopeRun.isDown == 1) gy -= 40;
            SpawnOptions o;
            o.isBig = step.isBig;
            o.isLast = step.isLast;
            o.kind = step.kind;
            if (step.isLast) o.objs = chain;
            auto gem = spawnGem(m_s.cursor.x + step.xValue, gy, o);
            // spawnGem can return null, and such a gem is left out of the chain.
            if (gem && !step.isBig && !step.isLast) chain.push_back(gem);
        } else if (t == "item") {
            layItemSign(step);
        } else if (t == "jumpramp") {
            layRamp();
        } else if (t == "cannon") {
            layCannon(step);
        } else if (t == "corn" || t == "corn90") {
            laySpike(step);
        } else if (t == "bridge" || t == "scorebridgeleft" || t == "scorebridgeright") {
            layBridge(step);
        } else if (t == "hole") {
            // Slopes, steps and any type not named above end up as plain road in the branch below.
            digHole(step.xValue, step.yValue);
        } else {
            createRoad(step.xValue, step.yValue);
        }
        m_s.lastStep = {step.type, step.xValue, step.yValue};
    }
}

// Moves an object laid at the cursor into the whole layer of the road piece laid after it.
static void attachTo(const ObjectPtr& road, const ObjectPtr& obj) {
    // cullPieces removes the whole layer, so the object leaves the course together with this road.
    if (auto whole = piece(*road).wholeLayer.lock()) whole->adopt(obj, false);
}

void Course::layRamp() {
    // An x of 30 centres the ramp on the 60 px road. It goes into the course layer first, because
    // the road's own layer does not exist until createRoad runs.
    auto ramp = DrawUtility::newImage(courseLayer(), "gimmick_jumpramp.png", m_s.cursor.x + 30, m_s.cursor.y - 15,
                                      0.5, 0.5);
    m_s.courseObjects.push_back(ramp);
    giveBody(ramp, {BodyType::Static, BodyShape::box(50, 24), 1, 1, 0.15, PhysicsConst::NORMAL_FILTER});
    piece(*ramp).attr = "jumpramp";
    attachTo(createRoad(60, 0), ramp);
}

void Course::layCannon(const Step& step) {
    const std::string image = skillNo() == SkillList::UGLIER_CANNONS ? "gimmick_cannon2.png" : "gimmick_cannon.png";
    const bool grown = CharaManager::getGrowStatus();
    auto cannon = DrawUtility::newImage(courseLayer(), image, m_s.cursor.x + 100, m_s.cursor.y - (grown ? 56 : 30),
                                        grown ? 0.8 : 0.5, grown ? 0.8 : 0.5);
    m_s.courseObjects.push_back(cannon);
    // The box grows with the picture: 70 times 0.8 / 0.5 is 112. The grown cannon is raised by
    // half of that, so its box stands on the road line.
    const double box = grown ? 112 : 70;
    giveBody(cannon, {BodyType::Static, BodyShape::box(box, box), 1, 1, 0, PhysicsConst::NORMAL_FILTER});
    piece(*cannon).attr = "cannon";
    attachTo(createRoad(step.xValue, step.yValue), cannon);
}

void Course::laySpike(const Step& step) {
    const bool corn = step.type == "corn";
    // "corn" hangs point-down over road already laid, 55 px behind the cursor. "corn90" is turned
    // sideways at the cursor, against the wall that its own step lays next.
    auto spike = DrawUtility::newImage(courseLayer(), trapImage(), m_s.cursor.x - (corn ? 55 : 10),
                                       m_s.cursor.y - (corn ? 20 : 0), 0.3, 0.3);
    spike->rotation = corn ? 180 : 90;
    piece(*spike).attr2 = "drop";
    m_s.courseObjects.push_back(spike);
    giveBody(spike, {BodyType::Static, BodyShape::box(20, 30), 1, 1, 0, PhysicsConst::NORMAL_FILTER});
    attachTo(createRoad(step.xValue, step.yValue), spike);
}

// The body's half height and the picture's height above the road belong together: the default sign
// is centred 25 px up with half height 25, so it reaches from the road to 50 px. The sea sign
// reaches from 925 px above the road to 25 px below it. The orange case must be tested before
// plain "db2".
SignPlacement signPlacement(const std::string& kind, bool allOrange) {
    if (kind == "db") return {40, -40, 0.5, -90, false};
    if (kind == "db2" && allOrange) return {170, -130, 1.6, -220, false};
    if (kind == "db2") return {70, -80, 1, -180, false};
    if (kind == "sea") return {475, -450, 1, -46, true};
    return {25, -25, 0.5, -70, false};
}

void Course::layItemSign(const Step& step) {
    if (!m_s.itemCourse) {
        // Without a chosen item there is nothing to offer; the road still goes on.
        platform::logOnce("course:item-without-course", "course: item step without an item course, road only");
        createRoad(step.xValue, 0);
        return;
    }
    const std::string kind = m_s.itemCourse->item;
    auto sign = Group::create(&courseLayer());
    const bool pot = kind == "db" || kind == "db2";
    std::string image = "item_" + kind + ".png";
    if (pot) {
        image = potImage();
        // The chosen picture is also stored in GameData, so that it can be read again after the
        // sign is laid.
        GameData::dbImage() = image;
    }
    const bool allOrange = m_s.superDropNumColor1 == 2 && m_s.superDropNumColor2 == 2 && m_s.superDropNumColor3 == 2;
    const SignPlacement place = signPlacement(kind, allOrange);
    const double cx = m_s.cursor.x, cy = m_s.cursor.y;
    auto img = DrawUtility::newImage(*sign, image, cx + 100, cy + place.imageY, place.scale, place.scale);
    auto& f = piece(*img);
    f.attr = "item";
    f.item = kind;
    f.itemGroup = sign;
    m_s.courseObjects.push_back(img);

    // 20 px make a metre: a sign at x = 4030 starts its item course at metre 201, and a length of
    // 250 ends it at 451.
    m_s.itemStartMetre = static_cast<int>(std::floor(img->x / 20));
    m_s.itemEndMetre = *m_s.itemStartMetre + m_s.itemCourse->length;

    if (place.labelFromCursor) {
        // Among the course objects, so the frame loop culls it like the sign.
        m_s.courseObjects.push_back(
            DrawUtility::newImage(courseLayer(), "item_sea_sign.png", img->x, cy + place.labelY, 1, 1));
    } else {
        auto label = DrawUtility::newTextWithShadow(*sign, MultiLanguage::get("item_" + kind), img->x,
                                                    img->y + place.labelY, 30);
        label->setFillColor(0, 0, 0);
    }

    // The body is a sensor, so it reports contact without blocking the rider.
    giveBody(img, {BodyType::Static, BodyShape::box(40, 2 * place.halfHeight), 0.5, 0.1, 0.15,
                   PhysicsConst::NORMAL_FILTER, true});
    // Moving the group takes picture and label together.
    attachTo(createRoad(step.xValue, 0), sign);
}

} // namespace CourseManager
