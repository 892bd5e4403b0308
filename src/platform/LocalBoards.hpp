#pragma once
#include "platform/Display.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Runtime;

// Leaderboards and achievements kept on this computer, behind both desktop game services: a
// local player, signed in once the service was started in this process; the best value per
// board and the unlocked achievements in FILE of the documents folder. Their two screens are
// a plain overlay above everything that a tap or the back key closes.
class LocalBoards {
public:
    static constexpr const char* FILE = "game_service.json";
    // The game's long-ride achievements, the total the achievement screen counts against.
    static constexpr int ACHIEVEMENT_COUNT = 40;

    explicit LocalBoards(Runtime& rt);
    ~LocalBoards();
    LocalBoards(const LocalBoards&) = delete;
    LocalBoards& operator=(const LocalBoards&) = delete;

    void signIn() { m_signedIn = true; }
    bool signedIn() const { return m_signedIn; }

    // Keeps the better of the stored value and this one. False when nobody is signed in.
    bool submit(const std::string& board, int64_t value);
    // False when nobody is signed in.
    bool unlock(const std::string& achievement);
    std::optional<int64_t> best(const std::string& board);
    // In the order they were unlocked.
    const std::vector<std::string>& unlocked();

    enum class Screen { Leaderboards, Achievements };
    void show(Screen screen);
    void close();
    bool isShowing() const { return m_overlay != nullptr; }

private:
    void load();
    void store();
    void build(Screen screen);

    Runtime& m_rt;
    bool m_signedIn = false;
    bool m_loaded = false;
    std::map<std::string, int64_t> m_best;
    std::vector<std::string> m_unlocked;
    GroupPtr m_overlay;
    uint64_t m_backKey = 0;
};

} // namespace platform
