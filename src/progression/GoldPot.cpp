#include "progression/GoldPot.hpp"

#include "core/SaveData.hpp"

#include <algorithm>

namespace GoldPot {

int stageOf(int percent) {
    if (percent < 5) return 1;
    if (percent < 14) return 2;
    if (percent < 34) return 3;
    if (percent < 54) return 4;
    if (percent < 74) return 5;
    return 6;
}

Pot pot(int64_t number, int64_t damage) {
    // Far past any real record, and small enough that the sums below cannot overflow.
    constexpr int64_t MOST_POTS = 1'000'000'000'000;
    constexpr int64_t MOST_DAMAGE = 1'000 * MOST_POTS;
    Pot p;
    number = std::clamp<int64_t>(number, 1, MOST_POTS);
    damage = std::clamp<int64_t>(damage, 0, MOST_DAMAGE);
    p.durability = 40 + 10 * number;
    // In whole numbers, so a pot never looks one stage off from rounding.
    p.percent = damage * 100 / p.durability;
    p.stage = stageOf(static_cast<int>(std::min<int64_t>(p.percent, 100)));
    p.design = static_cast<int>(number % 10);
    p.image = "item_db_gold" + std::to_string(p.design) + "_" + std::to_string(p.stage) + ".png";
    return p;
}

Pot current() { return pot(SaveData::getGoldNumber().toInt(1), SaveData::getGoldPoint().toInt(0)); }

} // namespace GoldPot
