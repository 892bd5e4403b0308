// Stepping the world, keeping objects and bodies in step, and delivering contact events.
#include "platform/Log.hpp"
#include "platform/PhysicsImpl.hpp"

#include <cmath>

namespace platform {
namespace {

constexpr double PPM = PIXELS_PER_METRE;
constexpr double DEG = M_PI / 180.0;
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;

} // namespace

bool PhysicsImpl::step(double stepSeconds, int subSteps) {
    if (m_destroying || !(stepSeconds > 0) || subSteps < 1) return false;
    Lock l(*this);
    applyHandMoves();
    if (!running) {
        // A frozen world takes no pushes: forces asked for meanwhile are dropped, not saved up.
        for (uint32_t i : m_forced) m_bodies[i].forced = false, m_bodies[i].forceX = m_bodies[i].forceY = 0;
        m_forced.clear();
        return false;
    }
    applyForces(stepSeconds * subSteps);
    for (int s = 0; s < subSteps; ++s) {
        m_stepSeconds = stepSeconds;
        m_preSeen.clear();
        m_postSeen.clear();
        m_world->Step(static_cast<float>(stepSeconds), VELOCITY_ITERATIONS, POSITION_ITERATIONS);
        if (m_destroying) return true; // dropped by a listener during the step
        holdSpeedCaps(stepSeconds);
        // What the step's events asked for happens now, before anything else moves.
        runDeferred();
        applyHandMoves();
        holdSpeedCaps(0);
    }
    return true;
}

void PhysicsImpl::holdSpeedCaps(double movedSeconds) {
    std::erase_if(m_capped, [this, movedSeconds](uint32_t i) {
        BodyRec& r = m_bodies[i];
        if (!r.alive || !std::isfinite(r.capX)) return true; // gone, its slot reused, or let go
        if (!r.body) return false;
        const b2Vec2 v = r.body->GetLinearVelocity();
        const float cap = static_cast<float>(r.capX / PPM);
        if (v.x <= cap) return false;
        // The step moved the body at the speed its contacts gave it; take back the part above the
        // cap, or a body pushed on within every step would cover more ground than its cap allows.
        if (movedSeconds > 0) {
            b2Vec2 p = r.body->GetPosition();
            p.x -= (v.x - cap) * static_cast<float>(movedSeconds);
            r.body->SetTransform(p, r.body->GetAngle());
        }
        r.body->SetLinearVelocity(b2Vec2(cap, v.y));
        return false;
    });
}

void PhysicsImpl::applyForces(double frameSeconds) {
    for (uint32_t i : m_forced) {
        BodyRec& r = m_bodies[i];
        if (!r.forced) continue;
        if (r.alive && r.body) {
            b2Vec2 impulse(static_cast<float>(r.forceX * frameSeconds),
                           static_cast<float>(r.forceY * frameSeconds));
            r.body->ApplyLinearImpulseToCenter(impulse, true);
        }
        r.forced = false;
        r.forceX = r.forceY = 0;
    }
    m_forced.clear();
}

void PhysicsImpl::applyHandMoves() {
    for (uint32_t i = 0; i < m_bodies.size(); ++i) {
        BodyRec& r = m_bodies[i];
        if (!r.alive || !r.body) continue;
        if (r.object.expired() || r.raw->isRemoved()) {
            removeBody(i, r.generation);
            continue;
        }
        DisplayObject* obj = r.raw;
        if (obj->x == r.lastX && obj->y == r.lastY && obj->rotation == r.lastRot) continue;
        if (!std::isfinite(obj->x) || !std::isfinite(obj->y) || !std::isfinite(obj->rotation)) {
            logOnce("physics-bad-move", "physics: ignored a move of a body to a place that is not a number");
            continue;
        }
        r.lastX = obj->x;
        r.lastY = obj->y;
        r.lastRot = obj->rotation;
        r.body->SetTransform(b2Vec2(static_cast<float>(r.lastX / PPM), static_cast<float>(r.lastY / PPM)),
                             static_cast<float>(r.lastRot * DEG));
        r.placed = r.body->GetPosition();
        r.placedAngle = r.body->GetAngle();
        if (!r.handMoved) {
            // A body put somewhere by hand must not doze off where nothing would wake it.
            r.body->SetSleepingAllowed(false);
            r.handMoved = true;
        }
    }
}

void PhysicsImpl::sync() {
    if (m_destroying) return;
    Lock l(*this);
    for (uint32_t i = 0; i < m_bodies.size(); ++i) {
        BodyRec& r = m_bodies[i];
        if (!r.alive || !r.body || r.body->GetType() == b2_staticBody) continue;
        const b2Vec2& p = r.body->GetPosition();
        float a = r.body->GetAngle();
        // Untouched since the object last gave or took its place: leave the object's own values.
        if (p == r.placed && a == r.placedAngle) continue;
        if (r.object.expired() || r.raw->isRemoved()) {
            removeBody(i, r.generation);
            continue;
        }
        DisplayObject* obj = r.raw;
        obj->x = r.lastX = p.x * PPM;
        obj->y = r.lastY = p.y * PPM;
        obj->rotation = r.lastRot = a / DEG;
        r.placed = p;
        r.placedAngle = a;
    }
}

bool PhysicsImpl::deliverable(uint32_t i, ObjectPtr& self) const {
    if (i >= m_bodies.size() || !m_bodies[i].alive) return false;
    self = m_bodies[i].object.lock();
    return self && !self->isRemoved();
}

void PhysicsImpl::onTouch(b2Contact* c, CollisionPhase phase) {
    uint32_t ia = indexOf(c->GetFixtureA()), ib = indexOf(c->GetFixtureB());
    // Each side in turn; the first listener may remove the second body, which then hears nothing.
    for (int side = 0; side < 2; ++side) {
        uint32_t self = side == 0 ? ia : ib, other = side == 0 ? ib : ia;
        ObjectPtr so;
        if (!deliverable(self, so) || !m_bodies[self].onCollision) continue;
        auto fn = m_bodies[self].onCollision;
        CollisionEvent ev{phase, so, m_bodies[other].object.lock(), handle(self), handle(other)};
        (*fn)(ev);
    }
}

void PhysicsImpl::onPreSolve(b2Contact* c) {
    uint32_t ia = indexOf(c->GetFixtureA()), ib = indexOf(c->GetFixtureB());
    if (!m_bodies[ia].onPre && !m_bodies[ib].onPre) return;
    // Continuous collision can ask again within a step: the step's first answer stands.
    bool fresh;
    bool& answer = m_preSeen.mark(c, fresh);
    if (!fresh) {
        c->SetEnabled(answer);
        return;
    }
    bool enabled = true;
    for (int side = 0; side < 2; ++side) {
        uint32_t self = side == 0 ? ia : ib, other = side == 0 ? ib : ia;
        ObjectPtr so;
        if (!deliverable(self, so) || !m_bodies[self].onPre) continue;
        auto fn = m_bodies[self].onPre;
        PreCollisionEvent ev{so, m_bodies[other].object.lock(), handle(self), handle(other), true};
        (*fn)(ev);
        enabled = enabled && ev.enabled;
    }
    c->SetEnabled(enabled);
    m_preSeen.mark(c, fresh) = enabled; // the table may have grown meanwhile
}

void PhysicsImpl::onPostSolve(b2Contact* c, const b2ContactImpulse* imp) {
    uint32_t ia = indexOf(c->GetFixtureA()), ib = indexOf(c->GetFixtureB());
    if (!m_bodies[ia].onPost && !m_bodies[ib].onPost) return;
    bool fresh;
    m_postSeen.mark(c, fresh);
    if (!fresh) return;
    double impulse = 0;
    for (int k = 0; k < imp->count; ++k) impulse += imp->normalImpulses[k];
    double force = impulse / m_stepSeconds;
    for (int side = 0; side < 2; ++side) {
        uint32_t self = side == 0 ? ia : ib, other = side == 0 ? ib : ia;
        ObjectPtr so;
        if (!deliverable(self, so) || !m_bodies[self].onPost) continue;
        auto fn = m_bodies[self].onPost;
        PostCollisionEvent ev{so, m_bodies[other].object.lock(), handle(self), handle(other), force};
        (*fn)(ev);
    }
}

} // namespace platform
