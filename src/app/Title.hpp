#pragma once
#include "app/TitleCourse.hpp"
#include "core/TimerManager.hpp"
#include "core/TransitionManager.hpp"
#include "platform/Clock.hpp"
#include "platform/Display.hpp"
#include "platform/Scenes.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>

// The title: the logo, the start label, the version and the game-service button over the
// demonstration road with computer riders. Its "next" button opens the main menu into the
// scene. Before it shows it refills the lives in the bonus hours and takes the companion app's
// note; once shown it reports its page, shows its banner, grants the day's login bonus and
// takes the back key.
namespace Title {

inline constexpr const char* SCENE_NAME = "Title";
inline constexpr std::array<const char*, 3> MUSIC = {"title", "title_yov", "lunbo_bgm"};
inline constexpr const char* BUILT_IN_LOGO = "title_logo.jpg";
inline constexpr double LOGO_W = 500, LOGO_H = 400;
inline constexpr const char* INCENTIVE_FILE = "fromwumbelneo.txt";
inline constexpr int COMPANION_CODES = 7;
inline constexpr TitleCourse::Schedule RIDERS = {1000, 3000, 5, 3000};

// The documents image the update named (`logo_name`), as a plain file name of that folder;
// none for the number 0, a value that is no text, or a name that could reach elsewhere.
std::optional<std::string> logoName();

// In the hours 12 and 19: the bonus-time notice into `dialogs`, and with lives below the full
// count, full lives, the clock stopped and the record saved. True in those hours.
bool bonusTime(const platform::LocalTime& now, platform::Group& dialogs);

// The companion app's note, when there is one: matched whole against the codes of the settings
// (an empty code matches nothing), acted on, the record saved, and the note deleted whatever
// it held. An unreadable one counts as absent, and goes too.
void takeIncentiveFile();

// With the first-run tutorial done, the title banner with the platform's network select.
void showTitleBanner();

// The day's login bonus (10 to 50 big gems and a ticket) with its notice into `layer` and
// `then` once it has closed; `then` at once when the day had its bonus already. True when the
// notice opened.
bool dailyLoginBonus(platform::Group& layer, std::function<void()> then);

// The title's back key, and the after-run title's: the "exchanger" interstitial.
void showExchanger();

class TitleScene final : public platform::Scene {
public:
    TitleScene();
    void create() override;
    void show(platform::ScenePhase phase) override;
    void destroy() override;

    TitleCourse::Road& road() { return m_road; }
    platform::Group* ui() const { return m_ui.get(); }
    platform::Group* menuLayer() const { return m_menuLayer.get(); }
    platform::Group* dialogs() const { return m_dialogs.get(); }
    const std::string& music() const { return m_music; }
    const std::shared_ptr<platform::Image>& logo() const { return m_logo; }

private:
    void makeLogo();
    void next();

    TimerManager m_timers;
    TransitionManager m_transitions;
    TitleCourse::Road m_road{m_timers, m_transitions};
    platform::GroupPtr m_ui, m_menuLayer, m_dialogs;
    std::shared_ptr<platform::Image> m_logo;
    std::string m_music;
    bool m_menuOpen = false;
};

} // namespace Title
