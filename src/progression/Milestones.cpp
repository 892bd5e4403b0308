/*
 * Reads both distance ladders through one set of functions, so that they follow the same rules.
 * rung turns a ladder and a row number into a plain Rung, and currentRung, reachesNextRung and the
 * score bonus build on it. The short scoreWithBonus takes both rungs from the player record at the
 * time of the call.
 */
#include "progression/Milestones.hpp"

#include "core/SaveData.hpp"
#include "progression/NankyokuList.hpp"
#include "progression/StationList.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace Milestones {
namespace {

struct Rung {
    int64_t distance;
    int64_t scoreup; // thousandths
};

int size(Ladder ladder) { return ladder == Ladder::Station ? StationList::size() : NankyokuList::size(); }

template <class Row> std::optional<Rung> rungOf(const Row* row) {
    if (!row) return std::nullopt;
    return Rung{row->distance, row->scoreup};
}

std::optional<Rung> rung(Ladder ladder, int64_t row) {
    // The range is tested on the 64-bit value before narrowing, so a huge stored row cannot wrap
    // round into a valid one.
    if (row < 0 || row > size(ladder)) return std::nullopt;
    const int n = static_cast<int>(row);
    return ladder == Ladder::Station ? rungOf(StationList::getData(n)) : rungOf(NankyokuList::getData(n));
}

// Rates are whole thousandths so that the product is floored exactly: as a binary fraction
// 0.051 × 5000 comes out just under 255.
int64_t bonus(int64_t score, Ladder ladder, int64_t row) {
    const auto r = rung(ladder, row);
    if (!r) return 0;
    const int64_t product = score * r->scoreup;
    int64_t q = product / 1000;
    // Division truncates towards zero, so a negative product with a remainder needs one less: -5 ×
    // 51 is -255, which gives 0 and then -1.
    if (product % 1000 != 0 && product < 0) --q;
    return q;
}

} // namespace

int currentRung(Ladder ladder, int64_t distance) {
    // Going down from the top, the first row that fits is the highest; row 0 is the fallback and
    // is not compared.
    for (int row = size(ladder); row > 0; --row)
        if (rung(ladder, row)->distance <= distance) return row;
    return 0;
}

bool reachesNextRung(Ladder ladder, int64_t storedRung, int64_t distance) {
    if (storedRung >= size(ladder)) return false;
    // The test above guarantees that this row exists, so the optional holds a value.
    return distance >= rung(ladder, std::max<int64_t>(storedRung, 0) + 1)->distance;
}

int64_t scoreWithBonus(int64_t score, int64_t stationRung, int64_t nankyokuRung) {
    return score + bonus(score, Ladder::Station, stationRung) + bonus(score, Ladder::Nankyoku, nankyokuRung);
}

int64_t scoreWithBonus(int64_t score) {
    return scoreWithBonus(score, SaveData::getStation().toInt(0), SaveData::getNankyoku().toInt(0));
}

std::string numberText(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", value);
    return buf;
}

std::string percentText(int thousandths) { return numberText(thousandths / 10.0); }

} // namespace Milestones
