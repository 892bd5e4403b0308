/*
 * Turns a fixed ladder into level rows: a level from 1 to 20 picks a rung, and the picture's name
 * is built from the rung's costume number.
 */
#include "events/pelbrix/PelbrixLevelList.hpp"

#include <array>
#include <string>

namespace events {

namespace {

struct Rung {
    int btime, pass, costume;
};

constexpr std::array<Rung, 20> kLadder = {{
    {5000, 0, 1},    {6000, 5, 2},    {6500, 10, 2},    {7000, 20, 3},    {7500, 35, 3},
    {8000, 50, 4},   {8500, 70, 4},   {9000, 90, 5},    {9400, 110, 5},   {9800, 130, 6},
    {10200, 150, 6}, {10600, 170, 7}, {11000, 200, 7},  {11300, 230, 8},  {11600, 270, 8},
    {11900, 320, 9}, {12200, 360, 9}, {12400, 400, 10}, {12600, 450, 10}, {13000, 500, 11},
}};

// Summed at compile time, so a change to a pass value that shifts the total breaks the build.
constexpr int ticketsToTop() {
    int sum = 0;
    for (const auto& r : kLadder) sum += r.pass;
    return sum;
}
static_assert(ticketsToTop() == 3570);

} // namespace

int PelbrixLevels::size() { return static_cast<int>(kLadder.size()); }

// Level 4 gives 7000, 20 and rider_pelbrix3.png; a level outside the ladder gives nullopt, so
// callers test or clamp first.
std::optional<PelbrixLevelRow> PelbrixLevels::getData(int level) {
    if (level < 1 || level > size()) return std::nullopt;
    const Rung& r = kLadder[static_cast<size_t>(level - 1)];
    return PelbrixLevelRow{r.btime, r.pass, "rider_pelbrix" + std::to_string(r.costume) + ".png", r.costume};
}

} // namespace events
