#pragma once
#include <optional>
#include <string>
#include <string_view>

// The run's term counters, the two HUD term slots drawn from them, and on Lunbo the in-run
// mission chain that starts the next mission once slot 1's goal is reached.
namespace CharaManager {

// Every counted term counter := 0.
void initTerms();
// Slot 1, or slot 2 for any other value.
void setIsTermClear(int slot, bool flag);
// The cleared flag of a slot; none before the run scene sets them.
std::optional<bool> getIsTermClear(int slot);
// The toast of a reached term, once per slot.
void toastShow(const std::string& label, int slot);
// Redraws slot 1 or 2 for a term code with the run's score, and announces a goal reached;
// only slot 1 chains Lunbo missions.
void getTermTxt1(int code, double score = 0);
void getTermTxt2(int code, double score = 0);
// Adds 1 to a named counter ("termsJump", "termsGood"...); any other key changes nothing.
void addTermsCount(std::string_view key);
// The named counter; none for any other key.
std::optional<int> getTermsCount(std::string_view key);
// Cancels a mission chain's countdown; the run scene calls it when it goes, so a countdown
// never reaches the next run.
void stopMissionChain();

} // namespace CharaManager
