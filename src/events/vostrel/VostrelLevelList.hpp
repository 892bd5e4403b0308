#pragma once
#include "core/SystemUtility.hpp"
#include "services/EventLevelLists.hpp"

// The Vostrel event's level list: the bike-6 level table, the 60 stages' clear terms in three
// laps of 20, the companions who join the player and the rules on them. It keeps no state:
// every call reads the player record, and the tables are constants.
namespace events {

class VostrelLevels final : public services::VostrelLevels {
public:
    // The debug table has the same rows with a tenth of the targets.
    explicit VostrelLevels(bool debugTable = SystemUtility::DEBUG_MODE) : m_debugTable(debugTable) {}

    std::optional<VostrelLevelRow> getLevelList(int level) override;
    bool checkCanLevelup() override;
    std::optional<std::string> getFriendName(int n) override;
    std::optional<std::string> getFriendImage(int n) override;
    std::optional<int> getFriendDbTime(int n) override;
    std::vector<ClearTermRow> getClearTermsList() override;
    std::optional<ClearTermRow> getClearTerms(int stage) override;
    bool checkStageClear(const TermCounters& counters) override;
    int checkFriendGet(int stage) override;

private:
    bool m_debugTable;
};

} // namespace events
