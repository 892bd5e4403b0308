/*
 * Carries out file operations on names inside three root folders. path() checks a name and gives
 * the full text for the fault hook and the log, while most system calls work on a descriptor from
 * openParent plus the last part of the name, so the walk's link rule holds for them. Reads pass on
 * to readFile and openFile with the folder's own link rule; whole-file writes meet in writeAt. An
 * operation stops at the first step the hook refuses.
 */
#include "platform/Files.hpp"

#include "platform/FileWalk.hpp"
#include "platform/Log.hpp"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

struct Dir {
    int fd = -1;
    ~Dir() {
        if (fd >= 0) ::close(fd);
    }
};

// Only names the folder to the fault hook; the flush uses the open descriptor. "a/b" gives "a" and
// a bare "b" gives ".".
std::string parentOf(const std::string& path) {
    auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

} // namespace

Files::Files(std::string documents, std::string resource, std::string temporary)
    : m_docs(std::move(documents)), m_res(std::move(resource)), m_tmp(std::move(temporary)) {}

const std::string& Files::folder(Folder f) const {
    switch (f) {
    case Folder::Documents: return m_docs;
    case Folder::Resource: return m_res;
    case Folder::Temporary: return m_tmp;
    }
    return m_docs;
}

bool Files::isSafeName(std::string_view name) { return detail::staysInside(name); }

// An empty result can only mean a refused name, since an empty name is refused too; callers here
// test for it.
std::string Files::path(std::string_view name, Folder f) const {
    if (!isSafeName(name)) return {};
    const std::string& dir = folder(f);
    if (dir.empty()) return std::string(name);
    return dir + "/" + std::string(name);
}

bool Files::exists(std::string_view name, Folder f) const {
    std::string p = path(name, f);
    if (p.empty()) return false;
    struct stat st {};
    if (linksIn(f) == Links::Follow) return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    std::string leaf;
    Dir dir{detail::openParent(folder(f), name, leaf)};
    return dir.fd >= 0 && ::fstatat(dir.fd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(st.st_mode);
}

FileData Files::read(std::string_view name, FileKind kind, Folder f) const {
    FileData d;
    d.kind = kind;
    std::string p = path(name, f);
    if (p.empty()) {
        d.error = ReadError::BadName;
        return d;
    }
    if (!step(FileStep::Read, p)) {
        d.error = ReadError::Unreadable;
        return d;
    }
    return readFile(folder(f), name, kind, linksIn(f));
}

OpenFile Files::open(std::string_view name, FileKind kind, Folder f) const {
    std::string p = path(name, f);
    if (p.empty()) return {ReadError::BadName, kind};
    if (!step(FileStep::Read, p)) return {ReadError::Unreadable, kind};
    return openFile(folder(f), name, kind, linksIn(f));
}

bool Files::writeAt(int dir, const std::string& leaf, const std::string& p, std::string_view data,
                    bool flush) const {
    if (!step(FileStep::Open, p)) return false;
    // Opening what is there could write through a link or wait on a FIFO: take it away first.
    struct stat st {};
    // A folder at the name is left alone, and O_EXCL below then makes the open fail. Any other
    // entry goes before the new one is written, so a failure from here on can leave the name
    // missing or half written; writeDurable keeps its target out of this by passing a temporary
    // name.
    if (::fstatat(dir, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode)) {
        if (S_ISLNK(st.st_mode))
            logOnce("files-link:" + p, "files: " + p + " was a symbolic link; replaced by a file");
        if (::unlinkat(dir, leaf.c_str(), 0) != 0) return false;
    }
    int fd = ::openat(dir, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = step(FileStep::Write, p) && writeAll(fd, data);
    if (ok && flush) ok = step(FileStep::Flush, p) && ::fsync(fd) == 0;
    // Closed whatever failed before, and a failed close counts, since some file systems report a
    // lost write only here.
    if (::close(fd) != 0) ok = false;
    return ok;
}

bool Files::writeAll(int fd, std::string_view data) {
    size_t done = 0;
    // write may take fewer bytes than asked: of 10 bytes with 4 taken, the next call starts at
    // offset 4 with 6 left. A signal that interrupts it before anything is written only means
    // another try.
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool Files::writeIn(Folder f, std::string_view name, std::string_view data, bool flush) const {
    std::string p = path(name, f);
    if (p.empty()) return false;
    std::string leaf;
    Dir dir{detail::openParent(folder(f), name, leaf)};
    return dir.fd >= 0 && writeAt(dir.fd, leaf, p, data, flush);
}

bool Files::write(std::string_view name, std::string_view data, Folder f) {
    return writeIn(f, name, data, false);
}

bool Files::writeFlushed(std::string_view name, std::string_view data, Folder f) {
    return writeIn(f, name, data, true);
}

bool Files::rename(std::string_view from, std::string_view to, Folder f) {
    std::string a = path(from, f), b = path(to, f);
    if (a.empty() || b.empty() || !step(FileStep::Rename, b)) return false;
    std::string leafA, leafB;
    // Each name gets its own walk because the two may lie in different subfolders.
    Dir dirA{detail::openParent(folder(f), from, leafA)};
    Dir dirB{detail::openParent(folder(f), to, leafB)};
    return dirA.fd >= 0 && dirB.fd >= 0 && ::renameat(dirA.fd, leafA.c_str(), dirB.fd, leafB.c_str()) == 0;
}

bool Files::remove(std::string_view name, Folder f) {
    std::string p = path(name, f);
    if (p.empty() || !step(FileStep::Remove, p)) return false;
    std::string leaf;
    Dir dir{detail::openParent(folder(f), name, leaf)};
    // Without AT_REMOVEDIR this takes away a file or the link itself, and fails on a folder.
    return dir.fd >= 0 && ::unlinkat(dir.fd, leaf.c_str(), 0) == 0;
}

bool Files::flushFolder(Folder f) {
    std::string dir = folder(f).empty() ? std::string(".") : folder(f);
    if (!step(FileStep::FlushFolder, dir)) return false;
    Dir d{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    return d.fd >= 0 && ::fsync(d.fd) == 0;
}

bool Files::writeDurable(std::string_view name, std::string_view data, Folder f) {
    std::string target = path(name, f);
    if (target.empty()) return false;
    std::string leaf;
    Dir dir{detail::openParent(folder(f), name, leaf)};
    if (dir.fd < 0) return false;
    const std::string tmpLeaf = leaf + ".tmp";
    if (!writeAt(dir.fd, tmpLeaf, target + ".tmp", data, true)) {
        ::unlinkat(dir.fd, tmpLeaf.c_str(), 0);
        return false;
    }
    // The rename replaces whatever entry is at the name, a link included, never its target.
    if (!step(FileStep::Rename, target) || ::renameat(dir.fd, tmpLeaf.c_str(), dir.fd, leaf.c_str()) != 0) {
        ::unlinkat(dir.fd, tmpLeaf.c_str(), 0);
        return false;
    }
    // False here comes after the rename: the target already holds the new text, but the folder
    // change may not be on disk.
    return step(FileStep::FlushFolder, parentOf(target)) && ::fsync(dir.fd) == 0;
}

bool Files::makeFolder(std::string_view name, Folder f) {
    if (!isSafeName(name)) return false;
    std::string leaf;
    // The added slash makes the walk treat the last part as a folder too: "a/b" becomes "a/b/", so
    // a and b are both made or entered and leaf ends up empty.
    Dir dir{detail::openParent(folder(f), std::string(name) + "/", leaf, true)};
    return dir.fd >= 0;
}

bool Files::append(std::string_view name, std::string_view data, Folder f) {
    std::string p = path(name, f);
    if (p.empty() || !step(FileStep::Open, p)) return false;
    std::string leaf;
    Dir dir{detail::openParent(folder(f), name, leaf)};
    if (dir.fd < 0) return false;
    // O_NONBLOCK keeps a FIFO without a reader from holding up the open, which fails instead; one
    // with a reader opens and is refused by the S_ISREG check.
    int fd = ::openat(dir.fd, leaf.c_str(),
                      O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && step(FileStep::Write, p) && writeAll(fd, data);
    if (::close(fd) != 0) ok = false;
    return ok;
}

// Links are not followed in the resource folder either, so there a linked file can pass exists and
// still have no size here.
std::optional<uint64_t> Files::size(std::string_view name, Folder f) const {
    if (path(name, f).empty()) return std::nullopt;
    std::string leaf;
    Dir dir{detail::openParent(folder(f), name, leaf)};
    struct stat st {};
    if (dir.fd < 0 || ::fstatat(dir.fd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

} // namespace platform
