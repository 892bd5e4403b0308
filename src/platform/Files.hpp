#pragma once
#include "platform/FileReader.hpp"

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
// folder (absolute, or with a ".." part) is refused. Reads take the outside-file rules of
// FileReader; below the documents and temporary folders no link is followed. Writes follow no
// link in any folder: whatever sits at the name (a link, a FIFO, an old file) is replaced by a
// new regular file, and a link's target is never touched.
class Files {
public:
    Files(std::string documents, std::string resource, std::string temporary);

    const std::string& folder(Folder f) const;
    // Full path of a name inside a folder; empty when the name is not safe.
    std::string path(std::string_view name, Folder f = Folder::Documents) const;
    static bool isSafeName(std::string_view name);

    // A regular file is there (below documents and temporary: not through a link).
    bool exists(std::string_view name, Folder f = Folder::Documents) const;
    FileData read(std::string_view name, FileKind kind, Folder f = Folder::Documents) const;
    OpenFile open(std::string_view name, FileKind kind, Folder f = Folder::Documents) const;
    // The game's own resources may be links (an install may share them); the folders it
    // writes into hold none that it follows.
    static Links linksIn(Folder f) { return f == Folder::Resource ? Links::Follow : Links::Refuse; }
    // Plain write: a new file, written and closed.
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
    bool writeAt(int dir, const std::string& leaf, const std::string& p, std::string_view data,
                 bool flush) const;
    bool writeIn(Folder f, std::string_view name, std::string_view data, bool flush) const;
    static bool writeAll(int fd, std::string_view data);

    std::string m_docs, m_res, m_tmp;
    FaultHook m_fault;
};

} // namespace platform
