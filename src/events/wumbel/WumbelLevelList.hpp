#pragma once
#include "services/EventLevelLists.hpp"

// The Wumbel event's level list: the bike-8 level table, the 60 stages' clear terms with the
// levels their clearing opens, and the tier codes of the companion app. It keeps no state:
// every call reads the player record and the settings, and the tables are constants (the
// debug build keeps the same rows).
namespace events {

class WumbelLevels final : public services::WumbelLevels {
public:
    std::optional<WumbelLevelRow> getLevelList(int level) override;
    bool checkCanLevelup() override;
    // Tier k's code from the setting `wumbel_tier_codes` (six codes of 8 hexadecimal digits,
    // comma-separated); 0 for any other k, and for every k while the setting is unset or
    // malformed.
    UrlSchemeParam getUrlSchemeParam(int k) override;
    std::optional<ClearTermRow> getClearTerms(int stage) override;
    int checkItemGet(int stage) override;
    bool checkStageClear(const TermCounters& counters) override;
};

// The stored companion achievement level, held to 0..6 whatever the record holds: the record is
// outside input, and a text "3" counts as 3.
int incentiveLevel();

} // namespace events
