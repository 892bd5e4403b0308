#pragma once
#include "core/DialogFrame.hpp"
#include "core/VideoOfferFrame.hpp"
#include "platform/Display.hpp"

#include <functional>
#include <string>
#include <string_view>

// What the two big-gem video offers of the item shops share: the names a shop's stage type
// gives them, their frame and their video button.
namespace VideoOffer {

using VideoOfferFrame::REARM_MS;
using VideoOfferFrame::RETRY_LINE;

struct Names {
    const char* from;       // the opener name the video pays to
    const char* dekaScreen; // the big-gem offer's analytics screen
    const char* itemScreen; // the item offer's
};
Names namesFor(std::string_view stageType);

using VideoOfferFrame::open;

// The video button at (0, y) with the retry line under it. A tap takes effect only while it is
// armed: it disarms it for REARM_MS, reports `screen` and opens the video of `kind` paid to
// `from` above the offer.
void addVideoButton(DialogFrame& frame, double y, const std::string& from, const std::string& screen,
                    const std::string& kind);

} // namespace VideoOffer
