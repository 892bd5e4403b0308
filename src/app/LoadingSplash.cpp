/*
 * Shows one picture on a fixed timetable and hands over to the scene "Loading". Creation resets
 * the sign-in marker and places the picture invisible, the will phase loads the sounds, and the
 * did phase starts the fade, the chime and two timers. In debug mode the did phase leaves
 * immediately.
 */
#include "app/LoadingSplash.hpp"

#include "app/StartUp.hpp"
#include "core/AudioManager.hpp"
#include "core/DrawUtility.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"

namespace LoadingSplash {

namespace {

constexpr const char* TALL = "Default_Splash.png";
constexpr const char* SHORT = "Default_Splash_ios960.png";

// The character at pos (counted from 0) is a digit below limit; a shorter text fails.
bool digitBelow(std::string_view text, size_t pos, int limit) {
    // The size is tested first, so an empty or short text is never read past its end. With limit
    // 5, '4' passes and '5' does not.
    return pos < text.size() && text[pos] >= '0' && text[pos] < '0' + limit;
}

platform::TweenParams fade(double ms, double alpha) {
    platform::TweenParams p;
    p.time = ms;
    p.alpha = alpha;
    return p;
}

} // namespace

std::string splashImage(bool android, std::string_view architecture) {
    if (android) return TALL;
    // "iPhone4,1": the model number's first digit; "iPad2,5": the iPad's.
    if (digitBelow(architecture, 6, 5) || digitBelow(architecture, 4, 3)) return SHORT;
    return TALL;
}

void LoadingSplashScene::create() {
    auto group = platform::Group::create(&view());
    // One automatic game-service sign-in may be tried in this launch.
    SaveData::setIsGameServiceLoginTry(0);
    SaveData::save();
    const auto& device = platform::Runtime::current().device();
    m_picture = DrawUtility::newImage(*group, splashImage(SystemUtility::isAndroid(), device.architecture),
                                      platform::CONTENT_WIDTH / 2, platform::CONTENT_HEIGHT / 2);
    // Starts invisible, since the fade-in only sets the target alpha.
    m_picture->alpha = 0;
}

void LoadingSplashScene::show(platform::ScenePhase phase) {
    if (phase == platform::ScenePhase::Will) {
        // Loaded here because the did phase plays "splash".
        app::loadSounds();
        return;
    }
    if (SystemUtility::DEBUG_MODE) {
        ScreenRegistry::gotoScene("Loading");
        return;
    }
    m_transitions.to(m_picture, fade(FADE_IN_MS, 1));
    AudioManager::playSE("splash");
    // The picture is full from 500 to 2000 ms and gone at 3000 ms, when the second timer changes
    // the scene. Changing one of these constants means checking the others.
    m_timers.set(
        FADE_OUT_AT_MS,
        [this](const platform::TimerEvent&) { m_transitions.to(m_picture, fade(FADE_OUT_MS, 0)); }, 1);
    m_timers.set(
        LEAVE_AT_MS, [](const platform::TimerEvent&) { ScreenRegistry::gotoScene("Loading"); }, 1);
}

void LoadingSplashScene::destroy() {
    // The fade-out timer uses this and m_picture, so it is cancelled with the scene.
    m_timers.cancelAll();
    m_transitions.cancelAll();
    AudioManager::stopAllSE();
}

} // namespace LoadingSplash
