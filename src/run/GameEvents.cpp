// The run's answers to pot mode's start and end and to the crash of a computer rider.
#include "run/GameEvents.hpp"

#include "platform/Runtime.hpp"
#include "run/CourseManager.hpp"
#include "run/GameScene.hpp"

namespace Game {

std::optional<double> returnDelay(const std::string& charaType) {
    if (charaType == "enemy" || charaType == "solvick") return 3000;
    if (charaType == "friend1" || charaType == "friend2" || charaType == "friend3")
        return platform::Runtime::current().random().range(2000, 3000);
    return std::nullopt;
}

bool feverBackground(CourseManager::Course& course, platform::Group& background,
                     const CharaManager::RiderEvent& ev) {
    // Between chained gold pots the background stays up; only its mark comes and goes.
    if (ev.action == "startDonabe") {
        if (ev.type == "goldContinue")
            course.continueEndFeverBG(background);
        else
            course.createFeverBG(background);
        return true;
    }
    if (ev.action == "endDonabe") {
        if (ev.type == "goldContinue")
            course.continueFeverBG(background);
        else
            course.deleteFeverBG(background);
        return true;
    }
    return false;
}

namespace {

class NoReturns final : public RiderReturns {
public:
    void addAgain(const std::string&) override {}
};

} // namespace

RiderReturns& GameScene::riderReturns() {
    if (!m_returns) m_returns = m_services.riderReturns ? m_services.riderReturns() : nullptr;
    if (!m_returns && m_riders) m_returns = m_riders->riderReturns(computerListener());
    if (!m_returns) m_returns = std::make_unique<NoReturns>();
    return *m_returns;
}

void GameScene::answerRiderEvent(const CharaManager::RiderEvent& ev) {
    if (ev.action == "gameover") {
        const auto delay = returnDelay(ev.charaType);
        if (!delay) return;
        const std::string kind = ev.charaType;
        // The scene's timer: it waits while the run is paused and goes with the scene.
        m_timers.set(
            *delay,
            [this, kind](const platform::TimerEvent&) {
                if (m_player && !m_player->isGameover()) riderReturns().addAgain(kind);
            },
            1);
        return;
    }
    if (m_course && m_bgLayer) feverBackground(*m_course, *m_bgLayer, ev);
}

} // namespace Game
