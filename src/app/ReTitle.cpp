/*
 * Rebuilds the title's road behind the main menu after a run, and bridges a retry with a single
 * picture. ReTitleScene builds everything in create and starts the moving parts, the back key and
 * the banner only once it is on screen. The road works with the scene's own timers and
 * transitions, so all three are shut down together in destroy.
 */
#include "app/ReTitle.hpp"

#include "app/Title.hpp"
#include "core/AudioManager.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"
#include "services/Ads.hpp"

namespace ReTitle {

void showResultBanner() {
    if (SystemUtility::isAndroid()) return;
    // The earlier banner is hidden before the new one is requested.
    BannerAd::hide();
    const services::AdSelect select = SystemUtility::isSimulator()
                                          ? services::AdSelect(1)
                                          : services::AdSelect(SaveData::getBannerAdSelect(2));
    BannerAd::show("result_banner", select);
}

std::string heartPicture(const std::string& stageType) {
    if (stageType == "tevlin") return "button_heart_tevlin.png";
    if (stageType == "dorvo") return "button_heart_dorvo.png";
    // Any other stage type, an empty one included, gets the plain heart.
    return "button_heart.png";
}

ReTitleScene::ReTitleScene() {
    // As the title's: the next run's draws stay those of its seed.
    drawAside();
}

void ReTitleScene::create() {
    m_road.startPhysics();
    m_road.makeGroups(view());
    m_road.buildCourse();
    // Made after the road's groups, so the menu is added to the view later than the road.
    m_menuLayer = platform::Group::create(&view());
    ScreenRegistry::open("MainMenu", *m_menuLayer, {}, {});
    m_road.makeFactory();
}

void ReTitleScene::show(platform::ScenePhase phase) {
    if (phase != platform::ScenePhase::Did) return;
    AudioManager::stopBGM(AudioManager::getCurentBGMTrack());
    m_road.startRiders(RIDERS);
    // On the scene's view: a dialog the menu has open lies above it and keeps the key.
    SystemUtility::backKeyListener(view(), Title::showExchanger);
    showResultBanner();
}

void ReTitleScene::destroy() {
    // The road goes first, while the managers it refers to still exist; for the same reason m_road
    // is declared after them.
    m_road.dispose();
    m_transitions.cancelAll();
    m_timers.cancelAll();
    if (m_menuLayer) m_menuLayer->removeSelf();
    m_menuLayer.reset();
}

void ForRetryScene::create() {
    m_heart = DrawUtility::newImage(view(), heartPicture(GameData::stageType()), platform::CONTENT_WIDTH / 2,
                                    platform::CONTENT_HEIGHT / 2, HEART_SCALE, HEART_SCALE);
}

void ForRetryScene::show(platform::ScenePhase phase) {
    if (phase != platform::ScenePhase::Did) return;
    // The change to "Game" waits for a timer instead of happening inside the show callback.
    m_timers.set(
        1, [](const platform::TimerEvent&) { ScreenRegistry::gotoScene("Game"); }, 1);
}

} // namespace ReTitle
