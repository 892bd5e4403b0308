#include "run/RiderBody.hpp"

#include "run/CourseManager.hpp"

namespace CharaManager {

static const std::map<std::string, CourseManager::RiderModel> noModels;

Rider::Rider(std::weak_ptr<FactoryState> factory, platform::GroupPtr world, CourseManager::Course& course,
             Listener listener)
    : m_factory(std::move(factory)), m_world(std::move(world)), m_course(&course),
      m_listener(std::move(listener)) {}

Rider::~Rider() = default;

double Rider::x() const { return m_circle ? m_circle->x : 0; }
double Rider::y() const { return m_circle ? m_circle->y : 0; }
const std::map<std::string, CourseManager::RiderModel>& Rider::models() const { return noModels; }
platform::Body Rider::body() const { return m_circle ? platform::bodyOf(*m_circle) : platform::Body{}; }
platform::Vec2 Rider::velocity() const { return body().linearVelocity(); }
void Rider::setLinearVelocity(double vx, double vy) const { body().setLinearVelocity(vx, vy); }
void Rider::applyForce(double fx, double fy) const { body().applyForce(fx, fy); }
void Rider::push(double fx, double fy) const { applyForce(fx, fy); }
double Rider::forceFactor() const {
    auto f = m_factory.lock();
    return f ? f->forceFactor : 1;
}
void Rider::setRotate(double) {}
void Rider::setAngularVelocity(double, std::optional<double>) {}
void Rider::pause() {}
void Rider::resume() {}
void Rider::dispose() { m_disposed = true; }
platform::Body Rider::replaceBody(const BodyParams&, bool) { return {}; }
platform::Group& Rider::charaLayer() const { return *CourseManager::worldFields(*m_world).charaLayer; }
void Rider::start() {}
void Rider::build(double, double, const BodyParams&) {}
void Rider::listen() {}
void Rider::moveSprite() {}
void Rider::handleQueues() {}
bool Rider::fellIntoHole() const { return false; }
void Rider::turnToVelocity() {}
void Rider::collision(const QueuedCollision&) {}
void Rider::postCollision(const QueuedPostCollision&) {}
void Rider::landing(const ContactCopy&) {}
void Rider::jumpramp(const ContactCopy&) {}
void Rider::cannon(const ContactCopy&, double) {}
void Rider::smokePuff(double) {}
void Rider::cannonTrail() {}
void Rider::send(const RiderEvent& ev) const {
    if (m_listener) m_listener(ev);
}
void Rider::lockFor(bool RiderState::*, double) {}
void Rider::guardLanding() {}

ContactCopy copyContact(const platform::ObjectPtr&, const platform::Body&) { return {}; }

} // namespace CharaManager
