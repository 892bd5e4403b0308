#include "progression/NankyokuList.hpp"

#include <iterator>

namespace NankyokuList {
namespace {

constexpr NankyokuRow kRows[] = {
#include "progression/data/Nankyoku.inc"
};

static_assert(std::size(kRows) == 57);
static_assert(kRows[0].comment == "スタート" && kRows[0].distance == 0 && kRows[0].scoreup == 0);
// The current rung is found by distance, so the rows must climb; each rung also pays more.
static_assert([] {
    for (std::size_t i = 1; i < std::size(kRows); ++i)
        if (kRows[i].distance <= kRows[i - 1].distance || kRows[i].scoreup <= kRows[i - 1].scoreup)
            return false;
    return true;
}());

} // namespace

void init() {}

int size() { return static_cast<int>(std::size(kRows)) - 1; }

const NankyokuRow* getData(int row) {
    if (row < 0 || row > size()) return nullptr;
    return &kRows[row];
}

} // namespace NankyokuList
