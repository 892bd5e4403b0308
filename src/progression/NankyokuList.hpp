#pragma once
#include <string_view>

// The South Pole ladder, climbed by the total distance of all runs. Row 0 is the start; rows
// 1 .. size() are the milestones in rising order of distance. The rules that read it are in
// Milestones.
namespace NankyokuList {

struct NankyokuRow {
    std::string_view comment;
    int distance = 0; // metres
    int scoreup = 0;  // thousandths of the run's score: 15 is 1.5 %
};

// The rows are constant data, ready before the first call; init is the loading scene's step
// and leaves them as they are.
void init();
// 56: the rows above row 0.
int size();
// The shared row, or nullptr outside 0 .. size().
const NankyokuRow* getData(int row);

} // namespace NankyokuList
