#pragma once
#include "core/DrawUtility.hpp"
#include "core/FrameTimerManager.hpp"
#include "core/LoopManager.hpp"
#include "core/PhysicsConst.hpp"
#include "core/TimerManager.hpp"
#include "core/TransitionManager.hpp"
#include "platform/Display.hpp"
#include "platform/Physics.hpp"
#include "run/CharaManager.hpp"
#include "run/CourseRider.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CourseManager {
class Course;
}

namespace CharaManager {

// Kept in the body object's `user` slot, so that other riders know a rider when they meet one.
struct RiderTag {
    std::weak_ptr<Rider> rider;
};

// The other piece of a contact as it was when the contact was reported. The handlers read
// only these copies; anything done to the piece itself goes through `other`, checked first.
struct ContactCopy {
    std::string attr;
    std::string attr2;
    int id = -1;
    bool continueGround = false;
    // Gems and item signs.
    int dropColor = 0;
    std::string pbType;
    std::string item;
    double x = 0, y = 0;
    platform::WeakObject other;
    platform::Body otherBody;
    std::weak_ptr<Rider> otherRider;
};
// `into` is the object whose parent's coordinates the copied position takes.
ContactCopy copyContact(const platform::ObjectPtr& other, const platform::Body& otherBody,
                        const platform::DisplayObject& into);

struct QueuedCollision {
    platform::Body self;
    platform::CollisionPhase phase = platform::CollisionPhase::Began;
    ContactCopy other;
};
struct QueuedPostCollision {
    platform::Body self;
    double force = 0;
    ContactCopy other;
};

struct LastContact {
    std::string type;
    std::string type2;
    // A piece that pushes a rider back, as opposed to one it merely slowed on.
    bool drivesBack() const {
        return type == "wall" || type == "cliff" || type2 == "drop" || type2 == "rockfall";
    }
};

// What every rider keeps; the operations below read and write it.
struct RiderState {
    std::string type = "rider";
    bool isGameover = false;
    bool onGround = false;
    int jumpCount = 0;
    bool jumpLock = false;
    bool rampLock = false;
    bool landingGuard = false;
    bool speedCapOn = true;
    bool capOnLanding = false;
    bool spinHold = false;
    LastContact lastContact;
    double minSpin = 0;
    std::vector<QueuedCollision> collisionQueue;
    std::vector<QueuedPostCollision> postCollisionQueue;
};

// The material of a rider's body.
struct BodyParams {
    double radius = 10;
    double density = 0.5;
    double friction = 1;
    double bounce = 0;
    PhysicsConst::Filter filter = PhysicsConst::ENEMY_FILTER;
};

platform::BodyDef bodyDef(platform::BodyType type, double radius, double density, double friction,
                          double bounce, PhysicsConst::Filter filter, bool sensor);

// A rider: an invisible circle that rolls on the course, and `spriteGroup`, which shows the
// rider image and carries the visible rotation on a kinematic body of its own.
class Rider : public CourseManager::Rider, public std::enable_shared_from_this<Rider> {
public:
    ~Rider() override;
    Rider(const Rider&) = delete;
    Rider& operator=(const Rider&) = delete;

    const std::string& type() const { return m_s.type; }
    bool isGameover() const override { return m_s.isGameover; }
    double x() const override;
    double y() const override;
    bool isModel() const override { return false; }
    const std::map<std::string, CourseManager::RiderModel>& models() const override;
    void deleteModelAll() override {}

    platform::Body body() const;
    const platform::ObjectPtr& object() const { return m_circle; }
    const platform::GroupPtr& spriteGroup() const { return m_spriteGroup; }
    platform::Vec2 velocity() const;
    void setLinearVelocity(double vx, double vy) const;
    // A raw force for this frame, multiplied by nothing (a scene's first push).
    void applyForce(double fx, double fy) const;
    // A rider force: times FPS_C and the factory's force factor.
    void push(double fx, double fy) const;
    double forceFactor() const;

    virtual void setMaxSpeed(double v) = 0;
    void setRotate(double deg);
    void setAngularVelocity(double v, std::optional<double> holdMs = {});
    virtual void gameover() = 0;
    void pause();
    void resume();
    // Removes the rider for good; a second call does nothing.
    void dispose();
    bool isDisposed() const { return m_disposed; }

    // Replaces the body by a new one at the same place, turned as it was. A crashed rider's
    // new body is a sensor like the old one; the new body rests unless `keepVelocity`.
    platform::Body replaceBody(const BodyParams& params, bool keepVelocity);

    RiderState& state() { return m_s; }
    const RiderState& state() const { return m_s; }
    TimerManager& timers() { return m_timers; }
    TransitionManager& transitions() { return m_transitions; }
    FrameTimerManager& frameTimers() { return m_frameTimers; }
    LoopManager& loops() { return m_loops; }
    const Listener& listener() const { return m_listener; }
    CourseManager::Course& course() const { return *m_course; }
    platform::Group& charaLayer() const;

    // The frame step, registered in the rider's frame-listener set when it is added.
    virtual void frameStep() = 0;
    // Registers the frame step (done by the factory).
    void start();

protected:
    Rider(std::weak_ptr<FactoryState> factory, platform::GroupPtr world, CourseManager::Course& course,
          Listener listener);
    // The body at (x, y) and the sprite group; the frame step is not yet registered.
    void build(double x, double y, const BodyParams& params);
    // Hooks every contact of the current body into the queues (and the pre-collision handler).
    void listen();
    virtual void preCollision(platform::PreCollisionEvent&) {}
    // What a kind of rider keeps in the world beside its body, removed with it.
    virtual void disposeParts() {}

    // The common frame-step parts.
    void moveSprite();
    void handleQueues();
    bool fellIntoHole() const;
    void turnToVelocity();

    // The handlers of queued events; the common parts come first.
    virtual void collision(const QueuedCollision& ev);
    virtual void postCollision(const QueuedPostCollision& ev);
    void landing(const ContactCopy& piece);
    // The ramp's throw; true when it acted (not under `rampLock`). `tilt` noses the sprite up.
    bool jumpramp(const ContactCopy& piece, bool tilt = true);
    // A cannon shot; a lock time of 0 keeps `jumpLock` on until the next landing.
    void cannon(const ContactCopy& piece, double jumpLockMs);
    void smokePuff(double yOffset = 0);
    void cannonTrail();
    void send(const RiderEvent& ev) const;
    // The flag on now and off after `ms`, whatever happened to it meanwhile.
    void flagFor(bool& flag, double ms);
    void guardLanding();
    // Moving left after a push back: a crash while capped; a cannon shot's flight (cap off)
    // gets its cap back at `cap` instead.
    void bouncedBack(double cap, platform::Vec2 v);

    RiderState m_s;
    BodyParams m_params;
    std::weak_ptr<FactoryState> m_factory;
    platform::GroupPtr m_world;
    CourseManager::Course* m_course;
    Listener m_listener;
    platform::ObjectPtr m_circle;
    platform::GroupPtr m_spriteGroup;
    platform::ObjectPtr m_image;
    LoopManager m_loops;
    TimerManager m_timers;
    TransitionManager m_transitions;
    // Smoke: a rolling rider puffs nearly every frame, each cloud made like the first still about.
    DrawUtility::ImageBatch m_smoke;
    FrameTimerManager m_frameTimers;
    LoopManager::Listener m_frame;
    bool m_disposed = false;
};

} // namespace CharaManager
