#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <cstdint>
#include <string>

// The clay-pot festival after a run: the run's points against the gold pot, counted up on
// screen, the pot breaking at full damage and its reward. A hit that the run's settlement has
// already applied (GoldPot::hitPot) is shown as it was; without one the dialog applies the
// points itself. It sends "closed" only, once; the close button comes when everything shown
// has ended, and the back key waits for it.
namespace DonabeEventDialog {

inline constexpr const char* NAME = "DonabeEventDialog";

void open(platform::Group& parent, int64_t points, int64_t goldPoints, int64_t seasonPoints,
          DialogListener listener);
// Draws the reward of pot class c, grants and saves it, and shows it in panel.
void getItemFunc(platform::Group& panel, int c);
// The picture of pot design k at the stage of the showing hit's damage.
std::string getDonabeName(int k);

bool isOpen();
// The showing dialog's group; null when none shows.
platform::Group* group();

} // namespace DonabeEventDialog
