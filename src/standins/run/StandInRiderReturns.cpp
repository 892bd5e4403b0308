/*
 * Appends the kind of each rider asked to return to a log shared with its reader, replacing a null
 * log.
 */
#include "standins/run/StandInRiderReturns.hpp"

#include "platform/Log.hpp"

namespace Game {

StandInRiderReturns::StandInRiderReturns(std::shared_ptr<Log> log)
    : m_log(log ? std::move(log) : std::make_shared<Log>()) {}

void StandInRiderReturns::addAgain(const std::string& kind) {
    m_log->push_back(kind);
    platform::logOnce("returns-stand-in", "run: no computer riders yet; riders coming back are only counted");
}

} // namespace Game
