#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <vector>

// The character gacha: one ticket for one character of the race not owned yet. Sends only
// "closed"; the result opens in a layer above it and gives the back key back when it closes.
namespace GachaDialog {

inline constexpr const char* NAME = "GachaDialog";
inline constexpr const char* ACCESS_PAGE = "zenri_gacha";
inline constexpr const char* BANNER = "dialog_bigbanner";

// The characters 1 to 288 not owned, ascending.
std::vector<int> notOwned();

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

} // namespace GachaDialog

// The character won, with its skill. Sends "willClose" and "closed".
namespace GachaResultDialog {

inline constexpr const char* NAME = "GachaResultDialog";
// From open until OK answers.
inline constexpr double ENTRANCE_MS = 900;

void open(platform::Group& parent, int n, DialogListener listener);
bool isOpen();
// The showing glow; null when none shows.
platform::Image* glow();

} // namespace GachaResultDialog
