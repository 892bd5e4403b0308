/*
 * Joins each constant reward row to its name from the text table and keeps the result in the
 * current game context. Until init has run, size is 0 and getData returns nullptr for any row.
 */
#include "progression/GoldItemList.hpp"

#include "core/GameContext.hpp"
#include "core/MultiLanguage.hpp"

#include <iterator>
#include <string_view>
#include <vector>

namespace GoldItemList {
namespace {

using Grant = GoldItemRow::Grant;

struct ItemData {
    std::string_view imagename;
    Grant grant;
    int value;
};

// Row 1 is the starter bike, which the draw never gives.
constexpr ItemData kItems[] = {
    {"player1.png", Grant::None, 1},
    {"player2.png", Grant::BikeLevel, 2},
    {"player3.png", Grant::BikeLevel, 3},
    {"player4.png", Grant::BikeLevel, 4},
    {"donabeitem_dekatama.png", Grant::Gems, 500},
    {"button_heart.png", Grant::Gems, 300},
    {"donabeitem_exp.png", Grant::Experience, 0},
};
static_assert(std::size(kItems) == 7);

struct Table {
    std::vector<GoldItemRow> rows;
};

std::vector<GoldItemRow>& rows() { return core::GameContext::current().moduleState<Table>().rows; }

} // namespace

void init() {
    auto& table = rows();
    // Clearing first lets init run again without doubling the rows. It also ends the life of rows
    // that earlier getData calls pointed to.
    table.clear();
    int n = 0;
    for (const auto& item : kItems) {
        ++n;
        // Labels count from 1 like the rows: the first gem item is fifth in kItems and takes
        // label_golddonabe_item_5.
        table.push_back({MultiLanguage::get("label_golddonabe_item_" + std::to_string(n)),
                         std::string(item.imagename), item.grant, item.value});
    }
}

int size() { return static_cast<int>(rows().size()); }

const GoldItemRow* getData(int n) {
    if (n < 1 || n > size()) return nullptr;
    return &rows()[static_cast<std::size_t>(n - 1)];
}

} // namespace GoldItemList
