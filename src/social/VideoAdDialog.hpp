#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// One rewarded video from start to reward: a half-dark cover while the provider plays
// "video_ads", full lives or 50 big gems once watched to the end, then the music back. Sends
// only "closed", to every opener since the last close, the newest first.
namespace VideoAdDialog {

inline constexpr const char* NAME = "VideoAdDialog";
inline constexpr const char* UNIT = "video_ads";
inline constexpr double POLL_MS = 1000;
// Polls reading "still on screen" after which the video counts as ended without reward.
inline constexpr int MAX_POLLS = 180;

// The video slot of a kind opened from `from`; 0 shows no video.
int slotOf(const std::string& kind, const std::string& from);

// `from`: "mainmenu" or "repairdialog" for lives, else the stage type of the shop whose gem
// label shows the reward. `kind`: "ad_life", or one of the big-gem kinds ("ad_deka"...).
void open(platform::Group& parent, const std::string& from, const std::string& kind, DialogListener listener);

// Under its name, with the arguments "source" (the `from`) and "kind".
void registerScreen();

} // namespace VideoAdDialog
