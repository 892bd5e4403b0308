#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Posting a screenshot with the score through the maker group's plug-in.
namespace Instagram {
bool isInstalled();
// The listener hears "opened" on Android; on iOS the plug-in's own report.
void send(int64_t score, std::function<void(const std::string&)> listener);
} // namespace Instagram
