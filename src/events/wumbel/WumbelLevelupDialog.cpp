/*
 * Shows what the bike's next level gives and needs, above one wide button whose job depends on the
 * player's record. Level, stage, gems and achievement are read from the record when needed, while
 * the state in the game context holds the dialog's parts. The button is chosen while building; a
 * level-up is given levelupAfter as its callback, which brings the texts up to date and chooses
 * the button anew.
 */
#include "events/wumbel/WumbelLevelupDialog.hpp"

#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "events/LevelupKit.hpp"
#include "events/wumbel/AppToApp.hpp"
#include "events/wumbel/WumbelLevelList.hpp"
#include "services/EventLevelLists.hpp"
#include "services/GameService.hpp"

#include <algorithm>
#include <array>

namespace WumbelLevelupDialog {

namespace {

using namespace platform;
using namespace LevelupKit;

constexpr std::array<const char*, 6> kAchievements = {"はじめての芽", "ウンベル10種発見",
                                                      "水やり名人",   "ウンベル30種発見",
                                                      "栽培マスター", "全ウンベル図鑑コンプリート"};

// LevelUp pays for the step, Offer opens the video dialog for missing gems or an unpassed stage,
// and CompanionApp launches the other app for a missing achievement or at the top level.
enum class Button { LevelUp, Offer, CompanionApp };

struct State {
    DialogFrame frame;
    Layers layers;
    // `stage` and `achievement`, like `gems`, are made only when the dialog is built below the top
    // level, so showRequirements must not run on one built at the top.
    std::shared_ptr<Text> level, bonus, message, stage, achievement;
    std::shared_ptr<Image> picture;
    double pictureY = 0;
    IconLine gems;
    DrawUtility::ButtonPtr button;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

int currentLevel() { return bikeLevel(BIKE, 1); }

// Any level is held to 1 to 10 first, so 0 reads the first row and 11 the last.
WumbelLevelRow rowOf(int level) {
    return WumbelLevelList::getLevelList(std::clamp(level, 1, TOP_LEVEL)).value_or(WumbelLevelRow{});
}

int stageNow() { return static_cast<int>(SaveData::getWumbelStage().toInt(1)); }

void setPicture(State& s, int level) {
    // The old picture goes first, or the new one would be drawn over it.
    if (s.picture) s.picture->removeSelf();
    s.picture = DrawUtility::newImage(*s.frame.group(),
                                      level >= TOP_LEVEL ? "rider_wumbel10.png" : "rider_wumbel0.png", 0,
                                      s.pictureY, 0.8, 0.8);
    s.picture->name = "picture";
}

void showLevel(State& s, int level, const std::string& bonusWord) {
    // The texts show the level to be gained, not the present one: at level 4 they read level 5 and
    // its 50%. At 10 the clamp keeps them at 10 and 100%.
    const int next = std::clamp(level + 1, 1, TOP_LEVEL);
    s.level->setText("ゼンリレベル " + std::to_string(next));
    s.bonus->setText(bonusWord + std::to_string(rowOf(next).bonus) + "%アップ");
}

void showRequirements(State& s, int level) {
    // The needs come from the present level's row, unlike the bonus, which comes from the next: at
    // level 4 that is 30 big gems, stage 24 and achievement 1.
    const WumbelLevelRow row = rowOf(level);
    const auto terms = WumbelLevelList::getClearTerms(row.term2);
    s.gems.set("でか玉：" + std::to_string(row.deka) + "個", 118);
    s.stage->setText("ステージ" + std::to_string(row.term2) + "(" + (terms ? terms->name : "") + ")クリア");
    s.achievement->setText(achievementText(row.term1));
}

Button chooseKind(int level) {
    if (level >= TOP_LEVEL) return Button::CompanionApp;
    const WumbelLevelRow row = rowOf(level);
    // The stage is passed once the counter is beyond it: for stage 24, a counter of 24 still
    // counts as missing and 25 does not.
    const bool missing = row.term2 >= stageNow() || row.deka > bigGems();
    // Missing gems or an unpassed stage lead to the offer either way. The achievement decides only
    // once both are met: reached, the button levels up; not reached, it opens the companion app.
    if (row.term1 <= events::incentiveLevel()) return missing ? Button::Offer : Button::LevelUp;
    return missing ? Button::Offer : Button::CompanionApp;
}

void openOfferNow(State& s) {
    const int level = currentLevel();
    const int price = rowOf(level).deka;
    // Gems are looked at first: a player short of gems who has not passed the stage either gets
    // the "db" offer.
    openOffer(s.layers, s.frame, "WumbelAdDialog", bigGems() < price ? "db" : "stage", price, level);
}

void openCompanionApp() {
    AppToApp::toWumbelNeo(AppToApp::currentTierCode());
    // Reported after every press, even in the simulator where no launch happens, as toWumbelNeo
    // returns nothing to tell the two apart.
    GoogleAnalytics::sendScreenEasyTracker("wumbel_incentive");
}

void levelUp(State& s) {
    const int level = currentLevel();
    if (level >= TOP_LEVEL) {
        reachedTop(s.button, *s.message);
        return;
    }
    // Read again here: a video watched over the dialog may have changed nothing but the purse.
    LevelupKit::levelUp(s.layers, s.frame, BIKE, level, rowOf(level).deka, "WumbelLevelupMvDialog",
                        [] { levelupAfter(); });
}

void chooseButton(State& s) {
    // The old button is blanked and removed before its successor is made, so the state refers to a
    // single button.
    if (s.button) {
        s.button->text->setText("");
        s.button->removeSelf();
    }
    const Button kind = chooseKind(currentLevel());
    const bool app = kind == Button::CompanionApp;
    s.button = addWideButton(s.frame, app ? "NEOウンベルを遊ぶ！" : "レベルアップしますか？", 330,
                             [&s, kind](DrawUtility::Button&) {
                                 // The kind was settled when the button was made, so a level-up is
                                 // checked again at the press: if the gems have gone since, the
                                 // offer opens instead.
                                 if (kind == Button::CompanionApp)
                                     openCompanionApp();
                                 else if (kind == Button::LevelUp && WumbelLevelList::checkCanLevelup())
                                     levelUp(s);
                                 else
                                     openOfferNow(s);
                             });
    s.button->name = app ? "companion" : "levelup";
}

void build(State& s, Group& parent, DialogFrame& f) {
    s.layers = addLayers(parent);
    Group& g = *f.group();
    g.name = NAME;
    // The state outlives a closed dialog. Without these resets, setPicture and chooseButton would
    // try to remove objects left from the last opening.
    s.picture = nullptr;
    s.button = nullptr;
    DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, 1.2);
    f.addButton(DrawUtility::newCircleButton(g, "close", 245, -350, 0.5, 0.5,
                                             [&f](DrawUtility::Button&) { f.close(); }));
    const int level = currentLevel();
    const bool top = level >= TOP_LEVEL;
    addLine(g, "レベルアップ", -322, 40, kRed);
    addSeparator(g, -287);
    // At the top the message takes the head and the bikes gather round the picture below it.
    s.pictureY = top ? -30 : -195;
    // Reads `pictureY`, which therefore has to be set first. A later level-up reuses that height,
    // so a dialog built at level 9 shows the level 10 picture at -195.
    setPicture(s, level);
    // Made with a blank and filled by showLevel, so that building and levelupAfter write the texts
    // the same way.
    s.level = addLine(g, " ", top ? 130 : -80, 32);
    s.bonus = addLine(g, " ", top ? 174 : -36, 32);
    showLevel(s, level, "獲得でか玉 ");
    s.message = addLine(g, " ", top ? -255 : 262, 30, kRed);
    if (top) {
        addMirroredArc(g, "rider_wumbel", s.pictureY);
        s.message->setText("レベルMAXです！");
    } else {
        addRequirementHeading(g, 0);
        s.gems = addIconLine(g, "item_score_green.png", 0.6, 118, 30);
        s.stage = addLine(g, " ", 160, 26, kRed);
        s.achievement = addLine(g, " ", 198, 24, kRed);
        addSeparator(g, 228);
        showRequirements(s, level);
    }
    chooseButton(s);
}

} // namespace

std::string achievementText(int term1) {
    // Levels 1 to 3 and 10 have `term1` 0 and so get an empty line.
    if (term1 < 1 || term1 > static_cast<int>(kAchievements.size())) return {};
    const std::string name = kAchievements[static_cast<size_t>(term1 - 1)];
    return term1 == 6 ? "NEOウンベル「" + name + "」達成" : "NEOウンベルで「" + name + "」達成";
}

void open(Group& parent, DialogListener listener) {
    State& s = state();
    s.frame.open(parent, dialogStyle(), std::move(listener), [&](DialogFrame& f) { build(s, parent, f); });
}

void levelupAfter() {
    State& s = state();
    // When refreshMenu answers false the method ends before it touches the dialog's texts, picture
    // or button.
    if (!refreshMenu(s.frame)) return;
    const int level = currentLevel();
    // Going from 9 to 10 changes the picture and leaves level text, button and message to
    // showTopReached; the return keeps chooseButton from replacing that button.
    if (level >= TOP_LEVEL) {
        setPicture(s, level);
        showTopReached(*s.level, s.button, *s.message);
        return;
    }
    showLevel(s, level, "でか玉 ");
    showRequirements(s, level);
    chooseButton(s);
}

void registerScreen() { registerOpen(NAME, open); }

} // namespace WumbelLevelupDialog
