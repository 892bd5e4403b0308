#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// After a Wumbel stage that reveals a new variety of the bike, to be had by levelling it up.
// The level it opens is not shown. Sends "willClose", then "closed".
namespace WumbelItemGetDialog {

inline constexpr const char* NAME = "WumbelItemGetDialog";
inline constexpr const char* SHARE_TEXT =
    "新しいウンベルゼンリが登場！ウンベルとヴェルカロのコラボに参加しよう！";

void open(platform::Group& parent, int itemNum, DialogListener listener);

} // namespace WumbelItemGetDialog
