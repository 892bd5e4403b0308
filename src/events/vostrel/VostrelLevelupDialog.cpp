/*
 * Shows the current level's row and sells the step to the next one. showRow stores the price and
 * the player level it displays, and onButton tests those same values, then either starts the
 * purchase or opens the offer. Once the purchase is through, levelupAfter rereads the level and
 * redraws the lines. All of it works on one module-wide State, which outlasts a single opening, so
 * build refills its pointers each time.
 */
#include "events/vostrel/VostrelLevelupDialog.hpp"

#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "events/LevelupKit.hpp"
#include "services/EventLevelLists.hpp"

#include <algorithm>

namespace VostrelLevelupDialog {

namespace {

using namespace platform;
using namespace LevelupKit;

struct State {
    DialogFrame frame;
    Layers layers;
    // What the button tests: the price and player level shown.
    int price = 0;
    int needed = 0;
    std::shared_ptr<Text> level, bonus, message;
    IconLine gems, star;
    DrawUtility::ButtonPtr button;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

// Nothing stored reads as level 1.
int currentLevel() { return std::max(bikeLevel(BIKE, 1), 1); }

// With both conditions the lines sit at 118 and 162. A gem line on its own goes to 140, halfway
// between them.
constexpr double kGemsY = 118, kStarY = 162, kBlockMidY = 140;

// The row of the level owned carries the price of leaving it. Level 3 on Android shows a 12%
// bonus, 200 gems and player level 5. Level 5 needs no player level, so the star line is hidden
// and the gem line centred.
void showRow(State& s, int level) {
    const int shown = std::clamp(level, 1, TOP_LEVEL);
    const VostrelLevelRow row = VostrelLevelList::getLevelList(shown).value_or(VostrelLevelRow{});
    s.price = row.deka;
    s.needed = row.level;
    s.level->setText("ゼンリレベル " + std::to_string(shown));
    s.bonus->setText("土鍋ボーナス " + std::to_string(row.bonus) + "%");
    const bool star = row.level != 0;
    s.gems.set("でか玉：" + std::to_string(row.deka) + "個", star ? kGemsY : kBlockMidY);
    s.star.set("プレイヤーレベル " + std::to_string(row.level) + "以上", kStarY);
    s.star.show(star);
}

// The level is read again at the press, so a button still on screen at the top level cannot start
// another purchase.
void levelUp(State& s) {
    const int level = currentLevel();
    if (level >= TOP_LEVEL) {
        reachedTop(s.button, *s.message);
        return;
    }
    // The price passed on is the one on display, already checked against the purse by onButton.
    LevelupKit::levelUp(s.layers, s.frame, BIKE, level, s.price, "VostrelLevelupMvDialog",
                        [] { levelupAfter(); });
}

void onButton(State& s) {
    const bool purse = s.price <= bigGems();
    const bool player = s.needed <= SaveData::getLevel().toInt(1);
    if (purse && player) {
        levelUp(s);
        return;
    }
    // Reached only when something is missing, so the last case must be gems. With a price of 300
    // and a needed level of 7, a level 7 player holding 250 gems gets "db", and a level 6 player
    // holding 300 gets "lv".
    const char* kind = !player && !purse ? "lvdb" : !player ? "lv" : "db";
    openOffer(s.layers, s.frame, "VostrelAdLevelupDialog", kind, s.price, s.needed);
}

void build(State& s, Group& parent, DialogFrame& f) {
    s.layers = addLayers(parent);
    Group& g = *f.group();
    g.name = NAME;
    DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, 1.1);
    f.addButton(DrawUtility::newCircleButton(g, "close", 245, -318, 0.5, 0.5,
                                             [&f](DrawUtility::Button&) { f.close(); }));
    addLine(g, "レベルアップ", -292, 40, kRed);
    addSeparator(g, -255);
    DrawUtility::newImage(g, "vostrel_map_char.png", 0, -165, 0.8, 0.8)->name = "picture";
    s.level = addLine(g, " ", -52, 32);
    s.bonus = addLine(g, " ", -8, 32);
    addRequirementHeading(g, 30);
    s.gems = addIconLine(g, "item_score_green.png", 0.6, kGemsY, 30);
    s.star = addIconLine(g, "exp_star.png", 0.6, kStarY, 30);
    addSeparator(g, 198);
    s.message = addLine(g, " ", 232, 30, kRed);
    // Drops the button of an earlier opening. At the top level build returns before making a new
    // one, so the pointer then stays null.
    s.button = nullptr;
    const int level = currentLevel();
    showRow(s, level);
    if (level >= TOP_LEVEL) {
        s.message->setText("レベルMAXです！");
        return;
    }
    // The callback keeps a reference to s, which is valid after build because the module state
    // owns it.
    s.button = addWideButton(f, "レベルアップしますか？", 295, [&s](DrawUtility::Button&) { onButton(s); });
    s.button->name = "levelup";
}

} // namespace

void open(Group& parent, DialogListener listener) {
    State& s = state();
    s.frame.open(parent, dialogStyle(), std::move(listener), [&](DialogFrame& f) { build(s, parent, f); });
}

void levelupAfter() {
    State& s = state();
    // When refreshMenu answers false, the dialog's lines are left untouched.
    if (!refreshMenu(s.frame)) return;
    const int level = currentLevel();
    // At the top there is no next step to price, so showRow is skipped and the stored price stays
    // that of the last purchase.
    if (level >= TOP_LEVEL) {
        showTopReached(*s.level, s.button, *s.message);
        return;
    }
    showRow(s, level);
}

void registerScreen() { registerOpen(NAME, open); }

} // namespace VostrelLevelupDialog
