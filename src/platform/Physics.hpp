#pragma once
#include "platform/Display.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class b2World;

namespace platform {

class Runtime;
class PhysicsImpl;

// Thirty pixels make one metre; densities, forces and gravity are taken in the engine's own
// units at that scale. y grows downward and angles are degrees clockwise, as on screen.
constexpr double PIXELS_PER_METRE = 30;

enum class BodyType { Static, Dynamic, Kinematic };

struct Vec2 {
    double x = 0, y = 0;
};

// The one shape of a body, in pixels around the object's position, turned with the object.
struct BodyShape {
    enum class Kind { Box, Circle, Polygon };
    Kind kind = Kind::Box;
    // Box: 0 × 0 takes the object's own size (scale included), centred where it is drawn.
    double width = 0, height = 0;
    double offsetX = 0, offsetY = 0;
    // Circle: 0 takes half the object's width.
    double radius = 0;
    // Polygon: 3 to 8 points forming a convex outline.
    std::vector<std::array<double, 2>> vertices;

    static BodyShape box() { return {}; }
    static BodyShape box(double w, double h, double offX = 0, double offY = 0) {
        BodyShape s;
        s.width = w, s.height = h, s.offsetX = offX, s.offsetY = offY;
        return s;
    }
    static BodyShape circle(double r) {
        BodyShape s;
        s.kind = Kind::Circle;
        s.radius = r;
        return s;
    }
    static BodyShape polygon(std::vector<std::array<double, 2>> v) {
        BodyShape s;
        s.kind = Kind::Polygon;
        s.vertices = std::move(v);
        return s;
    }
};

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    double density = 1;
    double friction = 0.3;
    double bounce = 0;
    BodyShape shape;
    // Two bodies meet when each one's category shares a bit with the other's mask.
    uint16_t categoryBits = 1;
    uint16_t maskBits = 0xFFFF;
    bool isSensor = false;
};

class Body;

enum class CollisionPhase { Began, Ended };

struct CollisionEvent;
struct PreCollisionEvent;
struct PostCollisionEvent;

using CollisionListener = std::function<void(const CollisionEvent&)>;
using PreCollisionListener = std::function<void(PreCollisionEvent&)>;
using PostCollisionListener = std::function<void(const PostCollisionEvent&)>;

// A weak handle to a body of a world: every call on a body that is gone (removed, or its world
// destroyed) does nothing and every query answers a neutral value. Changes asked for while the
// world is stepping (inside a contact event) are made right after the step.
class Body {
public:
    Body() = default;
    bool isValid() const;
    explicit operator bool() const { return isValid(); }
    bool operator==(const Body& o) const;

    // The display object the body belongs to (empty once gone).
    ObjectPtr object() const;

    BodyType bodyType() const;
    void setBodyType(BodyType t) const;
    bool isSensor() const;
    void setSensor(bool on) const;

    Vec2 linearVelocity() const; // px per second
    void setLinearVelocity(double vx, double vy) const;
    double angularVelocity() const; // degrees per second, clockwise
    void setAngularVelocity(double degreesPerSecond) const;
    // A force at the centre for this frame; it acts as force × frame time at the next step.
    // Wakes the body, even when the force is zero.
    void applyForce(double fx, double fy) const;
    // The force applied this frame that the next step has yet to act on.
    Vec2 pendingForce() const;
    // A rightward speed, px per second, that the world holds the body to at the end of every
    // sub-step, whatever pushed it on within the step. Infinity, as for a new body, for none.
    void setSpeedCapX(double pxPerSecond) const;
    double speedCapX() const;
    double mass() const; // engine units

    // Listeners receive events of this body only while its object is in the tree.
    // An empty function removes the listener.
    void setCollisionListener(CollisionListener fn) const;
    void setPreCollisionListener(PreCollisionListener fn) const;
    void setPostCollisionListener(PostCollisionListener fn) const;

    // Removes the body and its joints; the object stays where it is.
    void removeSelf() const;

private:
    friend class PhysicsImpl;
    std::weak_ptr<PhysicsImpl> m_world;
    uint32_t m_index = 0, m_generation = 0;
};

// `self` is the listener's own object, always still in the tree; `other` may have left it.
struct CollisionEvent {
    CollisionPhase phase = CollisionPhase::Began;
    ObjectPtr self, other;
    Body selfBody, otherBody;
};

// Asked before every step while two solid bodies touch. Setting `enabled` false lets them
// pass through each other for this step only.
struct PreCollisionEvent {
    ObjectPtr self, other;
    Body selfBody, otherBody;
    bool enabled = true;
};

// After every step in which two solid bodies pushed each other; `force` is the normal impulse
// over the step time.
struct PostCollisionEvent {
    ObjectPtr self, other;
    Body selfBody, otherBody;
    double force = 0;
};

// A pivot between two bodies; a weak handle like Body.
class Joint {
public:
    Joint() = default;
    bool isValid() const;
    explicit operator bool() const { return isValid(); }
    void removeSelf() const;

private:
    friend class PhysicsImpl;
    std::weak_ptr<PhysicsImpl> m_world;
    uint32_t m_index = 0, m_generation = 0;
};

// The body of an object, if it has one in a live world.
Body bodyOf(const DisplayObject& obj);

// The physics world. It installs itself as the runtime's stepper (the latest world made is the
// one stepped). A body stands where its object's x, y and rotation put it in the object's parent,
// so the bodies of one world belong in groups that share one space. Created paused.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& rt);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void start();
    // Bodies freeze where they are and keep their velocities for the next start().
    void pause();
    bool isRunning() const;

    void setGravity(double gx, double gy);
    Vec2 gravity() const;

    // Gives `obj` a body at its position and rotation. An empty handle when the shape makes no
    // sense or the object already has a body. Asked for during a step, the body joins the world
    // right after the step.
    Body addBody(const ObjectPtr& obj, const BodyDef& def);
    // A pivot joining two bodies at a point of the world (px).
    Joint newPivotJoint(const Body& a, const Body& b, double anchorX, double anchorY);

    size_t bodyCount() const;
    size_t jointCount() const;
    bool isStepping() const;
    // The Box2D world underneath, read only: for benchmarks that build a bare copy beside it.
    const b2World& box2d() const;

    // The runtime's hooks: one frame's steps (frame step 4), then bodies to objects (step 5).
    void step(double stepSeconds, int subSteps);
    void sync();

private:
    std::shared_ptr<PhysicsImpl> m_impl;
};

} // namespace platform
