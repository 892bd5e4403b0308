#pragma once
#include "core/DialogFrame.hpp"
#include "core/SaveData.hpp"
#include "core/Share.hpp"
#include "platform/Display.hpp"

#include <cstdint>
#include <optional>
#include <string>

// The panel after a run: score, distance, big gems, experience, the commentator's remark and
// the buttons to the boards, the shares, the social ranking and the stage's hint. It shows
// what it is given and saves nothing. It drops in from above the screen and goes at once on
// OK or the back key, sending only "closed".
namespace ResultDialog {

inline constexpr const char* NAME = "ResultDialog";
inline constexpr int REMARK_NUM = 30;

void open(platform::Group& parent, int64_t score, bool isNewBest, int64_t distance, int64_t exp,
          int64_t bigGems, DialogListener listener);
bool isOpen();
// The showing dialog's group; null when none shows.
platform::Group* group();

// 1 to 30 by the score's bracket; a bound belongs to the bracket above it.
int remarkIndex(int64_t score);
// The balloon's text, or none below the share score.
std::optional<std::string> balloonText(int64_t score, bool isNewBest, const std::string& stageType);
// The commentator's remark, and the mushroom's utterance and its translation, of index 1 to 30.
const std::string& remark(int index);
const std::string& wumbelUtterance(int index);
const std::string& wumbelTranslation(int index);

// A whole number from the record, or none (a fraction, a word, anything else).
std::optional<int64_t> wholeNumber(const SaveValue& value);

// What the two share buttons send on a stage.
struct StageShare {
    Share::SheetShare sheet; // its onReport left empty
    std::string sheetEvent;
    std::string message;
    std::string messageEvent;
};
StageShare stageShare(const std::string& stageType, int64_t score, int remarkIndex, bool android);

} // namespace ResultDialog
