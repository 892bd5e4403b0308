#pragma once
#include "services/EventLevelLists.hpp"

// The Lunbo event's level list: the bike-9 levels and the 105 missions in seven segments of 15,
// each mission a single term. It keeps no state: every call reads the player record, and the
// tables are constants.
namespace events {

class LunboLevels final : public services::LunboLevels {
public:
    LunboLevelList::AnyTable get(const std::string& kind) override;
    LunboLevelList::AnyEntry get(const std::string& kind, int index) override;
    bool checkStageClear(const TermCounters& counters) override;
};

} // namespace events
