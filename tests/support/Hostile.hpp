#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

// What a hostile user or a crashing machine puts where the game expects one of its files.
enum class Hostile { Fifo, Folder, LinkToZero, LinkOut, OverCap, Empty, Cut };

inline const char* hostileName(Hostile h) {
    switch (h) {
    case Hostile::Fifo: return "a FIFO";
    case Hostile::Folder: return "a folder";
    case Hostile::LinkToZero: return "a link to /dev/zero";
    case Hostile::LinkOut: return "a link out of the folder";
    case Hostile::OverCap: return "a file over the cap";
    case Hostile::Empty: return "an empty file";
    case Hostile::Cut: return "a file cut short";
    }
    return "?";
}

inline constexpr Hostile kAllHostile[] = {Hostile::Fifo,    Hostile::Folder,  Hostile::LinkToZero,
                                          Hostile::LinkOut, Hostile::OverCap, Hostile::Empty,
                                          Hostile::Cut};

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Puts `h` at `at`: `outside` is a good file elsewhere for the link out, `cap` the reader's
// size cap (the file over it is sparse, so it costs no disk), `cut` the bytes of a file cut short.
inline void placeHostile(Hostile h, const std::filesystem::path& at, const std::filesystem::path& outside,
                         size_t cap, const std::string& cut) {
    namespace fs = std::filesystem;
    fs::create_directories(at.parent_path());
    std::error_code ec;
    fs::remove_all(at, ec);
    switch (h) {
    case Hostile::Fifo: ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); break;
    case Hostile::Folder: fs::create_directories(at / "inside"); break;
    case Hostile::LinkToZero: fs::create_symlink("/dev/zero", at); break;
    case Hostile::LinkOut: fs::create_symlink(outside, at); break;
    case Hostile::OverCap:
        writeBytes(at, "");
        fs::resize_file(at, cap + 1);
        break;
    case Hostile::Empty: writeBytes(at, ""); break;
    case Hostile::Cut: writeBytes(at, cut); break;
    }
}

// Runs `fn`, watched: false when it has not come back within `limit`, the mark of a reader that
// hangs. A FIFO at `release` is then opened, so a reader waiting on it goes on. `fn` runs on the
// calling thread (SDL keeps per-thread state that a passing thread would leak).
inline bool finishesWithin(std::chrono::seconds limit, const std::function<void()>& fn,
                           const std::filesystem::path& release = {}) {
    std::mutex m;
    std::condition_variable cv;
    bool done = false, late = false;
    std::thread watchdog([&] {
        std::unique_lock lock(m);
        if (cv.wait_for(lock, limit, [&] { return done; })) return;
        late = true;
        lock.unlock();
        if (release.empty()) return;
        int fd = ::open(release.c_str(), O_RDWR | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    });
    fn();
    {
        std::lock_guard lock(m);
        done = true;
    }
    cv.notify_one();
    watchdog.join();
    return !late;
}

} // namespace testsupport
