#pragma once
#include "services/RunResults.hpp"

#include <cstdint>
#include <optional>
#include <string>

// The festival's current gold pot: how much it takes, how damaged it looks and which design it
// wears. The festival dialog, the records collection and the run's pot sign all read it here,
// so the three always show the same pot.
namespace GoldPot {

struct Pot {
    int64_t durability = 0; // damage that breaks it
    int64_t percent = 0;    // damage dealt, in percent of the durability
    int stage = 1;          // picture stage, 1 intact to 6 most damaged
    int design = 0;         // one of ten designs
    std::string image;      // "item_db_gold<design>_<stage>.png"
};

// Pot number `number` (from 1) after `damage` points. A number below 1 counts as the first
// pot and negative damage as none; values past any real record are held at a large bound.
Pot pot(int64_t number, int64_t damage);

// The picture stage for a damage percentage.
int stageOf(int percent);

// The pot the player record holds now.
Pot current();

// One run's points dealt to the record's pot, as they were applied.
struct Hit {
    int64_t number = 1;     // the pot that took the points
    int64_t oldDamage = 0;  // its damage before
    int64_t durability = 0; // its durability
    int64_t damage = 0;     // its damage after (kept as dealt, past the durability too)
    int64_t percent = 0;
    int64_t points = 0;
    bool broken = false;
    int rewardRow = 0;    // GoldItemList row granted; 0 when the pot held
    bool newBike = false; // the reward was a bike the player did not own
    // The pot the record holds now: the next one after a break.
    int64_t heldNumber() const { return broken ? number + 1 : number; }
};

// Adds the points to the record's pot, breaks it at 100 percent (the next pot starts from no
// damage; the surplus is lost), draws and grants the reward, and saves. The hit then waits
// for the festival dialog, which shows it instead of applying the points again.
Hit hitPot(int64_t points);
// The same change, without leaving a hit to show.
Hit applyHit(int64_t points);
// The hit waiting to be shown, taken once.
std::optional<Hit> takePendingHit();
bool hasPendingHit();

// The reward row a broken pot of class `rewardClass` (its number mod 10) gives: a draw of the
// side generator, which leaves the courses of the seed alone; none for the class that always
// gives the same.
int drawReward(int rewardClass);
// Grants row `row` in memory (the caller saves); true when it gave a bike not owned before.
bool grantReward(int row);

// The run's settlement reaches the pot through this: its points are a hitPot each run.
class Festival final : public services::PotFestival {
public:
    void hitPot(int64_t total) override;
};

} // namespace GoldPot
