#pragma once
#include <string>

// The rewards a broken gold pot can give, one row each. What a row grants is data here too,
// so the festival and its tests read one table.
namespace GoldItemList {

struct GoldItemRow {
    std::string name;      // from the text table
    std::string imagename; // a picture of the image folder
    enum class Grant { None, BikeLevel, Gems, Experience } grant = Grant::None;
    int value = 0; // the bike number, or the big gems given
};

// Builds the seven rows, taking their names from the text table.
void init();
// 7 after init.
int size();
// The shared row n, or nullptr outside 1 .. size().
const GoldItemRow* getData(int n);

} // namespace GoldItemList
