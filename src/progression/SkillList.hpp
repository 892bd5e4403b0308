#pragma once
#include <string>
#include <string_view>

// The fifteen pre-run items. The player record's skill number names the one active in the
// next run; these constants are what the run and the shops compare it with.
namespace SkillList {

inline constexpr int HIGHER_JUMPS = 1;
inline constexpr int LONGER_MAGIC_POT = 2;
inline constexpr int BIGGER_LIGHTS = 3;
inline constexpr int NO_MORE_LUCIFER = 4;
inline constexpr int BIKE_REPAIR = 5;
inline constexpr int UGLIER_BIRDS = 6;
inline constexpr int UGLIER_CANNONS = 7;
inline constexpr int WEIRDER_CAVE = 8;
inline constexpr int DAKADAMA_X2 = 9;
inline constexpr int DAKADAMA_X4 = 10;
inline constexpr int EXP_X2 = 11;
inline constexpr int EXP_X4 = 12;
inline constexpr int BIG_TIME = 13;
inline constexpr int DB_KIND_FIX = 14;
inline constexpr int SCORE_UP = 15;

struct SkillRow {
    std::string name; // may carry a currency word; a reader swaps it on its own copy
    std::string explain;
    int effect = 0;    // 1 for the lottery's wins
    std::string image; // the lottery picture
};

// Builds the rows from the text table; the texts are fetched here once.
void init();
// 15 after init.
int size();
// The shared row of `id`, or nullptr outside 1 .. size(). Read-only for every caller.
const SkillRow* getData(int id);

// The currency word of a stage type: "おにぎり" (solvick), "グラサン" (vostrel), else "でか玉".
std::string_view currencyWord(std::string_view stageType);
// A copy of an item name with the other two currency words made `word`.
std::string nameInCurrency(std::string_view name, std::string_view word);
// The name of item `id` as a shop or the run shows it, in `word`; the shared row stays as it is.
// Empty outside 1 .. size().
std::string itemName(int id, std::string_view word);

} // namespace SkillList
