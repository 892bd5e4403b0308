/*
 * Connects the runtime's system and key events to the game's core modules. The listeners set by
 * installLifecycle call onStart, onSuspend and onResume, which share one LifecycleState kept in
 * the current GameContext. The start makes the overlay and the bands, the suspend stores the
 * back-key handler, and the resume needs both: the overlay as parent of the bonus notice, the
 * handler to put back once the notice closes. A resume that comes before the start still counts
 * the session but opens no notice.
 */
#include "app/Lifecycle.hpp"

#include "app/Title.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/Notification.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/Session.hpp"
#include "core/SystemUtility.hpp"
#include "core/Toast.hpp"
#include "platform/Audio.hpp"
#include "platform/Log.hpp"
#include "platform/Render.hpp"
#include "platform/Runtime.hpp"

#include <algorithm>

namespace app {

namespace {

using platform::SystemEventType;

struct LifecycleState {
    platform::GroupPtr topOverlay;
    std::shared_ptr<platform::Rect> topBand, bottomBand;
    platform::ListenerId resizeListener = 0;
    // Put back when the resume notice has closed.
    SystemUtility::BackKeyHolder remembered;
};

// The state is looked up in the current context at each call, so callbacks should fetch it again
// with st() rather than hold a reference from an earlier one.
LifecycleState& st() { return core::GameContext::current().moduleState<LifecycleState>(); }

// Full content width, from the screen's edge to the content area's: 0 high with no margin.
void placeBands(LifecycleState& s) {
    // offsetY is divided by the scale to turn screen units into content units. With offsetY 60 and
    // scale 0.5 the margin is 120. The bands are placed by their centre, so the top one at y -60
    // covers -120 to 0 and the bottom one starts exactly at CONTENT_HEIGHT.
    auto& rt = platform::Runtime::current();
    const auto box = platform::Letterbox::fit(rt.screenWidth(), rt.screenHeight());
    const double margin = std::max(0.0, box.offsetY / box.scale);
    s.topBand->setSize(platform::CONTENT_WIDTH, margin);
    s.topBand->y = -margin / 2;
    s.bottomBand->setSize(platform::CONTENT_WIDTH, margin);
    s.bottomBand->y = platform::CONTENT_HEIGHT + margin / 2;
}

void makeBands(LifecycleState& s) {
    auto& rt = platform::Runtime::current();
    // A second start in the same context replaces the bands instead of stacking new ones over the
    // old.
    for (auto* band : {&s.topBand, &s.bottomBand}) {
        if (*band) (*band)->removeSelf();
        *band = platform::make<platform::Rect>(&rt.stage(), platform::CONTENT_WIDTH, 0);
        (*band)->x = platform::CONTENT_WIDTH / 2;
        (*band)->fill = {0, 0, 0, 1};
    }
    placeBands(s);
    // An id of 0 means no listener yet. Without the removal each further start would add one more
    // resize callback.
    if (s.resizeListener) rt.removeResizeListener(s.resizeListener);
    s.resizeListener = rt.addResizeListener([] {
        auto& now = st();
        if (now.topBand) placeBands(now);
    });
}

void onStart(const platform::SystemEvent& ev) {
    auto& rt = platform::Runtime::current();
    auto& s = st();
    // Has to come first: the session, the scenes and the bonus read the record.
    if (!SaveData::load()) SaveData::save(); // load left a fresh record in memory
    Session::start();
    if (!rt.seedGiven()) rt.seedRandom(static_cast<uint64_t>(rt.clock().epochSeconds()));
    ScreenRegistry::gotoScene("LoadingSplash");
    Toast::createLayer();
    if (s.topOverlay) s.topOverlay->removeSelf();
    s.topOverlay = platform::Group::create(&rt.stage());
    makeBands(s);
    Notification::init();
    // Cancelled before the launching notification is handled, so what that handler does comes
    // after the clearing.
    Notification::cancel();
    if (ev.launchNotification) Notification::eventListener(*ev.launchNotification);
}

void onSuspend() {
    Session::suspend();
    // Taken while the game's own handler is still in force, before the resume notice can install
    // another.
    st().remembered = SystemUtility::topBackKeyListener();
    Notification::scheduleSuspend();
}

// The big gems for d consecutive play days; a damaged count below 1 gives none rather than
// taking gems away.
int64_t resumeBonus(int64_t d) {
    // The steps are capped before the multiplication, so a huge day count cannot overflow the
    // product. Day 1 gives 0, day 3 gives two units, and the sum never passes MAX_LOGIN_BONUS.
    if (d <= 1) return 0;
    const int64_t steps = std::min<int64_t>(d - 1, GameConst::MAX_LOGIN_BONUS);
    return std::min<int64_t>(GameConst::LOGIN_BONUS_UNIT * steps, GameConst::MAX_LOGIN_BONUS);
}

void openResumeBonus(LifecycleState& s) {
    const auto today = platform::Runtime::current().clock().localNow();
    // Stops a second resume on the same day from paying again. The date and the gems are then
    // saved together before the notice opens, so closing the process while it shows neither loses
    // nor repeats the bonus.
    if (Session::isLoginBonusToday(today)) return;
    const int64_t bonus = resumeBonus(SaveData::getFQPlayingDayCount().toInt(1));
    SaveData::setFQLoginBonus(Session::loginBonusDate(today));
    SaveData::setLotGemNum(SaveData::getLotGemNum().toInt(0) + bonus);
    SaveData::save();
    // Big gems only: the notice shows no ticket line.
    const ScreenRegistry::Args args = {{"gem", bonus}, {"ticket", false}};
    ScreenRegistry::open("LoginBonusDialog", *s.topOverlay, args, [](const DialogEvent& e) {
        if (e.name != "closed") return;
        // The owner is held weakly: if its screen went away meanwhile, no handler is put back.
        const auto remembered = st().remembered;
        if (auto owner = remembered.owner.lock()) SystemUtility::backKeyListener(*owner, remembered.handler);
    });
}

void onResume() {
    auto& s = st();
    // Before the bonus, which reads the play-day count that this call brings up to date.
    Session::resume();
    // The companion app's note is read at the next start, not here.
    platform::logLine(
        std::string("resume: ") + Title::INCENTIVE_FILE +
        (platform::Runtime::current().files().exists(Title::INCENTIVE_FILE) ? " is there" : " is not there"));
    // Before the start there is no overlay to show the notice in, and no day counted.
    if (s.topOverlay && s.topOverlay->parent()) openResumeBonus(s);
    Notification::cancel();
    // A copy: the hook may clear itself while it runs.
    auto hook = SystemUtility::resumeEventListener();
    if (hook) hook();
}

bool isVolumeKey(const std::string& name) { return name == "volumeUp" || name == "volumeDown"; }

} // namespace

platform::Group* topOverlay() { return st().topOverlay.get(); }
platform::Rect* topBand() { return st().topBand.get(); }
platform::Rect* bottomBand() { return st().bottomBand.get(); }

void installLifecycle(platform::Runtime& rt) {
    rt.setStatusBarHidden(true);
    rt.addSystemListener([](const platform::SystemEvent& ev) {
        switch (ev.type) {
        case SystemEventType::Start: onStart(ev); break;
        case SystemEventType::Suspend: onSuspend(); break;
        case SystemEventType::Resume: onResume(); break;
        case SystemEventType::Exit: break;
        }
    });
    // Returning true consumes the key. One press of back calls the handler once, on the down
    // phase, while its up phase is swallowed too.
    rt.addKeyListener([](const platform::KeyEvent& ev) {
        if (ev.keyName == "back") {
            if (ev.phase == platform::KeyPhase::Down) SystemUtility::callBackKeyListener();
            return true;
        }
        // The system changes the volume.
        return !(isVolumeKey(ev.keyName) && ev.phase == platform::KeyPhase::Down);
    });
    if (!SystemUtility::isIOS()) return;
    if (auto* audio = platform::currentAudio()) audio->setAmbientMixing(true);
    rt.addSystemListener([](const platform::SystemEvent& ev) {
        if (ev.type != SystemEventType::Start && ev.type != SystemEventType::Resume) return;
        auto* audio = platform::currentAudio();
        if (audio && audio->isOtherAudioPlaying()) audio->stopAll();
    });
}

} // namespace app
