#pragma once
#include "platform/Display.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CourseManager {
class Course;
}

// The rider factory's module: the riders of a scene, what they report and the flags the whole
// process shares with them.
namespace CharaManager {

inline constexpr double RIDER_JUMP_FORCE = -60;
inline constexpr int RIDER_JUMP_LIMIT = 2;
inline constexpr double SEA_MAX_SPEED = 180;

// Module-wide flags, shared by every factory of the game context.
struct ModuleState {
    ModuleState();

    bool grow = false;
    bool inSea = false;
    bool inPotMode = false;
    // What the riders count for the mission terms goes through this; a fresh module hands it
    // to the run's term counters, and a test may listen instead.
    std::function<void(const std::string& key)> addTermsCount;
};
ModuleState& module();

bool getGrowStatus();
void setGrowStatus(bool on);

// The one message a rider sends to its listener. `action` is "getDrop", "startDonabe",
// "endDonabe" or "gameover"; the other fields are those of that action.
struct RiderEvent {
    std::string action;
    std::string type;
    bool isAllGet = false;
    bool isMaxBigGem = false;
    int getNum = 1;
    int getPoint = 1;
    int getDropNum = 0;
    std::optional<int> connectBonus;
    std::optional<platform::Color> color;
    // "gameover": "player" for the player's rider, else the kind the rider was added with.
    std::string charaType;
};
using Listener = std::function<void(const RiderEvent&)>;

// The pair a tap gets back from the player's rider: whether a jump started, and the jumps
// since the last landing.
struct JumpResult {
    bool accepted = false;
    int jumpCount = 0;
};

class Rider;
class PlayerRider;
class ComputerRider;

// What a factory's riders share: their list and the force factor of every rider push.
struct FactoryState {
    std::vector<std::shared_ptr<Rider>> riders;
    double forceFactor = 1;
};

// The riders of one scene. Disposing of it (or destroying it) disposes of every live rider.
class Factory {
public:
    Factory();
    ~Factory();
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;

    // The player's rider at the start of the world group's road. The course is borrowed: it
    // outlives the riders in every scene (the scene disposes of the factory first).
    std::shared_ptr<PlayerRider> addPlayer(const platform::GroupPtr& world, CourseManager::Course& course,
                                           Listener listener = {});
    // Computer riders: "enemy", "solvick" or "cpu" (they stomp other riders), the rival rider
    // "dokuro" of rival `rivalNo`, and the companions "friend1" to "friend3".
    std::shared_ptr<ComputerRider> addEnemy(const std::string& kind, const platform::GroupPtr& world,
                                            CourseManager::Course& course, double x, double y, double minSpin,
                                            const std::shared_ptr<PlayerRider>& player, Listener listener = {});
    std::shared_ptr<ComputerRider> addDokuro(const std::string& kind, const platform::GroupPtr& world,
                                             CourseManager::Course& course, double x, double y, double minSpin,
                                             const std::shared_ptr<PlayerRider>& player, int rivalNo,
                                             Listener listener = {});
    std::shared_ptr<ComputerRider> addFriend(const std::string& kind, const platform::GroupPtr& world,
                                             CourseManager::Course& course, double x, double y, double minSpin,
                                             const std::shared_ptr<PlayerRider>& player, Listener listener = {});
    // Appends a rider made elsewhere and starts its frame step (computer riders).
    void add(const std::shared_ptr<Rider>& rider);
    // Disposes of the first rider of the list until the list is empty.
    void dispose();

    double forceFactor() const { return m_state->forceFactor; }
    void setForceFactor(double f) { m_state->forceFactor = f; }
    const std::vector<std::shared_ptr<Rider>>& riders() const { return m_state->riders; }
    const std::shared_ptr<FactoryState>& shared() const { return m_state; }

private:
    std::shared_ptr<FactoryState> m_state;
};

// A new factory with no riders and force factor 1; turns the grow flag off.
std::unique_ptr<Factory> create();

} // namespace CharaManager
