/*
 * Couples display objects to Box2D bodies and gives the game weak handles to them. PhysicsImpl
 * keeps a record per body and joint in reusable slots; a handle holds a world, an index and a
 * generation, and freeing a slot moves its generation on, so old handles stop matching. Body and
 * Joint forward to it, while Relay brings Box2D's callbacks back in. Box2D takes no bodies or
 * joints in or out during a step, so under the lock the record changes at once and the engine's
 * part waits for runDeferred.
 */
#include "platform/Physics.hpp"

#include "platform/Log.hpp"
#include "platform/PhysicsImpl.hpp"
#include "platform/Runtime.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double PPM = PIXELS_PER_METRE;
// Multiply to go from degrees to radians, divide to come back. No sign changes: with y pointing
// down, a positive angle is clockwise on both sides.
constexpr double DEG = M_PI / 180.0;

// Dynamic leaves the switch rather than returning inside it, so a value outside the enum also ends
// up dynamic and every path returns.
b2BodyType toEngine(BodyType t) {
    switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

BodyType fromEngine(b2BodyType t) {
    switch (t) {
    case b2_staticBody: return BodyType::Static;
    case b2_kinematicBody: return BodyType::Kinematic;
    case b2_dynamicBody: break;
    }
    return BodyType::Dynamic;
}

// Guards the numbers that come from the game: a single NaN or infinity handed to Box2D would
// spread through its solver. The third argument defaults to 0, so pairs can be tested too.
bool finite(double a, double b, double c = 0) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

// Convex hull (counter-clockwise in the shape's own axes), duplicates and collinear points dropped.
std::vector<std::array<double, 2>> convexHull(std::vector<std::array<double, 2>> p) {
    // Sorting by x, then y, puts equal points side by side for unique and gives the two passes
    // below their left-to-right order.
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    // Twice the signed area of the triangle o, a, b: positive when the path turns from +x towards
    // +y, zero when the three are in line.
    auto cross = [](const std::array<double, 2>& o, const std::array<double, 2>& a,
                    const std::array<double, 2>& b) {
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
    };
    // Each pass pushes a point at most once, so twice the input size is enough room.
    std::vector<std::array<double, 2>> h(2 * p.size());
    size_t k = 0;
    // First pass builds one chain from the leftmost point to the rightmost. A point that makes the
    // path turn the wrong way or go straight is popped: (0,0), (0,30), (30,0) gives -900, so
    // (0,30) goes for now and returns in the second pass.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Second pass walks back to the start. The bound t keeps it from popping the first chain,
    // whose last point is shared by both.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The walk back ends on the starting point, which is already in h[0], so the last entry is
    // dropped. Points all on one line come out as two, which buildShape refuses.
    h.resize(k - 1);
    return h;
}

// Shoelace sum, positive for the order convexHull produces: the square (0,0), (30,0), (30,30),
// (0,30) adds 0 + 900 + 900 + 0 and gives 900.
double polygonArea(const std::vector<std::array<double, 2>>& h) {
    double a = 0;
    for (size_t i = 0; i < h.size(); ++i) {
        const auto& p = h[i];
        const auto& q = h[(i + 1) % h.size()];
        a += p[0] * q[1] - q[0] * p[1];
    }
    return a / 2;
}

} // namespace

// Sits in the object's `body` slot: tells the world when the object leaves the tree or dies.
class BodyLink final : public BodyAttachment {
public:
    BodyLink(std::weak_ptr<PhysicsImpl> w, uint32_t i, uint32_t g)
        : world(std::move(w)), index(i), generation(g) {}
    // Also runs when the slot is given another link. The weak pointer makes it harmless after the
    // world has gone, and the generation makes a second report for the same body do nothing.
    ~BodyLink() override {
        if (auto w = world.lock()) w->linkGone(index, generation);
    }
    void objectRemoved() override {
        if (auto w = world.lock()) w->linkGone(index, generation);
    }
    // Weak, because the display object owns the link and must not keep a destroyed world alive.
    std::weak_ptr<PhysicsImpl> world;
    uint32_t index, generation;
};

// Adapter between Box2D's two listener interfaces and PhysicsImpl. The fixture farewell is empty
// because a fixture has no slot of its own; its record is released with the body.
class PhysicsImpl::Relay final : public b2ContactListener, public b2DestructionListener {
public:
    explicit Relay(PhysicsImpl& p) : m_p(p) {}
    void BeginContact(b2Contact* c) override { m_p.onTouch(c, CollisionPhase::Began); }
    void EndContact(b2Contact* c) override { m_p.onTouch(c, CollisionPhase::Ended); }
    void PreSolve(b2Contact* c, const b2Manifold*) override { m_p.onPreSolve(c); }
    void PostSolve(b2Contact* c, const b2ContactImpulse* imp) override { m_p.onPostSolve(c, imp); }
    void SayGoodbye(b2Joint* j) override { m_p.onJointGone(j); }
    void SayGoodbye(b2Fixture*) override {}

private:
    PhysicsImpl& m_p;
};

// Starts with a gravity of 9.8 along positive y, which is down the screen. Both listener
// registrations are raw pointers, so the relay has to stay alive until finishShutdown detaches it.
PhysicsImpl::PhysicsImpl()
    : m_world(std::make_unique<b2World>(b2Vec2(0.0f, 9.8f))), m_relay(std::make_unique<Relay>(*this)) {
    m_world->SetContactListener(m_relay.get());
    m_world->SetDestructionListener(m_relay.get());
}

PhysicsImpl::~PhysicsImpl() {
    shutdown();
    finishShutdown();
}

// Cuts the game off from the world at once: handles stop working, listeners go and objects lose
// their links. The flag is set first because resetting a link calls back into linkGone, which must
// leave the records alone while this loop walks them.
void PhysicsImpl::shutdown() {
    if (m_destroying) return;
    m_destroying = true;
    // Work still queued is dropped, since its bodies and joints go with the whole world.
    m_deferred.clear();
    for (auto& r : m_bodies) {
        if (!r.alive) continue;
        r.alive = false;
        r.raw = nullptr;
        r.onCollision.reset();
        r.onPre.reset();
        r.onPost.reset();
        // Only this body's own link is cleared; the object may since have been given another
        // attachment.
        if (auto obj = r.object.lock(); obj && obj->body.get() == r.link) obj->body.reset();
    }
    for (auto& j : m_joints) j.alive = false;
    m_liveBodies = m_liveJoints = 0;
    // A world dropped by one of its own listeners is still inside the engine's step.
    if (!m_lock) finishShutdown();
}

// Frees the engine world and the records that point into it. Calling it twice is fine, as the
// second call finds no world. It must not run inside a Box2D step, which is why shutdown skips it
// under the lock.
void PhysicsImpl::finishShutdown() {
    if (!m_world) return;
    m_world->SetContactListener(nullptr);
    m_world->SetDestructionListener(nullptr);
    m_world.reset();
    m_bodies.clear();
    m_joints.clear();
    m_forced.clear();
}

Body PhysicsImpl::makeBody(std::weak_ptr<PhysicsImpl> w, uint32_t i, uint32_t g) {
    Body b;
    b.m_world = std::move(w);
    b.m_index = i;
    b.m_generation = g;
    return b;
}

// Uses m_self because this method is const, where weak_from_this would yield a pointer to a const
// world that a Body cannot hold.
Body PhysicsImpl::handle(uint32_t i) const { return makeBody(m_self, i, m_bodies[i].generation); }

void PhysicsImpl::runDeferred() {
    // Work queued by the work itself runs in the same pass, after what was queued before it.
    for (size_t i = 0; i < m_deferred.size(); ++i) {
        // The work is moved out before it runs: it may append to the queue and move its storage,
        // or shut the world down and clear it. Indexing and rereading the size keep the loop
        // correct in both cases.
        auto op = std::move(m_deferred[i]);
        op();
    }
    m_deferred.clear();
}

// Turns a pixel description into a Box2D shape in metres. On false the caller must not use `out`:
// the size was not finite, too small or, for a polygon, had a bad number of points.
bool PhysicsImpl::buildShape(const DisplayObject& obj, const BodyShape& s, Shape& out) const {
    switch (s.kind) {
    case BodyShape::Kind::Circle: {
        // An object 60 px wide at xScale 0.5 gets a radius of 60 * 0.5 / 2 = 15 px, which is 0.5
        // m. The absolute value keeps a mirrored object's radius positive; a negative explicit
        // radius fails the test below.
        double r = s.radius == 0 ? obj.width() * std::abs(obj.xScale) / 2 : s.radius;
        if (!std::isfinite(r) || r < 0.01) return false;
        out.circle = true;
        out.circleShape.m_radius = static_cast<float>(r / PPM);
        return true;
    }
    case BodyShape::Kind::Polygon: {
        // The upper limit also protects the fixed array `pts`, as the hull never has more points
        // than the input.
        if (s.vertices.size() < 3 || s.vertices.size() > static_cast<size_t>(b2_maxPolygonVertices))
            return false;
        for (auto& v : s.vertices)
            if (!finite(v[0], v[1])) return false;
        auto hull = convexHull(s.vertices);
        // The hull replaces the outline as given, so point order does not matter and a dent is
        // filled. Fewer than three corners or under one square pixel is refused here, before Box2D
        // sees a degenerate polygon.
        if (hull.size() < 3 || polygonArea(hull) < 1.0) return false;
        b2Vec2 pts[b2_maxPolygonVertices];
        for (size_t i = 0; i < hull.size(); ++i)
            pts[i].Set(static_cast<float>(hull[i][0] / PPM), static_cast<float>(hull[i][1] / PPM));
        out.polygonShape.Set(pts, static_cast<int32>(hull.size()));
        return true;
    }
    case BodyShape::Kind::Box: break;
    }
    double w = s.width, h = s.height, cx = s.offsetX, cy = s.offsetY;
    // One missing side is enough to take both from the object. With corners from -20 to 20 across
    // and -20 to 0 down, and yScale 2, the box is 40 high with its centre at y = -20. The caller's
    // offset is added unscaled.
    if (w <= 0 || h <= 0) {
        // The object's own box, where it is drawn around its anchor.
        std::array<double, 8> c{};
        obj.localCorners(c);
        Bounds b;
        for (int k = 0; k < 4; ++k) b.add(c[2 * k], c[2 * k + 1]);
        w = b.width() * std::abs(obj.xScale);
        h = b.height() * std::abs(obj.yScale);
        cx = (b.xMin + b.xMax) / 2 * obj.xScale + s.offsetX;
        cy = (b.yMin + b.yMax) / 2 * obj.yScale + s.offsetY;
    }
    if (!finite(w, h) || !finite(cx, cy) || w < 0.1 || h < 0.1) return false;
    out.circle = false;
    // SetAsBox wants half extents, so a width of 60 px is passed as 1 m. The angle stays 0 because
    // the body itself carries the object's rotation.
    out.polygonShape.SetAsBox(static_cast<float>(w / 2 / PPM), static_cast<float>(h / 2 / PPM),
                              b2Vec2(static_cast<float>(cx / PPM), static_cast<float>(cy / PPM)), 0.0f);
    return true;
}

// Checks everything before taking a slot, so a refusal leaves no trace. On success the record, the
// link and the count are in place on return, even if the engine body has to wait for the end of
// the step.
Body PhysicsImpl::addBody(const ObjectPtr& obj, const BodyDef& def) {
    if (m_destroying || !obj) return {};
    // Set here rather than in the constructor, where no shared pointer owns the object yet.
    if (m_self.expired()) m_self = weak_from_this();
    if (obj->isRemoved()) {
        logOnce("physics-add-removed", "physics: no body for an object that has left the tree");
        return {};
    }
    // A link left by a removed body or a dead world does not count; it is simply replaced further
    // down.
    if (obj->body) {
        auto* link = dynamic_cast<BodyLink*>(obj->body.get());
        auto w = link ? link->world.lock() : nullptr;
        if (w && w->validBody(link->index, link->generation)) {
            logOnce("physics-add-twice", "physics: the object already has a body");
            return {};
        }
    }
    if (!finite(obj->x, obj->y, obj->rotation) || !finite(def.density, def.friction, def.bounce) ||
        def.density < 0 || def.friction < 0 || def.bounce < 0) {
        logOnce("physics-add-bad", "physics: refused a body with a bad position or material");
        return {};
    }
    Shape shape;
    if (!buildShape(*obj, def.shape, shape)) {
        logOnce("physics-add-shape", "physics: refused a body whose shape has no area");
        return {};
    }
    uint32_t i;
    if (!m_freeBodies.empty()) {
        i = m_freeBodies.back();
        m_freeBodies.pop_back();
    } else {
        i = static_cast<uint32_t>(m_bodies.size());
        m_bodies.emplace_back();
    }
    BodyRec& r = m_bodies[i];
    uint32_t g = r.generation;
    r.alive = true;
    r.object = obj;
    r.raw = obj.get();
    // The object owns the link, and the record keeps only its raw address to recognise it later.
    auto link = std::make_shared<BodyLink>(weak_from_this(), i, g);
    r.link = link.get();
    obj->body = link;
    // These two answer bodyType and isSensor until the engine body and its fixture exist.
    r.pendingType = def.type;
    r.pendingSensor = def.isSensor;
    r.forced = false;
    r.forceX = r.forceY = 0;
    r.handMoved = false;
    ++m_liveBodies;
    // Shape and definition are captured by value, since the caller's `def` may be gone when the
    // queue runs.
    if (m_lock)
        defer([this, i, g, shape, def] { createNow(i, g, shape, def); });
    else
        createNow(i, g, shape, def);
    return handle(i);
}

// The engine half of addBody. When queued it runs later than the request, so it looks the record
// up again: the body may have been removed meanwhile, or its object freed or moved to a position
// that is not finite.
void PhysicsImpl::createNow(uint32_t i, uint32_t g, Shape shape, BodyDef def) {
    if (!validBody(i, g)) return;
    BodyRec& r = m_bodies[i];
    auto obj = r.object.lock();
    if (!obj || !finite(obj->x, obj->y, obj->rotation)) {
        removeBody(i, g);
        return;
    }
    b2BodyDef bd;
    bd.type = toEngine(def.type);
    bd.position.Set(static_cast<float>(obj->x / PPM), static_cast<float>(obj->y / PPM));
    bd.angle = static_cast<float>(obj->rotation * DEG);
    // Slot plus one, so that slot 0 differs from the zero that Box2D uses for no user data.
    bd.userData.pointer = static_cast<uintptr_t>(i) + 1;
    r.body = m_world->CreateBody(&bd);
    b2FixtureDef fd;
    // Pointing at the local parameter is enough, because CreateFixture clones the shape.
    fd.shape = shape.circle ? static_cast<const b2Shape*>(&shape.circleShape) : &shape.polygonShape;
    fd.density = static_cast<float>(def.density);
    fd.friction = static_cast<float>(def.friction);
    fd.restitution = static_cast<float>(def.bounce);
    fd.isSensor = def.isSensor;
    fd.filter.categoryBits = def.categoryBits;
    fd.filter.maskBits = def.maskBits;
    r.fixture = r.body->CreateFixture(&fd);
    // Starting pair of poses: the object's in pixels and degrees, and the body's as Box2D holds it
    // after rounding to float.
    r.lastX = obj->x;
    r.lastY = obj->y;
    r.lastRot = obj->rotation;
    r.placed = r.body->GetPosition();
    r.placedAngle = r.body->GetAngle();
}

void PhysicsImpl::linkGone(uint32_t i, uint32_t g) {
    if (m_destroying) return;
    removeBody(i, g);
}

// Ends the body for the game now and in the engine now or after the step. It is reached from
// Body::removeSelf, from a link and from createNow; the validity test lets just the first call
// through for a given generation.
void PhysicsImpl::removeBody(uint32_t i, uint32_t g) {
    if (m_destroying || !validBody(i, g)) return;
    BodyRec& r = m_bodies[i];
    // From here on the body is gone for the game: no handle works and no event reaches it.
    r.alive = false;
    r.raw = nullptr;
    r.onCollision.reset();
    r.onPre.reset();
    r.onPost.reset();
    --m_liveBodies;
    // Joints die with either of their bodies. They are only marked and counted off here; their
    // slots are released when the engine drops them, or in createJointNow if they were never made.
    for (auto& j : m_joints) {
        if (j.alive && (j.a == i || j.b == i)) {
            j.alive = false;
            --m_liveJoints;
        }
    }
    // Both are copied out now, because destroyNow resets the record and its slot may then be
    // reused.
    ObjectPtr obj = r.object.lock();
    const BodyLink* link = r.link;
    if (m_lock) {
        defer([this, i, g] { destroyNow(i, g); });
    } else {
        // Destroying a body can call the other body's listener. Under the lock, whatever that
        // listener asks to add or remove is queued instead of changing the world in the middle of
        // DestroyBody.
        Lock l(*this);
        destroyNow(i, g);
    }
    // Last, since dropping the link may free the object and come back here (a no-op by then).
    if (obj && obj->body.get() == link) obj->body.reset();
}

void PhysicsImpl::destroyNow(uint32_t i, uint32_t g) {
    // Compares generations rather than calling validBody, because removeBody has already marked
    // the record dead.
    if (i >= m_bodies.size() || m_bodies[i].generation != g) return;
    // Destroying the engine body reports "ended" for its touching contacts (to the other
    // body only) and drops its joints.
    if (b2Body* b = m_bodies[i].body) m_world->DestroyBody(b);
    releaseBody(i);
}

// Resets the record and advances its generation before offering the slot again, so handles to the
// old body fail. Zero is skipped on wrap-around because a default-constructed handle carries it.
void PhysicsImpl::releaseBody(uint32_t i) {
    BodyRec& r = m_bodies[i];
    uint32_t g = r.generation + 1;
    r = BodyRec{};
    r.generation = g == 0 ? 1 : g;
    m_freeBodies.push_back(i);
}

// Refuses default handles too, since their world locks to null, and a body joined to itself, which
// Box2D does not accept. As in addBody, the handle is valid on return even when the engine joint
// is made later.
Joint PhysicsImpl::newPivotJoint(const Body& a, const Body& b, double ax, double ay) {
    if (m_destroying) return {};
    auto wa = a.m_world.lock(), wb = b.m_world.lock();
    if (wa.get() != this || wb.get() != this || !validBody(a.m_index, a.m_generation) ||
        !validBody(b.m_index, b.m_generation) || a.m_index == b.m_index || !finite(ax, ay)) {
        logOnce("physics-joint-bad",
                "physics: refused a pivot joint between bodies that are not two live bodies of this world");
        return {};
    }
    uint32_t i;
    if (!m_freeJoints.empty()) {
        i = m_freeJoints.back();
        m_freeJoints.pop_back();
    } else {
        i = static_cast<uint32_t>(m_joints.size());
        m_joints.emplace_back();
    }
    JointRec& j = m_joints[i];
    j.alive = true;
    j.a = a.m_index;
    j.b = b.m_index;
    uint32_t g = j.generation;
    ++m_liveJoints;
    // Queued work runs in order, so two bodies and then a joint asked for in the same step find
    // each other when their turn comes.
    if (m_lock)
        defer([this, i, g, ax, ay] { createJointNow(i, g, ax, ay); });
    else
        createJointNow(i, g, ax, ay);
    Joint h;
    h.m_world = weak_from_this();
    h.m_index = i;
    h.m_generation = g;
    return h;
}

void PhysicsImpl::createJointNow(uint32_t i, uint32_t g, double ax, double ay) {
    // Tests the generation but not `alive`: a joint removed while it waited still has to give its
    // slot back, which happens just below.
    if (i >= m_joints.size() || m_joints[i].generation != g) return;
    JointRec& j = m_joints[i];
    b2Body* ba = m_bodies[j.a].body;
    b2Body* bb = m_bodies[j.b].body;
    if (!j.alive || !ba || !bb) {
        // Removed, or one of its bodies went, before it could be made.
        if (j.alive) --m_liveJoints;
        releaseJoint(i);
        return;
    }
    b2RevoluteJointDef d;
    // Initialize takes the anchor as a world point and works out each body's local anchor from
    // where the bodies stand now.
    d.Initialize(ba, bb, b2Vec2(static_cast<float>(ax / PPM), static_cast<float>(ay / PPM)));
    d.userData.pointer = static_cast<uintptr_t>(i) + 1;
    j.joint = m_world->CreateJoint(&d);
}

// Mirrors removeBody. If the joint was still waiting to be made, createJointNow releases the slot
// first and the queued destroyJointNow then meets a newer generation.
void PhysicsImpl::removeJoint(uint32_t i, uint32_t g) {
    if (m_destroying || !validJoint(i, g)) return;
    m_joints[i].alive = false;
    --m_liveJoints;
    if (m_lock) {
        defer([this, i, g] { destroyJointNow(i, g); });
    } else {
        Lock l(*this);
        destroyJointNow(i, g);
    }
}

void PhysicsImpl::destroyJointNow(uint32_t i, uint32_t g) {
    if (i >= m_joints.size() || m_joints[i].generation != g) return;
    if (b2Joint* j = m_joints[i].joint) m_world->DestroyJoint(j);
    releaseJoint(i);
}

void PhysicsImpl::releaseJoint(uint32_t i) {
    JointRec& j = m_joints[i];
    uint32_t g = j.generation + 1;
    j = JointRec{};
    j.generation = g == 0 ? 1 : g;
    m_freeJoints.push_back(i);
}

// Called for joints that go with a body, not for an explicit DestroyJoint, so destroyJointNow
// releases its slot itself.
void PhysicsImpl::onJointGone(b2Joint* jt) {
    // The engine drops a body's joints with it; a pending explicit removal then finds a newer
    // generation and does nothing.
    auto i = static_cast<uint32_t>(jt->GetUserData().pointer - 1);
    // The pointer comparison rejects a slot that now belongs to another joint. A joint with no
    // user data gives 0 - 1, an index far beyond the list.
    if (i >= m_joints.size() || m_joints[i].joint != jt) return;
    // removeBody has usually counted the joint off already; testing `alive` prevents doing it
    // twice.
    if (m_joints[i].alive) --m_liveJoints;
    releaseJoint(i);
}

ObjectPtr PhysicsImpl::object(uint32_t i, uint32_t g) const {
    return validBody(i, g) ? m_bodies[i].object.lock() : nullptr;
}

// A body that is gone answers Static, and one still waiting for the engine answers the type it was
// asked for with.
BodyType PhysicsImpl::bodyType(uint32_t i, uint32_t g) const {
    if (!validBody(i, g)) return BodyType::Static;
    const BodyRec& r = m_bodies[i];
    return r.body ? fromEngine(r.body->GetType()) : r.pendingType;
}

// Validity is tested twice, now and again when the request runs, as the body can be removed in
// between. The other setters that go through `request` follow the same pattern.
void PhysicsImpl::setBodyType(uint32_t i, uint32_t g, BodyType t) {
    if (!validBody(i, g)) return;
    request([this, i, g, t] {
        if (validBody(i, g) && m_bodies[i].body) m_bodies[i].body->SetType(toEngine(t));
    });
}

bool PhysicsImpl::isSensor(uint32_t i, uint32_t g) const {
    if (!validBody(i, g)) return false;
    const BodyRec& r = m_bodies[i];
    return r.fixture ? r.fixture->IsSensor() : r.pendingSensor;
}

void PhysicsImpl::setSensor(uint32_t i, uint32_t g, bool on) {
    if (!validBody(i, g)) return;
    request([this, i, g, on] {
        if (validBody(i, g) && m_bodies[i].fixture) m_bodies[i].fixture->SetSensor(on);
    });
}

// Pixels per second, so 3 m/s reads as 90. A body whose engine half is still queued reads zero.
Vec2 PhysicsImpl::linearVelocity(uint32_t i, uint32_t g) const {
    if (!validBody(i, g) || !m_bodies[i].body) return {};
    b2Vec2 v = m_bodies[i].body->GetLinearVelocity();
    return {v.x * PPM, v.y * PPM};
}

void PhysicsImpl::setLinearVelocity(uint32_t i, uint32_t g, double vx, double vy) {
    if (!validBody(i, g)) return;
    if (!finite(vx, vy)) {
        logOnce("physics-bad-velocity", "physics: ignored a velocity that is not a number");
        return;
    }
    request([this, i, g, vx, vy] {
        if (validBody(i, g) && m_bodies[i].body)
            m_bodies[i].body->SetLinearVelocity(
                b2Vec2(static_cast<float>(vx / PPM), static_cast<float>(vy / PPM)));
    });
}

// Converts from Box2D's radians: a half turn per second reads as 180.
double PhysicsImpl::angularVelocity(uint32_t i, uint32_t g) const {
    if (!validBody(i, g) || !m_bodies[i].body) return 0;
    return m_bodies[i].body->GetAngularVelocity() / DEG;
}

void PhysicsImpl::setAngularVelocity(uint32_t i, uint32_t g, double dps) {
    if (!validBody(i, g)) return;
    if (!std::isfinite(dps)) {
        logOnce("physics-bad-velocity", "physics: ignored a velocity that is not a number");
        return;
    }
    request([this, i, g, dps] {
        if (validBody(i, g) && m_bodies[i].body)
            m_bodies[i].body->SetAngularVelocity(static_cast<float>(dps * DEG));
    });
}

Vec2 PhysicsImpl::pendingForce(uint32_t i, uint32_t g) const {
    if (!validBody(i, g) || !m_bodies[i].forced) return {};
    return {m_bodies[i].forceX, m_bodies[i].forceY};
}

// Adds up forces in the record without touching the engine, so it needs no queue. Calls with (10,
// 0) and (5, -3) leave (15, -3) and a single entry in m_forced. A zero force is listed as well.
void PhysicsImpl::applyForce(uint32_t i, uint32_t g, double fx, double fy) {
    if (!validBody(i, g)) return;
    if (!finite(fx, fy)) {
        logOnce("physics-bad-force", "physics: ignored a force that is not a number");
        return;
    }
    BodyRec& r = m_bodies[i];
    r.forceX += fx;
    r.forceY += fy;
    if (!r.forced) m_forced.push_back(i);
    r.forced = true;
}

// Infinity is accepted as the way to lift a cap, while NaN is refused because no comparison with
// it holds. An index enters m_capped once, and only for a finite cap.
void PhysicsImpl::setSpeedCapX(uint32_t i, uint32_t g, double pxPerSecond) {
    if (!validBody(i, g)) return;
    if (std::isnan(pxPerSecond)) {
        logOnce("physics-bad-cap", "physics: ignored a speed cap that is not a number");
        return;
    }
    m_bodies[i].capX = pxPerSecond;
    if (std::isfinite(pxPerSecond) && std::find(m_capped.begin(), m_capped.end(), i) == m_capped.end())
        m_capped.push_back(i);
}

double PhysicsImpl::speedCapX(uint32_t i, uint32_t g) const {
    return validBody(i, g) ? m_bodies[i].capX : std::numeric_limits<double>::infinity();
}

double PhysicsImpl::mass(uint32_t i, uint32_t g) const {
    if (!validBody(i, g) || !m_bodies[i].body) return 0;
    return m_bodies[i].body->GetMass();
}

// An empty function is stored as a null pointer. Behind a shared pointer, replacing a listener
// leaves the old function intact for whoever still holds it. The other two setters work alike.
void PhysicsImpl::setCollisionListener(uint32_t i, uint32_t g, CollisionListener fn) {
    if (!validBody(i, g)) return;
    m_bodies[i].onCollision = fn ? std::make_shared<CollisionListener>(std::move(fn)) : nullptr;
}

void PhysicsImpl::setPreCollisionListener(uint32_t i, uint32_t g, PreCollisionListener fn) {
    if (!validBody(i, g)) return;
    m_bodies[i].onPre = fn ? std::make_shared<PreCollisionListener>(std::move(fn)) : nullptr;
}

void PhysicsImpl::setPostCollisionListener(uint32_t i, uint32_t g, PostCollisionListener fn) {
    if (!validBody(i, g)) return;
    m_bodies[i].onPost = fn ? std::make_shared<PostCollisionListener>(std::move(fn)) : nullptr;
}

// In metres per second squared, not pixels, and set directly rather than through the queue, even
// during a step.
void PhysicsImpl::setGravity(double gx, double gy) {
    if (m_destroying) return;
    if (!finite(gx, gy)) {
        logOnce("physics-bad-gravity", "physics: ignored a gravity that is not a number");
        return;
    }
    m_world->SetGravity(b2Vec2(static_cast<float>(gx), static_cast<float>(gy)));
}

Vec2 PhysicsImpl::gravity() const {
    // The engine world can already be gone while the layer itself is still held by someone.
    if (!m_world) return {};
    b2Vec2 v = m_world->GetGravity();
    return {v.x, v.y};
}

// Handles ---------------------------------------------------------------------------------

bool Body::isValid() const {
    auto w = m_world.lock();
    return w && w->validBody(m_index, m_generation);
}

// Compares who owns the world without locking it, so handles to a destroyed world still compare
// properly, and two default handles are equal.
bool Body::operator==(const Body& o) const {
    return !m_world.owner_before(o.m_world) && !o.m_world.owner_before(m_world) && m_index == o.m_index &&
           m_generation == o.m_generation;
}

ObjectPtr Body::object() const {
    auto w = m_world.lock();
    return w ? w->object(m_index, m_generation) : nullptr;
}

BodyType Body::bodyType() const {
    auto w = m_world.lock();
    return w ? w->bodyType(m_index, m_generation) : BodyType::Static;
}

void Body::setBodyType(BodyType t) const {
    if (auto w = m_world.lock()) w->setBodyType(m_index, m_generation, t);
}

bool Body::isSensor() const {
    auto w = m_world.lock();
    return w && w->isSensor(m_index, m_generation);
}

void Body::setSensor(bool on) const {
    if (auto w = m_world.lock()) w->setSensor(m_index, m_generation, on);
}

Vec2 Body::linearVelocity() const {
    auto w = m_world.lock();
    return w ? w->linearVelocity(m_index, m_generation) : Vec2{};
}

void Body::setLinearVelocity(double vx, double vy) const {
    if (auto w = m_world.lock()) w->setLinearVelocity(m_index, m_generation, vx, vy);
}

double Body::angularVelocity() const {
    auto w = m_world.lock();
    return w ? w->angularVelocity(m_index, m_generation) : 0;
}

void Body::setAngularVelocity(double degreesPerSecond) const {
    if (auto w = m_world.lock()) w->setAngularVelocity(m_index, m_generation, degreesPerSecond);
}

void Body::applyForce(double fx, double fy) const {
    if (auto w = m_world.lock()) w->applyForce(m_index, m_generation, fx, fy);
}

Vec2 Body::pendingForce() const {
    auto w = m_world.lock();
    return w ? w->pendingForce(m_index, m_generation) : Vec2{};
}

void Body::setSpeedCapX(double pxPerSecond) const {
    if (auto w = m_world.lock()) w->setSpeedCapX(m_index, m_generation, pxPerSecond);
}

double Body::speedCapX() const {
    auto w = m_world.lock();
    return w ? w->speedCapX(m_index, m_generation) : std::numeric_limits<double>::infinity();
}

double Body::mass() const {
    auto w = m_world.lock();
    return w ? w->mass(m_index, m_generation) : 0;
}

void Body::setCollisionListener(CollisionListener fn) const {
    if (auto w = m_world.lock()) w->setCollisionListener(m_index, m_generation, std::move(fn));
}

void Body::setPreCollisionListener(PreCollisionListener fn) const {
    if (auto w = m_world.lock()) w->setPreCollisionListener(m_index, m_generation, std::move(fn));
}

void Body::setPostCollisionListener(PostCollisionListener fn) const {
    if (auto w = m_world.lock()) w->setPostCollisionListener(m_index, m_generation, std::move(fn));
}

void Body::removeSelf() const {
    if (auto w = m_world.lock()) w->removeBody(m_index, m_generation);
}

bool Joint::isValid() const {
    auto w = m_world.lock();
    return w && w->validJoint(m_index, m_generation);
}

void Joint::removeSelf() const {
    if (auto w = m_world.lock()) w->removeJoint(m_index, m_generation);
}

// The slot holds any kind of attachment, so the cast decides whether it is a physics body. The
// handle may be invalid if that body has gone; callers should test it.
Body bodyOf(const DisplayObject& obj) {
    auto* link = dynamic_cast<const BodyLink*>(obj.body.get());
    if (!link) return {};
    return PhysicsImpl::makeBody(link->world, link->index, link->generation);
}

// The world -------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Runtime& rt) : m_impl(std::make_shared<PhysicsImpl>()) {
    // The hooks hold the world weakly, so a runtime that outlives it steps nothing.
    std::weak_ptr<PhysicsImpl> w = m_impl;
    rt.setPhysicsStepper(
        [w](double stepSeconds, int subSteps) {
            // The locked pointer keeps the layer alive for the whole step, even if a listener
            // destroys the world during it. A world that is gone answers false.
            auto p = w.lock();
            return p && p->step(stepSeconds, subSteps);
        },
        [w] {
            if (auto p = w.lock()) p->sync();
        });
}

// Shuts down explicitly instead of relying on the last reference: a step in progress may hold one,
// yet bodies and handles have to die now.
PhysicsWorld::~PhysicsWorld() { m_impl->shutdown(); }

void PhysicsWorld::start() { m_impl->running = true; }
void PhysicsWorld::pause() { m_impl->running = false; }
bool PhysicsWorld::isRunning() const { return m_impl->running; }
void PhysicsWorld::setGravity(double gx, double gy) { m_impl->setGravity(gx, gy); }
Vec2 PhysicsWorld::gravity() const { return m_impl->gravity(); }
Body PhysicsWorld::addBody(const ObjectPtr& obj, const BodyDef& def) { return m_impl->addBody(obj, def); }
Joint PhysicsWorld::newPivotJoint(const Body& a, const Body& b, double anchorX, double anchorY) {
    return m_impl->newPivotJoint(a, b, anchorX, anchorY);
}
size_t PhysicsWorld::bodyCount() const { return m_impl->bodyCount(); }
size_t PhysicsWorld::jointCount() const { return m_impl->jointCount(); }
bool PhysicsWorld::isStepping() const { return m_impl->locked(); }
const b2World& PhysicsWorld::box2d() const { return m_impl->box2d(); }
// A listener may destroy this world during the call: the copy keeps the layer alive until it returns.
void PhysicsWorld::step(double stepSeconds, int subSteps) {
    std::shared_ptr<PhysicsImpl>(m_impl)->step(stepSeconds, subSteps);
}
void PhysicsWorld::sync() { std::shared_ptr<PhysicsImpl>(m_impl)->sync(); }

} // namespace platform
