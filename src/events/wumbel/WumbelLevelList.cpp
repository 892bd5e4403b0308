/*
 * Answers the Wumbel event's questions from two constant tables, the player's record and one
 * setting. The level table says what a step up costs and needs, the stage table what clears a
 * stage; the checks hold these against the record. A number outside a table gives no row or 0, so
 * callers have to allow for both.
 */
#include "events/wumbel/WumbelLevelList.hpp"

#include "core/SaveData.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace events {

namespace {

// Apart from `bonus` and `name`, a row tells what the step up from its level needs: `deka` big
// gems, achievement level `term1`, and stage `term2` passed. Level 4 asks for 30 gems, achievement
// 1 and stage 24.
struct LevelData {
    int bonus, deka, term1, term2;
    const char* name;
};

// Bike-8 levels 1 to 10; one price on every platform. Level 10's price is a sentinel, and its
// step is refused before the row is read.
constexpr std::array<LevelData, 10> kLevels = {{
    {10, 20, 0, 3, "枯れウンベル"},
    {20, 20, 0, 10, "ウンベル（白黒）"},
    {30, 20, 0, 17, "ウンベル"},
    {40, 30, 1, 24, "ウンベル（通学ヘルメット）"},
    {50, 30, 2, 30, "ウンベル（傘さし）"},
    {60, 30, 3, 37, "ウンベル（スクールバッグ）"},
    {70, 40, 4, 44, "ウンベル（速そう)"},
    {80, 40, 5, 51, "ウンベル（土鍋メット）"},
    {90, 50, 6, 60, "荷台にエリンギ"},
    {100, 990, 0, 60, "ウンベルサイドカー"},
}};
constexpr int TOP_LEVEL = static_cast<int>(kLevels.size());

constexpr ClearTermData kStages[] = {
#include "events/wumbel/data/WumbelStages.inc"
};
// A row too many or too few in the included table stops the build; other dialogs count on 60 as
// the last stage.
static_assert(std::size(kStages) == 60);

constexpr int TIER_COUNT = 6;
constexpr size_t TIER_CODE_LENGTH = 8;

int recordInt(const SaveValue& v, int orElse) { return static_cast<int>(v.toInt(orElse)); }

// "１０" for 10: the level in full-width digits.
std::string fullWidth(int n) {
    // The full-width digits are EF BC 90 to EF BC 99 in UTF-8, so the digit is added to the third
    // byte.
    std::string out;
    for (char d : std::to_string(n)) {
        out += "\xEF\xBC";
        out += static_cast<char>(0x90 + (d - '0'));
    }
    return out;
}

// Cuts spaces and tabs from both ends. Text of blanks alone becomes empty, which the length test
// then refuses.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The six codes, or none when the setting is unset or any code is not 8 hexadecimal digits.
std::vector<std::string> tierCodes() {
    // Without a current runtime the setting counts as unset.
    const std::string setting = platform::Runtime::hasCurrent()
                                    ? platform::Runtime::current().settings().get("wumbel_tier_codes")
                                    : "";
    std::vector<std::string> codes;
    size_t start = 0;
    while (!setting.empty()) {
        const size_t comma = setting.find(',', start);
        // With no further comma, npos as the length takes the rest of the text. A comma after the
        // sixth code adds an empty seventh, and the count fails.
        codes.push_back(trimmed(setting.substr(start, comma == std::string::npos ? comma : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // All or nothing: one bad code drops the other five too, so no tier gets a code from a
    // half-read setting.
    bool good = codes.size() == TIER_COUNT;
    for (const auto& code : codes) {
        good = good && code.size() == TIER_CODE_LENGTH;
        // Taken as unsigned char, since isxdigit is undefined for negative values other than EOF,
        // which bytes above 0x7F can give as plain char.
        for (unsigned char c : code) good = good && std::isxdigit(c);
    }
    if (good) return codes;
    platform::logOnce("wumbel_tier_codes",
                      setting.empty() ? "wumbel_tier_codes is not set: the companion app gets tier 0"
                                      : "wumbel_tier_codes is not six codes of 8 hexadecimal digits: the "
                                        "companion app gets tier 0");
    return {};
}

} // namespace

std::optional<WumbelLevelRow> WumbelLevels::getLevelList(int level) {
    if (level < 1 || level > TOP_LEVEL) return std::nullopt;
    const LevelData& d = kLevels[static_cast<size_t>(level - 1)];
    return WumbelLevelRow{d.bonus, d.deka, d.term1, d.term2, "ステージ名" + fullWidth(level), d.name};
}

bool WumbelLevels::checkCanLevelup() {
    const int level = recordInt(SaveData::getZenriHaveNo(8), 0);
    // Below 1 the bike is not owned, and at 10 there is no further step. Past this test a row is
    // sure to exist, so it is used unchecked.
    if (level < 1 || level >= TOP_LEVEL) return false;
    const auto row = getLevelList(level);
    // The counter names the stage still to play, so it must be greater than `term2`: from level 1,
    // stage 3 cleared means a counter of 4. Gems and achievement need only reach the row's values.
    return SaveData::getLotGemNum().toInt(0) >= row->deka &&
           recordInt(SaveData::getWumbelStage(), 1) > row->term2 && incentiveLevel() >= row->term1;
}

UrlSchemeParam WumbelLevels::getUrlSchemeParam(int k) {
    if (k < 1 || k > TIER_COUNT) return 0;
    auto codes = tierCodes();
    if (codes.empty()) return 0;
    return codes[static_cast<size_t>(k - 1)];
}

std::optional<ClearTermRow> WumbelLevels::getClearTerms(int stage) {
    if (stage < 1 || stage > static_cast<int>(std::size(kStages))) return std::nullopt;
    return ClearTerm::fromData(kStages[stage - 1]);
}

int WumbelLevels::checkItemGet(int stage) {
    const auto row = getClearTerms(stage);
    // 0 stands both for a stage that opens nothing and for one without a row.
    return row && row->item_num > 0 ? row->item_num : 0;
}

bool WumbelLevels::checkStageClear(const TermCounters& counters) {
    // A counter of 61 has no row, so nothing counts as cleared after the last stage.
    const auto row = getClearTerms(recordInt(SaveData::getWumbelStage(), 1));
    return row && ClearTerm::isCleared(*row, counters);
}

int incentiveLevel() {
    // Held to the range while still 64 bits wide, so a huge stored number becomes 6 and does not
    // wrap when narrowed.
    return static_cast<int>(std::clamp<int64_t>(SaveData::getWumbelIncentive().toInt(0), 0, TIER_COUNT));
}

} // namespace events
