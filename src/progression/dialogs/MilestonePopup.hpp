#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <functional>
#include <string>

// The frame both milestone popups share: the panel, the texts and picture of the rung, and an
// OK that works from the moment it shows, also while the popup grows. Closing (OK or the back
// key) hides the backdrop at once, shrinks the popup away and sends "closed" exactly once.
namespace MilestonePopup {

struct Content {
    std::string title;
    std::string headline;
    std::string secondLine; // red under the headline; none when empty
    std::string picture;
    double pictureScale = 1;
    bool badge = false;
    std::string distanceLine;
    int scoreup = 0; // the rung's rate in thousandths, shown in percent
};

// Opens the popup on `frame`. `storeRung` runs with the backdrop and panel in, in the frame the
// popup opens, long before it has grown: it stores and saves the rung, and says what to show.
void open(DialogFrame& frame, const char* name, platform::Group& parent, DialogListener listener,
          const std::function<Content()>& storeRung);

} // namespace MilestonePopup
