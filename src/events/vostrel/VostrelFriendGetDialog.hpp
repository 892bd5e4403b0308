#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// After a Vostrel stage with a reward: the companion who joined and the fever time they add
// (reward 1 to 4), or the big gems the stage gave (reward above 4). Sends "willClose", "closed".
namespace VostrelFriendGetDialog {

inline constexpr const char* NAME = "VostrelFriendGetDialog";
inline constexpr int GUEST = 4; // rewards above it are big gems

void open(platform::Group& parent, int reward, DialogListener listener);
// The share text of a reward: the companion's, the party guest's, or the big gems'.
std::string shareText(int reward);

} // namespace VostrelFriendGetDialog
