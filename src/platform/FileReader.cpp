#include "platform/FileReader.hpp"

#include "platform/FileWalk.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

constexpr size_t KB = 1024, MB = 1024 * KB;

struct KindInfo {
    FileKind kind;
    size_t cap;
    const char* name;
};

// A full record is some 10 KB and the largest shipped sound some 200 KB; the caps leave room
// for growth and stop a hostile file long before it costs memory or time. The update's files
// are held to what the HTTP client takes for them.
constexpr KindInfo kKinds[] = {
    {FileKind::Record, 1 * MB, "a record"},
    {FileKind::Settings, 64 * KB, "settings"},
    {FileKind::Manifest, 1 * MB, "a manifest"},
    {FileKind::Script, 1 * MB, "a script"},
    {FileKind::Image, 16 * MB, "an image"},
    {FileKind::Sound, 32 * MB, "a sound"},
    {FileKind::Font, 64 * MB, "a font"},
    {FileKind::Boards, 1 * MB, "the local boards"},
    {FileKind::Document, 8 * MB, "an update document"},
    {FileKind::Archive, 64 * MB, "an update archive"},
    {FileKind::Incentive, 33, "an app's note"},
};

const KindInfo& info(FileKind k) {
    for (const auto& i : kKinds)
        if (i.kind == k) return i;
    return kKinds[0];
}

std::string sizeText(size_t n) {
    if (n < KB) return std::to_string(n) + " bytes";
    return n >= MB ? std::to_string(n / MB) + " MB" : std::to_string(n / KB) + " KB";
}

ReadError fromErrno(int e) {
    switch (e) {
    case ENOENT:
    case ENOTDIR: return ReadError::Missing;
    case ELOOP: return ReadError::Link;
    default: return ReadError::Unreadable;
    }
}

// What stat says before anything is opened: opening a device may do something by itself.
ReadError check(const struct stat& st, FileKind kind) {
    if (S_ISLNK(st.st_mode)) return ReadError::Link;
    if (!S_ISREG(st.st_mode)) return ReadError::NotAFile;
    if (static_cast<uint64_t>(st.st_size) > sizeCap(kind)) return ReadError::TooLarge;
    return ReadError::None;
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

size_t sizeCap(FileKind kind) { return info(kind).cap; }

std::string describe(ReadError error, FileKind kind) {
    switch (error) {
    case ReadError::None: return "read";
    case ReadError::Missing: return "no such file";
    case ReadError::BadName: return "a name outside its folder";
    case ReadError::NotAFile: return "not a regular file";
    case ReadError::Link: return "a symbolic link";
    case ReadError::TooLarge: return "over the " + sizeText(sizeCap(kind)) + " cap for " + info(kind).name;
    case ReadError::Unreadable: return "cannot be read";
    }
    return "cannot be read";
}

OpenFile::~OpenFile() {
    if (m_fd >= 0) ::close(m_fd);
}

OpenFile::OpenFile(OpenFile&& o) noexcept
    : m_fd(std::exchange(o.m_fd, -1)), m_size(o.m_size), m_error(o.m_error), m_kind(o.m_kind) {}

OpenFile& OpenFile::operator=(OpenFile&& o) noexcept {
    if (this != &o) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(o.m_fd, -1);
        m_size = o.m_size;
        m_error = o.m_error;
        m_kind = o.m_kind;
    }
    return *this;
}

int OpenFile::release() { return std::exchange(m_fd, -1); }

OpenFile openFile(const std::string& folder, std::string_view name, FileKind kind, Links links) {
    if (name.empty() || name.find('\0') != std::string_view::npos ||
        (!folder.empty() && !detail::staysInside(name)))
        return {ReadError::BadName, kind};
    // Non-blocking, so a FIFO opens at once (and is then refused) instead of waiting for a writer.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    struct stat st {};
    Fd fd;
    if (links == Links::Follow || folder.empty()) {
        std::string path = folder.empty() ? std::string(name) : folder + "/" + std::string(name);
        // A whole path refusing links: only its last part is looked at, the folders above it
        // are the player's (a home folder may well be a link).
        const bool follow = links == Links::Follow;
        if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
            return {fromErrno(errno), kind};
        if (ReadError e = check(st, kind); e != ReadError::None) return {e, kind};
        fd.fd = ::open(path.c_str(), flags | (follow ? 0 : O_NOFOLLOW));
    } else {
        std::string leaf;
        Fd dir{detail::openParent(folder, name, leaf)};
        if (dir.fd < 0) return {fromErrno(errno), kind};
        if (::fstatat(dir.fd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {fromErrno(errno), kind};
        if (ReadError e = check(st, kind); e != ReadError::None) return {e, kind};
        fd.fd = ::openat(dir.fd, leaf.c_str(), flags | O_NOFOLLOW);
    }
    if (fd.fd < 0) return {fromErrno(errno), kind};
    // The file may have been swapped between the look and the open: check what was opened.
    if (::fstat(fd.fd, &st) != 0) return {ReadError::Unreadable, kind};
    if (ReadError e = check(st, kind); e != ReadError::None) return {e, kind};
    int fl = ::fcntl(fd.fd, F_GETFL);
    if (fl >= 0) ::fcntl(fd.fd, F_SETFL, fl & ~O_NONBLOCK);
    int out = std::exchange(fd.fd, -1);
    return {out, static_cast<uint64_t>(st.st_size), kind};
}

FileData readFile(const std::string& folder, std::string_view name, FileKind kind, Links links) {
    FileData d;
    d.kind = kind;
    OpenFile f = openFile(folder, name, kind, links);
    if (!f) {
        d.error = f.error();
        return d;
    }
    // The size was checked, but a file can grow while it is read: never take more than the cap.
    const size_t cap = sizeCap(kind);
    d.bytes.reserve(std::min<uint64_t>(f.size(), cap));
    char buf[65536];
    for (;;) {
        size_t room = cap + 1 - d.bytes.size();
        ssize_t n = ::read(f.fd(), buf, std::min(sizeof buf, room));
        if (n < 0) {
            if (errno == EINTR) continue;
            d.bytes.clear();
            d.error = ReadError::Unreadable;
            return d;
        }
        if (n == 0) break;
        d.bytes.append(buf, static_cast<size_t>(n));
        if (d.bytes.size() > cap) {
            d.bytes.clear();
            d.error = ReadError::TooLarge;
            return d;
        }
    }
    return d;
}

bool writeFile(const std::string& path, std::string_view data, std::string& why) {
    // Non-blocking: a FIFO with no reader fails at once instead of holding the game.
    Fd fd{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                 0644)};
    if (fd.fd < 0) {
        why = errno == ELOOP ? "a symbolic link" : std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd.fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    int rc = ::close(std::exchange(fd.fd, -1));
    if (rc != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace platform
