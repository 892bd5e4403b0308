/*
 * Drives the rider the player controls: each frame it holds the speed near the cap, keeps the
 * wheel spinning on the ground, runs the items and then handles the contacts queued by the physics
 * world. Taps enter through jump(), which picks between a normal jump, an item's move and the
 * timed extra jumps. Landings reset the jump count and open a short window in which the next jump
 * extends a landing streak, and that streak strengthens later jumps. Item models in m_p.models and
 * the flags in m_s steer most branches, so the order in which they are read and changed matters.
 * gameover() ends the items, reports the crash and throws the rider back.
 */
#include "run/PlayerRider.hpp"

#include "core/AudioManager.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"
#include "platform/Tweens.hpp"
#include "progression/SkillList.hpp"
#include "run/CourseManager.hpp"
#include "run/PlayerCollide.hpp"
#include "run/PlayerGems.hpp"
#include "run/PlayerItems.hpp"
#include "run/PlayerPot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace CharaManager {

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr double DEG = PI / 180;

int random(int a, int b) { return platform::Runtime::current().random().range(a, b); }

void countTerm(const std::string& key) {
    if (const auto& add = module().addTermsCount) add(key);
}

const platform::Color auraTints[] = {{1, 0, 0, 0.5}, {1, 0.4, 0, 0.5}, {0, 0.79, 1, 0.5}};
} // namespace

PlayerRider::PlayerRider(std::weak_ptr<FactoryState> factory, platform::GroupPtr world,
                         CourseManager::Course& course, Listener listener)
    : Rider(std::move(factory), std::move(world), course, std::move(listener)) {}

void PlayerRider::make() {
    module().inSea = false;
    m_s.type = "rider";
    m_s.minSpin = 1500;
    BodyParams params;
    params.filter = PhysicsConst::PLAYER_FILTER;
    build(0, -10, params);
    // The image goes into the sprite group that build() has just created, so build() must come
    // first.
    m_image = DrawUtility::newImage(*m_spriteGroup, imageName(), 0, 0, 0.22, 0.22);
}

// Each call for a bike with costumes draws anew and overwrites costumeIndex; the other branches,
// the pelbrix stage included, leave the index as it was.
std::string PlayerRider::imageName() {
    const int bike = static_cast<int>(SaveData::getZenriCurrentNo().toInt(1));
    auto costume = [&] {
        // A bike not yet levelled still has its first costume.
        const int level = std::max(1, static_cast<int>(SaveData::getZenriHaveNo(bike).toInt(0)));
        m_p.costumeIndex = random(1, level);
        return *m_p.costumeIndex;
    };
    if (GameData::stageType() == "pelbrix")
        return "rider_pelbrix" + std::to_string(GameConst::pelbrixImg().value_or(1)) + ".png";
    switch (bike) {
    // The Pelbrix level rows name costume pictures of their own; until they exist the level's
    // costume number stands for its picture, within the eleven drawn.
    case 5: return "rider_pelbrix" + std::to_string(std::min(11, costume())) + ".png";
    case 7: return "rider_solvick" + std::to_string(costume()) + ".png";
    case 8: return "rider_wumbel" + std::to_string(costume()) + ".png";
    case 9: return "lunbo/rider_lunbo" + std::to_string(costume()) + ".png";
    case 6: return "rider_vostrel11.png";
    default: break;
    }
    // Numbers above 1000 name pictures in their own folder: 1012 gives "zenri/zenri12.png".
    if (bike > 1000) return "zenri/zenri" + std::to_string(bike - 1000) + ".png";
    return "rider" + std::to_string(bike) + ".png";
}

void PlayerRider::setMaxSpeed(double v) {
    // In the sea the cap is fixed whatever is asked for, and gravity and force factor keep their
    // last values.
    if (module().inSea) {
        m_p.maxSpeed = SEA_MAX_SPEED;
        return;
    }
    m_p.maxSpeed = v;
    // At the basic speed r is 1, gravity 50 and the factor about 1.01; at four times that speed
    // gravity is 200 and the factor about 2. Jump height goes with the launch speed squared over
    // gravity, so it stays nearly the same at each cap.
    const double r = v / GameConst::PLAYER_BASIC_SPEED;
    if (auto f = m_factory.lock()) f->forceFactor = std::sqrt(r + 0.02);
    m_course->physics().setGravity(0, 50 * r);
}

// Asks the models, not the module's inPotMode flag, so it follows the pot model itself.
bool PlayerRider::inPotMode() const { return m_p.models.count("db") || m_p.models.count("db2"); }

void PlayerRider::frameStep() {
    // A crash or a contact handled below can dispose the rider, which drops the factory's
    // reference; this one keeps the object alive to the end of the step.
    auto keep = shared_from_this();
    if (!m_s.isGameover) {
        m_frameTimers.update();
        if (!inPotMode()) speed();
        if (m_s.onGround) {
            const platform::Body b = body();
            // Only a spin below the floor is changed; a faster wheel keeps its speed.
            if (b.angularVelocity() < m_s.minSpin) b.setAngularVelocity(m_s.minSpin);
            if (!inPotMode() && !m_s.spinHold) turnToVelocity();
        }
        itemFrame(*this);
        if (!m_s.isGameover && fellIntoHole()) gameover();
    }
    if (m_disposed) return;
    // The sprite catches up with the body before the contacts are handled, so what they do to it
    // starts from the current place.
    moveSprite();
    handleQueues();
    // Comes last because a contact may have changed the cap flag, the grow state or the body
    // itself.
    if (!m_disposed) holdGrownCap();
}

// With a cap of 500, a speed of 520 is cut to 500 while the cap is on, 480 is left alone and 400
// is lifted to 470. With the cap off, as after a cannon, 520 passes untouched. After a contact
// that drives back, bouncedBack decides instead of the lift.
void PlayerRider::speed() {
    const platform::Vec2 v = velocity();
    const double cap = m_p.maxSpeed;
    if (m_s.speedCapOn && v.x > cap) {
        setLinearVelocity(cap, v.y);
        return;
    }
    if (v.x >= cap - 30) return;
    if (!m_s.lastContact.drivesBack())
        setLinearVelocity(cap - 30, v.y);
    else
        bouncedBack(cap, v);
}

// The grown body's spin floor turns its rim two to three times as fast as it rolls, so its grip
// drives it on past the cap within each step: the world holds it to the cap at every sub-step,
// alike at both frame rates. Every other body keeps the frame step's cap alone.
void PlayerRider::holdGrownCap() {
    const bool hold = getGrowStatus() && !m_s.isGameover && m_s.speedCapOn && !inPotMode();
    // Infinity lifts the limit, so the call also undoes an earlier hold.
    body().setSpeedCapX(hold ? m_p.maxSpeed : std::numeric_limits<double>::infinity());
}

// Jumps up to RIDER_JUMP_LIMIT need only the short lock to be free. Later ones succeed only while
// the vertical speed is small, that is near the top of the flight, and each makes the next one
// harder. The result tells whether the tap counted as a jump, with the count after it.
JumpResult PlayerRider::jump() {
    if (m_s.isGameover || m_disposed) return {false, m_s.jumpCount};
    if (m_s.jumpCount < RIDER_JUMP_LIMIT) {
        if (m_s.jumpLock) return {false, m_s.jumpCount};
        flagFor(m_s.jumpLock, 50);
        // Raised before the impulse, which reads the count to choose the sound and to judge the
        // landing streak.
        ++m_s.jumpCount;
        if (!itemJump(*this)) jumpImpulse();
        return {true, m_s.jumpCount};
    }
    if (m_p.models.count("sea")) {
        swimStroke(*this);
        return {false, m_s.jumpCount};
    }
    // With 2 jumps done e is 0: the limit is 50 and the aura lasts 1000 ms. With 5 done e is 3:
    // limit 47, aura 4000 ms. The ceiling of 45 keeps the limit from falling below 5.
    const int e = std::min(45, m_s.jumpCount - 2);
    // Speeds come back from the engine in single precision: one set to the limit must pass.
    if (std::abs(velocity().y) > 50 - e + 1e-3) return {false, m_s.jumpCount};
    ++m_s.jumpCount;
    starAura(1000 + 1000.0 * e);
    jumpImpulse();
    m_course->exciteUp(1);
    return {true, m_s.jumpCount};
}

void PlayerRider::jumpImpulse() {
    countTerm("termsJump");
    m_s.onGround = false;
    // Without the guard, a contact with the ground just left could count as a landing and reset
    // the jump count.
    guardLanding();
    // Only the first jump after a landing touches the streak: inside the window it grows by one,
    // later it falls back to 0.
    if (m_s.jumpCount == 1) m_p.landingCount = m_p.landingWindow ? m_p.landingCount + 1 : 0;
    const platform::Vec2 v = velocity();
    // The fall or rise so far is dropped, so the push lifts equally from any vertical speed.
    setLinearVelocity(v.x, 0);
    const int lc = m_p.landingCount;
    // Streaks of 0, 1, 2 and 3 give 0, 5, 10 and 10.
    const double bonus = lc == 0 ? 0 : std::min(10, 5 * lc);
    if (lc >= 3) {
        setAngularVelocity(2000);
        // A streak of 3 gives 1000 ms of aura, 4 gives 2000, and from 6 on it stays at 4000.
        starAura(1000 + 1000.0 * std::min(3, lc - 3));
        m_course->exciteUp(3);
    } else {
        setRotate(-30);
    }
    if (m_s.jumpCount == 1) {
        AudioManager::playSE("jump1");
    } else if (m_s.jumpCount == 2) {
        AudioManager::playSE("jump2");
    } else {
        AudioManager::playSE("jump3");
        CourseManager::updateZenriExp(1);
    }
    const bool higher = SaveData::getSkillNo().toInt(0) == SkillList::HIGHER_JUMPS ||
                        GameData::zenriSkillName() == nlohmann::json("JUMPUP");
    // Up is negative, so subtracting the bonus strengthens the jump. With the higher-jump skill
    // the force is fixed and the streak adds nothing.
    push(0, higher ? -70 : RIDER_JUMP_FORCE - bonus);
}

void PlayerRider::starAura(double ms) {
    if (m_p.starAura) m_p.starAura->cancel();
    auto emission = m_timers.set(
        25,
        [this](const platform::TimerEvent&) {
            // A random angle puts each star on a circle of 20 px around the rider.
            const int a = random(1, 360);
            auto star = DrawUtility::newImage(charaLayer(), "effect_4star.png", x() + 20 * std::sin(a * DEG),
                                              y() - 20 * std::cos(a * DEG), 0.5, 0.5);
            star->tint = auraTints[random(1, 3) - 1];
            platform::TweenParams t;
            t.time = 3000;
            t.rotation = 180;
            t.xScale = 0.6;
            t.yScale = 0.6;
            t.alpha = 0;
            t.easing = platform::easing::outExpo;
            t.onComplete = [](platform::DisplayObject& o) { o.removeSelf(); };
            m_transitions.to(star, t);
        },
        0);
    m_p.starAura = emission;
    // Each aura's end stops its own emission, so a later aura runs its whole length.
    std::weak_ptr<TimerManager::Handle> weak = emission;
    m_timers.set(
        ms,
        [this, weak](const platform::TimerEvent&) {
            auto mine = weak.lock();
            if (!mine) return;
            mine->cancel();
            // A newer aura may have taken the place meanwhile; clearing it here would make
            // isStarAura() false while stars still fly.
            if (m_p.starAura == mine) m_p.starAura.reset();
        },
        1);
}

void PlayerRider::deleteModelAll() {
    auto keep = shared_from_this();
    endItems(*this);
}

void PlayerRider::gameover() {
    if (m_s.isGameover || m_disposed) return;
    auto keep = shared_from_this();
    // Set before anything else, so a second call made from the steps below returns at once.
    m_s.isGameover = true;
    m_s.onGround = false;
    body().setSensor(true);
    holdGrownCap();
    // Must be asked before deleteModelAll, which ends the cave item.
    if (m_p.models.count("cave")) m_course->blackoutOn();
    deleteModelAll();
    AudioManager::playSE("hit");
    RiderEvent ev;
    ev.action = "gameover";
    ev.charaType = "player";
    send(ev);
    // The listener may have disposed the rider on "gameover".
    if (m_disposed) return;
    setAngularVelocity(-1500);
    // Stopping first makes the throw back and up the same from every speed.
    setLinearVelocity(0, 0);
    const int c = SystemUtility::FPS_C();
    applyForce(-40.0 * c, -80.0 * c * forceFactor());
}

void PlayerRider::preCollision(platform::PreCollisionEvent& ev) { takeGem(*this, ev); }

void PlayerRider::collision(const QueuedCollision& ev) {
    const ContactCopy& p = ev.other;
    if (ev.phase == platform::CollisionPhase::Ended) {
        // Only leaving the piece last landed on counts as leaving the ground, and not when that
        // piece is marked as continuing.
        if (p.attr == "ground" && p.id == m_p.lastGround.id && !p.continueGround) m_s.onGround = false;
        return;
    }
    m_s.lastContact = {p.attr, p.attr2};
    collideItems(*this, ev);
    if (m_disposed) return;
    if (p.attr == "ground" && !m_s.landingGuard) {
        if (m_s.isGameover) return;
        if (p.attr2 == "killfish") gameover();
        // Asked again because a "killfish" piece has just ended the run, and a crashed rider must
        // not land.
        if (!m_s.isGameover) playerLanding(p);
    } else if (p.attr == "jumpramp") {
        // From a streak of 3 on the rider spins, and the ramp's tilt would stop that spin. A
        // repeated contact under the ramp's lock returns false and earns nothing.
        if (jumpramp(p, m_p.landingCount < 3)) {
            CourseManager::updateZenriExp(1);
            AudioManager::playSE("jumpramp");
        }
    } else if (p.attr == "cannon" && !m_s.isGameover) {
        countTerm("termsCannon");
        cannon(p, 500);
        AudioManager::playSE("cannon");
        auto& wf = CourseManager::worldFields(*m_world);
        // Zooms out only from the rest scale, so a zoom set by the pot or another effect is left
        // alone.
        if (wf.scale == wf.defaultScale) {
            wf.scale = wf.defaultScale - 0.2;
            m_course->changeScale(false);
        }
        CourseManager::updateZenriExp(1);
    }
}

void PlayerRider::playerLanding(const ContactCopy& piece) {
    // Both values are read before landing(), which clears them.
    const bool capBack = m_s.capOnLanding;
    const int jumps = m_s.jumpCount;
    landing(piece);
    m_p.lastGround = piece;
    // Only a landing after a jump opens the window, so rolling from piece to piece builds no
    // streak.
    if (jumps > 0) flagFor(m_p.landingWindow, 150);
    stopWing(*this);
    // The first landing after a cannon shot undoes its zoom, but a pot keeps its own.
    if (capBack && !inPotMode()) {
        auto& wf = CourseManager::worldFields(*m_world);
        wf.scale = wf.defaultScale;
        m_course->changeScale(false);
    }
}

void PlayerRider::postCollision(const QueuedPostCollision& ev) {
    if (m_s.isGameover) return;
    if (ev.other.attr == "ground" && ev.force >= 1) smokePuff(potSmokeOffset(*this));
    collideRiders(*this, ev);
}

} // namespace CharaManager
