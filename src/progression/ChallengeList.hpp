#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The constant data of the nationwide rival race: the route of stops, the landmark of every
// duel, the rivals with their targets and skills, and the rival skills. No state.
namespace ChallengeList {

inline constexpr int RIVALS_PER_STOP = 6;
inline constexpr int STOPS_PER_LAP = 48;
inline constexpr int RIVALS_PER_LAP = RIVALS_PER_STOP * STOPS_PER_LAP; // 288
inline constexpr int LAP_NUM = 2;
inline constexpr int RIVAL_NUM = RIVALS_PER_LAP * LAP_NUM; // 576; one past it means all are beaten
inline constexpr int CITY_CHARS = 6;                       // every landmark label is padded to this
// The challenger gallery groups the rivals seven to a section.
inline constexpr int CHALLENGERS_PER_SECTION = 7;

struct RivalRow {
    std::string name;
    int score = 0; // target score in points
    int skill = 0; // row of SKILLS, 1 to 14
};

struct RivalSkillRow {
    std::string name; // the key the run compares
    double value = 0;
    std::string explain;
};

// A table numbered as the race numbers it: from 1, and from 0 for PREFECTURES.
template <class T> class Table {
  public:
    Table(int first, std::vector<T> entries) : m_first(first), m_entries(std::move(entries)) {}

    int first() const { return m_first; }
    // The highest index; the length the readers count (576 rivals is the end of the race).
    int size() const { return m_first + static_cast<int>(m_entries.size()) - 1; }
    // Nothing (nullptr) outside first() .. size().
    T* at(int index) {
        return contains(index) ? &m_entries[static_cast<std::size_t>(index - m_first)] : nullptr;
    }
    const T* at(int index) const {
        return contains(index) ? &m_entries[static_cast<std::size_t>(index - m_first)] : nullptr;
    }

  private:
    bool contains(int index) const { return index >= m_first && index <= size(); }

    int m_first;
    std::vector<T> m_entries;
};

using Texts = Table<std::string>;
using Rivals = Table<RivalRow>;
using RivalSkills = Table<RivalSkillRow>;

// monostate is "nothing": an unknown kind, or an index the table does not have.
using AnyTable = std::variant<std::monostate, Texts, Rivals, RivalSkills>;
using AnyEntry = std::variant<std::monostate, std::string, RivalRow, RivalSkillRow>;

// kind is "PREFECTURES", "CITYS", "RIVALS" or "SKILLS". Every call builds its answer anew, so a
// caller may change what it got without touching anyone else's copy.
AnyTable get(std::string_view kind);
AnyEntry get(std::string_view kind, int index);

// What every reader derives from the rival number n.
struct RivalPosition {
    int n = 0;
    int lap = 0;           // 1 or 2
    int lapNo = 0;         // m: n, less 288 in lap 2
    int stop = 0;          // p: the stop of the lap, 1 to 48
    int place = 0;         // k: 1 to 6 within the stop
    bool boss = false;     // the sixth rival of its stop
    int prefectureRow = 0; // PREFECTURES row, 1 to 96
    int cityRow = 0;       // CITYS row, m
    int rivalRow = 0;      // RIVALS row, n
    std::string picture;   // "rival/rival<m>.png"
    int bike = 0;          // the rival's character bike, 1000 + m
};

// Nothing outside 1 .. 576: 577 means every rival is beaten.
std::optional<RivalPosition> position(int n);

// A challenger of the gallery: rival k in race order, with its row's name and a portrait drawn
// for the gallery's grid, the map's being too big for it: "challenger/challenger<m>.png".
struct Challenger {
    std::string image; // in the image folder
    std::string name;
};
// The side of a challenger's portrait, before the gallery's scale.
inline constexpr double CHALLENGER_PORTRAIT_SIDE = 90;

// The gallery's section titles, "第<i>章　" and the prefecture of the section's first rival:
// 83 sections for the 576 rivals, the last one holding only rivals 575 and 576.
std::vector<std::string> initQuestTitle();
// Every rival in race order, 576 records.
std::vector<Challenger> init();

} // namespace ChallengeList
