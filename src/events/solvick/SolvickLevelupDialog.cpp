/*
 * Shows the next level of the Solvick bike with its price and challenge, and starts the level-up
 * or an ad offer when the button is pressed. build draws the dialog once for each opening, and
 * onButton compares the save data with the requirements. After a level-up the kit calls
 * levelupAfter, which redraws the same dialog for the following level or shows that the top is
 * reached. The state is shared by these steps and kept between openings.
 */
#include "events/solvick/SolvickLevelupDialog.hpp"

#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "events/LevelupKit.hpp"
#include "services/EventLevelLists.hpp"

#include <algorithm>

namespace SolvickLevelupDialog {

namespace {

using namespace platform;
using namespace LevelupKit;

struct State {
    DialogFrame frame;
    Layers layers;
    // The price of the next level, kept from building or the last refresh.
    int price = 0;
    std::shared_ptr<Text> title, level, bonus, message;
    std::shared_ptr<Image> picture;
    IconLine gems, challenge;
    DrawUtility::ButtonPtr button;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

// 0 while the bike is not owned.
int currentLevel() { return bikeLevel(BIKE, 0); }
// Level 0 gives 1 and 9 gives 10; the top level gives itself, so the dialog still has a row and a
// picture to show.
int nextOf(int level) { return std::clamp(level + 1, 1, TOP_LEVEL); }

SolvickLevelRow rowOf(int level) {
    return SolvickLevelList::getLevelList(std::clamp(level, 0, TOP_LEVEL)).value_or(SolvickLevelRow{});
}

std::string pictureOf(int next) { return "rider_solvick" + std::to_string(next) + ".png"; }

// Removes the previous picture before adding the new one, since it is called again after each
// level-up that leaves a next level.
void setPicture(State& s, int next) {
    Group* g = s.frame.group();
    if (!g) return;
    if (s.picture) s.picture->removeSelf();
    s.picture = DrawUtility::newImage(*g, pictureOf(next), 0, -170, 0.8, 0.8);
    s.picture->name = "picture";
}

// requirements is false at the top level, where build has not made the price and challenge lines
// for this opening. When true, it also stores the price that onButton will compare.
void showNext(State& s, int next, bool requirements) {
    const SolvickLevelRow row = rowOf(next);
    s.title->setText(row.name + "を手に入れる");
    s.level->setText("ゼンリレベル " + std::to_string(next));
    s.bonus->setText("スコアボーナス " + std::to_string(row.bonus) + "%");
    if (!requirements) return;
    s.price = row.deka;
    s.gems.set("でか玉：" + std::to_string(row.deka) + "個", 118);
    s.challenge.set("ソルヴィクからの挑戦" + std::to_string(next) + "をクリアする", 162);
}

// Reads the level again at the press, so a bike already at the top gets the message instead of
// another level-up.
void levelUp(State& s) {
    const int level = currentLevel();
    if (level >= TOP_LEVEL) {
        reachedTop(s.button, *s.message);
        return;
    }
    LevelupKit::levelUp(s.layers, s.frame, BIKE, level, s.price, "SolvickLevelupMvDialog",
                        [] { levelupAfter(); });
}

void onButton(State& s) {
    const int level = currentLevel();
    const int next = level + 1;
    const int challenge = static_cast<int>(SaveData::getSolvickStage().toInt(1));
    const bool owned = level >= 1;
    // The stage must be past the next level's challenge: at level 3 the next is 4, so stage 5
    // passes and stage 4 does not.
    const bool cleared = owned ? challenge > next : challenge > 1;
    if (s.price <= bigGems() && cleared) {
        levelUp(s);
        return;
    }
    // When the stage is exactly the next level's challenge the offer explains that goal, even if
    // gems are short too; otherwise it is about gems.
    const bool onIt = owned ? challenge == next : challenge < 2;
    openOffer(s.layers, s.frame, "SolvickAdDialog", onIt ? "score" : "db", s.price, next);
}

void build(State& s, Group& parent, DialogFrame& f) {
    s.layers = addLayers(parent);
    Group& g = *f.group();
    g.name = NAME;
    // The state still holds the last opening's picture, which setPicture would otherwise try to
    // remove. A null button also marks a dialog without one at the top level.
    s.picture = nullptr;
    s.button = nullptr;
    DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, 1.1);
    f.addButton(DrawUtility::newCircleButton(g, "close", 245, -318, 0.5, 0.5,
                                             [&f](DrawUtility::Button&) { f.close(); }));
    s.title = addLine(g, " ", -292, 36, kRed);
    addSeparator(g, -255);
    const int level = currentLevel();
    const int next = nextOf(level);
    setPicture(s, next);
    s.level = addLine(g, " ", -52, 32);
    s.bonus = addLine(g, " ", -8, 32);
    s.message = addLine(g, " ", 232, 30, kRed);
    // At the top there is nothing to buy, so the requirement lines and the button are left out.
    if (level >= TOP_LEVEL) {
        showNext(s, next, false);
        addMirroredArc(g, "rider_solvick", -170);
        s.message->setText("レベルMAXです！");
        return;
    }
    addRequirementHeading(g, 30);
    s.gems = addIconLine(g, "item_score_green.png", 0.6, 118, 30);
    s.challenge = addIconLine(g, "exp_star.png", 0.6, 162, 26);
    addSeparator(g, 198);
    showNext(s, next, true);
    s.button = addWideButton(f, "手に入れますか？", 295, [&s](DrawUtility::Button&) { onButton(s); });
    s.button->name = "levelup";
}

} // namespace

void open(Group& parent, DialogListener listener) {
    State& s = state();
    s.frame.open(parent, dialogStyle(), std::move(listener), [&](DialogFrame& f) { build(s, parent, f); });
}

void levelupAfter() {
    State& s = state();
    // Stops when refreshMenu reports false, before any of the dialog's texts are touched.
    if (!refreshMenu(s.frame)) return;
    const int level = currentLevel();
    if (level >= TOP_LEVEL) {
        showTopReached(*s.level, s.button, *s.message);
        return;
    }
    const int next = nextOf(level);
    setPicture(s, next);
    // Also refreshes the stored price, so the next press compares against the new level's price.
    showNext(s, next, true);
}

void registerScreen() { registerOpen(NAME, open); }

} // namespace SolvickLevelupDialog
