#pragma once
#include "services/RunResults.hpp"

// Until the rating request is built.
namespace standins {

// The native rating prompt is off while USE_LIBRARY is: the answer is "later" at once.
class StandInRateDialog final : public services::Rating {
public:
    void show(std::function<void(const std::string& answer)> listener) override;
};

} // namespace standins
