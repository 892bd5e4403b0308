/*
 * Unpacks a zip archive lying in a folder into that same folder, in stages that must keep their
 * order. unzipInto first judges the entries from the archive's own records, then unpacks the files
 * into a staging folder while counting real bytes, then checks the destinations, and only then
 * makes folders and renames files across. nameProblem and unpackFile return an empty string for
 * success and a reason otherwise, which fail turns into the result. Unzipper runs this on a thread
 * and posts the outcome to the runtime's queue.
 */
#include "platform/Zip.hpp"

#include "platform/FileReader.hpp"
#include "platform/FileWalk.hpp"
#include "platform/Runtime.hpp"
#include "platform/WriteAll.hpp"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

namespace platform {
namespace {

// Discards rather than closes: the archive is only read, so there is nothing to write back.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::string lower(std::string_view s) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 0x7f can be as plain char.
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Empty pieces are kept so the caller can refuse them: "a//b" gives "a", "", "b". The views point
// into `name`, which must outlive them.
std::vector<std::string_view> parts(std::string_view name) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t slash = name.find('/', start);
        out.push_back(name.substr(start, slash - start));
        if (slash == std::string_view::npos) return out;
        start = slash + 1;
    }
}

// Why an entry's name may not be unpacked; empty when it may.
std::string nameProblem(std::string_view name, const UnzipRules& rules) {
    if (name.empty()) return "an entry without a name";
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\\') return "an entry name with a control character or backslash";
    if (name.front() == '/') return "an absolute entry name";
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        return "an entry name with a drive";
    // One trailing slash marks a folder and is dropped: "maps/" is judged as "maps", while
    // "maps//" still holds an empty part and is refused.
    std::string_view plain = name.back() == '/' ? name.substr(0, name.size() - 1) : name;
    for (std::string_view p : parts(plain)) {
        if (p.empty() || p == "." || p == "..") return "an entry name leaving its folder";
        if (p.size() > 255) return "an entry name too long";
    }
    // The whole path is compared, not just its last part: "Data/Save.db" hits a refused
    // "data/save.db", but "old/data/save.db" does not.
    const std::string key = lower(plain);
    for (const auto& refused : rules.refusedNames)
        if (key == lower(refused)) return "an entry over the game's own file " + refused;
    return {};
}

// What the archive's own record says an entry is; links and devices are refused.
bool isPlainEntry(zip_t* z, zip_uint64_t i) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(z, i, 0, &opsys, &attributes) != 0) return false;
    if (opsys != ZIP_OPSYS_UNIX) return true;
    // Unix archivers keep the file mode in the upper 16 bits. A type of 0 means that none was
    // recorded, and it passes as plain.
    const mode_t mode = static_cast<mode_t>(attributes >> 16);
    const mode_t type = mode & S_IFMT;
    return type == 0 || type == S_IFREG || type == S_IFDIR;
}

// Closes a folder descriptor when it goes.
struct Dir {
    int fd = -1;
    ~Dir() {
        if (fd >= 0) ::close(fd);
    }
};

// A fresh folder inside `folder`, removed with all it holds when this goes.
class Staging {
public:
    explicit Staging(const std::string& folder) {
        // Inside the destination, so that the later renames stay on one file system; rename cannot
        // cross to another. mkdtemp overwrites the X's in place, and on failure the path stays
        // empty for the caller to test.
        std::string tmpl = folder + "/.unzip-XXXXXX";
        if (::mkdtemp(tmpl.data())) m_path = tmpl;
    }
    ~Staging() {
        // The error code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

struct Entry {
    zip_uint64_t index;
    std::string name;
    bool folder;
};

UnzipResult fail(std::string why) { return {false, std::move(why), {}}; }

std::unique_ptr<zip_t, ZipCloser> openArchive(const std::string& folder, const std::string& name,
                                              std::string& why) {
    if (name.empty() || name.find('/') != std::string::npos) {
        why = "not a plain archive name";
        return nullptr;
    }
    OpenFile file = openFile(folder, name, FileKind::Archive, Links::Refuse);
    if (!file) {
        why = "the archive: " + file.why();
        return nullptr;
    }
    int error = 0;
    // From here the descriptor is no longer the OpenFile's to close, hence the explicit close when
    // zip_fdopen fails.
    const int fd = file.release();
    zip_t* z = zip_fdopen(fd, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!z) {
        ::close(fd); // zip_fdopen keeps the descriptor only when it succeeds
        why = "not a zip archive";
    }
    return std::unique_ptr<zip_t, ZipCloser>(z);
}

// Unpacks one file entry into the staging folder; counts what it wrote into `total`.
std::string unpackFile(zip_t* z, const Entry& e, const std::string& staging, const UnzipRules& rules,
                       uint64_t& total, const std::atomic<bool>* stop) {
    std::unique_ptr<zip_file_t, EntryCloser> in(zip_fopen_index(z, e.index, 0));
    if (!in) return "an entry that cannot be read";
    std::string leaf;
    Dir dir{detail::openParent(staging, e.name, leaf, true)};
    if (dir.fd < 0) return "entries that cannot be laid out";
    // O_TRUNC lets a repeated name overwrite its earlier copy in staging, so the last such entry
    // wins.
    int fd = ::openat(dir.fd, leaf.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return "entries that cannot be laid out";
    uint64_t size = 0;
    char buf[65536];
    std::string why;
    for (;;) {
        if (stop && stop->load()) {
            why = "stopped";
            break;
        }
        zip_int64_t n = zip_fread(in.get(), buf, sizeof buf);
        if (n < 0) {
            why = "a damaged entry";
            break;
        }
        if (n == 0) break;
        // Both counts grow before the write, so a block that breaks a cap never reaches the disk.
        // With a 16 MiB cap and full 65536-byte reads, 256 blocks fit and the 257th ends the loop.
        size += static_cast<uint64_t>(n);
        total += static_cast<uint64_t>(n);
        // The sizes an archive states are not trusted: what comes out is counted.
        if (size > rules.maxEntryBytes) {
            why = "an entry over its cap";
            break;
        }
        if (total > rules.maxTotalBytes) {
            why = "entries over their cap together";
            break;
        }
        if (!detail::writeAll(fd, std::string_view(buf, static_cast<size_t>(n)))) {
            why = "an entry that cannot be written";
            break;
        }
    }
    // Closing can report a write error that was held back, so it counts as a failure, but it does
    // not hide an earlier reason.
    if (::close(fd) != 0 && why.empty()) why = "an entry that cannot be written";
    return why;
}

// Whether an unpacked file may replace what lies at its name: the folders on the way are
// folders or missing (no links), and the name itself is no folder.
bool placeIsFree(const std::string& folder, std::string_view name) {
    std::string leaf;
    Dir dir{detail::openParent(folder, name, leaf, false)};
    // A missing folder on the way leaves the name free, since moveIntoPlace will make it. Other
    // errors, such as a file standing where a folder should be, count as taken.
    if (dir.fd < 0) return errno == ENOENT;
    struct stat st {};
    if (::fstatat(dir.fd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    return !S_ISDIR(st.st_mode);
}

// Moves an unpacked file into place, making the folders on the way; none is followed if a link.
bool moveIntoPlace(const std::string& from, const std::string& folder, std::string_view name) {
    std::string leaf;
    Dir dir{detail::openParent(folder, name, leaf, true)};
    return dir.fd >= 0 && ::renameat(AT_FDCWD, from.c_str(), dir.fd, leaf.c_str()) == 0;
}

} // namespace

UnzipResult unzipInto(const std::string& folder, const std::string& archiveName, const UnzipRules& rules,
                      const std::atomic<bool>* stop) {
    std::string why;
    auto z = openArchive(folder, archiveName, why);
    if (!z) return fail(why);
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    // The negative check comes first: cast to unsigned, a -1 would be a huge count.
    if (count < 0 || static_cast<uint64_t>(count) > rules.maxEntries) return fail("too many entries");

    std::vector<Entry> entries;
    uint64_t stated = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !st.name)
            return fail("an entry that cannot be read");
        std::string name = st.name;
        if (std::string p = nameProblem(name, rules); !p.empty()) return fail(p);
        if (!isPlainEntry(z.get(), i)) return fail("an entry that is a link or a device");
        const bool isFolder = name.back() == '/';
        // An early refusal before anything is unpacked; an entry that states no size is left to
        // the counting in unpackFile. Each size is held to the entry cap before it is added to the
        // sum.
        if (!isFolder && (st.valid & ZIP_STAT_SIZE)) {
            if (st.size > rules.maxEntryBytes) return fail("an entry over its cap");
            stated += st.size;
            if (stated > rules.maxTotalBytes) return fail("entries over their cap together");
        }
        if (isFolder) name.pop_back();
        entries.push_back({i, std::move(name), isFolder});
    }

    // Created only after every entry has passed. Each return below removes it with whatever it
    // still holds.
    Staging staging(folder);
    if (staging.path().empty()) return fail("no room to unpack");
    uint64_t total = 0;
    for (const auto& e : entries) {
        if (e.folder) continue;
        if (std::string p = unpackFile(z.get(), e, staging.path(), rules, total, stop); !p.empty())
            return fail(p);
    }
    // The last look at `stop`: once the moves begin they are not interrupted by it.
    if (stop && stop->load()) return fail("stopped");
    UnzipResult done;
    for (const auto& e : entries) {
        if (e.folder) continue;
        if (!placeIsFree(folder, e.name)) return fail("a folder or link where an entry goes");
        // A repeated name is listed once. Staging holds a single file for it, so a second rename
        // would find nothing to move.
        if (std::find(done.files.begin(), done.files.end(), e.name) == done.files.end())
            done.files.push_back(e.name);
    }
    for (const auto& e : entries)
        if (e.folder && !placeIsFree(folder, e.name + "/x"))
            return fail("a file or link where a folder goes");
    for (const auto& e : entries) {
        if (!e.folder) continue;
        std::string leaf;
        // Opening the parent of "maps/x" makes "maps" itself, so folders the archive lists without
        // files exist too. The leaf "x" is never created.
        Dir made{detail::openParent(folder, e.name + "/x", leaf, true)};
        if (made.fd < 0) return fail("a folder that cannot be made");
    }
    for (const auto& name : done.files)
        if (!moveIntoPlace(staging.path() + "/" + name, folder, name))
            return fail("an entry that cannot be put in place");
    done.ok = true;
    return done;
}

Unzipper::~Unzipper() {
    // Raised before the join, so the wait ends at the next block instead of after the whole
    // archive. The join must come before the members go, because the thread uses m_stop and m_rt.
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

void Unzipper::unzip(std::string folder, std::string archiveName, UnzipRules rules, Done done) {
    // A finished thread stays joinable until joined, and assigning over a joinable std::thread
    // ends the process. While an unpack is still running, this blocks the caller.
    if (m_thread.joinable()) m_thread.join();
    // A result may still be queued when the Unzipper goes. The weak pointer has expired by then,
    // so the queued call does nothing and touches no member.
    std::weak_ptr<bool> alive = m_alive;
    m_thread = std::thread([this, alive, folder = std::move(folder), name = std::move(archiveName),
                            rules = std::move(rules), done = std::move(done)]() mutable {
        UnzipResult result = unzipInto(folder, name, rules, &m_stop);
        // The flag is raised only by the destructor, so nobody is left to receive the result, even
        // if the unpack had finished.
        if (m_stop) return;
        // On this thread only the runtime's queue is touched.
        m_rt.post([alive, result = std::move(result), done = std::move(done)] {
            if (!alive.expired() && done) done(result);
        });
    });
}

} // namespace platform
