#pragma once
#include <cstdint>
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

} // namespace GoldPot
