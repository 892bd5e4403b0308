#pragma once
#include "app/TitleCourse.hpp"
#include "core/TimerManager.hpp"
#include "core/TransitionManager.hpp"
#include "platform/Display.hpp"
#include "platform/Scenes.hpp"

#include <memory>
#include <string>

// After every run: the title's road and riders again, the main menu opened at once, no music,
// the back key and, off Android, the result banner. And the bridge of a retry: the run
// starter's last picture, then the run.
namespace ReTitle {

inline constexpr const char* SCENE_NAME = "ReTitle";
inline constexpr const char* FOR_RETRY = "ForRetry";
inline constexpr TitleCourse::Schedule RIDERS = {1000, 4000, 3, 4000};
inline constexpr double HEART_SCALE = 10;

// The banner after a run: Android keeps whatever the result chain showed.
void showResultBanner();

// The heart picture of the stage type.
std::string heartPicture(const std::string& stageType);

class ReTitleScene final : public platform::Scene {
public:
    ReTitleScene();
    void create() override;
    void show(platform::ScenePhase phase) override;
    void destroy() override;

    TitleCourse::Road& road() { return m_road; }
    platform::Group* menuLayer() const { return m_menuLayer.get(); }

private:
    TimerManager m_timers;
    TransitionManager m_transitions;
    TitleCourse::Road m_road{m_timers, m_transitions};
    platform::GroupPtr m_menuLayer;
};

class ForRetryScene final : public platform::Scene {
public:
    void create() override;
    void show(platform::ScenePhase phase) override;
    void destroy() override { m_timers.cancelAll(); }

    const std::shared_ptr<platform::Image>& heart() const { return m_heart; }

private:
    TimerManager m_timers;
    std::shared_ptr<platform::Image> m_heart;
};

} // namespace ReTitle
