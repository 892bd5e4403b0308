/*
 * Turns table records into rows and tests them against the run's counters, isCleared asking isMet
 * once for each term in use.
 */
#include "services/ClearTerms.hpp"

#include <algorithm>

namespace ClearTerm {

ClearTermRow fromData(const ClearTermData& d) {
    return {d.terms1, d.trnum1, d.terms2, d.trnum2, d.item, d.item_num, d.explain, d.name};
}

bool isMet(int code, int64_t target, const TermCounters& counters) {
    if (code < 1 || code > TERM_CODE_COUNT) return false;
    // Codes start at 1 and the array at 0, so code 17 reads index 16.
    const int64_t counter = counters[static_cast<size_t>(code - 1)];
    return code == TERM_ZENRI ? counter == target : counter >= target;
}

bool isCleared(const ClearTermRow& row, const TermCounters& counters) {
    if (!isMet(row.terms1, row.trnum1, counters)) return false;
    return row.terms2 == 0 || isMet(row.terms2, row.trnum2, counters);
}

namespace {
// Whole-number division: 1000 becomes 100, while 5 would become 0 and is raised to 1.
int debugTarget(int code, int target) { return code == TERM_ZENRI ? target : std::max(1, target / 10); }
} // namespace

ClearTermRow debugRow(ClearTermRow row) {
    if (row.terms1 != 0) row.trnum1 = debugTarget(row.terms1, row.trnum1);
    if (row.terms2 != 0) row.trnum2 = debugTarget(row.terms2, row.trnum2);
    return row;
}

} // namespace ClearTerm
