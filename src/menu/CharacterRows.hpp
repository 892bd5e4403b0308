#pragma once
#include <string>

// What the roster and the gacha show of character n (rival n of the race, 1 to 288).
namespace CharacterRows {

inline constexpr int COUNT = 288;
inline constexpr int BIKE_BASE = 1000; // character n is ridden as bike 1000 + n

bool isOwned(int n);
std::string name(int n);
// The explain text of the character's skill; empty when the row has none.
std::string skillExplain(int n);
std::string picture(int n);

} // namespace CharacterRows
