#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// After a cleared Vostrel stage: the place that was livened up, the next one (or the whole
// ladder cleared) in the repairman's bubble, and a share button. Sends "willClose", then "closed".
namespace VostrelStageClearDialog {

inline constexpr const char* NAME = "VostrelStageClearDialog";
// The hashtag line of the Vostrel stage shares; the friend popup's drops the arrow and the word.
inline constexpr const char* HASHTAGS = "#ヴェルカロ #ヴォストレル #パリピ天国";
inline constexpr const char* DOWNLOAD = " ↓ダウンロード";

void open(platform::Group& parent, DialogListener listener);
// The stage just cleared: the counter less one, or the last stage once all are cleared.
int clearedStage();
// The share text of stage 1 to 60.
std::string shareText(int stage);

} // namespace VostrelStageClearDialog
