#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <functional>
#include <string>

// The frame and the video button of the small offers that sell a rewarded video: the item
// shops' big-gem offers and the event bikes' level-up offers.
namespace VideoOfferFrame {

inline constexpr const char* RETRY_LINE = "動画取得できない場合は再度タップお願いします。";
// A tap within this long of the last one taken opens no second video.
inline constexpr double REARM_MS = 2000;

// Backdrop 0.2, the group with its panel (scaled 1 × panelYScale) and close button, the empty
// layer above it for the video, then `content`; growing in, "willClose" and "closed". The
// back key closes it at any time.
void open(DialogFrame& frame, platform::Group& parent, double panelYScale, DialogListener listener,
          const std::function<void(DialogFrame&)>& content);

// Opens the video into `layer`; `listener` hands the back key back to the offer on "closed".
using OpenVideo = std::function<void(platform::Group& layer, DialogListener listener)>;

// The video button `picture` at (0, y) with the retry line under it. A tap takes effect only
// while it is armed: it disarms it for REARM_MS on the offer's own timers, so a re-arm never
// outlives the offer, and calls `openVideo`.
void addVideoButton(DialogFrame& frame, double y, const std::string& picture, OpenVideo openVideo);

} // namespace VideoOfferFrame
