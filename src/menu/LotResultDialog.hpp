#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The draw of the gem lottery and its result. It draws, applies and saves the moment it opens,
// without a check of its own: its openers check the gems and the limit first. After its
// entrance it sends "repairedAllBike" with `added` when the repair item refilled lives; closing
// sends "willClose" and then "closed".
namespace LotResultDialog {

inline constexpr const char* NAME = "LotResultDialog";
inline constexpr const char* SCREEN_PREFIX = "lot_result_dialog/";
// From open until the close button answers.
inline constexpr double ENTRANCE_MS = 1500;

// The item id a draw gives with `lives` held, on the runtime's generator: a whole number from
// 1 to 10, then the item among the misses (above 7), or else among the wins, the repair item
// only when lives are not full.
int drawItem(int lives);

void open(platform::Group& parent, DialogListener listener);
bool isOpen();
// The showing panel and its glow; null when none shows.
platform::Group* panel();
platform::Image* glow();

} // namespace LotResultDialog

// The same dialog for the Vostrel item shop, an instance of its own.
namespace VostrelLotResultDialog {

inline constexpr const char* NAME = "VostrelLotResultDialog";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

} // namespace VostrelLotResultDialog
