/*
 * Answers lookups in two constant tables, by kind and optionally by an index that starts at 1, and
 * tests a run's counters against the stored mission. Both get overloads make their rows with the
 * same helpers, so a whole table and a single entry agree. An unknown kind or an index out of
 * range gives a default-constructed value.
 */
#include "events/lunbo/LunboLevelList.hpp"

#include "core/SaveData.hpp"

#include <array>

namespace events {

namespace {

struct LevelData {
    int btime;
    const char* name;
    const char* jname;
};

// Bike-9 levels 1 to 8; the level follows the segments of missions cleared.
constexpr std::array<LevelData, 8> kLevels = {{
    {4000, "Lunbo", "ルンボ"},
    {4500, "Deka", "デカ"},
    {5000, "Angel", "エンゼル"},
    {6000, "Beautiful", "ビューティフル"},
    {7000, "Cute", "キュート"},
    {8000, "Deluxe", "デラックス"},
    {9000, "Elegant", "エレガント"},
    {10000, "Fascinate", "ファシネート"},
}};

struct MissionData {
    int terms1, trnum1;
    const char* explain;
};

constexpr MissionData kMissions[] = {
#include "events/lunbo/data/LunboMissions.inc"
};
constexpr int MISSIONS = static_cast<int>(std::size(kMissions));
// Stops the build when the included data gains or loses a row.
static_assert(MISSIONS == 105);

LunboLevelRow levelRow(int level) {
    const LevelData& d = kLevels[static_cast<size_t>(level - 1)];
    return {d.btime, d.name, d.jname};
}

// Does not check the index, so callers keep it within 1 to 105.
ClearTermRow mission(int index) {
    const MissionData& m = kMissions[index - 1];
    ClearTermRow row;
    row.terms1 = m.terms1;
    row.trnum1 = m.trnum1;
    row.explain = m.explain;
    return row;
}

} // namespace

LunboLevelList::AnyTable LunboLevels::get(const std::string& kind) {
    if (kind == "LEVELLIST") {
        std::vector<LunboLevelRow> rows;
        for (int level = 1; level <= static_cast<int>(kLevels.size()); ++level)
            rows.push_back(levelRow(level));
        return rows;
    }
    if (kind == "CLEARTERM") {
        std::vector<ClearTermRow> rows;
        rows.reserve(MISSIONS);
        for (int index = 1; index <= MISSIONS; ++index) rows.push_back(mission(index));
        return rows;
    }
    return {};
}

LunboLevelList::AnyEntry LunboLevels::get(const std::string& kind, int index) {
    if (kind == "LEVELLIST" && index >= 1 && index <= static_cast<int>(kLevels.size()))
        return levelRow(index);
    if (kind == "CLEARTERM" && index >= 1 && index <= MISSIONS) return mission(index);
    return {};
}

// The stored number is the mission being played: 1 tests the first row. From 106 on there is no
// row to test, and 0 or less is turned away before it could index the table.
bool LunboLevels::checkStageClear(const TermCounters& counters) {
    const int current = static_cast<int>(SaveData::getLunboStage().toInt(1));
    // Every mission done: nothing left to fail.
    if (current > MISSIONS) return true;
    if (current < 1) return false;
    return ClearTerm::isCleared(mission(current), counters);
}

} // namespace events
