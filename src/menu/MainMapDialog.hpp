#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <array>
#include <string>

// The screen of the nationwide rival race: a map of Japan scrolled under a fixed marker, a
// strip of the stops reached, the six duels of the selected stop, and "次へ" into the item
// shop. Opens at once, with no growth; sends only "closed".
namespace MainMapDialog {

inline constexpr const char* NAME = "MainMapDialog";

// Built into parent, with the item shop's layer right above the map's own group.
void open(platform::Group& parent, DialogListener listener);
bool isOpen();

// Where the race stands, read once when the map opens.
struct Race {
    int n = 1;             // the current rival, at most 576
    bool allClear = false; // every rival beaten
    bool lap2 = false;
    int c = 1;   // the rival number within the lap
    int P = 1;   // the current stop
    int pos = 1; // the current rival's place in its stop, 1 to 6
    int t = 0;   // failed tries at the current rival
};
Race readRace();

// The map group's place relative to the screen centre that puts stop s under the marker.
std::array<double, 2> mapPosition(int stop);

} // namespace MainMapDialog
