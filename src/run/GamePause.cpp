#include "run/GamePause.hpp"

#include "core/AudioManager.hpp"
#include "core/SystemUtility.hpp"
#include "run/GameScene.hpp"
#include "run/PauseScreen.hpp"

#include <memory>
#include <vector>

namespace Game {

namespace {

// A copy: a rider's pause must not see the list change under it.
template <typename Fn>
void forRiders(const CharaManager::Factory& factory, const CharaManager::Rider* player, Fn fn) {
    const std::vector<std::shared_ptr<CharaManager::Rider>> riders = factory.riders();
    for (const auto& r : riders)
        if (r.get() == player) fn(*r);
    for (const auto& r : riders)
        if (r.get() != player) fn(*r);
}

} // namespace

void pauseRiders(const CharaManager::Factory& factory, const CharaManager::Rider* player) {
    forRiders(factory, player, [](CharaManager::Rider& r) { r.pause(); });
}

void resumeRiders(const CharaManager::Factory& factory, const CharaManager::Rider* player) {
    forRiders(factory, player, [](CharaManager::Rider& r) { r.resume(); });
}

void GameScene::pause() {
    // Only play pauses: a copy of the hook kept by a caller opens no second screen, and
    // nothing pauses once the run has ended.
    if (m_ended || PauseScreen::isOpen() || !m_dialogLayer) return;
    AudioManager::puaseAllSE();
    AudioManager::pauseBGM(AudioManager::getCurentBGMTrack());
    SystemUtility::resumeEventListener() = nullptr;
    m_loops.pauseAll();
    m_timers.pauseAll();
    m_transitions.pauseAll();
    if (m_course) m_course->pause();
    if (m_riders) m_riders->pause();
    if (m_physics) m_physics->pause();
    std::weak_ptr<int> alive = m_alive;
    PauseScreen::open(*m_dialogLayer, [this, alive](const DialogEvent& ev) {
        if (ev.name == "closed" && !alive.expired()) resumeRun();
    });
}

// The scene's sets come back first, so its listeners run ahead of the course's and the
// riders' from now on.
void GameScene::resumeRun() {
    AudioManager::resumeAllSE();
    AudioManager::resumeBGM(AudioManager::getCurentBGMTrack());
    SystemUtility::resumeEventListener() = whileAlive(&GameScene::pause);
    m_loops.resumeAll();
    m_timers.resumeAll();
    m_transitions.resumeAll();
    if (m_course) m_course->resume();
    if (m_riders) m_riders->resume();
    if (m_physics) m_physics->start();
}

} // namespace Game
