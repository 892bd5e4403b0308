#pragma once
#include "core/TimerManager.hpp"
#include "platform/Scenes.hpp"

#include <functional>
#include <string_view>
#include <vector>

// The loading scene: a plain white screen while the process-wide services and tables start in
// a fixed order, then a wait until the remote update has ended once in this installation's
// life (both of its flags saved as 1), then the title.
namespace Loading {

inline constexpr const char* SCENE_NAME = "Loading";
inline constexpr double FIRST_CHECK_MS = 250;
inline constexpr double CHECK_MS = 500;

// One start-up step, named as it is called.
struct Step {
    std::string_view name;
    std::function<void()> run;
};
// The nine steps before the scene shows, in the order they run: the frame rate, the tables,
// the ads, the life ticker, the menu's screen "TOP" (in memory), the remote update (once per
// process), the social service while it is switched on (with the push registration on iOS
// while notifications are on), the game service's sign-in while it is automatic, and the
// install date while the player has no experience.
std::vector<Step> defaultSteps();

class LoadingScene final : public platform::Scene {
public:
    explicit LoadingScene(std::vector<Step> steps = defaultSteps()) : m_steps(std::move(steps)) {}

    void create() override;
    void show(platform::ScenePhase phase) override;
    void destroy() override;

private:
    void check();

    std::vector<Step> m_steps;
    TimerManager m_timers;
};

} // namespace Loading
