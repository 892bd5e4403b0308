#pragma once
#include "run/PlayerRider.hpp"
#include "run/RiderBody.hpp"

#include <memory>
#include <string>
#include <vector>

namespace CharaManager {

struct ComputerState {
    double cap = 0;
    bool pendingJump = false;
    int lastJumpPieceId = -1;
    bool aheadOfPlayer = false;
    std::string kind;
    bool stomps = false;
    int solvickStage = 1;
};

// One row of a rubber band: when the rider is more than `behind` px behind the player its cap
// becomes the player's cap + `add`. The last row of a band is its front band.
struct BandRow {
    double behind;
    double add;
};
// The band of a kind (the Solvick bands by stage); empty for kinds without one.
std::vector<BandRow> rubberBand(const std::string& kind, int solvickStage);
// The cap after the band's step, or `cap` when the band leaves it alone.
double bandStep(const std::vector<BandRow>& band, double d, double p, bool& aheadOfPlayer, double cap);
// The lowest ground spin of a companion added at `metres`.
double companionMinSpin(int metres);
// The picture of companion "friend1" to "friend3" by the player's companion slots.
std::string friendImage(int friendNo);

// A rider that races without input: it jumps where its judge sensors meet a wall or a hole's
// side and ties its cap to the player's.
class ComputerRider final : public Rider {
public:
    ComputerRider(std::weak_ptr<FactoryState> factory, platform::GroupPtr world, CourseManager::Course& course,
                  Listener listener, std::string kind, std::weak_ptr<PlayerRider> player, bool stomps);

    void setMaxSpeed(double v) override { m_c.cap = v; }
    double maxSpeed() const { return m_c.cap; }
    const std::string& kind() const { return m_c.kind; }
    void gameover() override;
    void frameStep() override;

    ComputerState& computerState() { return m_c; }
    const std::vector<platform::ObjectPtr>& sensors() const { return m_sensors; }
    const platform::ObjectPtr& image() const { return m_image; }

    // Builds the rider at (x, y); `rivalNo` picks a rival rider's picture.
    void make(double x, double y, double minSpin, int rivalNo);

private:
    void placeSensors(double h, double vx);
    void sensorContact(const platform::CollisionEvent& e);
    void autoJump();
    void speedRule();
    void warp();
    void postCollision(const QueuedPostCollision& ev) override;
    void disposeParts() override;

    ComputerState m_c;
    std::weak_ptr<PlayerRider> m_player;
    std::vector<BandRow> m_band;
    std::vector<platform::ObjectPtr> m_sensors;
};

} // namespace CharaManager
