#pragma once
#include <cstdint>
#include <string>

// The rules by which the run, the milestone popups and the records read the two distance
// ladders (StationList and NankyokuList).
namespace Milestones {

enum class Ladder {
    Station,  // climbed by the best no-miss distance
    Nankyoku, // climbed by the total distance
};

// The rung a distance in metres stands on: the highest row whose distance is at most it. Row 0
// below the first milestone (a negative distance, from a damaged record, too); the last row at
// or past the last milestone.
int currentRung(Ladder ladder, int64_t distance);

// Whether the climbing distance reaches the row above the stored rung. False at once when the
// stored rung is the last one (or past it); a stored rung below 0 counts as row 0.
bool reachesNextRung(Ladder ladder, int64_t storedRung, int64_t distance);

// The run's score with both bonuses: score + floor(score × r1) + floor(score × r2), r1 and r2
// the rates of the given rungs, each product floored on its own. A rung the ladder does not
// have pays nothing.
int64_t scoreWithBonus(int64_t score, int64_t stationRung, int64_t nankyokuRung);
// The same with the rungs the player record holds at this moment.
int64_t scoreWithBonus(int64_t score);

// A number as the ladders show it: the shortest decimal of at most 14 significant digits, so
// that 0.017 × 100 reads "1.7" and 16000 / 1000 reads "16".
std::string numberText(double value);
// A rung's rate in percent ("2.8" for 28 thousandths).
std::string percentText(int thousandths);

} // namespace Milestones
