#pragma once
#include "core/DialogKit.hpp"

// The menu's small dialogs use the shared kit under their own name.
namespace MenuDialogKit {

using DialogKit::addBlackButton;
using DialogKit::addText;
using DialogKit::frameOf;
using DialogKit::isShowing;
using DialogKit::kBlack;
using DialogKit::kRed;
using DialogKit::newSideStrip;
using DialogKit::noticeStyle;

} // namespace MenuDialogKit
