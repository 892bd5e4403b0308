#pragma once
#include "core/TimerManager.hpp"
#include "platform/Display.hpp"
#include "platform/Random.hpp"
#include "progression/ChallengeList.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

// The rival race of a run: rival riders that come close, rivals passed and saved at once, and
// the rival who joins at 800 m.
namespace Game {

// How the run brings in the race's computer riders.
class RivalSpawners {
public:
    virtual ~RivalSpawners() = default;
    // A rider of kind "dokuro" for rival `rivalNo`.
    virtual void addDokuro(int rivalNo) = 0;
    // A rider of `kind` ("enemy" for the 800 m rival).
    virtual void addEnemy(const std::string& kind) = 0;
};

// One rival of the race group from the current rival on.
struct RaceRow {
    double target = 0;
    double approach = 0; // target − 2500; a rider comes once the score is within 3000
    std::string name;
};

// What of the run scene the race acts on; the scene lends it for the race's whole life.
struct RivalStage {
    TimerManager& timers;
    platform::Group& hud;
    std::shared_ptr<platform::Text> targetText;
    // Replaced on every pass, removed when the group is done.
    std::shared_ptr<platform::Image>& rivalImage;
    const std::map<int, std::shared_ptr<platform::Image>>& crosses;
    std::function<void(bool)> setFlatFlg;
    std::function<bool()> isPlayerCrashed;
    // Cancels the pending commentary line and shows the next one now.
    std::function<void()> showLineNow;
};

struct RivalSetup {
    bool raceOn = false;
    int currentRival = 1;
    // The current rival's target after the discount for failed tries.
    double loadTarget = 0;
    // Read while the race is made; not kept.
    const ChallengeList::Rivals* rivals = nullptr;
    int bike = 1;
    int skillNo = 0;
    platform::Random* random = nullptr;
};

// Bike 3's chance in 20 of keeping the 800 m rival away, by the bike's level.
int bikeLuckChance(int level);

class RivalRace {
public:
    RivalRace(const RivalSetup& setup, RivalStage stage, std::unique_ptr<RivalSpawners> spawners);
    ~RivalRace();
    RivalRace(const RivalRace&) = delete;
    RivalRace& operator=(const RivalRace&) = delete;

    // The race's part of one frame of the scoring loop, after the points of the frame.
    void frame(int64_t score, int distance);

    int approachCursor() const { return m_approach; }
    int passCursor() const { return m_pass; }
    // The last rival of the race group.
    int lastRival() const { return m_last; }
    const std::map<int, RaceRow>& rows() const { return m_rows; }
    bool is800Done() const { return m_done800; }
    RivalSpawners& spawners() { return *m_spawners; }

private:
    void approach(int64_t score);
    void pass(int64_t score);
    void at800(int distance);
    void rivalArrives();

    RivalStage m_stage;
    std::unique_ptr<RivalSpawners> m_spawners;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    bool m_raceOn = false;
    int m_group = 1;
    int m_last = 0;
    int m_approach = 1;
    int m_pass = 1;
    std::map<int, RaceRow> m_rows;
    std::map<int, int> m_rawScores;
    std::string m_prefecture;
    int m_bike = 1;
    int m_skillNo = 0;
    platform::Random* m_random = nullptr;
    bool m_done800 = false;
};

} // namespace Game
