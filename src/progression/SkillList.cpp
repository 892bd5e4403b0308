/*
 * Builds the item rows from constant data and the text table, and rewrites the currency words in
 * item names. init fills the rows in the game context; before that getData returns nullptr and
 * itemName an empty string. Renaming works on a copy because all readers share the rows.
 */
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
// SCORE_UP is the highest id, so it also serves as the expected row count.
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
    // A repeated init rebuilds the rows instead of appending, and row pointers obtained earlier
    // are no longer valid.
    table.clear();
    for (const auto& item : kItems) {
        const std::string id = std::to_string(item.id);
        table.push_back({MultiLanguage::get("lot_name_" + id), MultiLanguage::get("lot_explain_" + id),
                         item.effect, std::string(item.image)});
    }
}

int size() { return static_cast<int>(rows().size()); }

const SkillRow* getData(int id) {
    if (id < 1 || id > size()) return nullptr;
    return &rows()[static_cast<std::size_t>(id - 1)];
}

std::string_view currencyWord(std::string_view stageType) {
    if (stageType == "solvick") return "おにぎり";
    if (stageType == "vostrel") return "グラサン";
    return "でか玉";
}

std::string nameInCurrency(std::string_view name, std::string_view word) {
    std::string text(name);
    for (std::string_view from :
         {std::string_view("でか玉"), std::string_view("グラサン"), std::string_view("おにぎり")}) {
        if (from == word) continue;
        // The search resumes behind the inserted word, so new text is not scanned again in this
        // pass. With グラサン as the word, "でか玉2倍" becomes "グラサン2倍", and the グラサン pass is skipped.
        for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + word.size()))
            text.replace(pos, from.size(), word);
    }
    return text;
}

std::string itemName(int id, std::string_view word) {
    const SkillRow* row = getData(id);
    return row ? nameInCurrency(row->name, word) : std::string();
}

} // namespace SkillList
