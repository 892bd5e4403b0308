/*
 * Runs the title screen: its road and riders, logo, start button, daily gifts and the way to the
 * main menu. create builds the layers, then checks the bonus hour and the incentive file. show,
 * once the scene is fully on, brings the banner, the riders and the login bonus, and sets the back
 * key when no login notice is left open. The gifts and the incentive are written to SaveData as
 * they are granted, not when their dialogs close.
 */
#include "app/Title.hpp"

#include "core/AudioManager.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/Session.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "services/Ads.hpp"
#include "services/GameService.hpp"
#include "services/Social.hpp"

#include <string>

namespace Title {

namespace {

constexpr double kCentreX = platform::CONTENT_WIDTH / 2;
constexpr double kLogoY = 240;
constexpr double kNextY = 560;
constexpr double kStartY = 680;
constexpr double kVersionY = 730;

int random(int a, int b) { return platform::Runtime::current().random().range(a, b); }

// Keeps a stored name inside its folder: no separators, no leading dot and no ".." anywhere, so
// "logo.png" passes while "../logo.png" and "a..png" do not.
bool isPlainName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}

// The last code, COMPANION_CODES, is only reported. Each other code is also stored, with the check
// flag set to 1.
void incentive(int code) {
    if (code == COMPANION_CODES) {
        GoogleAnalytics::sendEventEasyTracker("from_wumbel_velkaro_button");
        return;
    }
    SaveData::setWumbelIncentive(code);
    SaveData::setCheckWumbelIncentive(1);
    GoogleAnalytics::sendEventEasyTracker("from_wumbel" + std::to_string(code));
}

} // namespace

// Gives nothing for a value that is not text, for "0" and for a name that is not plain; makeLogo
// then uses the built-in logo.
std::optional<std::string> logoName() {
    const SaveValue stored = SaveData::getLogoFileName();
    if (!stored.isText()) return std::nullopt;
    const std::string name = stored.asText();
    if (name == "0") return std::nullopt;
    if (!isPlainName(name)) {
        platform::logOnce("title:logo", "title: logo_name is not a plain file name, the built-in logo shows");
        return std::nullopt;
    }
    return name;
}

// True during the whole hours 12 and 19 of local time, so 12:59 counts and 13:00 does not. The
// dialog opens on each call within them, but life is only ever filled up: a value at or above the
// maximum stays as it is.
bool bonusTime(const platform::LocalTime& now, platform::Group& dialogs) {
    if (now.hour != 12 && now.hour != 19) return false;
    ScreenRegistry::open("BonustimeDialog", dialogs, {}, {});
    if (SaveData::getLife().toInt(0) < GameConst::MAX_LIFE_NUM) {
        SaveData::setLife(GameConst::MAX_LIFE_NUM);
        SaveData::setLifeTime(0);
        SaveData::save();
    }
    return true;
}

void takeIncentiveFile() {
    auto& rt = platform::Runtime::current();
    const platform::FileData note = rt.files().read(INCENTIVE_FILE, platform::FileKind::Incentive);
    if (note.error == platform::ReadError::Missing) return;
    // Longer than any code: it matches none, and is still taken.
    const bool taken = note || note.error == platform::ReadError::TooLarge;
    if (taken) {
        // A note that was too long skips the loop. An unset code reads as empty and is passed
        // over, or an empty note would match it. The comparison is exact, so a trailing newline in
        // the file makes it match nothing.
        for (int code = 1; code <= COMPANION_CODES && note; ++code) {
            const std::string wanted = rt.settings().get("companion_code_" + std::to_string(code));
            if (wanted.empty() || note.bytes != wanted) continue;
            incentive(code);
            break;
        }
        SaveData::save();
    } else {
        platform::logLine(std::string("title: ") + INCENTIVE_FILE + " " + note.why() + ", taken as absent");
    }
    // Removed after any read that found a file, even a failed one, so a code counts once. If the
    // removal fails, the file is read again the next time the title is created.
    if (!rt.files().remove(INCENTIVE_FILE))
        platform::logLine(std::string("title: ") + INCENTIVE_FILE + " stays");
}

// No banner while getTutorialA is 0. On a simulator the selection stays 0, and the stored one is
// not consulted.
void showTitleBanner() {
    if (SaveData::getTutorialA().toInt(0) == 0) return;
    services::AdSelect select = 0;
    if (!SystemUtility::isSimulator())
        select = SystemUtility::isAndroid() ? SaveData::getBannerAdSelectAndroid(1)
                                            : SaveData::getBannerAdSelect(1);
    BannerAd::show("title_banner", select);
}

// Calls then exactly when the way is clear: at once if today's bonus was already given, otherwise
// when the dialog reports "closed". Returns true only if it opened the dialog.
bool dailyLoginBonus(platform::Group& layer, std::function<void()> then) {
    const auto today = platform::Runtime::current().clock().localNow();
    if (Session::isLoginBonusToday(today)) {
        if (then) then();
        return false;
    }
    const int bonus = 10 * random(1, 5);
    // The date goes into the same save as the gems and the ticket, before the dialog opens, so
    // quitting with the notice still up neither loses the bonus nor grants it twice. A draw of 3
    // adds 30 gems.
    SaveData::setFQLoginBonus(Session::loginBonusDate(today));
    SaveData::setLotGemNum(SaveData::getLotGemNum().toInt(0) + bonus);
    SaveData::setGachaTicketNum(SaveData::getGachaTicketNum().toInt(0) + 1);
    SaveData::save();
    ScreenRegistry::open("LoginBonusDialog", layer, {{"gem", int64_t{bonus}}, {"ticket", true}},
                         [then = std::move(then)](const DialogEvent& e) {
                             if (e.name == "closed" && then) then();
                         });
    return true;
}

void showExchanger() { Interstitial::show("exchanger", 0); }

TitleScene::TitleScene() {
    // Its road and riders draw aside: the run after it stays the run its seed makes.
    drawAside();
}

void TitleScene::create() {
    // The draw counts from 1, so one is taken off for the index.
    m_music = MUSIC[static_cast<size_t>(random(1, static_cast<int>(MUSIC.size())) - 1)];
    AudioManager::playBGM(m_music, 1);
    m_road.startPhysics();
    m_road.makeGroups(view());
    BannerAd::hide();
    m_road.buildCourse();
    // Creation order is drawing order: these three lie above the road, with the menu layer over
    // the buttons and m_dialogs on top.
    m_ui = platform::Group::create(&view());
    m_menuLayer = platform::Group::create(&view());
    m_dialogs = platform::Group::create(&view());
    if (SystemUtility::DEBUG_MODE) {
        auto debug = DrawUtility::newText(*m_ui, "debug mode", kCentreX, 20, 30);
        debug->fill = {1, 0, 0, 1};
    }
    makeLogo();
    auto start = DrawUtility::newText(*m_ui, MultiLanguage::get("label_start"), kCentreX, kStartY, 40);
    start->fill = {0, 0, 0, 1};
    auto version = DrawUtility::newText(*m_ui, std::string(GameConst::VERSION), kCentreX, kVersionY, 26);
    version->fill = {0, 0, 0, 1};
    DrawUtility::newButton(*m_ui, SystemUtility::isIOS() ? "gamecenter80x80.png" : "google80x80.png", 60, 60,
                           1, 1, [](DrawUtility::Button&) { GameService::login(); });
    DrawUtility::newCircleButton(*m_ui, "next", kCentreX, kNextY, 1, 1,
                                 [this](DrawUtility::Button&) { next(); });
    m_road.makeFactory();
    bonusTime(platform::Runtime::current().clock().localNow(), *m_dialogs);
    takeIncentiveFile();
}

void TitleScene::makeLogo() {
    if (auto name = logoName()) {
        auto own =
            platform::make<platform::Image>(m_ui.get(), *name, platform::Folder::Documents, LOGO_W, LOGO_H);
        if (own->loaded()) {
            own->x = kCentreX;
            own->y = kLogoY;
            m_logo = own;
            return;
        }
        // A failed image is already a child of m_ui, so it must be taken out before the built-in
        // logo replaces it.
        own->removeSelf();
        platform::logOnce("title:logo-file",
                          "title: the logo " + *name + " cannot be shown, the built-in logo shows");
    }
    m_logo = DrawUtility::newImage(*m_ui, BUILT_IN_LOGO, kCentreX, kLogoY);
}

void TitleScene::next() {
    // A second press would open another MainMenu over the first.
    if (m_menuOpen) return;
    m_menuOpen = true;
    // Its buttons take no more touches; the menu's backdrop covers them anyway.
    m_ui->alpha = 0;
    BannerAd::hide();
    AudioManager::playSE("start");
    ScreenRegistry::open("MainMenu", *m_menuLayer, {}, {});
}

void TitleScene::show(platform::ScenePhase phase) {
    if (phase != platform::ScenePhase::Did) return;
    JovalinService::AsyncUpdateUserAccessPage("title");
    showTitleBanner();
    m_road.startRiders(RIDERS);
    // The login notice may close after the scene has gone. The weak pointer then fails to lock and
    // no back-key handler is set; holding a strong one would keep the view alive.
    std::weak_ptr<platform::Group> weakView = viewPtr();
    const bool notice = dailyLoginBonus(*m_menuLayer, [weakView] {
        if (auto v = weakView.lock()) SystemUtility::backKeyListener(*v, showExchanger);
    });
    // The login notice, opened last, takes the back key from the bonus-time notice drawn above
    // it, so the key closes the login notice first; the bonus-time notice keeps its button.
    if (notice)
        for (const auto& d : m_dialogs->children()) SystemUtility::removeBackKeyListener(*d);
}

// Cancels what is still pending, so that no transition or timer of this scene runs on after it.
void TitleScene::destroy() {
    m_road.dispose();
    m_transitions.cancelAll();
    m_timers.cancelAll();
}

} // namespace Title
