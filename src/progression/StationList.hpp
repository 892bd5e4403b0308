#pragma once
#include <string_view>

// The station ladder, climbed by the best distance ridden in one run without a miss. Row 0 is
// the start; rows 1 .. size() are the stations in rising order of distance. The rules that
// read it are in Milestones.
namespace StationList {

struct StationRow {
    std::string_view station;
    int distance = 0; // metres
    int scoreup = 0;  // thousandths of the run's score: 15 is 1.5 %
    std::string_view imagename;
};

// The rows are constant data, ready before the first call; init is the loading scene's step
// and leaves them as they are.
void init();
// 30: the rows above row 0.
int size();
// The shared row, or nullptr outside 0 .. size().
const StationRow* getData(int row);

} // namespace StationList
