#pragma once
#include "core/SystemUtility.hpp"
#include "services/EventLevelLists.hpp"

// The Solvick event's level list: the bike-7 levels with each platform's prices and the ten
// score challenges with an all-cleared row. It keeps no state: every call reads the player
// record, and the tables are constants.
namespace events {

class SolvickLevels final : public services::SolvickLevels {
public:
    // The debug table asks a tenth of each score and second target.
    explicit SolvickLevels(bool debugTable = SystemUtility::DEBUG_MODE) : m_debugTable(debugTable) {}

    std::optional<SolvickLevelRow> getLevelList(int level) override;
    bool checkCanLevelup() override;
    std::vector<ClearTermRow> getClearTermsList() override;
    std::optional<ClearTermRow> getClearTerms(int k) override;
    bool checkStageClear(const TermCounters& counters) override;

private:
    bool m_debugTable;
};

} // namespace events
