#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The Pelbrix stage's first-pick page, which leads on to the item shop. Sends "willClose" and
// "closed".
namespace PelbrixExplainDialog {
inline constexpr const char* NAME = "PelbrixExplainDialog";
inline constexpr double SHOP_AFTER_MS = 300;
void open(platform::Group& parent, DialogListener listener);
bool isShowing();
} // namespace PelbrixExplainDialog

// Once a record, over the menu: bike 5 earned at ticket level 5. Sends "closed".
namespace PelbrixZenriUsableDialog {
inline constexpr const char* NAME = "PelbrixZenriUsableDialog";
void open(platform::Group& parent, DialogListener listener);
bool isShowing();
// The rider shown for bike 5's level; a level past the ladder shows its top.
std::string riderPicture(int level);
} // namespace PelbrixZenriUsableDialog
