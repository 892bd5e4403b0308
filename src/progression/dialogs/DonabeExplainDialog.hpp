#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// Three pages on clay-pot mode and the festival's gold pot. Its close button and the back key
// act from the start; it sends "closed" only. Nothing in the game's own screens opens it.
namespace DonabeExplainDialog {

inline constexpr const char* NAME = "DonabeExplainDialog";
inline constexpr int PAGES = 3;

void open(platform::Group& parent, DialogListener listener);
// Shows page (1 to 3) in the dialog's group, in place of the shown one; the dialog's timers
// and tweens stop with the page they belonged to.
void getPage(platform::Group& group, int page);
// One step of page 2's pot animation in the page's group; it schedules the next.
void donabeMv(platform::Group& page, int step);

bool isOpen();
int currentPage();
// The showing dialog's group; null when none shows.
platform::Group* group();

} // namespace DonabeExplainDialog
