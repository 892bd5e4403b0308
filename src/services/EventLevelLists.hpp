#pragma once
#include "services/ClearTerms.hpp"

#include <optional>
#include <string>
#include <variant>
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

// A level row of the Wumbel bike (bike 8): the big-gem bonus, the price of the step to the next
// level, and what that step asks for: the companion achievement level and the stage that must
// have been passed (0 for none).
struct WumbelLevelRow {
    int bonus = 0; // percent
    int deka = 0;
    int term1 = 0;
    int term2 = 0;
    std::string stageTxt;
    std::string name;
};

// The tier code sent to the companion app: the configured text for tiers 1 to 6, else 0.
using UrlSchemeParam = std::variant<int, std::string>;

// A level row of the Solvick bike (bike 7): the score of that level's challenge, its score
// bonus, its own price and the bike's name at that level.
struct SolvickLevelRow {
    int score = 0;
    int bonus = 0; // percent
    int deka = 0;
    std::string name;
};

// A level row of the Lunbo bike (bike 9): how long the rider grows big, and its names.
struct LunboLevelRow {
    int btime = 0; // ms
    std::string name;
    std::string jname;
};

// A rung of the Pelbrix ticket ladder (bike 5): how long the rider stays giant, the tickets of
// the step up to it, its rider picture and the costumes it unlocks.
struct PelbrixLevelRow {
    int btime = 0; // ms
    int pass = 0;
    std::string image;
    int costume = 0;
};

namespace LunboLevelList {
// monostate is "nothing": an unknown kind, or an index the table does not have.
using AnyTable = std::variant<std::monostate, std::vector<LunboLevelRow>, std::vector<ClearTermRow>>;
using AnyEntry = std::variant<std::monostate, LunboLevelRow, ClearTermRow>;
} // namespace LunboLevelList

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
    // The row of a bike-8 level 1 to 10.
    virtual std::optional<WumbelLevelRow> getLevelList(int level);
    // The step from the current bike-8 level to the next can be bought now.
    virtual bool checkCanLevelup();
    virtual UrlSchemeParam getUrlSchemeParam(int k);
    virtual std::optional<ClearTermRow> getClearTerms(int stage);
    // The bike level that clearing the stage opens; 0 for none. Grants nothing.
    virtual int checkItemGet(int stage);
    // The current stage is cleared by the run's counters.
    virtual bool checkStageClear(const TermCounters& counters);
};

class SolvickLevels {
public:
    virtual ~SolvickLevels() = default;
    // The row of a bike-7 level 0 to 10, with the price of the platform in force.
    virtual std::optional<SolvickLevelRow> getLevelList(int level);
    // The next bike-7 level can be bought now.
    virtual bool checkCanLevelup();
    // Challenges 1 to 10 and the all-cleared row 11.
    virtual std::vector<ClearTermRow> getClearTermsList();
    virtual std::optional<ClearTermRow> getClearTerms(int k);
    // The current challenge is met by the run's counters.
    virtual bool checkStageClear(const TermCounters& counters);
};

class LunboLevels {
public:
    virtual ~LunboLevels() = default;
    // "LEVELLIST": the bike-9 levels 1 to 8; "CLEARTERM": missions 1 to 105.
    virtual LunboLevelList::AnyTable get(const std::string& kind);
    virtual LunboLevelList::AnyEntry get(const std::string& kind, int index);
    // The current mission is met by the run's counters; always once all are done.
    virtual bool checkStageClear(const TermCounters& counters);
};

class PelbrixLevels {
public:
    virtual ~PelbrixLevels() = default;
    virtual void init() {}
    virtual int size() { return 0; }
    // Levels 1 to size(); nothing for any other level.
    virtual std::optional<PelbrixLevelRow> getData(int /*level*/) { return std::nullopt; }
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
std::optional<WumbelLevelRow> getLevelList(int level);
bool checkCanLevelup();
UrlSchemeParam getUrlSchemeParam(int k);
std::optional<ClearTermRow> getClearTerms(int stage);
int checkItemGet(int stage);
bool checkStageClear(const TermCounters& counters);
} // namespace WumbelLevelList

namespace SolvickLevelList {
std::optional<SolvickLevelRow> getLevelList(int level);
bool checkCanLevelup();
std::vector<ClearTermRow> getClearTermsList();
std::optional<ClearTermRow> getClearTerms(int k);
bool checkStageClear(const TermCounters& counters);
} // namespace SolvickLevelList

namespace LunboLevelList {
AnyTable get(const std::string& kind);
AnyEntry get(const std::string& kind, int index);
bool checkStageClear(const TermCounters& counters);
} // namespace LunboLevelList

namespace PelbrixLevelList {
void init();
int size();
std::optional<PelbrixLevelRow> getData(int level);
} // namespace PelbrixLevelList
