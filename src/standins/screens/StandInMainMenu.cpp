/*
 * Builds a plain main menu dialog with hearts for the lives left, a text for the life timer and a
 * button for each configured stage type. registerStandInMainMenu puts the hooks into module state;
 * opening the dialog creates a Menu and remembers it there as the last one, and runAction, which
 * the buttons call, acts on that Menu. Life events update the hearts and text through a listener
 * that is cleared once the lives are full or a run starts.
 */
#include "standins/screens/StandInMainMenu.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/LifeTimer.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "core/Toast.hpp"
#include "core/TransitionManager.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "progression/ChallengeList.hpp"
#include "services/Ads.hpp"
#include "services/Social.hpp"

#include <memory>

namespace standins {

namespace {

constexpr double kHeartY = 70;
constexpr double kHeartStep = 62;

struct Menu {
    // Held weakly because module state keeps the last Menu after its screen has gone; an expired
    // group marks it as closed.
    std::weak_ptr<platform::Group> group;
    std::shared_ptr<platform::Group> hearts;
    std::shared_ptr<platform::Text> box;
    TransitionManager transitions;
    int shown = 0;
    bool started = false;
};

struct MenuModule {
    MainMenuHooks hooks;
    std::shared_ptr<Menu> last;
};

MenuModule& module() { return core::GameContext::current().moduleState<MenuModule>(); }

int lives() { return static_cast<int>(SaveData::getLife().toInt(0)); }

void addHearts(Menu& m, int n) {
    // Continues after the hearts already drawn and stops at MAX_LIFE_NUM. With two shown, the next
    // goes to x = 50 + 62 * 2 = 174.
    for (int i = 0; i < n && m.shown < GameConst::MAX_LIFE_NUM; ++i, ++m.shown)
        DrawUtility::newImage(*m.hearts, "button_heart.png", 50 + kHeartStep * m.shown, kHeartY, 0.8, 0.8);
}

void listenToTicker(const std::shared_ptr<Menu>& menu) {
    std::weak_ptr<Menu> weak = menu;
    LifeTimer::setEventListener([weak](const LifeTimer::LifeEvent& e) {
        auto m = weak.lock();
        if (!m || m->group.expired()) return;
        if (e.name == "updatedTime") {
            m->box->setText(LifeTimer::getString());
            return;
        }
        if (e.name != "addedLife") return;
        m->box->setText("Ready!");
        addHearts(*m, e.added);
        if (lives() < GameConst::MAX_LIFE_NUM) return;
        platform::TweenParams fade;
        fade.alpha = 0;
        m->transitions.to(m->box, fade);
        // Comes last because it drops the listener this code is running in.
        LifeTimer::setEventListener();
    });
}

void buildHeartBar(const std::shared_ptr<Menu>& menu, platform::Group& g) {
    menu->hearts = platform::Group::create(&g);
    addHearts(*menu, lives());
    menu->box = DrawUtility::newText(g, " ", 540, kHeartY, 26);
    menu->box->fill = {0, 0, 0, 1};
    menu->box->isVisible = false;
    // With the life timer off, the text stays hidden and no listener is set.
    if (!LifeTimer::isEnabled()) return;
    menu->box->isVisible = true;
    menu->box->setText(LifeTimer::getString());
    listenToTicker(menu);
}

void open(platform::Group& parent) {
    platform::logOnce("stand-in:MainMenu", "screen: MainMenu is a stand-in");
    auto& mod = module();
    auto g = platform::Group::create(&parent);
    g->name = "MainMenu";
    DrawUtility::createBlocker(*g, 0);
    JovalinService::AsyncUpdateUserAccessPage("mainmenu");
    keepChallengeNumber();

    auto menu = std::make_shared<Menu>();
    menu->group = g;
    mod.last = menu;
    auto title = DrawUtility::newTextWithShadow(*g, "MainMenu", platform::CONTENT_WIDTH / 2, 160, 40);
    title->setFillColor(1, 0, 0);
    buildHeartBar(menu, *g);
    const auto& types = mod.hooks.stageTypes;
    for (size_t i = 0; i < types.size(); ++i) {
        const std::string type = types[i];
        // Two columns filled left to right: index 3 lands at x = 470 and y = 260 + 100 * 1 = 360.
        const double x = i % 2 == 0 ? 170 : 470;
        const double y = 260 + 100.0 * static_cast<double>(i / 2);
        DrawUtility::newTextButton(*g, "mydialog_button_black.png", type, x, y, 1, 0.9, 0, 0, 34,
                                   [type](DrawUtility::Button&) { runAction(type); });
    }
    SystemUtility::backKeyListener(*g, [] { Interstitial::show("exchanger", 0); });
}

} // namespace

// Brings the stored number into 1 to RIVAL_NUM + 1. A missing one reads as 0 and takes the branch
// that clears the entry.
void keepChallengeNumber() {
    const int64_t n = SaveData::getChallengeNo().toInt(0);
    if (n > ChallengeList::RIVAL_NUM + 1)
        SaveData::setChallengeNo(ChallengeList::RIVAL_NUM + 1);
    else if (n < 1)
        SaveData::setChallengeNo(); // no entry there: it reads as the first again
    // Stored only: the next save writes them.
    SaveData::setIsBossClear(0);
}

bool runAction(const std::optional<std::string>& stageType) {
    auto& mod = module();
    auto menu = mod.last;
    // One Menu starts at most one run, so a second tap returns false, as does a call after the
    // screen has closed.
    if (!menu || menu->group.expired() || menu->started) return false;
    if (lives() < 1) {
        Toast::show("ハートがないので走れません");
        platform::logLine("menu: no life left, no run starts");
        return false;
    }
    // Set before the hook runs, so a call made from inside enterRun is refused too.
    menu->started = true;
    LifeTimer::setEventListener();
    if (mod.hooks.enterRun) mod.hooks.enterRun(stageType);
    return true;
}

void registerStandInMainMenu(MainMenuHooks hooks) {
    // The hooks are replaced even when the screen is already registered, so calling again updates
    // them without adding a second dialog. A menu already open keeps its buttons.
    module().hooks = std::move(hooks);
    if (ScreenRegistry::has(MAIN_MENU)) return;
    ScreenRegistry::Dialog menu;
    menu.open = [](platform::Group& parent, const ScreenRegistry::Args&, DialogListener) { open(parent); };
    ScreenRegistry::addDialog(MAIN_MENU, std::move(menu), true);
}

} // namespace standins
