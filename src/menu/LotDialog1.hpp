#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The entry of the gem lottery: the big gems held and the button that trades
// NEED_LOT_GEM_NUM of them for a draw. Sends only "closed" and passes on "repairedAllBike"
// from the dialogs it opens, unchanged.
namespace LotDialog1 {

inline constexpr const char* NAME = "LotDialog1";
inline constexpr const char* ACCESS_PAGE = "gacha";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

} // namespace LotDialog1

// The entry for the Vostrel item shop: no access page, and every allowed draw is direct.
namespace VostrelLotDialog1 {

inline constexpr const char* NAME = "VostrelLotDialog1";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

} // namespace VostrelLotDialog1
