/*
 * Serves the player levels from a constant array whose size and order are checked at compile time.
 */
#include "progression/LevelList.hpp"

#include <iterator>

namespace LevelList {
namespace {

constexpr LevelRow kRows[] = {
#include "progression/data/Levels.inc"
};

static_assert(std::size(kRows) == 100);
static_assert(kRows[0].needexp == 0);
// Two neighbouring levels with equal needexp stop the build as well.
static_assert([] {
    for (std::size_t i = 1; i < std::size(kRows); ++i)
        if (kRows[i].needexp <= kRows[i - 1].needexp) return false;
    return true;
}());

} // namespace

void init() {}

int size() { return static_cast<int>(std::size(kRows)); }

const LevelRow* getData(int level) {
    if (level < 1 || level > size()) return nullptr;
    // Level 1 is kRows[0].
    return &kRows[level - 1];
}

} // namespace LevelList
