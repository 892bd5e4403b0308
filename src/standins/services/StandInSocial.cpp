/*
 * Both calls go through record, which logs the text and appends it to m_calls, so nothing is
 * merged or dropped.
 */
#include "standins/services/StandInSocial.hpp"

#include "platform/Log.hpp"

namespace standins {

void StandInSocial::asyncRegisterDevice(const std::string& token) { record("asyncRegisterDevice " + token); }

void StandInSocial::asyncFetchPresents() { record("asyncFetchPresents"); }

void StandInSocial::record(std::string call) {
    platform::logLine("social: stand-in, not sent: " + call);
    m_calls.push_back(std::move(call));
}

} // namespace standins
