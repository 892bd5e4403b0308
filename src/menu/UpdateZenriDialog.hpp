#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// The roster of bikes and gacha characters, the detail of the entry last tapped and the button
// that makes it the ridden bike. Sends only "closed".
namespace UpdateZenriDialog {

inline constexpr const char* NAME = "UpdateZenriDialog";
inline constexpr const char* ACCESS_PAGE = "mainMap";
inline constexpr int PER_ROW = 5;
inline constexpr double ROW_STEP = 120;
inline constexpr double GRID_DELAY_MS = 11;
inline constexpr double SCROLL_MS = 300;

// The ridden bike as the roster counts it: a number outside the bikes and the characters is bike 1.
int ridden();
// The grid index of a bike number: itself for bikes, n + 10 for character n.
int gridIndex(int bike);
// The level row's seconds as the skill line writes them: "5" for 5000, "4.5" for 4500.
std::string seconds(int btimeMs);

void open(platform::Group& parent, DialogListener listener);
bool isOpen();
// The grid's scroll view once built; null before and once gone.
platform::Group* grid();

} // namespace UpdateZenriDialog
