/*
 * Checks relative names by their text and walks them down one folder at a time, each opened
 * relative to the one before, so that a link below the root is refused instead of followed. The
 * walk does not refuse ".." itself, so a name has to pass staysInside before it reaches
 * openParent.
 */
#include "platform/FileWalk.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::detail {

bool staysInside(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    size_t pos = 0;
    for (;;) {
        size_t slash = name.find('/', pos);
        // Whole parts are compared: "a/../b" is refused, "a..b" passes.
        if (name.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos) == "..")
            return false;
        if (slash == std::string_view::npos) return true;
        pos = slash + 1;
    }
}

int openParent(const std::string& root, std::string_view name, std::string& leaf, bool create) {
    int dir = ::open(root.empty() ? "." : root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return -1;
    size_t pos = 0;
    for (;;) {
        size_t slash = name.find('/', pos);
        if (slash == std::string_view::npos) {
            leaf = std::string(name.substr(pos));
            return dir;
        }
        std::string part(name.substr(pos, slash - pos));
        pos = slash + 1;
        if (part.empty() || part == ".") continue;
        if (create && ::mkdirat(dir, part.c_str(), 0755) != 0 && errno != EEXIST) {
            int e = errno;
            ::close(dir);
            errno = e;
            return -1;
        }
        int next = ::openat(dir, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            int e = errno;
            struct stat st {};
            // The failed open may report a link as ENOTDIR, so the entry itself is looked at to
            // give ELOOP.
            if (::fstatat(dir, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) e = ELOOP;
            ::close(dir);
            errno = e;
            return -1;
        }
        ::close(dir);
        dir = next;
    }
}

} // namespace platform::detail
