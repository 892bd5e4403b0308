/*
 * Builds the popup shown once a challenge's clear condition is met. open hands the run's score to
 * build by value, and build passes it on to the share button, whose text comes from shareText. The
 * picture follows the stored bike level, while the speech bubble follows the stored stage, so the
 * two are decided independently.
 */
#include "events/solvick/SolvickStageClearDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/SaveData.hpp"
#include "events/EventPopup.hpp"
#include "services/GameService.hpp"

#include <algorithm>

namespace SolvickStageClearDialog {

namespace {

using namespace platform;
using EventPopup::kRed;

constexpr int SOLVICK_BIKE = 7, LAST_CHALLENGE = 10, TOP_LEVEL = 10;

struct Module {};

void build(DialogFrame& f, int64_t score) {
    Group& g = *f.group();
    g.name = NAME;
    EventPopup::addPanel(f, 1.25);
    GoogleAnalytics::sendScreenEasyTracker("solvick_stage_clear");
    EventPopup::addText(g, "クリア条件達成!!", 0, -235, 44)->name = "title";

    // The bike that the next level brings; the top level has none beyond it.
    const int level = static_cast<int>(SaveData::getZenriHaveNo(SOLVICK_BIKE).toInt(0));
    // A stored level 0 shows picture 1 and level 4 shows picture 5. Level 10 would ask for 11, so
    // the clamp keeps picture 10.
    const int shown = std::clamp(level + 1, 1, TOP_LEVEL);
    auto character = DrawUtility::newImage(g, "rider_solvick" + std::to_string(shown) + ".png", -180, -20);
    character->name = "character";
    EventPopup::startBob(f, character, EventPopup::Bob::AroundItsPlace);
    DrawUtility::newImage(g, "vostrom_txtwinC.png", 95, -20, 0.8, 0.9)->name = "bubble";
    // The stored stage is the challenge to play next, so only a value of 11 or more means all ten
    // are done. With nothing stored it reads as 1 and the exchange offer is shown.
    const bool allClear = SaveData::getSolvickStage().toInt(1) > LAST_CHALLENGE;
    const char* lines[3] = {"でか玉と", "新しいゼンリ", "交換な。"};
    const char* allClearLines[3] = {"全クリアおめでとう！", "他のコラボも試して", "くれよ！"};
    // Both line sets have three entries and share the loop's positions: y is -75, -25 and 25.
    for (int i = 0; i < 3; ++i)
        EventPopup::addText(g, allClear ? allClearLines[i] : lines[i], 110, -75 + 50 * i, 26,
                            allClear ? kRed : EventPopup::kBlack);

    // The score is copied into the callback because build has returned by the time the button is
    // pressed.
    EventPopup::addShareButton(f, "button_pelbrix_twitter3.png", 220, [score] {
        return EventShare::Inputs{shareText(score),
                                  std::string("#ヴェルカロ #ソルヴィック ") + EventPopup::VIDEO_HASHTAG +
                                      " ↓ダウンロード",
                                  "images/solvick_twitter1.png",
                                  EventPopup::downloadLink("solvick"),
                                  "solvick_twitter",
                                  true};
    });
}

} // namespace

std::string shareText(int64_t score) {
    return std::to_string(score) + "点でソルヴィックを振り切った！キミはソルヴィックに勝てるかな？";
}

void open(Group& parent, int64_t score, DialogListener listener) {
    DialogKit::frameOf<Module>().open(parent, EventPopup::style(), std::move(listener),
                                      [score](DialogFrame& f) { build(f, score); });
}

} // namespace SolvickStageClearDialog
