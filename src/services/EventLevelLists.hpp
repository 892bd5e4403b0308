#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The event level lists as the run, the core and the menus read them. With no list installed
// a stage has no terms, no reward and no bonus, and no stage is cleared.

// A stage's (or a mission's) clear terms: term codes 1 to 17, 0 for none; the reward of the
// stages that give one and the stage's place name.
struct ClearTermRow {
    int terms1 = 0;
    double trnum1 = 0;
    int terms2 = 0;
    double trnum2 = 0;
    int item = 0;
    int item_num = 0;
    std::string explain;
    std::string name;
};

// The event bike's level row.
struct EventLevelRow {
    double bonus = 0; // percent
};

// The run's counters of the stage terms, in the order of the term codes 1 to 17.
using TermCounters = std::array<int64_t, 17>;

namespace services {

class VostrelLevels {
public:
    virtual ~VostrelLevels() = default;
    virtual ClearTermRow getClearTerms(int stage);
    virtual std::vector<ClearTermRow> getClearTermsList();
    virtual bool checkStageClear(const TermCounters& counters);
    // The stage's reward: a companion 1 to 4, more for big gems; 0 for none.
    virtual int checkFriendGet(int stage);
    virtual EventLevelRow getLevelList(int level);
};

class WumbelLevels {
public:
    virtual ~WumbelLevels() = default;
    virtual ClearTermRow getClearTerms(int stage);
    virtual bool checkStageClear(const TermCounters& counters);
    // The stage's item reward; 0 for none.
    virtual int checkItemGet(int stage);
    virtual EventLevelRow getLevelList(int level);
};

class SolvickLevels {
public:
    virtual ~SolvickLevels() = default;
    virtual ClearTermRow getClearTerms(int stage);
    virtual std::vector<ClearTermRow> getClearTermsList();
    virtual bool checkStageClear(const TermCounters& counters);
};

class LunboLevels {
public:
    virtual ~LunboLevels() = default;
    // Kind "CLEARTERM": the mission row.
    virtual ClearTermRow get(const std::string& kind, int index);
    virtual bool checkStageClear(const TermCounters& counters);
};

class PelbrixLevels {
public:
    virtual ~PelbrixLevels() = default;
    virtual void init() {}
};

} // namespace services

namespace VostrelLevelList {
ClearTermRow getClearTerms(int stage);
std::vector<ClearTermRow> getClearTermsList();
bool checkStageClear(const TermCounters& counters);
int checkFriendGet(int stage);
EventLevelRow getLevelList(int level);
} // namespace VostrelLevelList

namespace WumbelLevelList {
ClearTermRow getClearTerms(int stage);
bool checkStageClear(const TermCounters& counters);
int checkItemGet(int stage);
EventLevelRow getLevelList(int level);
} // namespace WumbelLevelList

namespace SolvickLevelList {
ClearTermRow getClearTerms(int stage);
std::vector<ClearTermRow> getClearTermsList();
bool checkStageClear(const TermCounters& counters);
} // namespace SolvickLevelList

namespace LunboLevelList {
ClearTermRow get(const std::string& kind, int index);
bool checkStageClear(const TermCounters& counters);
} // namespace LunboLevelList

namespace PelbrixLevelList {
void init();
} // namespace PelbrixLevelList
