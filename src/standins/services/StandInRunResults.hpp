#pragma once
#include "services/RunResults.hpp"

// Until the clay-pot festival and the rating request are built.
namespace standins {

// The attack points are added to the current pot's damage, and nothing breaks it.
class StandInPotFestival final : public services::PotFestival {
public:
    void hitPot(int64_t total) override;
};

// The native rating prompt is off while USE_LIBRARY is: the answer is "later" at once.
class StandInRateDialog final : public services::Rating {
public:
    void show(std::function<void(const std::string& answer)> listener) override;
};

} // namespace standins
