/*
 * Drives the riders that are not the player's. A fan of tiny sensors ahead of each rider reports
 * walls and cliffs, which leads to a jump in the next frame step. A speed cap tied to the player's
 * top speed keeps the rider near the player, and queued collisions decide stomps and knockouts.
 * frameStep ties these together and stops steering once the rider is out, while queues and sprite
 * go on until it is disposed of.
 */
#include "run/ComputerRider.hpp"

#include "core/AudioManager.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameData.hpp"
#include "core/PhysicsConst.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Tweens.hpp"
#include "run/CourseManager.hpp"
#include "run/CoursePiece.hpp"
#include "services/EventLevelLists.hpp"

#include <algorithm>
#include <cmath>

namespace CharaManager {

namespace {
constexpr double DEG = 3.14159265358979323846 / 180;
constexpr double IMAGE_SCALE = 0.22;

int recordInt(const SaveValue& v, int orElse) { return static_cast<int>(v.toInt(orElse)); }

bool isFriend(const std::string& kind) { return kind == "friend1" || kind == "friend2" || kind == "friend3"; }

int sensorCount(const std::string& kind) {
    if (kind == "dokuro") return 16;
    if (isFriend(kind)) return 18;
    return 21;
}
} // namespace

// Rows run from far behind to ahead, and bandStep needs that order. Stage 8 is tested before stage
// 4 because it meets both conditions. Other kinds such as "cpu" get no rows and keep their cap.
std::vector<BandRow> rubberBand(const std::string& kind, int solvickStage) {
    if (kind == "enemy" || kind == "dokuro") return {{0, 50}, {0, -50}};
    if (kind == "solvick" && solvickStage >= 8) return {{0, 40}, {0, -40}};
    if (kind == "solvick" && solvickStage >= 4) return {{60, 100}, {24, 40}, {0, -40}};
    if (kind == "solvick" || isFriend(kind)) return {{120, 100}, {80, 50}, {40, 0}, {0, -50}};
    return {};
}

// d is how far the player is ahead, p the player's top speed. The cap changes only when the rider
// switches between behind and ahead, and otherwise stays. With the companions' rows, p = 500 and
// the flag set, d = 130 gives 600; a later d = 90 keeps 600; d = 40 matches no earlier row, so the
// flag is set again and the cap is 450.
double bandStep(const std::vector<BandRow>& band, double d, double p, bool& aheadOfPlayer, double cap) {
    if (band.empty()) return cap;
    for (size_t i = 0; i + 1 < band.size(); ++i) {
        if (d <= band[i].behind) continue;
        if (!aheadOfPlayer) return cap;
        aheadOfPlayer = false;
        return p + band[i].add;
    }
    // Reached when d exceeds no threshold but the last, whose own threshold is never read.
    if (aheadOfPlayer) return cap;
    aheadOfPlayer = true;
    return p + band.back().add;
}

// The first row above the distance wins, so the rows must stay ascending: 99 gives 2000, 100 gives
// 2400, and 2500 or more gives 3000.
double companionMinSpin(int metres) {
    static constexpr struct {
        int below;
        double spin;
    } rows[] = {{100, 2000}, {150, 2400}, {250, 2500},  {700, 2700},  {900, 2750},
                {1200, 2800}, {1500, 2850}, {2000, 2900}, {2500, 2950}};
    for (const auto& r : rows)
        if (metres < r.below) return r.spin;
    return 3000;
}

std::string friendImage(int friendNo) {
    int slots[3];
    for (int n = 1; n <= 3; ++n) slots[n - 1] = recordInt(SaveData::getVostrelFriend(n), 0);
    // Must come before friendNo is used as an index.
    if (friendNo < 1 || friendNo > 3) return "rider.png";
    int companion = slots[friendNo - 1];
    if (slots[0] > 0 && slots[1] > 0 && slots[2] > 0) {
        static constexpr int orders[6][3] = {{1, 2, 3}, {1, 3, 2}, {2, 3, 1}, {2, 1, 3}, {3, 1, 2}, {3, 2, 1}};
        // With all slots filled, one shared number deals them out: each row is a permutation, so
        // the three riders get different slots. For 3 the order is 2, 3, 1, and friend1 shows slot
        // 2. Numbers outside 1 to 5 use the last row.
        const int r = GameData::vostrelFriendRand();
        const int row = r >= 1 && r <= 5 ? r - 1 : 5;
        companion = slots[orders[row][friendNo - 1] - 1];
    } else if (companion == 4) {
        return "rider_vostrel4.png";
    }
    return VostrelLevelList::getFriendImage(companion).value_or("rider.png");
}

ComputerRider::ComputerRider(std::weak_ptr<FactoryState> factory, platform::GroupPtr world,
                             CourseManager::Course& course, Listener listener, std::string kind,
                             std::weak_ptr<PlayerRider> player, bool stomps)
    : Rider(std::move(factory), std::move(world), course, std::move(listener)), m_player(std::move(player)) {
    m_c.kind = std::move(kind);
    m_c.stomps = stomps;
}

// Must run once a shared pointer owns the rider, because the sensors take weak_from_this; the
// constructor could not do this work.
void ComputerRider::make(double x, double y, double minSpin, int rivalNo) {
    m_s.minSpin = minSpin;
    m_s.speedCapOn = true;
    const std::string& kind = m_c.kind;
    if (kind == "solvick") m_c.solvickStage = recordInt(SaveData::getSolvickStage(), 1);
    m_band = rubberBand(kind, m_c.solvickStage);

    BodyParams params;
    params.filter = PhysicsConst::ENEMY_FILTER;
    double scale = IMAGE_SCALE;
    if (kind == "solvick" && m_c.solvickStage >= 8) {
        // Mass follows radius squared times density: 400 × 0.125 = 50 here and 225 × 0.22 = 49.5
        // below, so the two larger riders weigh almost the same.
        params.radius = 20;
        params.density = 0.125;
        scale = 0.44;
    } else if (kind == "solvick" && m_c.solvickStage >= 4) {
        params.radius = 15;
        params.density = 0.22;
        scale = 0.33;
    }
    build(x, y, params);
    // postCollision acts only on riders of type "rider", so computer riders do not stomp this one.
    if (kind == "dokuro") m_s.type = "dokuro";

    std::string image = "rider.png";
    if (kind == "enemy") image = "enemy.png";
    else if (kind == "solvick") image = "rider_solvick0.png";
    else if (kind == "dokuro") image = "zenri/zenri" + std::to_string(rivalNo > 288 ? rivalNo - 288 : rivalNo) + ".png";
    else if (isFriend(kind)) image = friendImage(kind.back() - '0');
    const bool grows = scale != IMAGE_SCALE;
    m_image = DrawUtility::newImage(*m_spriteGroup, image, 0, 0, grows ? 1 : scale, grows ? 1 : scale);
    // A larger rider's image starts at full scale and shrinks to its size within 100 ms.
    if (grows) {
        platform::TweenParams t;
        t.time = 100;
        t.xScale = scale;
        t.yScale = scale;
        m_transitions.to(m_image, t);
    }

    auto& layer = charaLayer();
    std::weak_ptr<Rider> weak = weak_from_this();
    for (int i = 0; i < sensorCount(kind); ++i) {
        auto s = platform::make<platform::Circle>(&layer, 1);
        s->alpha = 0;
        s->x = x;
        s->y = y;
        const platform::Body b = m_course->physics().addBody(
            s, bodyDef(platform::BodyType::Dynamic, 1, 0.5, 1, 0.15, PhysicsConst::JUDGE_FILTER, false));
        b.setCollisionListener([weak](const platform::CollisionEvent& e) {
            // The listener holds the rider weakly, so the sensors do not keep their owner alive.
            auto self = std::static_pointer_cast<ComputerRider>(weak.lock());
            if (self && !self->isDisposed()) self->sensorContact(e);
        });
        m_sensors.push_back(std::move(s));
    }
}

// Only notes the jump; frameStep carries it out. Several sensors can touch the same piece, so its
// id is remembered and it asks for one jump, even if autoJump then refuses.
void ComputerRider::sensorContact(const platform::CollisionEvent& e) {
    if (e.phase != platform::CollisionPhase::Began || m_s.isGameover || !e.other) return;
    const auto* f = CourseManager::pieceOf(*e.other);
    if (!f || (f->attr != "wall" && f->attr != "cliff")) return;
    if (f->id == m_c.lastJumpPieceId || m_c.pendingJump) return;
    m_c.lastJumpPieceId = f->id;
    m_c.pendingJump = true;
}

// Spreads the sensors in steps of 10 degrees, from 90 degrees above the heading h, through
// straight ahead, to below it: 21 sensors end at h + 110, 18 at h + 80, 16 at h + 60. The radius
// grows with speed: 20 at vx = 100, 60 at vx = 500.
void ComputerRider::placeSensors(double h, double vx) {
    const double r = 20 + std::abs(vx - 100) / 10;
    for (size_t i = 0; i < m_sensors.size(); ++i) {
        const double a = (h - 90 + 10.0 * static_cast<double>(i)) * DEG;
        m_sensors[i]->x = x() + r * std::cos(a);
        m_sensors[i]->y = y() + r * std::sin(a);
    }
}

void ComputerRider::autoJump() {
    if (m_s.jumpCount >= RIDER_JUMP_LIMIT || m_s.jumpLock) return;
    flagFor(m_s.jumpLock, 50);
    ++m_s.jumpCount;
    m_s.onGround = false;
    guardLanding();
    // Clearing the vertical speed gives a second jump the same lift as the first, even while
    // falling.
    setLinearVelocity(velocity().x, 0);
    setRotate(-30);
    push(0, RIDER_JUMP_FORCE);
}

// With a cap of 500, a speed of 520 is cut to 500 and the vertical part kept. Below 470 the rider
// counts as bounced back, but only if its last contact drives back.
void ComputerRider::speedRule() {
    const platform::Vec2 v = velocity();
    const double cap = m_c.cap;
    if (m_s.speedCapOn && v.x > cap) {
        setLinearVelocity(cap, v.y);
    } else if (v.x < cap - 30 && m_s.lastContact.drivesBack()) {
        bouncedBack(cap, v);
    }
}

void ComputerRider::warp() {
    const platform::Bounds mine = m_circle->contentBounds();
    const platform::Bounds world = m_world->contentBounds();
    // Moves the rider back 640 once its left edge is within 300 of the world's right end; empty
    // bounds give no position to compare.
    if (mine.empty || world.empty || mine.xMin <= world.xMax - 300) return;
    m_circle->x -= 640;
    m_circle->y = 9999;
}

void ComputerRider::frameStep() {
    // A listener called from gameover may drop the last outside reference, so this one keeps the
    // rider alive to the end of the step.
    auto keep = shared_from_this();
    if (!m_s.isGameover) {
        m_frameTimers.update();
        const platform::Vec2 v = velocity();
        placeSensors(std::atan2(v.y, v.x) / DEG, v.x);
        // Runs before the ground rules: an accepted jump clears onGround, so the cap and the spin
        // are left alone in that frame.
        if (m_c.pendingJump) {
            m_c.pendingJump = false;
            autoJump();
        }
        speedRule();
        // In the air the cap stays as it was, since the band is consulted only on the ground.
        if (m_s.onGround && !m_s.isGameover) {
            if (auto player = m_player.lock(); player && !m_band.empty())
                m_c.cap = bandStep(m_band, player->x() - x(), player->maxSpeed(), m_c.aheadOfPlayer, m_c.cap);
            const platform::Body b = body();
            if (b.angularVelocity() < m_s.minSpin) b.setAngularVelocity(m_s.minSpin);
            if (!m_s.spinHold) turnToVelocity();
        }
        if (m_c.kind == "cpu" && !m_s.isGameover) warp();
        if (fellIntoHole()) gameover();
    }
    if (m_disposed) return;
    handleQueues();
    // Queued collisions can end in gameover, whose listener may dispose of the rider, hence the
    // second check.
    if (m_disposed) return;
    moveSprite();
}

void ComputerRider::postCollision(const QueuedPostCollision& ev) {
    Rider::postCollision(ev);
    if (m_s.isGameover) return;
    auto other = ev.other.otherRider.lock();
    if (!other || other->isDisposed() || other->type() != "rider") return;
    if (auto* pr = dynamic_cast<PlayerRider*>(other.get())) {
        // Touching a player with one of these models knocks this rider out, whatever the force or
        // height.
        const std::string& model = pr->playerModel();
        if (model == "db" || model == "db2") {
            gameover();
            return;
        }
    }
    // y grows downwards, so a stomp needs this rider more than 5 above the other: against y = 300,
    // 294 counts and 295 does not.
    if (!m_c.stomps || ev.force < 1 || !(y() < other->y() - 5)) return;
    if (auto player = m_player.lock(); player && player == other) {
        AudioManager::playSE("stepon");
        CourseManager::updateZenriExp(1);
        m_course->exciteUp(-10);
    }
    other->setLinearVelocity(0, 0);
    other->push(-50, 0);
    other->setAngularVelocity(-1500, 1000);
    setLinearVelocity(0, 0);
    push(50, -60);
    // The bounce counts as a landing, so both jumps are available again.
    m_s.jumpCount = 0;
}

// Works once. The flag is set before the listener is told, so a call back into this method returns
// at once.
void ComputerRider::gameover() {
    if (m_s.isGameover || m_disposed) return;
    auto keep = shared_from_this();
    m_s.isGameover = true;
    m_s.onGround = false;
    // As a sensor the body no longer collides and drops through the course.
    body().setSensor(true);
    m_timers.set(
        2000, [this](const platform::TimerEvent&) { dispose(); }, 1);
    RiderEvent ev;
    ev.action = "gameover";
    ev.charaType = m_c.kind;
    send(ev);
    // The listener may have disposed of the rider, and its body must not be touched after that.
    if (m_disposed) return;
    setAngularVelocity(-1500);
}

void ComputerRider::disposeParts() {
    for (auto& s : m_sensors) {
        platform::Body b = platform::bodyOf(*s);
        // The listener goes first, so no contact arrives while the body is being removed. Clearing
        // the list afterwards makes a repeated call harmless.
        b.setCollisionListener({});
        b.removeSelf();
        s->removeSelf();
    }
    m_sensors.clear();
}

namespace {
std::shared_ptr<ComputerRider> addComputer(Factory& f, const std::string& kind, bool stomps,
                                           const platform::GroupPtr& world, CourseManager::Course& course,
                                           double x, double y, double minSpin,
                                           const std::shared_ptr<PlayerRider>& player, int rivalNo,
                                           Listener listener) {
    // make comes between construction and add, so the body and sensors exist when add starts the
    // frame step.
    auto rider =
        std::make_shared<ComputerRider>(f.shared(), world, course, std::move(listener), kind, player, stomps);
    rider->make(x, y, minSpin, rivalNo);
    f.add(rider);
    return rider;
}
} // namespace

std::shared_ptr<ComputerRider> Factory::addEnemy(const std::string& kind, const platform::GroupPtr& world,
                                                 CourseManager::Course& course, double x, double y, double minSpin,
                                                 const std::shared_ptr<PlayerRider>& player, Listener listener) {
    // Every kind added here stomps; the 0 is an unused rival number, which make reads only for
    // "dokuro".
    return addComputer(*this, kind, true, world, course, x, y, minSpin, player, 0, std::move(listener));
}

std::shared_ptr<ComputerRider> Factory::addDokuro(const std::string& kind, const platform::GroupPtr& world,
                                                  CourseManager::Course& course, double x, double y,
                                                  double minSpin, const std::shared_ptr<PlayerRider>& player,
                                                  int rivalNo, Listener listener) {
    return addComputer(*this, kind, false, world, course, x, y, minSpin, player, rivalNo, std::move(listener));
}

std::shared_ptr<ComputerRider> Factory::addFriend(const std::string& kind, const platform::GroupPtr& world,
                                                  CourseManager::Course& course, double x, double y,
                                                  double minSpin, const std::shared_ptr<PlayerRider>& player,
                                                  Listener listener) {
    return addComputer(*this, kind, false, world, course, x, y, minSpin, player, 0, std::move(listener));
}

} // namespace CharaManager
