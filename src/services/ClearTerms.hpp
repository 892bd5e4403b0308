#pragma once
#include <array>
#include <cstdint>
#include <string>

// The clear terms of an event stage (or mission), one record type and one rule for every event
// level list; each list keeps its own tables.

// The condition codes, in the order the run passes its counters.
enum TermCode : int {
    TERM_SCORE = 1, // the run's score as settled
    TERM_DK_GREEN,  // green big gems picked up
    TERM_DK_ORANGE, // orange big gems
    TERM_DK_GOLD,   // gold big gems
    TERM_DB_GREEN,  // clay-pot entries made by three green big gems
    TERM_DB_ORANGE, // ... three orange
    TERM_DB_GOLD,   // ... three gold
    TERM_DB_NUM,    // clay-pot entries
    TERM_ZENRI,     // the number of the bike ridden: met only when equal
    TERM_GOOD,      // likes (whole gem chains)
    TERM_CANNON,    // cannons entered
    TERM_MOTOR,     // fans taken
    TERM_PROPELLER, // bamboo-copters taken
    TERM_CAVE,      // caves entered
    TERM_DISTANCE,  // metres run
    TERM_JUMP,      // jumps
    TERM_BEE_DAMA,  // marbles
    TERM_CODE_COUNT = TERM_BEE_DAMA,
};

// The run's counters of the stage terms: code c at index c - 1.
using TermCounters = std::array<int64_t, TERM_CODE_COUNT>;

// A stage's (or a mission's) clear terms: the first term, a second one (code 0 for none), the
// reward (0 none, 1 to 4 a companion, 5 and above big gems, `item_num` of them), the goal text
// and the place name. The lists that have fewer fields leave the others empty.
struct ClearTermRow {
    int terms1 = 0;
    int trnum1 = 0;
    int terms2 = 0;
    int trnum2 = 0;
    int item = 0;
    int item_num = 0;
    std::string explain;
    std::string name;
};

// A record as a list's constant table holds it.
struct ClearTermData {
    int terms1, trnum1, terms2, trnum2, item, item_num;
    const char* explain;
    const char* name;
};

namespace ClearTerm {

ClearTermRow fromData(const ClearTermData& d);

// The counter of `code` has reached `target`; for the bike, equals it. A code outside 1..17
// never holds, so a stage with one can never be cleared.
bool isMet(int code, int64_t target, const TermCounters& counters);

// Both terms of the record hold; a second code of 0 always does.
bool isCleared(const ClearTermRow& row, const TermCounters& counters);

// The row as the debug tables have it: a tenth of each target, at least 1; the bike of code 9
// stays the bike.
ClearTermRow debugRow(ClearTermRow row);

} // namespace ClearTerm
