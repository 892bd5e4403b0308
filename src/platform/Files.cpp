#include "platform/Files.hpp"

#include "platform/Log.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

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

bool Files::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    size_t pos = 0;
    while (pos <= name.size()) {
        size_t slash = name.find('/', pos);
        std::string_view part =
            name.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    return true;
}

std::string Files::path(std::string_view name, Folder f) const {
    if (!isSafeName(name)) return {};
    const std::string& dir = folder(f);
    if (dir.empty()) return std::string(name);
    return dir + "/" + std::string(name);
}

bool Files::exists(std::string_view name, Folder f) const {
    std::string p = path(name, f);
    struct stat st {};
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> Files::read(std::string_view name, Folder f) const {
    std::string p = path(name, f);
    if (p.empty() || !step(FileStep::Read, p)) return std::nullopt;
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool Files::writeFile(const std::string& p, std::string_view data, bool flush) const {
    if (!step(FileStep::Open, p)) return false;
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = step(FileStep::Write, p) && writeAll(fd, data);
    if (ok && flush) ok = step(FileStep::Flush, p) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    return ok;
}

bool Files::writeAll(int fd, std::string_view data) {
    size_t done = 0;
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

bool Files::write(std::string_view name, std::string_view data, Folder f) {
    std::string p = path(name, f);
    return !p.empty() && writeFile(p, data, false);
}

bool Files::rename(std::string_view from, std::string_view to, Folder f) {
    std::string a = path(from, f), b = path(to, f);
    if (a.empty() || b.empty() || !step(FileStep::Rename, b)) return false;
    return ::rename(a.c_str(), b.c_str()) == 0;
}

bool Files::remove(std::string_view name, Folder f) {
    std::string p = path(name, f);
    if (p.empty() || !step(FileStep::Remove, p)) return false;
    return ::unlink(p.c_str()) == 0;
}

bool Files::writeFlushed(std::string_view name, std::string_view data, Folder f) {
    std::string p = path(name, f);
    return !p.empty() && writeFile(p, data, true);
}

namespace {
bool fsyncDir(const std::string& dir) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    bool ok = ::fsync(dfd) == 0;
    ::close(dfd);
    return ok;
}
} // namespace

bool Files::flushFolder(Folder f) {
    std::string dir = folder(f).empty() ? std::string(".") : folder(f);
    return step(FileStep::FlushFolder, dir) && fsyncDir(dir);
}

bool Files::writeDurable(std::string_view name, std::string_view data, Folder f) {
    std::string target = path(name, f);
    if (target.empty()) return false;
    std::string tmp = target + ".tmp";
    if (!writeFile(tmp, data, true)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (!step(FileStep::Rename, target) || ::rename(tmp.c_str(), target.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    auto parent = std::filesystem::path(target).parent_path();
    std::string dir = parent.empty() ? std::string(".") : parent.string();
    return step(FileStep::FlushFolder, dir) && fsyncDir(dir);
}

bool Files::makeFolder(std::string_view name, Folder f) {
    std::string p = path(name, f);
    if (p.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    return !ec;
}

bool Files::append(std::string_view name, std::string_view data, Folder f) {
    std::string p = path(name, f);
    if (p.empty() || !step(FileStep::Open, p)) return false;
    int fd = ::open(p.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && step(FileStep::Write, p) && writeAll(fd, data);
    if (::close(fd) != 0) ok = false;
    return ok;
}

std::optional<uint64_t> Files::size(std::string_view name, Folder f) const {
    std::string p = path(name, f);
    struct stat st {};
    if (p.empty() || ::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

} // namespace platform
