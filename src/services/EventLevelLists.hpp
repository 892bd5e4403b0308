#pragma once
#include "services/ClearTerms.hpp"

#include <optional>
#include <string>
#include <vector>

// The event level lists as the run, the core and the menus read them. With no list installed
// a stage has no terms, no reward and no bonus, and no stage is cleared.

// A level row of the Vostrel bike (bike 6): the clay-pot bonus, and the price in big gems and
// the player level the step to the next level asks for (0 for none).
struct VostrelLevelRow {
    int bonus = 0; // percent
    int deka = 0;
    int level = 0;
};

// The event bike's level row.
struct EventLevelRow {
    double bonus = 0; // percent
};

namespace services {

class VostrelLevels {
public:
    virtual ~VostrelLevels() = default;
    // The row of a bike-6 level 1 to 10, with the prices of the platform in force.
    virtual std::optional<VostrelLevelRow> getLevelList(int level);
    // The step from the current bike-6 level to the next can be bought now.
    virtual bool checkCanLevelup();
    // Companion 1 to 4 in the player's user group; nothing for any other number.
    virtual std::optional<std::string> getFriendName(int n);
    virtual std::optional<std::string> getFriendImage(int n);
    // The seconds the companion adds to the clay-pot fever, as the friend popup says them.
    virtual std::optional<int> getFriendDbTime(int n);
    // Stages 1 to the last in order; the length is the last stage.
    virtual std::vector<ClearTermRow> getClearTermsList();
    virtual std::optional<ClearTermRow> getClearTerms(int stage);
    // The current stage is cleared by the run's counters.
    virtual bool checkStageClear(const TermCounters& counters);
    // Grants and saves a cleared stage's reward: the companion 1 to 4, or the big gems added;
    // 0 when the stage has none.
    virtual int checkFriendGet(int stage);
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
std::optional<VostrelLevelRow> getLevelList(int level);
bool checkCanLevelup();
std::optional<std::string> getFriendName(int n);
std::optional<std::string> getFriendImage(int n);
std::optional<int> getFriendDbTime(int n);
std::vector<ClearTermRow> getClearTermsList();
std::optional<ClearTermRow> getClearTerms(int stage);
bool checkStageClear(const TermCounters& counters);
int checkFriendGet(int stage);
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
