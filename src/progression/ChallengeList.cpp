/*
 * Answers questions about the rival race from constant tables compiled in from data files. The
 * public functions turn one-based numbers into rows and build fresh strings and tables, so no
 * state is shared between calls. The small makers in the unnamed namespace do not check their
 * index; both forms of get and position keep it in range. position holds the lap and stop
 * arithmetic that the titles and the gallery reuse.
 */
#include "progression/ChallengeList.hpp"

#include <array>
#include <string_view>

namespace ChallengeList {
namespace {

struct RivalData {
    int score;
    // Row of kRivalSkills, counted from 1.
    int skill;
};

struct RivalSkillData {
    std::string_view name;
    double value;
    std::string_view explain;
};

constexpr std::string_view kPrefectures[] = {
#include "progression/data/Prefectures.inc"
};
constexpr std::string_view kCitys[] = {
#include "progression/data/Citys.inc"
};
// One name per lap place: a lap-2 rival is its lap-1 twin and carries the same name everywhere.
constexpr std::string_view kRivalNames[] = {
#include "progression/data/RivalNames.inc"
};
constexpr RivalData kRivals[] = {
#include "progression/data/Rivals.inc"
};
constexpr RivalSkillData kRivalSkills[] = {
#include "progression/data/RivalSkills.inc"
};

// The index arithmetic below relies on these sizes; a data file with a row too many or too few
// stops the build instead of shifting rows or reading past the end.
static_assert(std::size(kPrefectures) == STOPS_PER_LAP);
static_assert(std::size(kCitys) == RIVALS_PER_LAP);
static_assert(std::size(kRivalNames) == RIVALS_PER_LAP);
static_assert(std::size(kRivals) == RIVAL_NUM);
static_assert(std::size(kRivalSkills) == 14);

constexpr std::string_view kIdeographicSpace = "\u3000";

// Characters of a text made only of three-byte UTF-8 sequences (kana and kanji).
std::size_t charCount(std::string_view text) {
    // Counts the bytes that are not UTF-8 continuation bytes (0x80 to 0xBF), one per character: a
    // kanji stored as E4 B8 89 adds 1, where size() would add 3.
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::string prefecture(int index) {
    // Row 0 is a single space, the place before the first stop. Later rows wrap by lap: row 48 is
    // the last stop, and row 49 gives 48 % 48 = 0, the first stop again.
    if (index == 0) return " ";
    return std::string(kPrefectures[static_cast<std::size_t>((index - 1) % STOPS_PER_LAP)]);
}

std::string city(int index) {
    std::string_view name = kCitys[static_cast<std::size_t>(index - 1)];
    std::string out(name);
    // A four-character name gets two full-width spaces; a name of six or more is left as it is.
    for (std::size_t n = charCount(name); n < CITY_CHARS; ++n)
        out += kIdeographicSpace;
    return out;
}

RivalRow rival(int index) {
    const auto& row = kRivals[static_cast<std::size_t>(index - 1)];
    // Only the name wraps: rival 289 takes name 0, that of rival 1, but its score and skill come
    // from its own row 288.
    return {std::string(kRivalNames[static_cast<std::size_t>((index - 1) % RIVALS_PER_LAP)]), row.score,
            row.skill};
}

RivalSkillRow rivalSkill(int index) {
    const auto& row = kRivalSkills[static_cast<std::size_t>(index - 1)];
    return {std::string(row.name), row.value, std::string(row.explain)};
}

template <class T, class Make> Table<T> build(int first, int last, Make make) {
    std::vector<T> entries;
    // Both ends are included: 0 to 96 makes 97 entries. first is also handed to the Table, so an
    // entry is found under the same number that made it.
    entries.reserve(static_cast<std::size_t>(last - first + 1));
    for (int i = first; i <= last; ++i)
        entries.push_back(make(i));
    return Table<T>(first, std::move(entries));
}

enum class Kind { None, Prefectures, Citys, Rivals, Skills };

// An exact, case-sensitive match; anything else becomes None, which both get functions answer with
// monostate.
Kind kindOf(std::string_view kind) {
    if (kind == "PREFECTURES") return Kind::Prefectures;
    if (kind == "CITYS") return Kind::Citys;
    if (kind == "RIVALS") return Kind::Rivals;
    if (kind == "SKILLS") return Kind::Skills;
    return Kind::None;
}

} // namespace

AnyTable get(std::string_view kind) {
    switch (kindOf(kind)) {
    case Kind::Prefectures:
        return build<std::string>(0, LAP_NUM * STOPS_PER_LAP, prefecture);
    case Kind::Citys:
        return build<std::string>(1, RIVALS_PER_LAP, city);
    case Kind::Rivals:
        return build<RivalRow>(1, RIVAL_NUM, rival);
    case Kind::Skills:
        return build<RivalSkillRow>(1, static_cast<int>(std::size(kRivalSkills)), rivalSkill);
    case Kind::None:
        break;
    }
    return std::monostate{};
}

AnyEntry get(std::string_view kind, int index) {
    // Each entry is made from the constant data on its own, a fresh copy like the whole table.
    switch (kindOf(kind)) {
    case Kind::Prefectures:
        // These ranges must stay equal to those built in the other get, as they are what keeps the
        // makers inside their arrays.
        if (index >= 0 && index <= LAP_NUM * STOPS_PER_LAP) return prefecture(index);
        break;
    case Kind::Citys:
        if (index >= 1 && index <= RIVALS_PER_LAP) return city(index);
        break;
    case Kind::Rivals:
        if (index >= 1 && index <= RIVAL_NUM) return rival(index);
        break;
    case Kind::Skills:
        if (index >= 1 && index <= static_cast<int>(std::size(kRivalSkills))) return rivalSkill(index);
        break;
    case Kind::None:
        break;
    }
    return std::monostate{};
}

std::optional<RivalPosition> position(int n) {
    if (n < 1 || n > RIVAL_NUM) return std::nullopt;
    // Divisions round up by adding 5 first. For n = 295: lap 2, lapNo 7, stop 12 / 6 = 2, place 6
    // % 6 + 1 = 1, prefectureRow 300 / 6 = 50, which prefecture wraps back to the second stop.
    // Rival 6 has place 6 and is a boss.
    RivalPosition p;
    p.n = n;
    p.lap = n <= RIVALS_PER_LAP ? 1 : 2;
    p.lapNo = n - (p.lap - 1) * RIVALS_PER_LAP;
    p.stop = (p.lapNo + RIVALS_PER_STOP - 1) / RIVALS_PER_STOP;
    p.place = (p.lapNo - 1) % RIVALS_PER_STOP + 1;
    p.boss = p.place == RIVALS_PER_STOP;
    p.prefectureRow = (n + RIVALS_PER_STOP - 1) / RIVALS_PER_STOP;
    p.cityRow = p.lapNo;
    p.rivalRow = n;
    p.picture = "rival/rival" + std::to_string(p.lapNo) + ".png";
    p.bike = 1000 + p.lapNo;
    return p;
}

std::vector<std::string> initQuestTitle() {
    std::vector<std::string> titles;
    // first runs 1, 8, 15 up to 575, so position always has a value here. Section 2 starts at
    // rival 8, whose row is 13 / 6 = 2.
    for (int first = 1, i = 1; first <= RIVAL_NUM; first += CHALLENGERS_PER_SECTION, ++i)
        titles.push_back("第" + std::to_string(i) + "章" + std::string(kIdeographicSpace) +
                         prefecture(position(first)->prefectureRow));
    return titles;
}

std::vector<Challenger> init() {
    std::vector<Challenger> challengers;
    challengers.reserve(RIVAL_NUM);
    // Portraits repeat by lap: rival 289 has lapNo 1, and so the image and name of rival 1.
    for (int k = 1; k <= RIVAL_NUM; ++k)
        challengers.push_back(
            {"challenger/challenger" + std::to_string(position(k)->lapNo) + ".png", rival(k).name});
    return challengers;
}

} // namespace ChallengeList
