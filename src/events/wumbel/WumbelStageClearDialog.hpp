#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// After a cleared Wumbel stage: its number and name, the next stage in the bubble (or the
// breeding grounds grown at the end), a share button and, after every tenth stage, the button
// that opens the companion app with that tier's code. Sends "willClose", then "closed".
namespace WumbelStageClearDialog {

inline constexpr const char* NAME = "WumbelStageClearDialog";
inline constexpr const char* HASHTAGS = "#ヴェルカロ #ウンベル";

void open(platform::Group& parent, DialogListener listener);
// The companion app's tier after the stage just cleared, 1 to 6; 0 when it is not a tenth stage.
int companionTier();
std::string shareText(const std::string& stageName);

} // namespace WumbelStageClearDialog
