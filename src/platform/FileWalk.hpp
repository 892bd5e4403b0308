#pragma once
#include <string>
#include <string_view>

// Inside the platform layer only: the walk that files in the game's folders share.
namespace platform::detail {

// Relative, with no ".." part and no NUL: a name that stays inside its folder.
bool staysInside(std::string_view name);

// Opens the folder holding the last part of `name` below `root` (empty: the working folder),
// following no symbolic link on the way down, and sets `leaf` to that last part. Missing
// folders are made when `create` is set. -1 with errno set when it cannot: ELOOP for a link.
int openParent(const std::string& root, std::string_view name, std::string& leaf, bool create = false);

} // namespace platform::detail
