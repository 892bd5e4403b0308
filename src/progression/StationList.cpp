#include "progression/StationList.hpp"

#include <iterator>

namespace StationList {
namespace {

constexpr StationRow kRows[] = {
#include "progression/data/Stations.inc"
};

static_assert(std::size(kRows) == 31);
static_assert(kRows[0].distance == 0 && kRows[0].scoreup == 0);
static_assert(kRows[0].station == "出発");
// The current rung is found by distance, so the rows must climb; each rung also pays more.
static_assert([] {
    for (std::size_t i = 1; i < std::size(kRows); ++i)
        if (kRows[i].distance <= kRows[i - 1].distance || kRows[i].scoreup <= kRows[i - 1].scoreup)
            return false;
    return true;
}());
// "NN_name.png": the row number in two digits, then the romanised name in small letters.
static_assert([] {
    constexpr std::string_view ext = ".png";
    for (std::size_t i = 1; i < std::size(kRows); ++i) {
        const std::string_view name = kRows[i].imagename;
        if (name.size() <= 3 + ext.size() || !name.ends_with(ext)) return false;
        if (name[0] != '0' + static_cast<char>(i / 10) || name[1] != '0' + static_cast<char>(i % 10) ||
            name[2] != '_')
            return false;
        for (char c : name.substr(3, name.size() - 3 - ext.size()))
            if (c < 'a' || c > 'z') return false;
    }
    return true;
}());

} // namespace

void init() {}

int size() { return static_cast<int>(std::size(kRows)) - 1; }

const StationRow* getData(int row) {
    if (row < 0 || row > size()) return nullptr;
    return &kRows[row];
}

} // namespace StationList
