#pragma once
#include "run/GameRival.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Game {

// The race's riders until the computer riders ride: each one asked for is written down, and
// nothing rides.
class StandInRivalRiders final : public RivalSpawners {
public:
    struct Added {
        std::string kind;
        int rivalNo = 0; // 0 for riders of addEnemy
    };
    using Log = std::vector<Added>;

    // `log` is shared with whoever wants to read it; a fresh one when absent.
    explicit StandInRivalRiders(std::shared_ptr<Log> log = std::make_shared<Log>());

    void addDokuro(int rivalNo) override;
    void addEnemy(const std::string& kind) override;

    const Log& added() const { return *m_log; }

private:
    std::shared_ptr<Log> m_log;
};

} // namespace Game
