#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What an archive from outside may hold.
struct UnzipRules {
    uint64_t maxArchiveBytes = 64u << 20;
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
// reached through a symbolic link.
UnzipResult unzipInto(const std::string& folder, const std::string& archiveName, const UnzipRules& rules);

} // namespace platform
