/*
 * Appends each rival asked for to a shared log, using a fresh log when given null.
 */
#include "standins/run/StandInRivalRiders.hpp"

#include "platform/Log.hpp"

namespace Game {

StandInRivalRiders::StandInRivalRiders(std::shared_ptr<Log> log)
    : m_log(log ? std::move(log) : std::make_shared<Log>()) {}

void StandInRivalRiders::addDokuro(int rivalNo) {
    m_log->push_back({"dokuro", rivalNo});
    platform::logOnce("rival-stand-in", "race: no computer riders yet; rival riders are only counted");
}

void StandInRivalRiders::addEnemy(const std::string& kind) {
    m_log->push_back({kind, 0});
    // Shares its key with addDokuro, so whichever runs first writes the notice for both.
    platform::logOnce("rival-stand-in", "race: no computer riders yet; rival riders are only counted");
}

} // namespace Game
