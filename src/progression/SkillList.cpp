#include "progression/SkillList.hpp"

#include "core/GameContext.hpp"
#include "core/MultiLanguage.hpp"

#include <string_view>
#include <vector>

namespace SkillList {
namespace {

struct ItemData {
    int id;
    int effect;
    std::string_view image;
};

constexpr ItemData kItems[] = {
#include "progression/data/SkillItems.inc"
};
static_assert(std::size(kItems) == SCORE_UP);
// getData indexes the rows by id, so the data must list the ids in order.
static_assert([] {
    for (std::size_t i = 0; i < std::size(kItems); ++i)
        if (kItems[i].id != static_cast<int>(i) + 1) return false;
    return true;
}());

// Built by init, in the current game context.
struct Table {
    std::vector<SkillRow> rows;
};

std::vector<SkillRow>& rows() { return core::GameContext::current().moduleState<Table>().rows; }

} // namespace

void init() {
    auto& table = rows();
    table.clear();
    for (const auto& item : kItems) {
        const std::string id = std::to_string(item.id);
        table.push_back({MultiLanguage::get("lot_name_" + id), MultiLanguage::get("lot_explain_" + id),
                         item.effect, std::string(item.image)});
    }
}

int size() {
    return static_cast<int>(rows().size());
}

const SkillRow* getData(int id) {
    if (id < 1 || id > size()) return nullptr;
    return &rows()[static_cast<std::size_t>(id - 1)];
}

} // namespace SkillList
