#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The second draw before the next run: it shows the item a new draw would replace and opens the
// draw without checking the gems or the limit again. Once the draw begins to close it is gone at
// once and sends "usedGem" and then "closed"; closed without drawing it sends only "closed". It
// passes on "repairedAllBike" from the draw.
namespace LotDialog2 {

inline constexpr const char* NAME = "LotDialog2";

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

} // namespace LotDialog2
