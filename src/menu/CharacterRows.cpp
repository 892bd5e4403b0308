/*
 * Looks characters up in the saved bikes and in the challenge lists. A row that is missing or of
 * another kind gives an empty string.
 */
#include "menu/CharacterRows.hpp"

#include "core/SaveData.hpp"
#include "progression/ChallengeList.hpp"

#include <variant>

namespace CharacterRows {

namespace {

// The pointer leads into e, so callers keep the entry in a local for as long as they use the row.
const ChallengeList::RivalRow* rival(const ChallengeList::AnyEntry& e) {
    return std::get_if<ChallengeList::RivalRow>(&e);
}

} // namespace

bool isOwned(int n) { return SaveData::getZenriHaveNo(BIKE_BASE + n).toInt(0) > 0; }

std::string name(int n) {
    const auto e = ChallengeList::get("RIVALS", n);
    const auto* r = rival(e);
    return r ? r->name : std::string();
}

std::string skillExplain(int n) {
    const auto e = ChallengeList::get("RIVALS", n);
    const auto* r = rival(e);
    if (!r) return {};
    // The rival row holds only the number of its skill; the text is in the row of that number in
    // "SKILLS".
    const auto s = ChallengeList::get("SKILLS", r->skill);
    const auto* row = std::get_if<ChallengeList::RivalSkillRow>(&s);
    return row ? row->explain : std::string();
}

std::string picture(int n) { return "rival/rival" + std::to_string(n) + ".png"; }

} // namespace CharacterRows
