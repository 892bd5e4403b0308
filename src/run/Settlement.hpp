#pragma once
#include "services/ClearTerms.hpp"

#include <cstdint>
#include <optional>
#include <string>

// The end of a run: what it settles into the player record, and the answers the result chain
// shows afterwards. Everything the run earns is in the record, saved, before the first dialog
// opens, so a player who leaves on a dialog keeps it.
namespace Game {

// What the run scene knew when the rider crashed.
struct RunSummary {
    int64_t score = 0;
    int metres = 0; // `scoreDistance`
    std::string stageType = "normal";
    int bike = 1;
    // The 17 term counters; the score's slot is overwritten by the settled score.
    TermCounters counters{};
    int superDropCnt = 0;
    int zenriExp = 0; // the bike experience the course counted
    int skillNo = 0;  // the pre-run item of this run
    std::string zenriSkillName;
    double zenriSkillValue = 0;
    // Read when the run was created.
    int vostrelAllCleared = 0;
    bool openTerms = false;
    bool misstionClear = false;
    double loadTarget = 0;
    int potPoints = 0, potGoldPoints = 0, potSeasonPoints = 0;
    int localHour = 0;
};

struct Settlement {
    int64_t score = 0; // with the milestone bonuses
    bool newBest = false;
    int metres = 0;
    std::string stageType;
    // Challenge numbers around a beaten rival; none when no rival was beaten.
    std::optional<int> previous, next;
    // The event stage check; none when none ran.
    std::optional<bool> cleared;
    int friendGet = 0; // a cleared Vostrel stage's companion or gems, else 0
    int itemGet = 0;   // a cleared Wumbel stage's item, else 0
    int runExp = 0;
    int superDropCnt = 0; // after every gem bonus
    bool eventBranch = false;
    // The checks, answered and applied before the save.
    bool levelled = false;
    bool pot = false;
    bool station = false;
    bool south = false;
    int potPoints = 0, potGoldPoints = 0, potSeasonPoints = 0;
};

// Settles the run into the record and saves it, with the calls to the game service, analytics,
// the life ticker, the event level lists and the pot festival on the way.
Settlement settle(const RunSummary& run);

// The level check: at most one level, lives and 30 big gems with it; no change at the top
// level. Changes memory only.
bool levelCheck(int64_t runExp);

} // namespace Game
