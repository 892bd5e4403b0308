#include "run/PlayerRider.hpp"

namespace CharaManager {

PlayerRider::PlayerRider(std::weak_ptr<FactoryState> factory, platform::GroupPtr world,
                         CourseManager::Course& course, Listener listener)
    : Rider(std::move(factory), std::move(world), course, std::move(listener)) {}

void PlayerRider::make() {}
void PlayerRider::setMaxSpeed(double v) { m_p.maxSpeed = v; }
JumpResult PlayerRider::jump() { return {false, m_s.jumpCount}; }
void PlayerRider::deleteModelAll() {}
void PlayerRider::gameover() { m_s.isGameover = true; }
void PlayerRider::frameStep() {}
std::string PlayerRider::imageName() { return "rider1.png"; }
bool PlayerRider::inPotMode() const { return false; }
void PlayerRider::speed() {}
void PlayerRider::jumpImpulse() {}
void PlayerRider::starAura(double) {}
void PlayerRider::preCollision(platform::PreCollisionEvent&) {}
void PlayerRider::collision(const QueuedCollision&) {}
void PlayerRider::postCollision(const QueuedPostCollision&) {}
void PlayerRider::playerLanding(const ContactCopy&) {}

} // namespace CharaManager
