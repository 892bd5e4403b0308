#pragma once
#include "services/EventLevelLists.hpp"

// The Pelbrix ticket ladder: 20 constant rungs, no state.
namespace events {

class PelbrixLevels final : public services::PelbrixLevels {
public:
    void init() override {}
    int size() override;
    std::optional<PelbrixLevelRow> getData(int level) override;
};

} // namespace events
