#include "events/solvick/SolvickLevelList.hpp"

#include "core/SaveData.hpp"

#include <array>

namespace events {

namespace {

struct LevelData {
    int score, bonus, dekaAndroid, dekaElsewhere;
    const char* name;
};

// Bike-7 levels 0 (not owned) to 10; the score is the target of the challenge of that number.
constexpr std::array<LevelData, 11> kLevels = {{
    {0, 0, 0, 0, "ソルヴィク"},
    {50000, 1, 100, 30, "ソルヴィク"},
    {100000, 2, 200, 50, "椅子クラシャーソルヴィク"},
    {250000, 3, 250, 50, "タクシーソルヴィク"},
    {500000, 4, 300, 100, "炭酸ソルヴィク"},
    {750000, 5, 350, 100, "プリンソルヴィク"},
    {1000000, 6, 400, 100, "カンナムソルヴィク"},
    {1250000, 7, 500, 150, "うさ耳ソルヴィク"},
    {1500000, 8, 600, 150, "生放送ソルヴィク"},
    {1750000, 9, 700, 200, "ヘッドホンソルヴィク"},
    {2000000, 10, 800, 300, "リアルソルヴィク"},
}};
constexpr int TOP_LEVEL = static_cast<int>(kLevels.size()) - 1;

// The second term of challenges 1 to 10, with the words around its target in the goal text.
struct SecondTerm {
    int terms2, trnum2;
    const char* before;
    const char* after;
};
constexpr std::array<SecondTerm, 10> kSecondTerms = {{
    {16, 30, "ジャンプ", "回！"},
    {13, 1, "竹とんぼ", "回！"},
    {11, 1, "大砲", "回！"},
    {12, 1, "扇風機", "回！"},
    {10, 15, "いいね！", "回！"},
    {17, 100, "ビー玉", "個！"},
    {8, 1, "土鍋", "回！"},
    {10, 20, "いいね！", "回！"},
    {10, 30, "いいね！", "回！"},
    {8, 2, "土鍋", "回！"},
}};
constexpr int CHALLENGES = static_cast<int>(kSecondTerms.size());
constexpr int ALL_CLEARED = CHALLENGES + 1;

int recordInt(const SaveValue& v, int orElse) { return static_cast<int>(v.toInt(orElse)); }

int debugScore(int score, bool debugTable) { return debugTable ? score / 10 : score; }

// Challenge k, 1 to 11; the goal text says the targets the table in force asks.
ClearTermRow challenge(int k, bool debugTable) {
    ClearTermRow row;
    if (k == ALL_CLEARED) {
        row.explain = "挑戦状をクリアした！";
        return row;
    }
    const SecondTerm& t = kSecondTerms[static_cast<size_t>(k - 1)];
    row.terms1 = TERM_SCORE;
    row.trnum1 = kLevels[static_cast<size_t>(k)].score;
    row.terms2 = t.terms2;
    row.trnum2 = t.trnum2;
    if (debugTable) row = ClearTerm::debugRow(std::move(row));
    row.explain = SystemUtility::separeteNumberWithComma(row.trnum1) + "点以上で\n" + t.before +
                  SystemUtility::separeteNumberWithComma(row.trnum2) + t.after;
    return row;
}

} // namespace

std::optional<SolvickLevelRow> SolvickLevels::getLevelList(int level) {
    if (level < 0 || level > TOP_LEVEL) return std::nullopt;
    const LevelData& d = kLevels[static_cast<size_t>(level)];
    return SolvickLevelRow{debugScore(d.score, m_debugTable), d.bonus,
                           SystemUtility::isAndroid() ? d.dekaAndroid : d.dekaElsewhere, d.name};
}

bool SolvickLevels::checkCanLevelup() {
    const int level = recordInt(SaveData::getZenriHaveNo(7), 0);
    if (level < 0 || level >= TOP_LEVEL) return false;
    // The next level's price, once its challenge is behind the player.
    return SaveData::getLotGemNum().toInt(0) >= getLevelList(level + 1)->deka &&
           recordInt(SaveData::getSolvickStage(), 1) > level + 1;
}

std::vector<ClearTermRow> SolvickLevels::getClearTermsList() {
    std::vector<ClearTermRow> rows;
    rows.reserve(ALL_CLEARED);
    for (int k = 1; k <= ALL_CLEARED; ++k) rows.push_back(challenge(k, m_debugTable));
    return rows;
}

std::optional<ClearTermRow> SolvickLevels::getClearTerms(int k) {
    if (k < 1 || k > ALL_CLEARED) return std::nullopt;
    return challenge(k, m_debugTable);
}

bool SolvickLevels::checkStageClear(const TermCounters& counters) {
    const auto row = getClearTerms(recordInt(SaveData::getSolvickStage(), 1));
    if (!row) return false;
    // The first term is the score whatever its code says; the second goes by its code.
    const bool score = counters[TERM_SCORE - 1] >= row->trnum1;
    return score && (row->terms2 == 0 || ClearTerm::isMet(row->terms2, row->trnum2, counters));
}

} // namespace events
