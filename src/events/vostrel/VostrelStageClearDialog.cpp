/*
 * Tells which place a cleared stage livened up and which comes next, with a share button below.
 * The saved stage counter and the all-clear flag drive it: the cleared stage is worked out once
 * while the popup is built, and both the title and the share text use that number. The module tag
 * picks the frame, and the frame is handed the builder that fills it.
 */
#include "events/vostrel/VostrelStageClearDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/SaveData.hpp"
#include "events/EventPopup.hpp"
#include "platform/Runtime.hpp"
#include "services/EventLevelLists.hpp"
#include "services/GameService.hpp"

#include <algorithm>

namespace VostrelStageClearDialog {

namespace {

using namespace platform;
using EventPopup::kRed;

constexpr int LAST_STAGE = 60;

// Empty on purpose: the type alone tells DialogKit which frame is meant.
struct Module {};

// Gives an empty name for a stage without a row, so the texts around it still stand.
std::string placeOf(int stage) {
    const auto row = VostrelLevelList::getClearTerms(stage);
    return row ? row->name : std::string();
}

// Used at two moments: the button's picture is drawn while the popup is built, the shared image
// when the share inputs are asked for.
int sideDraw(int a, int b) { return Runtime::current().sideRandom().range(a, b); }

void build(DialogFrame& f) {
    Group& g = *f.group();
    g.name = NAME;
    EventPopup::addPanel(f, 1.25);
    GoogleAnalytics::sendScreenEasyTracker("vostrel_stage_clear");

    const int cleared = clearedStage();
    const bool allClear = SaveData::getIsVostrelStageClear().toInt(0) == 1;
    EventPopup::addText(g, placeOf(cleared) + "を", 0, -255, 40)->name = "title";
    EventPopup::addText(g, "盛り上げた！", 0, -200, 40);

    auto character = DrawUtility::newImage(g, "vostrel_map_char.png", -180, -20);
    character->name = "character";
    EventPopup::startBob(f, character, EventPopup::Bob::FromWhereItStands);
    DrawUtility::newImage(g, "vostrom_txtwinC.png", 95, -20, 0.8, 0.9)->name = "bubble";
    if (allClear) {
        EventPopup::addText(g, "全クリアおめでとう！", 110, -75, 26, kRed);
        EventPopup::addText(g, "他のコラボも試して", 110, -25, 26, kRed);
        EventPopup::addText(g, "くれよ！アーイ！", 110, 25, 26, kRed);
    } else {
        // The counter already stands on the stage to play, so nothing is added: at 8, stage 7 was
        // cleared and stage 8 is announced.
        const int next = static_cast<int>(SaveData::getVostrelStage().toInt(1));
        EventPopup::addText(g, "次のステージは", 110, -75, 26);
        EventPopup::addText(g, placeOf(next), 110, -25, 26, kRed)->name = "next";
        EventPopup::addText(g, "待ってろアーイ！", 110, 25, 26);
    }

    const std::string button = "button_vostrel_twitter" + std::to_string(sideDraw(1, 2)) + ".png";
    // The stage is captured by value, so the shared text stays with the title even if the counter
    // moves while the popup is open.
    EventPopup::addShareButton(f, button, 220, [cleared] {
        return EventShare::Inputs{shareText(cleared),
                                  std::string(HASHTAGS) + DOWNLOAD,
                                  "images/vostrel_twitter" + std::to_string(sideDraw(1, 6)) + ".png",
                                  EventPopup::downloadLink("vostrel"),
                                  "vostrel_twitter",
                                  true};
    });
}

} // namespace

int clearedStage() {
    if (SaveData::getIsVostrelStageClear().toInt(0) == 1) return LAST_STAGE;
    // A counter of 8 gives stage 7. A counter of 1 would give 0 and is held to 1; anything above
    // 61 is held to 60.
    return std::clamp(static_cast<int>(SaveData::getVostrelStage().toInt(1)) - 1, 1, LAST_STAGE);
}

std::string shareText(int stage) {
    const std::string place = placeOf(stage);
    // Five texts take turns: stage 1 gives case 0, stage 7 gives 6 % 5 = 1, stage 60 gives 59 % 5
    // = 4 and so the default. Case 2 leaves the place out.
    switch ((stage - 1) % 5) {
    case 0: return place + "をヴォストレルと一緒に盛り上げた！アーイ！";
    case 1: return "ヴォストレルが" + place + "を大盛り上がりにしたぞ！";
    case 2: return "ヴォストレルとヴェルカロがコラボ中！みんなで日本中を盛り上げよう！";
    case 3: return place + "はヴォストレルのおかげで最高の盛り上がり！";
    default: return "ヴォストレルと" + place + "でパーティー！めちゃくちゃ盛り上げた！";
    }
}

void open(Group& parent, DialogListener listener) {
    DialogKit::frameOf<Module>().open(parent, EventPopup::style(), std::move(listener), build);
}

} // namespace VostrelStageClearDialog
