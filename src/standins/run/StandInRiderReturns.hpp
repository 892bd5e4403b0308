#pragma once
#include "run/GameEvents.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Game {

// Until the computer riders ride: each rider asked for is written down, and nothing rides.
class StandInRiderReturns final : public RiderReturns {
public:
    using Log = std::vector<std::string>;
    // `log` is shared with whoever wants to read it; a fresh one when absent.
    explicit StandInRiderReturns(std::shared_ptr<Log> log = std::make_shared<Log>());
    void addAgain(const std::string& kind) override;
    const Log& added() const { return *m_log; }

private:
    std::shared_ptr<Log> m_log;
};

} // namespace Game
