/*
 * Works out a pot's durability, damage percentage and picture from its number, and applies a run's
 * points to the pot in the player record. applyHit stores the damage and, at 100 percent, moves
 * the record to the next pot, draws a row with drawReward and passes it to grantReward. hitPot
 * does the same and then leaves the hit in the game context, where takePendingHit collects it and
 * empties the slot.
 */
#include "progression/GoldPot.hpp"

#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "progression/GoldItemList.hpp"
#include "progression/LevelList.hpp"

#include <algorithm>
#include <array>

namespace GoldPot {

// Each limit belongs to the higher stage: 4 gives stage 1, 5 gives stage 2, and 74 already gives
// stage 6.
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
    // With this bound damage * 100 reaches at most 10^17, well inside int64_t.
    constexpr int64_t MOST_DAMAGE = 1'000 * MOST_POTS;
    Pot p;
    number = std::clamp<int64_t>(number, 1, MOST_POTS);
    damage = std::clamp<int64_t>(damage, 0, MOST_DAMAGE);
    // Pot 3 takes 70 points, so 35 damage is 50 percent and shows stage 4. Since number is at
    // least 1, the divisor is at least 50.
    p.durability = 40 + 10 * number;
    // In whole numbers, so a pot never looks one stage off from rounding.
    p.percent = damage * 100 / p.durability;
    // Capped before the cast, because the percentage of a heavily overdamaged pot may not fit an
    // int.
    p.stage = stageOf(static_cast<int>(std::min<int64_t>(p.percent, 100)));
    p.design = static_cast<int>(number % 10);
    p.image = "item_db_gold" + std::to_string(p.design) + "_" + std::to_string(p.stage) + ".png";
    return p;
}

Pot current() { return pot(SaveData::getGoldNumber().toInt(1), SaveData::getGoldPoint().toInt(0)); }

namespace {

constexpr int MAX_BIKE_LEVEL = 5;
// Far past any real run, so the sums stay small.
constexpr int64_t MOST_POINTS = 1'000'000'000;

// Draw d of 1..range gives the row of the band holding it.
struct Band {
    int to;
    int row;
};
// Bands are tried in order and the first whose end is not below the draw wins: in kEarly a 6
// passes 1, 2 and 5 and stops at 8, giving row 7. The ends must rise and the last must equal
// range. kEarly repeats its last band to fill the six places.
struct DrawTable {
    int range;
    std::array<Band, 6> bands;
};
// Rows: 2 to 4 the bikes, 5 the 500 gems, 6 the 300 gems, 7 the experience.
constexpr DrawTable kEarly = {10, {{{1, 3}, {2, 4}, {5, 6}, {8, 7}, {10, 5}, {10, 5}}}};
constexpr DrawTable kFifth = {20, {{{1, 2}, {3, 3}, {5, 4}, {10, 6}, {16, 7}, {20, 5}}}};
constexpr DrawTable kLate = {10, {{{1, 2}, {4, 3}, {7, 4}, {8, 6}, {9, 7}, {10, 5}}}};

struct Pending {
    std::optional<Hit> hit;
};
Pending& pending() { return core::GameContext::current().moduleState<Pending>(); }

} // namespace

int drawReward(int rewardClass) {
    // The % operator keeps the sign, so the second step lifts negative classes into 0 to 9: -3
    // becomes 7.
    rewardClass = ((rewardClass % 10) + 10) % 10;
    if (rewardClass == 1) return 2;
    // Classes 2 to 4 draw from kEarly, 5 from kFifth, and 0 and 6 to 9 from kLate.
    const DrawTable& t = rewardClass == 5 ? kFifth : (rewardClass <= 4 && rewardClass >= 2) ? kEarly : kLate;
    const int d = platform::Runtime::current().sideRandom().range(1, t.range);
    for (const Band& b : t.bands)
        if (d <= b.to) return b.row;
    return t.bands.back().row;
}

bool grantReward(int row) {
    if (GoldItemList::size() == 0) GoldItemList::init(); // a festival before the loading scene
    const GoldItemList::GoldItemRow* r = GoldItemList::getData(row);
    if (!r) {
        platform::logLine("GoldPot: no reward row " + std::to_string(row));
        return false;
    }
    using Grant = GoldItemList::GoldItemRow::Grant;
    switch (r->grant) {
    case Grant::BikeLevel: {
        const int64_t level =
            std::clamp<int64_t>(SaveData::getZenriHaveNo(r->value).toInt(0), 0, MAX_BIKE_LEVEL);
        // Going from level 0 to 1 is the one case reported as a new bike; a bike at level 5 is
        // written back as 5.
        const int64_t next = std::min<int64_t>(level + 1, MAX_BIKE_LEVEL);
        SaveData::setZenriHaveNo(r->value, next);
        return next == 1;
    }
    case Grant::Gems:
        SaveData::setLotGemNum(std::max<int64_t>(SaveData::getLotGemNum().toInt(0), 0) + r->value);
        return false;
    case Grant::Experience: {
        const int level =
            static_cast<int>(std::clamp<int64_t>(SaveData::getLevel().toInt(1), 1, LevelList::size()));
        // The highest level has no row above it, so returning here keeps getData(level + 1) from
        // giving nullptr.
        if (level >= LevelList::size()) return false;
        // One point short of the next level; experience already past that is kept.
        const int64_t target = LevelList::getData(level + 1)->needexp - 1;
        SaveData::setExp(std::max(SaveData::getExp().toInt(0), target));
        return false;
    }
    case Grant::None: return false;
    }
    return false;
}

Hit applyHit(int64_t points) {
    if (points < 0)
        platform::logLine("GoldPot: negative points " + std::to_string(points) + " count as none");
    Hit h;
    h.points = std::clamp<int64_t>(points, 0, MOST_POINTS);
    const Pot before = current();
    h.number = std::max<int64_t>(SaveData::getGoldNumber().toInt(1), 1);
    h.oldDamage = std::max<int64_t>(SaveData::getGoldPoint().toInt(0), 0);
    h.durability = before.durability;
    h.damage = h.oldDamage + h.points;
    SaveData::setGoldPoint(h.damage);
    h.percent = pot(h.number, h.damage).percent;
    // At this point the damage still belongs to the old pot. A break changes number, damage and
    // reward together, and the second save follows all three.
    SaveData::save();
    if (h.percent < 100) return h;
    h.broken = true;
    // Pot 1 with 45 damage and 10 new points stands at 55 of 50, which is 110 percent: pot 2
    // follows with 0 damage, and the hit still reports 55.
    SaveData::setGoldNumber(h.number + 1);
    SaveData::setGoldPoint(0);
    // h.number still names the pot that broke, so pot 11 counts as class 1 and gives row 2.
    h.rewardRow = drawReward(static_cast<int>(h.number % 10));
    h.newBike = grantReward(h.rewardRow);
    SaveData::save();
    return h;
}

Hit hitPot(int64_t points) {
    Hit h = applyHit(points);
    // There is one slot, so a further hit replaces one that has not been taken yet.
    pending().hit = h;
    return h;
}

std::optional<Hit> takePendingHit() {
    auto& p = pending();
    std::optional<Hit> h = std::move(p.hit);
    // A moved-from optional still counts as holding a value; without the reset hasPendingHit would
    // stay true.
    p.hit.reset();
    return h;
}

bool hasPendingHit() { return pending().hit.has_value(); }

// The namespace qualifier is needed: a plain hitPot would find this member and call itself without
// end.
void Festival::hitPot(int64_t total) { GoldPot::hitPot(total); }

} // namespace GoldPot
