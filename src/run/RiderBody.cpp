/*
 * Gives a rider its physical and visible halves: an invisible circle carries the dynamic body, and
 * a sprite group with its own contactless body follows it and does the visible spinning. Contacts
 * reported by the physics world are copied into queues and handled later in the frame step,
 * outside the world's own step; only pre-collision events act at once. The handlers turn them into
 * landings, ramp jumps and cannon shots, which steer the flags in m_s. Timers, loops and tweens
 * belong to the rider, and dispose() stops them before it takes the bodies apart.
 */
#include "run/RiderBody.hpp"

#include "core/DrawUtility.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"
#include "platform/Tweens.hpp"
#include "run/CourseManager.hpp"

#include <cmath>

namespace CharaManager {

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr double DEG = PI / 180;

// Lets models() return a reference for riders that carry none.
const std::map<std::string, CourseManager::RiderModel> noModels;

void removeWhenDone(platform::DisplayObject& o) { o.removeSelf(); }
} // namespace

platform::BodyDef bodyDef(platform::BodyType type, double radius, double density, double friction,
                          double bounce, PhysicsConst::Filter filter, bool sensor) {
    platform::BodyDef d;
    d.type = type;
    d.shape = platform::BodyShape::circle(radius);
    d.density = density;
    d.friction = friction;
    d.bounce = bounce;
    d.categoryBits = filter.categoryBits;
    d.maskBits = filter.maskBits;
    d.isSensor = sensor;
    return d;
}

// Takes what the handlers need at the moment of contact, because by the time the queue is handled
// the other object may have moved or gone.
ContactCopy copyContact(const platform::ObjectPtr& other, const platform::Body& otherBody,
                        const platform::DisplayObject& into) {
    ContactCopy c;
    c.other = other;
    c.otherBody = otherBody;
    if (!other) return c;
    if (const auto* f = CourseManager::pieceOf(*other)) {
        c.attr = f->attr;
        c.attr2 = f->attr2;
        c.id = f->id;
        c.continueGround = f->continueGround;
        c.dropColor = f->dropColor;
        c.pbType = f->pbType;
        c.item = f->item;
    } else if (const auto* tag = std::any_cast<RiderTag>(&other->user)) {
        c.otherRider = tag->rider;
    }
    c.x = other->x;
    c.y = other->y;
    auto* from = other->parent();
    auto* to = into.parent();
    // The handlers place things in the rider's own layer. With unscaled groups, a piece at x 20 in
    // a group at 500 lies at content 520, which is 420 in a layer at 100.
    if (from && to && from != to) {
        double cx = 0, cy = 0;
        from->localToContent(other->x, other->y, cx, cy);
        to->contentToLocal(cx, cy, c.x, c.y);
    }
    return c;
}

Rider::Rider(std::weak_ptr<FactoryState> factory, platform::GroupPtr world, CourseManager::Course& course,
             Listener listener)
    : m_factory(std::move(factory)), m_world(std::move(world)), m_course(&course),
      m_listener(std::move(listener)) {}

Rider::~Rider() = default;

double Rider::x() const { return m_circle ? m_circle->x : 0; }
double Rider::y() const { return m_circle ? m_circle->y : 0; }
const std::map<std::string, CourseManager::RiderModel>& Rider::models() const { return noModels; }
// Gives an empty handle before build() has made the circle.
platform::Body Rider::body() const { return m_circle ? platform::bodyOf(*m_circle) : platform::Body{}; }
platform::Vec2 Rider::velocity() const { return body().linearVelocity(); }
void Rider::setLinearVelocity(double vx, double vy) const { body().setLinearVelocity(vx, vy); }
void Rider::applyForce(double fx, double fy) const { body().applyForce(fx, fy); }

// A rider still moving forward is left alone. Driven backward with the cap on, the run ends; with
// the cap off, the rider gets the cap back and goes on at its speed.
void Rider::bouncedBack(double cap, platform::Vec2 v) {
    if (v.x >= 0) return;
    if (m_s.speedCapOn) {
        gameover();
        return;
    }
    m_s.speedCapOn = true;
    setLinearVelocity(cap, v.y);
    applyForce(0, 0);
}

// Scales by frame rate and force factor: with FPS_C 2 and a factor of 1, push(50, -100) applies
// (100, -200).
void Rider::push(double fx, double fy) const {
    const double k = SystemUtility::FPS_C() * forceFactor();
    applyForce(fx * k, fy * k);
}

double Rider::forceFactor() const {
    auto f = m_factory.lock();
    // Without the factory forces are applied unscaled.
    return f ? f->forceFactor : 1;
}

platform::Group& Rider::charaLayer() const { return *CourseManager::worldFields(*m_world).charaLayer; }

void Rider::build(double x, double y, const BodyParams& params) {
    m_params = params;
    auto& layer = charaLayer();
    m_circle = platform::make<platform::Circle>(&layer, params.radius);
    m_circle->alpha = 0;
    m_circle->x = x;
    m_circle->y = y;
    // Needs the rider to be owned by a shared_ptr already, so build() cannot run from the
    // constructor.
    m_circle->user = RiderTag{weak_from_this()};
    auto& physics = m_course->physics();
    physics.addBody(m_circle, bodyDef(platform::BodyType::Dynamic, params.radius, params.density,
                                      params.friction, params.bounce, params.filter, false));

    m_spriteGroup = platform::Group::create(&layer);
    m_spriteGroup->x = x;
    m_spriteGroup->y = y;
    // This body touches nothing; it is there so that the world turns the sprite by an angular
    // velocity of its own.
    physics.addBody(m_spriteGroup,
                    bodyDef(platform::BodyType::Kinematic, 1, 1, 1, 0, PhysicsConst::NONE_FILTER, true));
    listen();
}

void Rider::listen() {
    const platform::Body b = body();
    // A strong pointer here would let the rider's own body keep the rider alive.
    std::weak_ptr<Rider> weak = weak_from_this();
    b.setCollisionListener([weak](const platform::CollisionEvent& e) {
        auto self = weak.lock();
        if (!self || self->m_disposed) return;
        self->m_s.collisionQueue.push_back({e.selfBody, e.phase, copyContact(e.other, e.otherBody, *e.self)});
    });
    b.setPostCollisionListener([weak](const platform::PostCollisionEvent& e) {
        auto self = weak.lock();
        if (!self || self->m_disposed) return;
        self->m_s.postCollisionQueue.push_back(
            {e.selfBody, e.force, copyContact(e.other, e.otherBody, *e.self)});
    });
    // Not queued: the handler gets the event itself while the world is still dealing with the
    // contact.
    b.setPreCollisionListener([weak](platform::PreCollisionEvent& e) {
        auto self = weak.lock();
        if (self && !self->m_disposed) self->preCollision(e);
    });
}

// Swaps the circle's body for one of another size. Only the linear motion can be carried over; a
// spin must be set again by the caller.
platform::Body Rider::replaceBody(const BodyParams& params, bool keepVelocity) {
    if (m_disposed || !m_circle) return {};
    const platform::Body old = body();
    // Motion and pending force are read while the old body still exists.
    const platform::Vec2 v = old.linearVelocity();
    // A body that keeps the motion also keeps this frame's push (a jump tapped as it changes);
    // one that starts at rest starts without it.
    const platform::Vec2 push = old.pendingForce();
    // A crashed rider must go on passing through things, whatever body it gets.
    const bool sensor = m_s.isGameover || old.isSensor();
    old.setCollisionListener({});
    old.setPostCollisionListener({});
    old.setPreCollisionListener({});
    old.removeSelf();
    if (auto* circle = dynamic_cast<platform::Circle*>(m_circle.get())) {
        circle->radius = params.radius;
        circle->setSize(2 * params.radius, 2 * params.radius);
    }
    m_params = params;
    platform::Body b = m_course->physics().addBody(
        m_circle, bodyDef(platform::BodyType::Dynamic, params.radius, params.density, params.friction,
                          params.bounce, params.filter, sensor));
    // The listeners went with the old body, so the new one needs its own.
    listen();
    if (keepVelocity) {
        b.setLinearVelocity(v.x, v.y);
        if (push.x != 0 || push.y != 0) b.applyForce(push.x, push.y);
    }
    return b;
}

void Rider::start() {
    // A second call while the loop runs would otherwise step the rider twice per frame.
    if (m_disposed || m_frame) return;
    std::weak_ptr<Rider> weak = weak_from_this();
    m_frame = m_loops.add([weak](const platform::FrameEvent&) {
        if (auto self = weak.lock(); self && !self->m_disposed) self->frameStep();
    });
}

// Only the place is copied; the sprite's rotation is its own and does not follow the circle's.
void Rider::moveSprite() {
    if (!m_spriteGroup || !m_circle) return;
    m_spriteGroup->x = m_circle->x;
    m_spriteGroup->y = m_circle->y;
}

void Rider::handleQueues() {
    // Taken out first: what the handling itself makes the world report waits for the next step.
    auto collisions = std::move(m_s.collisionQueue);
    // A moved-from vector may hold anything, so it is emptied explicitly.
    m_s.collisionQueue.clear();
    auto posts = std::move(m_s.postCollisionQueue);
    m_s.postCollisionQueue.clear();
    // A handler may dispose the rider and so drop the factory's reference in the middle of the
    // loop.
    auto keep = shared_from_this();
    for (const auto& ev : collisions) {
        if (m_disposed) return;
        collision(ev);
    }
    for (const auto& ev : posts) {
        if (m_disposed) return;
        postCollision(ev);
    }
}

// y grows downward, so this is 350 px below the camera's lower limit.
bool Rider::fellIntoHole() const { return y() > m_course->getCameraLimitY() + 350; }

void Rider::turnToVelocity() {
    const platform::Vec2 v = velocity();
    // A velocity of (300, 300) gives 45 degrees, nose down; (300, -300) gives -45.
    setRotate(std::atan2(v.y, v.x) / DEG);
}

void Rider::setRotate(double deg) {
    if (!m_spriteGroup) return;
    m_spriteGroup->rotation = deg;
    // A spin left running would turn the sprite on from the angle just set.
    platform::bodyOf(*m_spriteGroup).setAngularVelocity(0);
}

// Spins the sprite, not the wheel: the circle's spin, which drives the rider, is set through
// body(). With holdMs, spinHold keeps the player's frame step from turning the sprite along its
// flight until the time is up and the tilt returns.
void Rider::setAngularVelocity(double v, std::optional<double> holdMs) {
    if (!m_spriteGroup) return;
    platform::bodyOf(*m_spriteGroup).setAngularVelocity(v);
    if (!holdMs) return;
    m_s.spinHold = true;
    m_timers.set(
        *holdMs,
        [this](const platform::TimerEvent&) {
            m_s.spinHold = false;
            setRotate(-30);
        },
        1);
}

void Rider::pause() {
    m_timers.pauseAll();
    // The frame step runs in these loops, so the frame timers it advances stand still as well.
    m_loops.pauseAll();
    m_transitions.pauseAll();
}

void Rider::resume() {
    m_timers.resumeAll();
    m_loops.resumeAll();
    m_transitions.resumeAll();
}

void Rider::dispose() {
    if (m_disposed) return;
    // Set first, so that nested calls return and the listeners and handlers stop.
    m_disposed = true;
    // Erasing the rider from the factory's list may drop its last reference while this method
    // still runs.
    auto keep = shared_from_this();
    m_loops.clearAll();
    m_frame.reset();
    // The timer callbacks hold a plain `this`, so none may outlive the rider.
    m_timers.cancelAll();
    m_transitions.cancelAll();
    if (auto f = m_factory.lock()) {
        auto& list = f->riders;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == this) {
                list.erase(it);
                break;
            }
    }
    const platform::Body b = body();
    // Detached before the bodies go, so their removal reports no contacts to the rider.
    b.setCollisionListener({});
    b.setPostCollisionListener({});
    b.setPreCollisionListener({});
    if (m_spriteGroup) {
        platform::bodyOf(*m_spriteGroup).removeSelf();
        m_spriteGroup->removeSelf();
    }
    b.removeSelf();
    if (m_circle) m_circle->removeSelf();
    disposeParts();
    m_s.collisionQueue.clear();
    m_s.postCollisionQueue.clear();
}

void Rider::collision(const QueuedCollision& ev) {
    if (ev.phase != platform::CollisionPhase::Began) return;
    const ContactCopy& p = ev.other;
    m_s.lastContact = {p.attr, p.attr2};
    if (p.attr == "ground") {
        if (!m_s.landingGuard && !m_s.isGameover) landing(p);
    } else if (p.attr == "jumpramp") {
        jumpramp(p);
    } else if (p.attr == "cannon") {
        // The 0 locks jumping until a landing or a ramp frees it.
        cannon(p, 0);
    }
}

void Rider::postCollision(const QueuedPostCollision& ev) {
    if (m_s.isGameover) return;
    if (ev.other.attr == "ground" && ev.force >= 1) smokePuff();
}

void Rider::landing(const ContactCopy& piece) {
    m_s.onGround = true;
    m_s.jumpLock = false;
    m_s.jumpCount = 0;
    // Landing on such a plank breaks its joints. Each handle is emptied after removal, so a second
    // landing skips it.
    if (piece.attr2 == "bridgebom") {
        if (auto plank = piece.other.lock()) {
            auto& f = CourseManager::piece(*plank);
            for (platform::Joint* j : {&f.joint1, &f.joint2, &f.joint3, &f.joint4}) {
                if (!*j) continue;
                j->removeSelf();
                *j = {};
            }
        }
    }
    // After a cannon shot the cap stays off for the whole flight and returns here.
    if (m_s.capOnLanding) {
        m_s.speedCapOn = true;
        m_s.capOnLanding = false;
    }
}

// Returns whether the ramp acted in full. Contacts during the 100 ms lock only renew the push;
// they do not reset the jump count, stretch the ramp or tilt the sprite.
bool Rider::jumpramp(const ContactCopy& piece, bool tilt) {
    const bool acts = !m_s.rampLock;
    if (acts) {
        m_s.jumpCount = 0;
        flagFor(m_s.jumpLock, 50);
        if (auto ramp = piece.other.lock(); ramp && !ramp->isRemoved()) {
            // Measured from xScale, so hits in quick succession do not add up: a ramp of scale 1
            // stretches to 1.2 and springs back to 1.
            ramp->yScale = ramp->xScale + 0.2;
            platform::TweenParams t;
            t.time = 1000;
            t.yScale = ramp->xScale;
            t.easing = platform::easing::outElastic;
            m_transitions.to(ramp, t);
        }
        m_s.onGround = false;
        if (tilt) setRotate(-30);
    }
    // Cleared first, so repeated contacts set the same launch instead of adding to it.
    setLinearVelocity(0, 0);
    if (m_s.isGameover) {
        // A crashed rider is flung four times as hard, which the cap would cut short.
        m_s.speedCapOn = false;
        push(200, -400);
    } else {
        push(50, -100);
    }
    flagFor(m_s.rampLock, 100);
    return acts;
}

void Rider::cannon(const ContactCopy& piece, double jumpLockMs) {
    if (m_s.isGameover) return;
    m_s.jumpCount = 0;
    if (jumpLockMs > 0)
        flagFor(m_s.jumpLock, jumpLockMs);
    else
        m_s.jumpLock = true;
    // Off, so the shot may be faster than the cap.
    m_s.speedCapOn = false;
    m_s.onGround = false;
    m_s.capOnLanding = false;
    // Armed only after 50 ms, so a contact at the moment of launch does not bring the cap back.
    m_timers.set(
        50, [this](const platform::TimerEvent&) { m_s.capOnLanding = true; }, 1);
    guardLanding();
    // The rider is put 30 px right of and 40 px above the cannon's position, so each shot starts
    // from the same place.
    m_circle->x = piece.x + 30;
    m_circle->y = piece.y - 40;
    setLinearVelocity(0, 0);
    push(150, -160);
    setAngularVelocity(2000);
    cannonTrail();
}

void Rider::smokePuff(double yOffset) {
    static const double drift[2][2] = {{-20, -10}, {-30, 0}};
    auto& layer = charaLayer();
    for (const auto& d : drift) {
        // Starts 15 px below the centre, near the ground; yOffset lowers it further for larger
        // bodies.
        auto img = m_smoke.newImage(layer, "effect_smoke.png", x(), y() + 15 + yOffset, 0.8, 0.8);
        platform::TweenParams t;
        t.time = 2000;
        t.rotation = 180;
        t.alpha = 0;
        t.x = img->x + d[0];
        t.y = img->y + d[1];
        t.easing = platform::easing::outExpo;
        t.onComplete = removeWhenDone;
        m_transitions.to(img, t);
    }
}

void Rider::cannonTrail() {
    // Ten puffs, 100 ms apart, mark the first second of the flight.
    m_timers.set(
        100,
        [this](const platform::TimerEvent&) {
            const platform::Vec2 v = velocity();
            const double a = std::atan2(v.y, v.x);
            // Set off from the centre by the flight angle: in level flight the angle is 0 and the
            // puff appears 20 px above the rider.
            auto img = DrawUtility::newImage(charaLayer(), "effect_cannon.png", x() - 40 * std::sin(a),
                                             y() - 20 * std::cos(a), 0.1, 0.1);
            img->rotation = a / DEG;
            platform::TweenParams t;
            t.time = 1000;
            t.yScale = 0.5;
            t.alpha = 0;
            t.easing = platform::easing::outQuad;
            t.onComplete = removeWhenDone;
            m_transitions.to(img, t);
        },
        10);
}

void Rider::send(const RiderEvent& ev) const {
    if (m_listener) m_listener(ev);
}

// The timer keeps a reference to the flag, so pass only members of the rider, whose timers are
// cancelled in dispose(); a local variable would be gone when it fires.
void Rider::flagFor(bool& flag, double ms) {
    flag = true;
    m_timers.set(
        ms, [&flag](const platform::TimerEvent&) { flag = false; }, 1);
}

void Rider::guardLanding() {
    m_s.landingGuard = true;
    // Counted in frames, not milliseconds: 2 with FPS_C 1, 4 with FPS_C 2.
    m_frameTimers.set(2 * SystemUtility::FPS_C(), [this] { m_s.landingGuard = false; });
}

} // namespace CharaManager
