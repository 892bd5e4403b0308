/*
 * Hands out named keys, each kept in its own file in a folder private to the user, and makes a key
 * the first time its name is asked for. key() checks the name, has folderReady() check or make the
 * folder, then reads the file; only a missing file leads to makeKey(). Anything else that is wrong
 * gives no key and leaves the file alone. Nothing is cached, so each call goes through the checks
 * and the disk again.
 */
#include "platform/KeyStore.hpp"

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <openssl/crypto.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;
namespace {

// The name becomes part of a path, so neither '/' nor '.' gets through and it cannot lead out of
// the key folder.
bool isKeyName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    return true;
}

// True when `inner` is `outer` or lies below it.
bool within(const fs::path& inner, const fs::path& outer) {
    // Compared part by part, not as text: "/a/bc" is not within "/a/b", though it begins with the
    // same letters.
    auto [end, _] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return end == outer.end();
}

fs::path normalised(const std::string& p) {
    std::error_code ec;
    // Resolves links in the part of the path that exists, so a link cannot hide that one folder
    // lies in the other. The rest need not exist yet.
    fs::path out = fs::weakly_canonical(p, ec);
    if (ec) out = fs::path(p).lexically_normal();
    // "a/b/" and "a/b" are the same folder.
    if (!out.empty() && out.filename().empty()) out = out.parent_path();
    return out;
}

bool readAll(int fd, unsigned char* out, size_t n) {
    while (n) {
        ssize_t got = ::read(fd, out, n);
        if (got < 0 && errno == EINTR) continue;
        // 0 is the end of the file, here before n bytes came.
        if (got <= 0) return false;
        out += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

bool writeAll(int fd, const unsigned char* data, size_t n) {
    while (n) {
        ssize_t put = ::write(fd, data, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        data += put;
        n -= static_cast<size_t>(put);
    }
    return true;
}

enum class Read { Ok, Missing, Unusable };

Read readKey(const std::string& path, crypto::Key256& key) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // Only a file that is not there counts as Missing. A link at the name fails with another
    // error, so key() does not try to make a new key in its place.
    if (fd < 0) return errno == ENOENT ? Read::Missing : Read::Unusable;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(key.size()) &&
              readAll(fd, key.data(), key.size());
    ::close(fd);
    return ok ? Read::Ok : Read::Unusable;
}

// Writes a fresh key beside the target and links it into place, so a crash leaves either no
// key file or a whole one, and a second process making the same key at once keeps the first.
Read makeKey(const std::string& folder, const std::string& path, crypto::Key256& key) {
    auto random = crypto::randomBytes(key.size());
    if (!random) return Read::Unusable;
    std::copy(random->begin(), random->end(), key.begin());
    OPENSSL_cleanse(random->data(), random->size());
    std::string tmp = path + ".new-XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return Read::Unusable;
    // Synced before it gets its final name, so that name does not stand for bytes that are not on
    // disk yet.
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    bool linked = ok && ::link(tmp.c_str(), path.c_str()) == 0;
    // errno is read before unlink() can change it. EEXIST means another process was first; its key
    // is read over the one made here, so both use the same.
    bool lost = ok && !linked && errno == EEXIST;
    ::unlink(tmp.c_str());
    if (lost) return readKey(path, key);
    if (!linked) return Read::Unusable;
    // The new name is an entry in the folder, which needs its own sync to last through a power
    // cut.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Read::Ok;
}

} // namespace

KeyStore::KeyStore(Runtime& rt)
    : KeyStore(rt.settings().get("secure_key_dir"), rt.files().folder(Folder::Documents)) {
    if (m_folder.empty()) m_folder = defaultFolder();
}

KeyStore::KeyStore(std::string folder, std::string documents)
    : m_folder(std::move(folder)), m_documents(std::move(documents)) {}

std::string KeyStore::defaultFolder() {
    // A relative XDG folder is ignored, as the XDG rules ask.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/velkaro/keys";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.config/velkaro/keys";
    return {};
}

bool KeyStore::folderReady() const {
    if (m_folder.empty() || m_folder.front() != '/') {
        logOnce("keys-folder", "keys: no usable key folder (secure_key_dir must be an absolute path)");
        return false;
    }
    // Tested before anything is created, so a refused folder leaves nothing behind.
    if (!m_documents.empty() && within(normalised(m_folder), normalised(m_documents))) {
        logOnce("keys-folder", "keys: the key folder may not lie in the documents folder");
        return false;
    }
    std::error_code ec;
    fs::path folder(m_folder);
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
    if (::mkdir(m_folder.c_str(), 0700) != 0 && errno != EEXIST) {
        logOnce("keys-folder", "keys: cannot make the key folder " + m_folder);
        return false;
    }
    struct stat st {};
    // mkdir() also accepts whatever already has the name, so it is looked at here. lstat() does
    // not follow a link, so a link is refused even when it leads to a folder.
    bool ours = ::lstat(m_folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
    // Mode 0755 leaves 055 under the mask and is tightened to 0700; only when that fails is the
    // folder refused.
    if (!ours || ((st.st_mode & 077) && ::chmod(m_folder.c_str(), 0700) != 0)) {
        logOnce("keys-folder", "keys: " + m_folder + " is not a private folder of this user");
        return false;
    }
    return true;
}

std::optional<crypto::Key256> KeyStore::key(std::string_view name) const {
    if (!isKeyName(name)) {
        logOnce("keys-name", "keys: a key name may hold only letters, digits, '-' and '_'");
        return std::nullopt;
    }
    if (!folderReady()) return std::nullopt;
    std::string path = m_folder + "/" + std::string(name) + ".key";
    crypto::Key256 key{};
    Read r = readKey(path, key);
    if (r == Read::Missing) r = makeKey(m_folder, path, key);
    if (r != Read::Ok) {
        // A failed read or a failed makeKey() may have left key bytes here.
        OPENSSL_cleanse(key.data(), key.size());
        logOnce("keys-file-" + std::string(name),
                "keys: the key file " + path + " cannot be read or made; no key, the file is left as it is");
        return std::nullopt;
    }
    return key;
}

} // namespace platform
