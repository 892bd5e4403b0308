#pragma once
#include <optional>

// Posting a screenshot through the maker group's plug-in, on Android only.
namespace Facebook {
bool isInstalled();
// No value where nothing was posted.
std::optional<bool> send();
} // namespace Facebook
