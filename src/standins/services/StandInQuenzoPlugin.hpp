#pragma once
#include <array>
#include <functional>
#include <string>

// Until the group plug-in's interface (platform/GroupPlugin) carries its rate dialog.
namespace standins {

// The plug-in's rate dialog (title, message, yes, no, later): logs that it was asked and
// answers "later".
void showRateDialog(const std::array<std::string, 5>& texts, std::function<void(const std::string&)> answer);

} // namespace standins
