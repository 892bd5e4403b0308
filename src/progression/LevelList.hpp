#pragma once

// The player level table: for each of the 100 levels, the total experience at which it is
// reached. The player's own level and experience live in the record, not here.
namespace LevelList {

struct LevelRow {
    int needexp = 0;
};

// The rows are constant data, ready before the first call; init is the loading scene's
// step and leaves them as they are, however often it runs.
void init();
// 100, the highest level.
int size();
// The table's own row of `level`, or nullptr outside 1 .. size(). A reader looking at the
// next level's row checks first that the level is below size().
const LevelRow* getData(int level);

} // namespace LevelList
