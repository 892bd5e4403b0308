#pragma once
// Private to the physics layer: the only header that names Box2D types. Public headers never
// include it.
#include "platform/Physics.hpp"

#include <box2d/box2d.h>

#include <limits>
#include <memory>
#include <vector>

namespace platform {

class BodyLink;

// Contacts met within one step, each with a one-bit answer. Open addressing over a table that
// is emptied by bumping a stamp, so a step costs no allocation once the table has grown.
class ContactMarks {
public:
    void clear() {
        if (++m_stamp == 0) {
            for (auto& sl : m_slots) sl.stamp = 0;
            m_stamp = 1;
        }
        m_used = 0;
    }
    // The contact's answer slot; `fresh` tells whether it was not yet marked in this step.
    bool& mark(const void* key, bool& fresh) {
        if ((m_used + 1) * 2 > m_slots.size()) grow();
        size_t mask = m_slots.size() - 1;
        size_t h = (reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull;
        for (size_t i = (h >> 20) & mask;; i = (i + 1) & mask) {
            Slot& sl = m_slots[i];
            if (sl.stamp != m_stamp) {
                sl = {key, m_stamp, false};
                ++m_used;
                fresh = true;
                return sl.value;
            }
            if (sl.key == key) {
                fresh = false;
                return sl.value;
            }
        }
    }

private:
    struct Slot {
        const void* key = nullptr;
        uint32_t stamp = 0;
        bool value = false;
    };
    void grow() {
        std::vector<Slot> old = std::move(m_slots);
        uint32_t live = m_stamp;
        m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        m_stamp = 1;
        m_used = 0;
        for (const Slot& sl : old) {
            if (sl.stamp != live) continue;
            bool fresh;
            mark(sl.key, fresh) = sl.value;
        }
    }
    std::vector<Slot> m_slots;
    uint32_t m_stamp = 1;
    size_t m_used = 0;
};

class PhysicsImpl final : public std::enable_shared_from_this<PhysicsImpl> {
public:
    PhysicsImpl();
    ~PhysicsImpl();

    // Everything that may call back into game code runs under this guard; requests made
    // meanwhile are queued and carried out, in order, when the outermost guard ends.
    struct Lock {
        explicit Lock(PhysicsImpl& p) : m_p(p) { ++m_p.m_lock; }
        ~Lock() {
            if (m_p.m_lock == 1) m_p.runDeferred();
            if (--m_p.m_lock == 0 && m_p.m_destroying) m_p.finishShutdown();
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        PhysicsImpl& m_p;
    };

    // Cuts every body loose at once; the engine itself goes when no step or event is under way.
    void shutdown();
    // False when the world did not move: shut down, frozen, or a step of no length.
    bool step(double stepSeconds, int subSteps);
    void sync();

    bool running = false;

    Body addBody(const ObjectPtr& obj, const BodyDef& def);
    void removeBody(uint32_t i, uint32_t g);
    // The link's object left the tree or is being destroyed.
    void linkGone(uint32_t i, uint32_t g);
    Joint newPivotJoint(const Body& a, const Body& b, double ax, double ay);
    void removeJoint(uint32_t i, uint32_t g);

    bool validBody(uint32_t i, uint32_t g) const {
        return i < m_bodies.size() && m_bodies[i].alive && m_bodies[i].generation == g;
    }
    bool validJoint(uint32_t i, uint32_t g) const {
        return i < m_joints.size() && m_joints[i].alive && m_joints[i].generation == g;
    }

    ObjectPtr object(uint32_t i, uint32_t g) const;
    BodyType bodyType(uint32_t i, uint32_t g) const;
    void setBodyType(uint32_t i, uint32_t g, BodyType t);
    bool isSensor(uint32_t i, uint32_t g) const;
    void setSensor(uint32_t i, uint32_t g, bool on);
    Vec2 linearVelocity(uint32_t i, uint32_t g) const;
    void setLinearVelocity(uint32_t i, uint32_t g, double vx, double vy);
    double angularVelocity(uint32_t i, uint32_t g) const;
    void setAngularVelocity(uint32_t i, uint32_t g, double dps);
    void applyForce(uint32_t i, uint32_t g, double fx, double fy);
    Vec2 pendingForce(uint32_t i, uint32_t g) const;
    void setSpeedCapX(uint32_t i, uint32_t g, double pxPerSecond);
    double speedCapX(uint32_t i, uint32_t g) const;
    double mass(uint32_t i, uint32_t g) const;
    void setCollisionListener(uint32_t i, uint32_t g, CollisionListener fn);
    void setPreCollisionListener(uint32_t i, uint32_t g, PreCollisionListener fn);
    void setPostCollisionListener(uint32_t i, uint32_t g, PostCollisionListener fn);

    void setGravity(double gx, double gy);
    Vec2 gravity() const;
    size_t bodyCount() const { return m_liveBodies; }
    size_t jointCount() const { return m_liveJoints; }
    bool locked() const { return m_lock > 0; }
    const b2World& box2d() const { return *m_world; }

    // Engine callbacks.
    void onTouch(b2Contact* c, CollisionPhase phase);
    void onPreSolve(b2Contact* c);
    void onPostSolve(b2Contact* c, const b2ContactImpulse* imp);
    void onJointGone(b2Joint* j);

    static Body makeBody(std::weak_ptr<PhysicsImpl> w, uint32_t i, uint32_t g);

private:
    struct Shape {
        bool circle = false;
        b2CircleShape circleShape;
        b2PolygonShape polygonShape;
    };
    // What the walk over every body at each step reads fills the record's first cache line.
    struct alignas(64) BodyRec {
        b2Body* body = nullptr;
        bool alive = false;
        bool handMoved = false;
        uint32_t generation = 1;
        WeakObject object;
        // Valid while `alive`: the object tells the world before it leaves the tree or dies.
        DisplayObject* raw = nullptr;
        // The object's fields as this layer last saw or wrote them: a difference is a move by hand.
        double lastX = 0, lastY = 0, lastRot = 0;
        // Where the body stood when the object last took its place.
        b2Vec2 placed{0, 0};
        float placedAngle = 0;
        b2Fixture* fixture = nullptr;
        const BodyLink* link = nullptr; // identity only, owned by the object
        BodyType pendingType = BodyType::Dynamic;
        bool pendingSensor = false;
        double forceX = 0, forceY = 0;
        bool forced = false;
        double capX = std::numeric_limits<double>::infinity();
        std::shared_ptr<CollisionListener> onCollision;
        std::shared_ptr<PreCollisionListener> onPre;
        std::shared_ptr<PostCollisionListener> onPost;
    };
    struct JointRec {
        b2Joint* joint = nullptr;
        uint32_t generation = 1;
        bool alive = false;
        uint32_t a = 0, b = 0;
    };
    class Relay;

    void runDeferred();
    void finishShutdown();
    template <class F> void defer(F&& f) { m_deferred.emplace_back(std::forward<F>(f)); }
    // Carries out a change now, or queues it while a step or its events are under way.
    template <class F> void request(F&& now) {
        if (m_lock) {
            defer(std::forward<F>(now));
        } else {
            Lock l(*this);
            now();
        }
    }
    void createNow(uint32_t i, uint32_t g, Shape shape, BodyDef def);
    void destroyNow(uint32_t i, uint32_t g);
    void releaseBody(uint32_t i);
    void createJointNow(uint32_t i, uint32_t g, double ax, double ay);
    void destroyJointNow(uint32_t i, uint32_t g);
    void releaseJoint(uint32_t i);
    void applyHandMoves();
    void applyForces(double frameSeconds);
    // `movedSeconds`: how long the bodies have just moved at their speeds, 0 for none.
    void holdSpeedCaps(double movedSeconds);
    bool buildShape(const DisplayObject& obj, const BodyShape& s, Shape& out) const;
    Body handle(uint32_t i) const;
    static uint32_t indexOf(b2Fixture* f) {
        return static_cast<uint32_t>(f->GetBody()->GetUserData().pointer - 1);
    }
    bool deliverable(uint32_t i, ObjectPtr& self) const;

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Relay> m_relay;
    std::vector<BodyRec> m_bodies;
    std::vector<uint32_t> m_freeBodies;
    std::vector<JointRec> m_joints;
    std::vector<uint32_t> m_freeJoints;
    size_t m_liveBodies = 0, m_liveJoints = 0;
    std::vector<std::function<void()>> m_deferred;
    std::vector<uint32_t> m_forced; // bodies pushed this frame
    std::vector<uint32_t> m_capped; // bodies with a speed cap
    int m_lock = 0;
    bool m_destroying = false;
    double m_stepSeconds = 1.0 / 60.0;
    // Contacts already asked about in this sub-step (continuous collision may ask twice).
    ContactMarks m_preSeen, m_postSeen;
    std::weak_ptr<PhysicsImpl> m_self;
};

} // namespace platform
