#pragma once
#include "run/PlayerItems.hpp"
#include "run/RiderBody.hpp"

#include <array>
#include <map>
#include <optional>
#include <string>

namespace CharaManager {

struct PlayerState {
    double maxSpeed = 0;
    int landingCount = 0;
    std::string playerModel = "normal";
    bool isModel = false;
    std::map<std::string, CourseManager::RiderModel> models;
    bool landingWindow = false;
    // The ground piece of the last landing; at first one without an id.
    ContactCopy lastGround;
    std::optional<int> costumeIndex;
    // The emission of the running star aura, if any.
    TimerManager::HandlePtr starAura;
    // Colour codes of the big gems of the current set, in the order taken.
    std::array<int, 3> heldColours{};
    ItemState items;
};

// The rider the player taps to jump.
class PlayerRider final : public Rider {
public:
    PlayerRider(std::weak_ptr<FactoryState> factory, platform::GroupPtr world, CourseManager::Course& course,
                Listener listener);

    // The cap in px per second; it also sets the world's gravity and the factory's force factor.
    void setMaxSpeed(double v) override;
    double maxSpeed() const { return m_p.maxSpeed; }
    JumpResult jump();
    int landingCount() const { return m_p.landingCount; }
    const std::string& playerModel() const { return m_p.playerModel; }
    bool isModel() const override { return m_p.isModel; }
    const std::map<std::string, CourseManager::RiderModel>& models() const override { return m_p.models; }
    void deleteModelAll() override;
    void gameover() override;
    bool isStarAura() const { return m_p.starAura != nullptr; }
    const platform::ObjectPtr& image() const { return m_image; }

    PlayerState& playerState() { return m_p; }
    const PlayerState& playerState() const { return m_p; }

    void frameStep() override;

    // The image of the ridden bike; draws the costume of bikes with costumes.
    std::string imageName();

private:
    friend class Factory;
    void make();
    bool inPotMode() const;
    void speed();
    void holdGrownCap();
    void jumpImpulse();
    void starAura(double ms);
    void preCollision(platform::PreCollisionEvent& ev) override;
    void collision(const QueuedCollision& ev) override;
    void postCollision(const QueuedPostCollision& ev) override;
    void playerLanding(const ContactCopy& piece);

    PlayerState m_p;
};

} // namespace CharaManager
