#pragma once
#include <cerrno>
#include <string_view>
#include <unistd.h>

// Inside the platform layer only.
namespace platform::detail {

// Writes all of `data`, through short writes and interruptions; false on an error.
inline bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t w = ::write(fd, data.data(), data.size());
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data.remove_prefix(static_cast<size_t>(w));
    }
    return true;
}

} // namespace platform::detail
