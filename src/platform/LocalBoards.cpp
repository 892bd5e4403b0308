/*
 * Holds scores and unlocks in memory, mirrors them in one JSON file and draws them as a
 * full-window overlay. The public calls that read or change the data go through load() first,
 * which touches the disk once; submit() and unlock() then write the whole file back when something
 * changed. The overlay is a snapshot made by build(): a score submitted while it is open shows up
 * the next time show() runs.
 */
#include "platform/LocalBoards.hpp"

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// `anchorX` picks the part of the text that sits at x: 0 the left edge, 0.5 the middle, 1 the
// right edge.
ObjectPtr label(Group& parent, const std::string& text, double size, double x, double y, double anchorX) {
    auto t = make<Text>(&parent, text, size);
    t->x = x;
    t->y = y;
    t->anchorX = anchorX;
    t->fill = {1, 1, 1, 1};
    return t;
}

} // namespace

LocalBoards::LocalBoards(Runtime& rt) : m_rt(rt) {}

LocalBoards::~LocalBoards() {
    if (m_backKey) m_rt.removeKeyListener(m_backKey);
}

void LocalBoards::load() {
    if (m_loaded) return;
    // Set before reading, so a missing or damaged file is tried once and later calls never replace
    // newer values in memory.
    m_loaded = true;
    if (!m_rt.files().exists(FILE)) return;
    FileData text = m_rt.files().read(FILE, FileKind::Boards);
    auto damaged = [] {
        logOnce("local-boards-damaged", std::string("game service: ") + FILE + " is damaged; starting empty");
    };
    if (!text) return damaged();
    // With exceptions turned off, broken JSON yields a discarded value, which the object test
    // below turns away.
    auto doc = nlohmann::json::parse(text.bytes, nullptr, false);
    if (!doc.is_object()) return damaged();
    // Filled apart from the members, so a bad entry halfway through leaves both members empty
    // instead of half loaded.
    std::map<std::string, int64_t> best;
    std::vector<std::string> unlocked;
    auto boards = doc.find("boards");
    auto achievements = doc.find("achievements");
    if (boards == doc.end() || !boards->is_object() || achievements == doc.end() || !achievements->is_array())
        return damaged();
    for (auto& [id, v] : boards->items()) {
        // A whole number above INT64_MAX would change its value in the cast to int64_t, so it
        // counts as damage, as 12.5 does.
        if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > INT64_MAX))
            return damaged();
        best[id] = v.get<int64_t>();
    }
    for (auto& v : *achievements) {
        if (!v.is_string()) return damaged();
        auto id = v.get<std::string>();
        if (std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end()) unlocked.push_back(id);
    }
    m_best = std::move(best);
    m_unlocked = std::move(unlocked);
}

void LocalBoards::store() {
    nlohmann::json doc = {{"boards", m_best}, {"achievements", m_unlocked}};
    // Invalid UTF-8 in an id becomes the replacement character; the default handler would throw
    // here.
    std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!m_rt.files().writeDurable(FILE, text))
        logOnce("local-boards-write",
                std::string("game service: cannot write ") + FILE + "; kept until the game ends");
}

bool LocalBoards::submit(const std::string& board, int64_t value) {
    if (!m_signedIn) return false;
    load();
    auto it = m_best.find(board);
    // With 500 stored, 300 or 500 returns true without a write and 700 replaces it. True means
    // accepted: a failed write is only logged.
    if (it != m_best.end() && it->second >= value) return true;
    m_best[board] = value;
    store();
    return true;
}

bool LocalBoards::unlock(const std::string& achievement) {
    if (!m_signedIn) return false;
    load();
    if (std::find(m_unlocked.begin(), m_unlocked.end(), achievement) != m_unlocked.end()) return true;
    m_unlocked.push_back(achievement);
    store();
    return true;
}

std::optional<int64_t> LocalBoards::best(const std::string& board) {
    load();
    auto it = m_best.find(board);
    if (it == m_best.end()) return std::nullopt;
    return it->second;
}

const std::vector<std::string>& LocalBoards::unlocked() {
    load();
    return m_unlocked;
}

void LocalBoards::show(Screen screen) {
    // Closing first keeps it to one overlay and one back listener; loading must precede build(),
    // which reads the members directly.
    close();
    load();
    build(screen);
    m_backKey = m_rt.addKeyListener([this](const KeyEvent& ev) {
        if (ev.keyName != "back") return false;
        if (ev.phase == KeyPhase::Down) close();
        return true;
    });
}

void LocalBoards::close() {
    if (m_backKey) m_rt.removeKeyListener(m_backKey);
    m_backKey = 0;
    if (m_overlay) m_overlay->removeSelf();
    m_overlay.reset();
}

void LocalBoards::build(Screen screen) {
    m_overlay = Group::create(&m_rt.stage());
    auto& g = *m_overlay;
    // Wide enough to cover the letterbox margins of any window.
    auto backdrop = make<Rect>(&g, CONTENT_WIDTH * 4, CONTENT_HEIGHT * 4);
    backdrop->x = CONTENT_WIDTH / 2;
    backdrop->y = CONTENT_HEIGHT / 2;
    backdrop->fill = {0.05, 0.07, 0.12, 0.92};
    backdrop->onTouch = [this](TouchEvent& ev) {
        if (ev.phase == TouchPhase::Ended) close();
        return true;
    };

    const double left = 60, right = CONTENT_WIDTH - 60, top = 190;
    if (screen == Screen::Leaderboards) {
        label(g, "Leaderboards", 44, CONTENT_WIDTH / 2, 100, 0.5);
        double y = top;
        for (const auto& [id, value] : m_best) {
            label(g, id, 30, left, y, 0);
            label(g, std::to_string(value), 30, right, y, 1);
            y += 56;
        }
        if (m_best.empty()) label(g, "No scores yet", 30, CONTENT_WIDTH / 2, top, 0.5);
    } else {
        label(g, "Achievements", 44, CONTENT_WIDTH / 2, 100, 0.5);
        label(g, std::to_string(m_unlocked.size()) + " / " + std::to_string(ACHIEVEMENT_COUNT), 30,
              CONTENT_WIDTH / 2, 150, 0.5);
        // Two columns of 20; anything past them is counted on the last line.
        constexpr size_t rows = 20, slots = 2 * rows;
        const size_t n = m_unlocked.size();
        for (size_t i = 0; i < n && i < slots; ++i) {
            std::string text = m_unlocked[i];
            // With 41 unlocked, i = 39 reads "+2": 39 names are listed and 41 - 40 + 1 = 2 are
            // not. With exactly 40, the last slot keeps its name.
            if (i == slots - 1 && n > slots) text = "+" + std::to_string(n - slots + 1);
            // Entry 20 starts the second column: 20 % 20 = 0 puts it at y = 210, level with entry
            // 0.
            label(g, text, 24, i < rows ? left : CONTENT_WIDTH / 2 + 20,
                  top + 20 + static_cast<double>(i % rows) * 34, 0);
        }
        if (n == 0) label(g, "None unlocked yet", 30, CONTENT_WIDTH / 2, top + 20, 0.5);
    }
    label(g, "Tap to close", 26, CONTENT_WIDTH / 2, CONTENT_HEIGHT - 60, 0.5);
}

} // namespace platform
