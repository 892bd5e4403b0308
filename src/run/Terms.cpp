#include "run/Terms.hpp"

#include "core/GameContext.hpp"
#include "core/Toast.hpp"

#include <array>

namespace CharaManager {

namespace {

constexpr std::array<std::string_view, 14> kCounterKeys = {
    "termsDKGreen",   "termsDKOrange", "termsDKGold", "termsDBGreen", "termsDBOrange",
    "termsDBGold",    "termsDBNum",    "termsGood",   "termsCannon",  "termsMotor",
    "termsPropeller", "termsCave",     "termsJump",   "termsBeeDama"};

struct TermState {
    std::array<int, kCounterKeys.size()> counters{};
    std::optional<bool> slot1, slot2;
};

TermState& terms() { return core::GameContext::current().moduleState<TermState>(); }

int* counter(std::string_view key) {
    for (size_t i = 0; i < kCounterKeys.size(); ++i)
        if (kCounterKeys[i] == key) return &terms().counters[i];
    return nullptr;
}

std::optional<bool>& slotFlag(int slot) { return slot == 1 ? terms().slot1 : terms().slot2; }

} // namespace

void initTerms() { terms().counters.fill(0); }

void setIsTermClear(int slot, bool flag) { slotFlag(slot) = flag; }

std::optional<bool> getIsTermClear(int slot) { return slotFlag(slot); }

void toastShow(const std::string& label, int slot) {
    auto& flag = slotFlag(slot);
    if (!flag || *flag) return;
    flag = true;
    Toast::show("★" + label + " クリア", 230);
}

void getTermTxt1(int, double) {}
void getTermTxt2(int, double) {}

void addTermsCount(std::string_view key) {
    if (int* c = counter(key)) ++*c;
}

std::optional<int> getTermsCount(std::string_view key) {
    if (const int* c = counter(key)) return *c;
    return std::nullopt;
}

} // namespace CharaManager
