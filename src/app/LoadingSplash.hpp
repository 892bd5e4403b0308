#pragma once
#include "core/TimerManager.hpp"
#include "core/TransitionManager.hpp"
#include "platform/Display.hpp"
#include "platform/Scenes.hpp"

#include <memory>
#include <string>
#include <string_view>

// The first scene of a launch: the maker's splash picture faded in and out over three seconds
// with its chime, while every sound is loaded; then the loading scene.
namespace LoadingSplash {

inline constexpr const char* SCENE_NAME = "LoadingSplash";
inline constexpr double FADE_IN_MS = 500;
inline constexpr double FADE_OUT_AT_MS = 2000;
inline constexpr double FADE_OUT_MS = 1000;
inline constexpr double LEAVE_AT_MS = 3000;

// The picture of the image folder for this device: the 640 x 960 one for an older iPhone or
// iPad by the digits of its model identifier, the tall one everywhere else.
std::string splashImage(bool android, std::string_view architecture);

class LoadingSplashScene final : public platform::Scene {
public:
    void create() override;
    void show(platform::ScenePhase phase) override;
    void destroy() override;

    const std::shared_ptr<platform::Image>& picture() const { return m_picture; }

private:
    std::shared_ptr<platform::Image> m_picture;
    TimerManager m_timers;
    TransitionManager m_transitions;
};

} // namespace LoadingSplash
