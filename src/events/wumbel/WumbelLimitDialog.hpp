#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// The first-come present of the sibling deluxe edition: its button opens that edition's store
// page in the browser. No screen of the game opens it. Sends "closed" only.
namespace WumbelLimitDialog {

inline constexpr const char* NAME = "WumbelLimitDialog";

// The store page (setting "wumbel_limit_store_url") with the query that names where the player
// came from; empty while the setting is.
std::string storeAddress();

void open(platform::Group& parent, DialogListener listener);

} // namespace WumbelLimitDialog
