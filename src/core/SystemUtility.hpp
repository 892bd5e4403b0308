#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DisplayObject;
}

// Build switches, the frame-rate factor, platform tests, display helpers, the rival target
// discount and the two process-wide hooks.
namespace SystemUtility {

// On only in a developer build (the VELKARO_DEBUG_MODE option of CMake).
#ifdef VELKARO_DEBUG_MODE
inline constexpr bool DEBUG_MODE = true;
#else
inline constexpr bool DEBUG_MODE = false;
#endif
inline constexpr bool USE_LIBRARY = false;

// Frame rate fixed at start-up divided by 30 (1 at 30 fps, 2 at 60); taken on first use.
int FPS_C();

// Read once from the device information on first use.
bool isAndroid();
bool isIOS();
bool isSimulator();

// The switch as the screens read it: DEBUG_MODE unless a test has set it.
bool debugMode();
void setDebugMode(std::optional<bool> on);

// Android: an orderly close through the runtime. Elsewhere the process ends at once. A test
// puts its own ending in exitHandler().
void exit();
std::function<void()>& exitHandler();

std::string separeteNumberWithComma(int64_t n);
// Milliseconds as seconds in the shortest decimal form: 4500 → "4.5", 13000 → "13".
std::string secondsText(int64_t ms);
std::vector<std::string> split(std::string_view text, std::string_view separator);
int lineNum(std::string_view text, std::string_view separator);
// One three-byte character per line; `width` + 1 bytes are taken for each.
std::string separeteTextWithBr(std::string_view text, int width);

// The discount in percent after `tries` failed tries, and the discounted target score.
double reScore(int tries);
double reScore(int tries, double score);

// The back-key hook keeps one handler per owner (a dialog's group, a scene's view, the menu
// layer), so the key reaches what the player sees on top however dialogs overlap. Installing
// sets the owner's handler, replacing its earlier one; an empty handler still takes the key
// and does nothing with it. An owner outside the display tree installs nothing, and its
// handler goes when it leaves the tree.
void backKeyListener(const platform::DisplayObject& owner, std::function<void()> handler);
void removeBackKeyListener(const platform::DisplayObject& owner);
// The back key's down phase: calls the handler whose owner is drawn topmost. False when no
// owner holds one.
bool callBackKeyListener();
// The owner drawn topmost and its handler, to put back later; an empty owner when none holds one.
struct BackKeyHolder {
    std::weak_ptr<const platform::DisplayObject> owner;
    std::function<void()> handler;
};
BackKeyHolder topBackKeyListener();
// Owners holding a handler now.
size_t backKeyListenerCount();

// The resume hook; empty when none is installed. Callers copy the function before calling
// it, since it may install another in its place.
std::function<void()>& resumeEventListener();

} // namespace SystemUtility

namespace core {
struct SystemUtilityState {
    std::optional<int> fpsC;
    struct Platform {
        bool android = false, ios = false, simulator = false;
    };
    std::optional<Platform> platform;
    using BackKeyEntry = SystemUtility::BackKeyHolder;
    std::vector<BackKeyEntry> backKeyListeners;
    std::function<void()> resumeEventListener;
    std::optional<bool> debugMode;
    std::function<void()> exitHandler;
};
} // namespace core
