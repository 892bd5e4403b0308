#pragma once
#include <cstdint>
#include <optional>

// Posting a screenshot with the score through the maker group's plug-in, on Android only;
// the plug-in's poster, not the twitterfacade client.
namespace Twitter {
bool isInstalled();
// No value where nothing was posted.
std::optional<bool> send(int64_t score);
} // namespace Twitter
