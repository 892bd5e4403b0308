// The term rule every event list judges its stages by.
#include "services/ClearTerms.hpp"

#include <gtest/gtest.h>

namespace {

// Codes start at 1 and the array at 0, hence code - 1. The other counters are zeroed, so only this
// code can meet a positive target. The code must lie in the table because the index is not
// checked.
TermCounters with(int code, int64_t value) {
    TermCounters c{};
    c[static_cast<size_t>(code - 1)] = value;
    return c;
}

TEST(ClearTerm, ACounterMeetsItsTargetFromTheTargetOnAndTheBikeOnlyAtIt) {
    constexpr int64_t target = 20;
    for (int code = 1; code <= TERM_CODE_COUNT; ++code) {
        // The bike is met by equality, so target + 1 would not hold for it; it has its own cases
        // below.
        if (code == TERM_ZENRI) continue;
        EXPECT_FALSE(ClearTerm::isMet(code, target, with(code, target - 1))) << code;
        EXPECT_TRUE(ClearTerm::isMet(code, target, with(code, target))) << code;
        EXPECT_TRUE(ClearTerm::isMet(code, target, with(code, target + 1))) << code;
        // Only the counter of its own code counts.
        const int other = code == TERM_BEE_DAMA ? TERM_SCORE : code + 1;
        EXPECT_FALSE(ClearTerm::isMet(code, target, with(other, target))) << code;
    }
    struct Case {
        int64_t bike;
        bool met;
    };
    for (auto [bike, met] : {Case{5, false}, Case{6, true}, Case{7, false}})
        EXPECT_EQ(ClearTerm::isMet(TERM_ZENRI, 6, with(TERM_ZENRI, bike)), met) << bike;
}

TEST(ClearTerm, ACodeOutsideTheTableNeverHolds) {
    TermCounters all;
    all.fill(1'000'000);
    // With every counter at a million and a target of 0, a counting code would hold, so only the
    // code itself can make these false.
    for (int code : {-1, 0, 18, 99}) EXPECT_FALSE(ClearTerm::isMet(code, 0, all)) << code;
    ClearTermRow row;
    row.terms1 = 18;
    EXPECT_FALSE(ClearTerm::isCleared(row, all));
    // The first term now holds, which leaves the invalid second one as the reason for failing.
    row.terms1 = TERM_JUMP;
    row.terms2 = 18;
    EXPECT_FALSE(ClearTerm::isCleared(row, all));
}

TEST(ClearTerm, AStageIsClearedWhenBothTermsHoldAndANoneSecondTermAlwaysDoes) {
    ClearTermRow oneTerm;
    oneTerm.terms1 = TERM_BEE_DAMA;
    oneTerm.trnum1 = 20;
    // Copied after the first term is filled in, so the two rows differ only in the second term.
    ClearTermRow twoTerms = oneTerm;
    twoTerms.terms2 = TERM_JUMP;
    twoTerms.trnum2 = 30;
    TermCounters marbles = with(TERM_BEE_DAMA, 20);
    TermCounters jumps = with(TERM_JUMP, 30);
    TermCounters both = marbles;
    both[TERM_JUMP - 1] = 30;
    struct Case {
        const ClearTermRow& row;
        const TermCounters& counters;
        bool cleared;
    };
    const Case cases[] = {
        {oneTerm, marbles, true}, {oneTerm, jumps, false}, {twoTerms, marbles, false},
        {twoTerms, jumps, false}, {twoTerms, both, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ClearTerm::isCleared(cases[i].row, cases[i].counters), cases[i].cleared) << i;
}

} // namespace
