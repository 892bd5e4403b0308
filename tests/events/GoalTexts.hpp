#pragma once
// What the event lists' goal texts must say: each restates its terms in words.
#include "core/SystemUtility.hpp"
#include "services/ClearTerms.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace eventtest {

// What a goal text names for a term of `code` besides its target; `gem` is the event's word for
// the big gems.
inline std::vector<std::string> goalWords(int code, const std::string& gem) {
    switch (code) {
    case TERM_SCORE: return {"スコア", "点"};
    case TERM_DK_GREEN: return {"緑の" + gem};
    case TERM_DK_ORANGE: return {"オレンジの" + gem};
    case TERM_DK_GOLD: return {"金の" + gem};
    case TERM_DB_GREEN: return {"緑の" + gem + "3つ", "土鍋"};
    case TERM_DB_ORANGE: return {"オレンジの" + gem + "3つ", "土鍋"};
    case TERM_DB_GOLD: return {"金の" + gem + "3つ", "土鍋"};
    case TERM_DB_NUM: return {"土鍋"};
    case TERM_GOOD: return {"いいね！"};
    case TERM_CANNON: return {"大砲"};
    case TERM_MOTOR: return {"扇風機"};
    case TERM_PROPELLER: return {"竹とんぼ"};
    case TERM_CAVE: return {"洞窟"};
    case TERM_DISTANCE: return {"m走"};
    case TERM_JUMP: return {"ジャンプ"};
    case TERM_BEE_DAMA: return {"ビー玉"};
    default: return {};
    }
}

// The text names the term: the target with its commas and the code's words, or for code 9 the
// bike's name as `bikes` has it.
inline void expectGoalTextNames(const std::string& explain, int code, int target, const std::string& gem,
                                const std::map<int, std::string>& bikes, int stage) {
    if (code == TERM_ZENRI) {
        const auto bike = bikes.find(target);
        ASSERT_NE(bike, bikes.end()) << "stage " << stage << " rides bike " << target;
        EXPECT_NE(explain.find(bike->second), std::string::npos) << "stage " << stage << ": " << explain;
        return;
    }
    EXPECT_NE(explain.find(SystemUtility::separeteNumberWithComma(target)), std::string::npos)
        << "stage " << stage << ": " << explain;
    for (const auto& word : goalWords(code, gem))
        EXPECT_NE(explain.find(word), std::string::npos) << "stage " << stage << ": " << explain;
}

} // namespace eventtest
