/*
 * Splits a grant between the saved life count and the saved bonus lives, then brings the main menu
 * up to date. The record is saved before the menu is told, because MainMenu::addLife takes lives
 * that are already in it.
 */
#include "services/LifeGrant.hpp"

#include "core/GameConst.hpp"
#include "core/SaveData.hpp"
#include "services/MenuRefreshers.hpp"

namespace LifeGrant {

int grant(int n) {
    if (n <= 0) return 0;
    constexpr int MAX = GameConst::MAX_LIFE_NUM;
    const int life = static_cast<int>(SaveData::getLife().toInt(MAX));
    const int64_t bonus = SaveData::getBonusLife().toInt(0);
    int hearts = 0;
    if (life < MAX && life + n < MAX) {
        SaveData::setLife(life + n);
        SaveData::save();
        hearts = n;
    } else if (life < MAX) {
        // What does not fit becomes bonus: were MAX 5, life 3 and n 4 would add 2 bonus lives and
        // 2 hearts.
        SaveData::setBonusLife(bonus + life + n - MAX);
        SaveData::save();
        // Full: regeneration stops.
        SaveData::setLife(MAX);
        SaveData::setLifeTime(0);
        SaveData::save();
        hearts = MAX - life;
    } else {
        SaveData::setBonusLife(bonus + n);
        SaveData::save();
    }
    // With lives already full no heart is added, but the two calls below still run.
    if (hearts > 0) MainMenu::addLife(hearts);
    MainMenu::showPlusLife();
    MainMenu::movieAdHide();
    return hearts;
}

} // namespace LifeGrant
