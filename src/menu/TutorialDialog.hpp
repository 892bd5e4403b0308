#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// Four pages shown once on a fresh installation, two of them pointing at the menu's own
// buttons; the last page's button marks the tutorial done and starts the first run. It has no
// close button, and the back key does nothing while it shows. Sends "willClose" and "closed".
namespace TutorialDialog {

inline constexpr const char* NAME = "TutorialDialog";
inline constexpr int PAGES = 4;
// The page's button comes this long after the page is drawn.
inline constexpr double NEXT_DELAY_MS = 400;
// From the last page's button to the record written and the run started.
inline constexpr double RUN_DELAY_MS = 300;

void open(platform::Group& parent, DialogListener listener);
// Shows page n (1 to 4) in the tutorial's panel group, in place of the shown one.
void showPage(platform::Group& group, int n);

bool isOpen();
int currentPage();

} // namespace TutorialDialog
