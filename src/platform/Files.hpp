#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Folder { Documents, Resource, Temporary };

// The steps of a durable write, so a test can make any one of them fail.
enum class FileStep { Open, Write, Flush, Rename, FlushFolder, Read, Remove };

// Files by name inside the three folders. Names are relative; one that would leave its
// folder (absolute, or with a ".." part) is refused.
class Files {
public:
    Files(std::string documents, std::string resource, std::string temporary);

    const std::string& folder(Folder f) const;
    // Full path of a name inside a folder; empty when the name is not safe.
    std::string path(std::string_view name, Folder f = Folder::Documents) const;
    static bool isSafeName(std::string_view name);

    bool exists(std::string_view name, Folder f = Folder::Documents) const;
    std::optional<std::string> read(std::string_view name, Folder f = Folder::Documents) const;
    // Plain write: create or truncate, write, close.
    bool write(std::string_view name, std::string_view data, Folder f = Folder::Documents);
    // Rename replacing the target (atomic on one file system).
    bool rename(std::string_view from, std::string_view to, Folder f = Folder::Documents);
    bool remove(std::string_view name, Folder f = Folder::Documents);
    // Writes a temporary beside the target, flushes it to disk, renames it over the
    // target and flushes the folder: after a crash the target holds the old or the new text.
    bool writeDurable(std::string_view name, std::string_view data, Folder f = Folder::Documents);
    bool makeFolder(std::string_view name, Folder f = Folder::Documents);
    // Adds to the end of a regular file, made when missing; never through a symbolic link.
    bool append(std::string_view name, std::string_view data, Folder f = Folder::Documents);
    // The size of a regular file (a symbolic link is not followed); none for anything else.
    std::optional<uint64_t> size(std::string_view name, Folder f = Folder::Documents) const;
    // Write and flush to disk before closing (the first half of a durable write).
    bool writeFlushed(std::string_view name, std::string_view data, Folder f = Folder::Documents);
    // Flushes the folder itself, so renames inside it survive a power cut.
    bool flushFolder(Folder f = Folder::Documents);

    // Test hook: called before each step; returning false makes that step fail.
    using FaultHook = std::function<bool(FileStep, const std::string& path)>;
    void setFaultHook(FaultHook hook) { m_fault = std::move(hook); }

private:
    bool step(FileStep s, const std::string& p) const { return !m_fault || m_fault(s, p); }
    bool writeFile(const std::string& p, std::string_view data, bool flush) const;
    static bool writeAll(int fd, std::string_view data);

    std::string m_docs, m_res, m_tmp;
    FaultHook m_fault;
};

} // namespace platform
