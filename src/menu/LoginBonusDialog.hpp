#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <cstdint>

// The notice of a login bonus already granted and saved by its caller. One notice shows at a
// time: opening it again replaces the showing one at once, and every caller since it last
// closed hears "closed" once, the latest first. It sends nothing else.
namespace LoginBonusDialog {

inline constexpr const char* NAME = "LoginBonusDialog";
inline constexpr const char* SCREEN = "login_bonus_dialog";

// `ticket`: whether the caller granted a gacha ticket with the gems; the notice tells of a
// ticket only then.
void open(platform::Group& parent, int64_t amount, bool ticket, DialogListener listener);
bool isOpen();
// The turning shine above the notice, while it shows.
platform::Image* shine();

} // namespace LoginBonusDialog
