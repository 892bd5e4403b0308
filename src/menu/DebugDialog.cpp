/*
 * Offers buttons that change the saved gems, level and lives directly, for testing. Each press
 * runs one entry of the action table, which reads the current value, writes a bounded new one and
 * saves it. Gem changes and life refills also update the main menu's display. The action buttons
 * appear only in debug mode.
 */
#include "menu/DebugDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "progression/LevelList.hpp"
#include "services/MenuRefreshers.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace DebugDialog {

namespace {

struct Module {
    DialogFrame frame;
};

DialogFrame& frame() { return core::GameContext::current().moduleState<Module>().frame; }

int64_t gems() { return SaveData::getLotGemNum().toInt(0); }
int64_t level() { return SaveData::getLevel().toInt(1); }
int64_t lives() { return SaveData::getLife().toInt(0); }

// Neither below 0 gems nor outside the level table's rows.
void addGems(int64_t n) {
    SaveData::setLotGemNum(std::max<int64_t>(0, gems() + n));
    SaveData::save();
    MainMenu::updateDekatama();
}
void addLevel(int64_t n) {
    SaveData::setLevel(std::clamp<int64_t>(level() + n, 1, LevelList::size()));
    SaveData::save();
}

// The menu is given the difference, not the new total, so the old count must be read before the
// save is overwritten. At or above the maximum nothing changes.
void refillLives() {
    const int64_t have = lives();
    if (have >= GameConst::MAX_LIFE_NUM) return;
    SaveData::setLife(GameConst::MAX_LIFE_NUM);
    SaveData::setLifeTime(0);
    SaveData::save();
    MainMenu::addLife(static_cast<int>(GameConst::MAX_LIFE_NUM - have));
}

// Acts only from 2 up to one below the maximum, so it never takes the last life and leaves a full
// stock alone.
void takeLife() {
    const int64_t have = lives();
    if (have < 2 || have >= GameConst::MAX_LIFE_NUM) return;
    SaveData::setLife(have - 1);
    SaveData::save();
}

constexpr double kFirstY = -250, kStep = 95;

} // namespace

// Table order is button order from the top: six rows from -250 in steps of 95 put the last at 225.
const Action ACTIONS[6] = {
    {"でか玉30個プラス", [] { addGems(GEM_STEP); }},
    {"でか玉30個マイナス", [] { addGems(-GEM_STEP); }},
    {"レベル１プラス", [] { addLevel(1); }},
    {"レベル１マイナス", [] { addLevel(-1); }},
    {"ライフ回復", refillLives},
    {"ライフを1つ減らす", takeLife},
};

void open(platform::Group& parent, DialogListener listener) {
    frame().open(parent, DialogKit::noticeStyle(), std::move(listener), [](DialogFrame& f) {
        platform::Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0);
        auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 230, -270, 0.6, 0.6,
                                                              [&f](DrawUtility::Button&) { f.close(); }));
        close->name = "close";
        // Outside debug mode the dialog still opens, with just its close button.
        if (!SystemUtility::debugMode()) return;
        double y = kFirstY;
        for (const auto& a : ACTIONS) {
            // None of the frame's buttons: each acts from the first moment.
            DialogKit::newWideBlackButton(g, std::string(a.label), y, 1.7, 32,
                                          [apply = a.apply](DrawUtility::Button&) { apply(); });
            y += kStep;
        }
    });
}

} // namespace DebugDialog
