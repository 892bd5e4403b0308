#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Every file that comes from outside the program goes through here: only a regular file is
// opened (never a folder, FIFO, device or socket, so nothing blocks), at most its kind's cap is
// read, and a failure is a value to log, never an exception.

// What a file is read as; each kind has its own size cap.
// Document and Archive: the remote update's settings document (and its version file) and its archive;
// Incentive: the note another app leaves for the game (one code and a byte to spare).
enum class FileKind { Record, Settings, Manifest, Script, Image, Sound, Font, Boards, Document, Archive, Incentive };

enum class ReadError {
    None,
    Missing,    // nothing at the name
    BadName,    // a name that would leave its folder
    NotAFile,   // a folder, FIFO, device or socket
    Link,       // a symbolic link where none is followed
    TooLarge,   // over the kind's cap
    Unreadable, // the system refused or failed the read
};

// Links are followed along a path the player or the game's own install names; below a folder
// the game writes into (documents, temporary), no part of a name may be a link.
enum class Links { Follow, Refuse };

size_t sizeCap(FileKind kind);

// Why a read failed, for a log line: "not a regular file", "over the 1 MB cap for a record"...
std::string describe(ReadError error, FileKind kind);

struct FileData {
    std::string bytes;
    ReadError error = ReadError::None;
    FileKind kind = FileKind::Record;
    explicit operator bool() const { return error == ReadError::None; }
    std::string why() const { return describe(error, kind); }
};

// An open regular file within its cap, for a reader that streams it (a font, music).
class OpenFile {
public:
    OpenFile() = default;
    OpenFile(int fd, uint64_t size, FileKind kind) : m_fd(fd), m_size(size), m_kind(kind) {}
    OpenFile(ReadError error, FileKind kind) : m_error(error), m_kind(kind) {}
    ~OpenFile();
    OpenFile(OpenFile&& o) noexcept;
    OpenFile& operator=(OpenFile&& o) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    explicit operator bool() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    uint64_t size() const { return m_size; }
    ReadError error() const { return m_error; }
    std::string why() const { return describe(m_error, m_kind); }
    // Hands the descriptor to the caller, who closes it.
    int release();

private:
    int m_fd = -1;
    uint64_t m_size = 0;
    ReadError m_error = ReadError::None;
    FileKind m_kind = FileKind::Record;
};

// `name` below `folder`; with an empty folder, `name` is the path itself, and refusing links
// refuses one at its last part only.
OpenFile openFile(const std::string& folder, std::string_view name, FileKind kind, Links links);
FileData readFile(const std::string& folder, std::string_view name, FileKind kind, Links links);
// A path the player named (on the command line, in the settings): links are followed.
inline OpenFile openFile(const std::string& path, FileKind kind) {
    return openFile({}, path, kind, Links::Follow);
}
inline FileData readFile(const std::string& path, FileKind kind) {
    return readFile({}, path, kind, Links::Follow);
}

// Writes a whole file at a path the player named (a screenshot, a dump), never through a
// link; false with the system's reason when any part of the write fails.
bool writeFile(const std::string& path, std::string_view data, std::string& why);

} // namespace platform
