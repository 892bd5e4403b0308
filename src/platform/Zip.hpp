#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// What an archive from outside may hold.
// The archive itself is read within its kind's cap (FileKind::Archive).
struct UnzipRules {
    uint64_t maxEntryBytes = 16u << 20;
    uint64_t maxTotalBytes = 64u << 20; // unpacked, all entries together
    size_t maxEntries = 10000;
    // Names no entry may have, compared without regard to case (a phone's folder ignores it).
    std::vector<std::string> refusedNames;
};

struct UnzipResult {
    bool ok = false;
    std::string why;                // on failure, for a log line
    std::vector<std::string> files; // on success, the names written
};

// Unpacks `archiveName` of `folder` into `folder`. Entries are relative names inside it (no
// "..", absolute or drive names, no links), each and all together within the caps; they are
// unpacked into a temporary folder first and moved into place only once every one passed, so
// a bad entry leaves `folder` as it was. Neither the archive nor a folder on the way is
// reached through a symbolic link. A raised `stop` ends it between blocks, with nothing moved.
UnzipResult unzipInto(const std::string& folder, const std::string& archiveName, const UnzipRules& rules,
                      const std::atomic<bool>* stop = nullptr);

class Runtime;

// Unpacks on a thread of its own, so a large archive never holds up a frame; the result comes
// in step 1 of a later frame. Going (with its runtime) stops an unpack in progress, whose
// completion is then never called.
class Unzipper {
public:
    using Done = std::function<void(const UnzipResult&)>;
    explicit Unzipper(Runtime& rt) : m_rt(rt) {}
    ~Unzipper();
    Unzipper(const Unzipper&) = delete;
    Unzipper& operator=(const Unzipper&) = delete;

    // One at a time: a second call while one runs waits for it first.
    void unzip(std::string folder, std::string archiveName, UnzipRules rules, Done done);

private:
    Runtime& m_rt;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace platform
