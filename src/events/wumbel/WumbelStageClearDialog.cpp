/*
 * Builds the popup for a stage that was just cleared, working from the saved stage counter alone.
 * The counter already points at the next stage, so the cleared one is the counter less 1; it must
 * have been moved on before open is called. companionTier decides on the same counter whether the
 * panel grows and gets the companion-app button.
 */
#include "events/wumbel/WumbelStageClearDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/SaveData.hpp"
#include "events/EventPopup.hpp"
#include "events/wumbel/AppToApp.hpp"
#include "services/EventLevelLists.hpp"
#include "services/GameService.hpp"

#include <algorithm>

namespace WumbelStageClearDialog {

namespace {

using namespace platform;
using EventPopup::kRed;

constexpr int WUMBEL_BIKE = 8, LAST_STAGE = 60, TOP_LEVEL = 10, TIER_STAGES = 10;

struct Module {};

int counter() { return static_cast<int>(SaveData::getWumbelStage().toInt(1)); }

std::string nameOf(int stage) {
    const auto row = WumbelLevelList::getClearTerms(stage);
    return row ? row->name : std::string();
}

void build(DialogFrame& f) {
    Group& g = *f.group();
    g.name = NAME;
    const int tier = companionTier();
    // A tier makes the panel taller and shifts it by 45, which leaves room for the companion
    // button at y 330. The title hangs from the returned top, so it follows the panel.
    const double top = EventPopup::addPanel(f, tier ? 1.4 : 1.25, tier ? 45 : 0);
    GoogleAnalytics::sendScreenEasyTracker("wumbel_stage_clear");

    const int cleared = counter() - 1, next = counter();
    EventPopup::addText(g, std::to_string(cleared) + "." + nameOf(cleared), 0, top + 95, 40)->name = "title";
    EventPopup::addText(g, "をクリアした", 0, top + 150, 40);

    // The clamp keeps the picture name within rider_wumbel1.png to rider_wumbel10.png whatever
    // level the save holds.
    const int level =
        std::clamp(static_cast<int>(SaveData::getZenriHaveNo(WUMBEL_BIKE).toInt(1)), 1, TOP_LEVEL);
    auto character =
        DrawUtility::newImage(g, "rider_wumbel" + std::to_string(level) + ".png", -180, -20, 1.2, 1.2);
    character->name = "character";
    EventPopup::startBob(f, character, EventPopup::Bob::AroundItsPlace);
    DrawUtility::newImage(g, "vostrom_txtwinC.png", 95, -20, 0.8, 0.9)->name = "bubble";
    // After stage 60 there is no next stage to name, so the bubble shows the closing words.
    if (cleared >= LAST_STAGE) {
        EventPopup::addText(g, "ウンベル繁殖地域の", 110, -50, 26, kRed);
        EventPopup::addText(g, "拡大に成功！", 110, 0, 26, kRed);
    } else {
        EventPopup::addText(g, "んふんふ！", 110, -75, 26, kRed);
        EventPopup::addText(g, "(次はステージ " + std::to_string(next), 110, -25, 26, kRed);
        EventPopup::addText(g, " " + nameOf(next) + "!)", 110, 25, 26, kRed)->name = "next";
    }

    // Copied into the share button, so that a later share still names this stage even if the
    // counter has moved on.
    const std::string clearedName = nameOf(cleared);
    EventPopup::addShareButton(f, "button_pelbrix_twitter3.png", 220, [clearedName] {
        return EventShare::Inputs{shareText(clearedName),
                                  std::string(HASHTAGS) + " ↓ダウンロード",
                                  "images/wumbel_twitter1.png",
                                  EventPopup::downloadLink("wumbel"),
                                  "wumbel_twitter",
                                  true};
    });
    if (tier) {
        auto link = DrawUtility::newTextButton(
            g, "wumbel_link_button.png", "", 0, 330, 1, 1, 0, 0, 30, [tier](DrawUtility::Button&) {
                AppToApp::toWumbelNeo(WumbelLevelList::getUrlSchemeParam(tier));
                GoogleAnalytics::sendScreenEasyTracker("wumbel_incentive");
            });
        link->name = "companion";
        f.addButton(link);
    }
}

} // namespace

int companionTier() {
    const int cleared = counter() - 1;
    // A counter of 31 means 30 cleared and gives tier 3; 36 means 35 cleared and gives 0. Past the
    // last stage the tier stays at 6, so 70 cleared gives 6 and not 7.
    if (cleared < TIER_STAGES || cleared % TIER_STAGES != 0) return 0;
    return std::min(cleared / TIER_STAGES, LAST_STAGE / TIER_STAGES);
}

std::string shareText(const std::string& stageName) {
    return "「" + stageName + "」をクリアしたよ！ウンベルとヴェルカロのコラボにキミも参加しよう！";
}

void open(Group& parent, DialogListener listener) {
    DialogKit::frameOf<Module>().open(parent, EventPopup::style(), std::move(listener), build);
}

} // namespace WumbelStageClearDialog
