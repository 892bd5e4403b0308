/*
 * Answers the event's rule questions from constant tables combined with the player record. Stage
 * data goes through toRow, which applies the debug scaling, so the full list, a single stage and
 * the clear check agree on the targets. Most calls only read; checkFriendGet also changes the
 * record and saves it.
 */
#include "events/vostrel/VostrelLevelList.hpp"

#include "core/SaveData.hpp"

#include <array>
#include <utility>

namespace events {

namespace {

// One row holds what a level gives and what leaving it costs: the bonus, the gem price on Android
// and elsewhere, and the player level needed, where 0 asks for none.
struct LevelData {
    int bonus, dekaAndroid, dekaElsewhere, level;
};

// Bike-6 levels 1 to 10. Level 10's price and player level are sentinels: the step beyond it
// can never be bought.
constexpr std::array<LevelData, 10> kLevels = {{
    {10, 100, 50, 0},
    {11, 200, 100, 0},
    {12, 200, 150, 5},
    {13, 300, 200, 7},
    {14, 400, 250, 0},
    {15, 500, 300, 10},
    {16, 600, 350, 15},
    {17, 700, 400, 20},
    {18, 800, 500, 25},
    {20, 990, 990, 990},
}};

constexpr ClearTermData kStages[] = {
#include "events/vostrel/data/VostrelStages.inc"
};
// Stops the build if the included data gains or loses a stage.
static_assert(std::size(kStages) == 60);

struct Companion {
    const char* name;
    const char* image;
};
// The order table stores the addresses of these objects, so they need static lifetime.
constexpr Companion P{"ナルフェ", "rider_vostrel1.png"};
constexpr Companion Q{"ポムちゃん", "rider_vostrel2.png"};
constexpr Companion R{"DJ TOVRIK", "rider_vostrel3.png"};
constexpr Companion PARTY_GUEST{"パーティーピーポ", "rider_vostrel4.png"};

// Companions 1 to 3 by user group 1 to 5; the last order for any other group (0 before the
// menu has drawn one).
constexpr std::array<std::array<const Companion*, 3>, 6> kOrders = {{
    {&P, &Q, &R},
    {&P, &R, &Q},
    {&Q, &R, &P},
    {&Q, &P, &R},
    {&R, &P, &Q},
    {&R, &Q, &P},
}};

constexpr int COMPANION_SLOTS = 3;

int recordInt(const SaveValue& v, int orElse) { return static_cast<int>(v.toInt(orElse)); }

// Number 4 is the guest for everyone, while 1 to 3 depend on the player's group. For group 3,
// number 2 takes the third order and its second entry, R. Numbers outside 1 to 4 give null, which
// the callers turn into an empty optional.
const Companion* companion(int n) {
    if (n == 4) return &PARTY_GUEST;
    if (n < 1 || n > 3) return nullptr;
    const int group = recordInt(SaveData::getVostrelUserType(), 0);
    const auto& order = group >= 1 && group <= 5 ? kOrders[static_cast<size_t>(group - 1)] : kOrders.back();
    return order[static_cast<size_t>(n - 1)];
}

ClearTermRow toRow(const ClearTermData& s, bool debugTable) {
    ClearTermRow row = ClearTerm::fromData(s);
    return debugTable ? ClearTerm::debugRow(std::move(row)) : row;
}

} // namespace

std::optional<VostrelLevelRow> VostrelLevels::getLevelList(int level) {
    if (level < 1 || level > static_cast<int>(kLevels.size())) return std::nullopt;
    const LevelData& d = kLevels[static_cast<size_t>(level - 1)];
    return VostrelLevelRow{d.bonus, SystemUtility::isAndroid() ? d.dekaAndroid : d.dekaElsewhere, d.level};
}

bool VostrelLevels::checkCanLevelup() {
    // The step is priced by the row of the level the bike has now. At level 4 outside Android it
    // takes 200 gems and player level 7. A stored 0 or a level above 10 has no row and answers
    // false.
    const auto row = getLevelList(recordInt(SaveData::getZenriHaveNo(6), 1));
    if (!row) return false;
    return SaveData::getLotGemNum().toInt(0) >= row->deka && SaveData::getLevel().toInt(1) >= row->level;
}

std::optional<std::string> VostrelLevels::getFriendName(int n) {
    if (const Companion* c = companion(n)) return c->name;
    return std::nullopt;
}

std::optional<std::string> VostrelLevels::getFriendImage(int n) {
    if (const Companion* c = companion(n)) return c->image;
    return std::nullopt;
}

std::optional<int> VostrelLevels::getFriendDbTime(int n) {
    if (n == 4) return 1;
    if (n >= 1 && n <= 3) return 2;
    return std::nullopt;
}

std::vector<ClearTermRow> VostrelLevels::getClearTermsList() {
    std::vector<ClearTermRow> rows;
    rows.reserve(std::size(kStages));
    for (const auto& s : kStages) rows.push_back(toRow(s, m_debugTable));
    return rows;
}

std::optional<ClearTermRow> VostrelLevels::getClearTerms(int stage) {
    // Stages count from 1 and the array from 0, so the range is checked before the subtraction.
    // Past stage 60 there are no terms, and checkStageClear then answers false.
    if (stage < 1 || stage > static_cast<int>(std::size(kStages))) return std::nullopt;
    return toRow(kStages[stage - 1], m_debugTable);
}

bool VostrelLevels::checkStageClear(const TermCounters& counters) {
    const auto row = getClearTerms(recordInt(SaveData::getVostrelStage(), 1));
    return row && ClearTerm::isCleared(*row, counters);
}

// Returns 0 for no reward, the gem amount for items of 5 and up, and otherwise the companion's
// number. Gems are added on every call, so call it once per clear.
int VostrelLevels::checkFriendGet(int stage) {
    const auto row = getClearTerms(stage);
    if (!row || row->item <= 0) return 0;
    if (row->item >= 5) {
        SaveData::setLotGemNum(SaveData::getLotGemNum().toInt(0) + row->item_num);
        SaveData::save();
        return row->item_num;
    }
    // The first empty slot; else the party guest gives way; with three companions nothing is
    // stored, and the companion still counts as the reward.
    auto slotWith = [](int who) {
        // Finds the lowest slot holding the given number. Slots start at 1, which leaves 0 free to
        // mean not found; an empty slot itself reads as 0.
        for (int slot = 1; slot <= COMPANION_SLOTS; ++slot)
            if (recordInt(SaveData::getVostrelFriend(slot), 0) == who) return slot;
        return 0;
    };
    int slot = slotWith(0);
    // The guest is looked for only when no slot is empty. With slots 1, 4, 0 a new companion 2
    // goes into slot 3 and the guest stays; with 1, 4, 3 it replaces the guest in slot 2.
    if (slot == 0) slot = slotWith(4);
    if (slot != 0) {
        SaveData::setVostrelFriend(slot, row->item);
        SaveData::save();
    }
    return row->item;
}

} // namespace events
