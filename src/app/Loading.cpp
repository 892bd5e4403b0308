/*
 * Runs the list of start-up steps before the scene appears, then polls the saved update flags with
 * one-shot timers. The update step returns at once and ends in later frames, so its result reaches
 * the scene only through SaveData. The steps are passed to the constructor, which lets another
 * caller run the same scene with a different list.
 */
#include "app/Loading.hpp"

#include "app/FinalXmlUpdate.hpp"
#include "app/StartUp.hpp"
#include "core/DrawUtility.hpp"
#include "core/FPSManager.hpp"
#include "core/LifeTimer.hpp"
#include "core/MultiLanguage.hpp"
#include "core/Notification.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"
#include "services/Ads.hpp"
#include "services/GameService.hpp"
#include "services/Social.hpp"

#include <string>

namespace Loading {

namespace {

// The push registration sits behind the social switch as well: with that off, nothing here
// registers the device. A missing notification setting counts as on.
void startSocial() {
    if (!SaveData::getIsJovalinOn().isOne()) return;
    JovalinService::init();
    if (SystemUtility::isIOS() && SaveData::isNotificationOn().asBool(true))
        Notification::registerPushNotifications();
}

// Written at every launch until the first experience, so it ends up as the last launch
// before any.
void stampInstallDate() {
    // Any experience freezes the stored date, since the function then leaves before writing.
    if (!(SaveData::getExp() == 0)) return;
    const auto now = platform::Runtime::current().clock().localNow();
    SaveData::setInstallYear(std::to_string(now.year));
    SaveData::setInstallDay(now.yearDayText());
    SaveData::save();
}

} // namespace

std::vector<Step> defaultSteps() {
    return {
        {"FPSManager.init", FPSManager::init},
        {"tables", app::initTables},
        {"ads",
         [] {
             BannerAd::init();
             VideoAd::init();
         }},
        {"LifeTimer.start", LifeTimer::start},
        {"setAutoSce", [] { SaveData::setAutoSce("TOP"); }},
        {"update", FinalXmlUpdate::checkForLocalUpdateDataFile},
        {"JovalinService.init", startSocial},
        {"GameService.login",
         [] {
             // A missing setting counts as off, so a fresh record does not sign in.
             if (SaveData::getAutoLoginSns().asBool(false)) GameService::login();
         }},
        {"install date", stampInstallDate},
    };
}

void LoadingScene::create() {
    auto back = platform::make<platform::Rect>(&view(), platform::CONTENT_WIDTH, platform::CONTENT_HEIGHT);
    back->x = platform::CONTENT_WIDTH / 2;
    back->y = platform::CONTENT_HEIGHT / 2;
    back->fill = {1, 1, 1, 1};
    auto label = DrawUtility::newText(view(), MultiLanguage::get("label_loading"),
                                      platform::CONTENT_WIDTH / 2, platform::CONTENT_HEIGHT / 2, 40);
    label->fill = {0, 0, 0, 1};
}

void LoadingScene::show(platform::ScenePhase phase) {
    if (phase == platform::ScenePhase::Will) {
        // Run in order on the calling thread, so a slow step delays the appearance of the scene.
        for (const auto& step : m_steps) step.run();
        return;
    }
    m_timers.set(
        FIRST_CHECK_MS, [this](const platform::TimerEvent&) { check(); }, 1);
}

// Each failed check arms the next one. Flags that are saved 600 ms after the scene appeared are
// missed at 250 ms and seen at 750 ms. There is no limit on the number of checks.
void LoadingScene::check() {
    // Both flags stay saved once an update has ended, so only a first launch waits here.
    if (SaveData::getIsDownloadedXml() == 1 && SaveData::getIsDownloadedZip() == 1) {
        ScreenRegistry::gotoScene("Title");
        return;
    }
    m_timers.set(
        CHECK_MS, [this](const platform::TimerEvent&) { check(); }, 1);
}

// The pending check captures this, so it must not outlive the scene.
void LoadingScene::destroy() { m_timers.cancelAll(); }

} // namespace Loading
