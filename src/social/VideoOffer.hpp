#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <functional>
#include <string>
#include <string_view>

// What the two big-gem video offers of the item shops share: the names a shop's stage type
// gives them, their frame and their video button.
namespace VideoOffer {

inline constexpr const char* RETRY_LINE = "動画取得できない場合は再度タップお願いします。";
// A tap within this long of the last one taken opens no second video.
inline constexpr double REARM_MS = 2000;

struct Names {
    const char* from;       // the opener name the video pays to
    const char* dekaScreen; // the big-gem offer's analytics screen
    const char* itemScreen; // the item offer's
};
Names namesFor(std::string_view stageType);

// Backdrop 0.2, the group with its panel (scaled 1 × panelYScale) and close button, the empty
// layer above it for the video, then `content`; growing in, "willClose" and "closed". The
// back key closes it at any time.
void open(DialogFrame& frame, platform::Group& parent, double panelYScale, DialogListener listener,
          const std::function<void(DialogFrame&)>& content);

// The video button at (0, y) with the retry line under it. A tap takes effect only while it is
// armed: it disarms it for REARM_MS, reports `screen` and opens the video of `kind` paid to
// `from` above the offer.
void addVideoButton(DialogFrame& frame, double y, const std::string& from, const std::string& screen,
                    const std::string& kind);

} // namespace VideoOffer
