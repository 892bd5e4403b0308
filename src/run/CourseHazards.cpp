// The item courses' own dangers: birds at the propeller, fish and bubbles in the sea, the
// rockfall with its rain of big gems, and the cave's blackout.
#include "core/DrawUtility.hpp"
#include "core/GameData.hpp"
#include "core/PhysicsConst.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"
#include "platform/Tweens.hpp"
#include "progression/SkillList.hpp"
#include "run/CourseManager.hpp"

#include <cmath>

namespace CourseManager {

using platform::BodyShape;
using platform::BodyType;
using platform::ObjectPtr;

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr std::array<double, 3> rockGemX = {280, 280, 280};
constexpr std::array<double, 3> rockGemHeight = {600, 600, 800};

int random(int a, int b) { return platform::Runtime::current().random().range(a, b); }

int skillNo() { return static_cast<int>(SaveData::getSkillNo().toInt(0)); }

double radians(double degrees) { return degrees * PI / 180; }

// Clearing the handle as well makes a repeated stop, or a stop before any start, do nothing.
void cancel(TimerManager::HandlePtr& timer) {
    if (timer) timer->cancel();
    timer.reset();
}
} // namespace

// Turns a speed into the step for one frame. The step shrinks as FPS_C() grows: an amount of 6
// gives 6 when it is 2 and 3 when it is 4.
double perFrame(double amount) { return amount * 2 / SystemUtility::FPS_C(); }

// Tiers are tested from the farthest down, so the order matters. At 900 metres a bird comes every
// 800 ms with speed 3 to 5 and wave 1; wave 0 flies level, 1 swings evenly and 2 swings ever
// wider.
BirdAttack birdAttack(int metres) {
    if (metres >= 1500) return {600, 4, 6, 2};
    if (metres >= 800) return {800, 3, 5, 1};
    return {1000, 2, 3, 0};
}

// The speeds are in tenths, which spawnFish divides out: band 4 gives 2.0 to 3.2.
FishBand fishBand(int band) {
    switch (band) {
    case 4: return {1100, 20, 32};
    case 3: return {1200, 16, 24};
    case 2: return {1300, 10, 18};
    default: return {1400, 8, 12};
    }
}

// Gives the lowest and highest kind to draw from. The count is of fish already sent, so band 3 can
// send kind 3 among its first 17 fish and afterwards only kinds 1 and 2; band 4 narrows the same
// way after 19.
std::pair<int, int> fishKinds(int band, int count) {
    switch (band) {
    case 1: return {1, 1};
    case 2: return {1, 2};
    case 3: return {1, count < 17 ? 3 : 2};
    default: return {1, count < 19 ? 4 : 2};
    }
}

double blackoutAlpha(bool lightBike, bool biggerLights) {
    if (biggerLights) return lightBike ? 0.65 : 0.8;
    return lightBike ? 0.85 : 0.97;
}

// Any name other than the three tested first is treated as a fish, and any kind outside 1 to 3
// gets the last body. Kinds 1 and 2 are static in mode 0 because spawnFish then leaves their
// height alone; in the other modes it sets y each frame.
PieceBody hazardBody(const std::string& hazard, int kind, int mode) {
    const auto box = BodyShape::box();
    if (hazard == "bird") return {BodyType::Static, box, 0.5, 1, 0, PhysicsConst::NORMAL_FILTER};
    if (hazard == "rockfall") return {BodyType::Dynamic, box, 0.2, 0.07, 0, PhysicsConst::NORMAL_FILTER};
    if (hazard == "gem") return {BodyType::Dynamic, box, 0.2, 0.05, 0.3, PhysicsConst::FALL_SCORE_FILTER};
    const auto fish = [&](BodyType t, double d, double f, double b) {
        return PieceBody{t, box, d, f, b, PhysicsConst::ENEMY_FILTER};
    };
    switch (kind) {
    case 1: return mode == 0 ? fish(BodyType::Static, 0.1, 0.01, 0) : fish(BodyType::Dynamic, 0.3, 0.01, 0.3);
    case 2: return mode == 0 ? fish(BodyType::Static, 0.5, 1, 0) : fish(BodyType::Dynamic, 0.5, 1, 0.3);
    case 3: return fish(BodyType::Dynamic, 0.4, 0.01, 0.2);
    default: return fish(BodyType::Dynamic, 1, 0, 0);
    }
}

// Lets spawn points be given in screen terms wherever the course layer currently stands. Only x is
// wanted, so the y result is dropped.
double Course::courseXAtScreen(double screenX) const {
    double lx = 0, ly = 0;
    courseLayer().contentToLocal(screenX, 0, lx, ly);
    return lx;
}

ObjectPtr Course::layHazard(const std::string& image, double x, double y, const std::string& attr2,
                            const PieceBody& body) {
    auto obj = DrawUtility::newImage(courseLayer(), image, x, y);
    auto& f = piece(*obj);
    f.attr = "ground";
    f.attr2 = attr2;
    m_s.courseObjects.push_back(obj);
    giveBody(obj, body);
    return obj;
}

// Tier and speed are settled once here and hold for every bird of this attack, however far the
// player gets meanwhile. The old timer goes first, since otherwise a second start would leave two
// timers sending birds.
void Course::startBirdAttack() {
    const auto attack = birdAttack(GameData::scoreDistance());
    const double speed = random(attack.speedMin, attack.speedMax);
    cancel(m_s.birdTimer);
    m_s.birdTimer = m_timers.set(
        attack.interval,
        [this, attack, speed](const platform::TimerEvent&) {
            auto player = m_s.playerRider.lock();
            if (!player) return;
            const std::string image = skillNo() == SkillList::UGLIER_BIRDS ? "crow2.png"
                                      : GameData::stageType() == "solvick" ? "crow_solvick.png"
                                                                           : "crow.png";
            // Taken once per bird, so the bird swings around the player's height at launch and
            // does not follow later moves.
            const double startY = player->y() - 100;
            auto bird =
                layHazard(image, courseXAtScreen(random(700, 740)), startY, "bird", hazardBody("bird"));
            // The loop is kept in the bird's own record, so it holds the bird weakly; a strong
            // pointer would let the two keep each other alive.
            platform::WeakObject weak = bird;
            double phase = 0, amplitude = 100;
            const int wave = attack.wave;
            piece(*bird).loop = m_loops.add(
                [weak, speed, wave, startY, phase, amplitude](const platform::FrameEvent&) mutable {
                    auto b = weak.lock();
                    if (!b) return;
                    b->x -= perFrame(speed);
                    if (wave == 0) return;
                    phase = std::fmod(phase + perFrame(10), 360);
                    b->y = startY + amplitude * std::sin(radians(phase));
                    if (wave == 2) amplitude += perFrame(1);
                });
        },
        0);
}

// Only the timer ends. Birds already launched keep their loops and fly on.
void Course::stopBirdAttack() { cancel(m_s.birdTimer); }

void Course::spawnFish(int band, int kind) {
    const double cursorY = m_s.cursor.y;
    const int mode = random(0, 2);
    const bool sine = random(1, 2) == 1;
    struct Kind {
        const char* image;
        const char* attr2;
        double x, y;
        double amplitude;
    };
    Kind k = kind == 1
                 ? Kind{"sea_fish1.png", "fish", double(random(680, 700)), cursorY - random(150, 400), 30}
             : kind == 2
                 ? Kind{"sea_fish2.png", "killfish", double(random(680, 700)), cursorY - random(180, 400), 28}
             : kind == 3 ? Kind{"sea_fish3.png", "fish", 740, cursorY - random(70, 90), 10}
                         : Kind{"sea_fish4.png", "killfish", 660, cursorY - 30, 0};
    auto fish = layHazard(k.image, courseXAtScreen(k.x), k.y, k.attr2, hazardBody("fish", kind, mode));
    piece(*fish).type = "fish";
    // Kind 4 gets no loop, so its movement is left to its dynamic body.
    if (kind == 4) return;

    platform::WeakObject weak = fish;
    const double startY = k.y;
    // Only kind 1 uses this speed, which stays fixed for the fish's life. Kinds 2 and 3 draw a new
    // 1.0 to 1.6 each frame.
    const double bandSpeed = random(fishBand(band).speedMin, fishBand(band).speedMax) / 10.0;
    double phase = 0, amplitude = k.amplitude;
    piece(*fish).loop = m_loops.add([=](const platform::FrameEvent&) mutable {
        auto f = weak.lock();
        if (!f) return;
        if (kind == 1) {
            f->x -= perFrame(bandSpeed);
            if (mode == 0) return;
            // The random phase step makes the swing uneven from frame to frame.
            phase += perFrame(random(1, 3));
        } else if (kind == 2) {
            f->x -= perFrame(random(10, 16) / 10.0);
            if (mode == 0) return;
            phase += perFrame(random(0, 2));
        } else {
            f->x -= perFrame(random(10, 16) / 10.0);
            phase += perFrame(random(0, 1));
        }
        // Sine starts the swing at startY, cosine at startY plus the amplitude, 30 further for
        // kind 1. Kind 3 always takes cosine, and has no level flight: its mode 0 swings just like
        // mode 1.
        const bool useSine = kind != 3 && sine;
        f->y = startY + amplitude * (useSine ? std::sin(radians(phase)) : std::cos(radians(phase)));
        if (mode == 2) amplitude += perFrame(kind == 3 ? 0.5 : 1);
    });
}

// One band is drawn for the whole attack. The count has to restart at 0 with it, because fishKinds
// uses it to decide when the highest kinds drop out.
void Course::startFishAttack() {
    const int band = random(1, 4);
    cancel(m_s.fishTimer);
    m_s.fishCount = 0;
    m_s.fishTimer = m_timers.set(
        fishBand(band).interval,
        [this, band](const platform::TimerEvent&) {
            const auto kinds = fishKinds(band, m_s.fishCount);
            ++m_s.fishCount;
            spawnFish(band, random(kinds.first, kinds.second));
        },
        0);
}

void Course::stopFishAttack() { cancel(m_s.fishTimer); }

void Course::startSeaAir() {
    const double speed = random(3, 7);
    cancel(m_s.seaAirTimer);
    m_s.seaAirTimer = m_timers.set(
        1000,
        [this, speed](const platform::TimerEvent&) {
            auto player = m_s.playerRider.lock();
            if (!player) return;
            const double scale = random(1, 4) * 0.1;
            auto bubble =
                DrawUtility::newImage(courseLayer(), "sea_air.png", courseXAtScreen(random(50, 680)),
                                      player->y() + random(480, 600), scale, scale);
            // Ties opacity to size: scales of 0.1 to 0.4 give 0.18 to 0.72, so smaller bubbles are
            // fainter.
            bubble->alpha = 1.8 * scale;
            platform::WeakObject weak = bubble;
            piece(*bubble).loop = m_loops.add([weak, speed](const platform::FrameEvent&) {
                if (auto b = weak.lock()) b->y -= perFrame(speed);
            });
            // Bubbles go in their own list, not courseObjects, and cullBubbles is what clears them
            // from it.
            m_s.bubbles.push_back(bubble);
        },
        0);
}

void Course::stopSeaAir() { cancel(m_s.seaAirTimer); }

void Course::cullBubbles() {
    // Bubbles have no body and rise forever: once above the screen or well left of it they go.
    std::erase_if(m_s.bubbles, [this](const ObjectPtr& b) {
        if (b->isRemoved()) return true;
        const auto box = b->contentBounds();
        if (box.yMax >= 0 && box.xMax >= -200) return false;
        // This runs while erase_if is still walking m_s.bubbles, so the call must not change that
        // list itself; returning true drops the entry.
        removeCourseObject(b);
        return true;
    });
}

// Moves the world by the change in offset only, so any other movement of its y survives. Going
// from 0 to 5 adds 5, a repeated 5 adds nothing, and 0 takes the 5 back.
void Course::setShake(double offset) {
    m_s.world->y += offset - m_s.shake;
    m_s.shake = offset;
}

void Course::rockfallSecond() {
    auto player = m_s.playerRider.lock();
    if (!player) return;
    const std::string& stage = GameData::stageType();
    for (int i = 0; i < 2; ++i) {
        // The first rock starts 650 to 699 above the player, the second 450 to 499 above and 400
        // further right on screen.
        const double y = player->y() - (700 - 200 * i - random(1, 50));
        layHazard(stage == "solvick" ? "rockfall_solvick.png" : "rockfall.png",
                  courseXAtScreen(350 + 400 * i), y, "rockfall", hazardBody("rockfall"));
    }

    setShake(5);
    // With the call above, the offset runs 5, 0, 5, 0 at 100 ms intervals. The last step must be
    // odd, or the world would stay displaced.
    for (int step = 1; step <= 3; ++step)
        m_timers.set(
            100.0 * step, [this, step](const platform::TimerEvent&) { setShake(step % 2 ? 0 : 5); }, 1);

    const bool fix = skillNo() == SkillList::DB_KIND_FIX &&
                     (stage == "vostrel" || stage == "solvick" || stage == "wumbel");
    for (size_t i = 0; i < 3; ++i) {
        m_s.gemColourIndex = (m_s.gemColourIndex + 1) % 3;
        int c = m_s.gemColourIndex;
        // The skill's colour goes into c alone, so unlike in spawnGem the shared cycle moves on by
        // one per gem undisturbed.
        if (fix) c = m_s.dbKindFixColours[static_cast<size_t>(random(1, 2) - 1)];
        // The random part spreads the gems over screen x 281 to 780, and the 60 is added
        // afterwards in course units.
        const double x = courseXAtScreen(rockGemX[i] + random(1, 500)) + 60;
        const double y = player->y() - (rockGemHeight[i] + random(1, 50));
        const bool own = stage == "vostrel" || stage == "solvick";
        auto gem = DrawUtility::newImage(
            courseLayer(), own ? stage + "_gem" + std::to_string(c) + ".png" : std::string("item_score.png"),
            x, y, 0.4, 0.4);
        const auto colour = bigGemColours[static_cast<size_t>(c)];
        if (!own) gem->tint = colour;
        auto& f = piece(*gem);
        f.color = colour;
        f.dropColor = c + 1;
        f.attr = "item_score";
        f.attr2 = "big";
        m_s.courseObjects.push_back(gem);
        giveBody(gem, hazardBody("gem"));
    }
}

void Course::startRockAttack() {
    cancel(m_s.rockTimer);
    m_s.rockTimer = m_timers.set(
        1000, [this](const platform::TimerEvent&) { rockfallSecond(); }, 0);
}

// Shake steps already scheduled have timers of their own and still run, which brings the offset
// back to 0.
void Course::stopRockAttack() { cancel(m_s.rockTimer); }

void Course::blackoutOn() {
    if (!m_s.topLayer) return;
    auto cover = platform::make<platform::Rect>(m_s.topLayer.get(), 640.0, 980.0);
    cover->x = 320;
    cover->y = 480;
    cover->fill = {0, 0, 0, 1};
    cover->alpha = 0;
    // The new cover starts fully clear, so calling this during a blackout removes the darkness at
    // once and fades it in again.
    if (m_s.blackoutCover) m_s.blackoutCover->removeSelf();
    m_s.blackoutCover = cover;
    const auto& skill = GameData::zenriSkillName();
    // The type is checked first because the skill name may hold something other than a string, and
    // get would then throw.
    const bool light = skill.is_string() && skill.get<std::string>() == "LIGHT";
    platform::TweenParams p;
    p.time = 1000;
    // A lower alpha leaves more of the course visible: 0.97 with neither aid, 0.65 with both.
    p.alpha = blackoutAlpha(light, skillNo() == SkillList::BIGGER_LIGHTS);
    p.easing = platform::easing::outExpo;
    m_transitions.to(cover, p);
}

} // namespace CourseManager
