#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <cstdint>
#include <string>

// After a met Solvick challenge: the bike the next level brings, the exchange offer (or the
// whole ladder cleared) and a share of the run's score. Sends "willClose", then "closed".
namespace SolvickStageClearDialog {

inline constexpr const char* NAME = "SolvickStageClearDialog";

void open(platform::Group& parent, int64_t score, DialogListener listener);
std::string shareText(int64_t score);

} // namespace SolvickStageClearDialog
