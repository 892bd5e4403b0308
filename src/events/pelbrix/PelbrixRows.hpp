#pragma once
#include "core/SaveData.hpp"
#include "services/EventLevelLists.hpp"

// What the Pelbrix dialogs read of bike 5 and its ladder.
namespace PelbrixRows {

inline constexpr int BIKE = 5;

// Bike 5's stored level, as a whole number (0: not owned).
inline int bikeLevel() { return static_cast<int>(SaveData::getZenriHaveNo(BIKE).toInt(0)); }

// The costumes unlocked at a level; 1 where the ladder has no row.
inline int costumeOf(int level) {
    const auto row = PelbrixLevelList::getData(level);
    return row ? row->costume : 1;
}

} // namespace PelbrixRows
