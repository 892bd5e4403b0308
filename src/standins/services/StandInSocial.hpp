#pragma once
#include "services/Social.hpp"

#include <string>
#include <vector>

// The social service until it is built: the device registration and the present fetch that
// the notifications ask for are kept, in order, and logged; nothing is sent.
namespace standins {

class StandInSocial final : public services::Social {
public:
    void asyncRegisterDevice(const std::string& token) override;
    void asyncFetchPresents() override;
    // "asyncRegisterDevice TOKEN", "asyncFetchPresents".
    const std::vector<std::string>& calls() const { return m_calls; }

private:
    void record(std::string call);
    std::vector<std::string> m_calls;
};

} // namespace standins
