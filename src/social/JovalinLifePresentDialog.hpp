#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The heart presents dialog: the friends of the social service with a button to send each a
// heart and one to ask each for one, the link to the player's Twitter account while unlinked,
// a friend-list refresh, and an offline page. Sends "closed".
namespace JovalinLifePresentDialog {

inline constexpr const char* NAME = "JovalinLifePresentDialog";
inline constexpr const char* BIND_FAILED = "連携できませんでした";
// Ticks of one second a friend wait lasts at most.
inline constexpr int MAX_WAIT_TICKS = 30;

enum class Page { Offline, Link, Friends };

void open(platform::Group& parent, DialogListener listener);
void close();
bool isOpen();

} // namespace JovalinLifePresentDialog
