#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Build switches, the frame-rate factor, platform tests, display helpers, the rival target
// discount and the two process-wide hooks.
namespace SystemUtility {

inline constexpr bool DEBUG_MODE = false;
inline constexpr bool USE_LIBRARY = false;

// Frame rate fixed at start-up divided by 30 (1 at 30 fps, 2 at 60); taken on first use.
int FPS_C();

// Read once from the device information on first use.
bool isAndroid();
bool isIOS();
bool isSimulator();

// Android: an orderly close through the runtime. Elsewhere the process ends at once.
void exit();

std::string separeteNumberWithComma(int64_t n);
std::vector<std::string> split(std::string_view text, std::string_view separator);
int lineNum(std::string_view text, std::string_view separator);
// One three-byte character per line; `width` + 1 bytes are taken for each.
std::string separeteTextWithBr(std::string_view text, int width);

// The discount in percent after `tries` failed tries, and the discounted target score.
double reScore(int tries);
double reScore(int tries, double score);

// The single back-key handler and the resume hook; empty when none is installed. Callers
// copy the function before calling it, since it may install another in its place.
std::function<void()>& backKeyListener();
std::function<void()>& resumeEventListener();

} // namespace SystemUtility

namespace core {
struct SystemUtilityState {
    std::optional<int> fpsC;
    struct Platform {
        bool android = false, ios = false, simulator = false;
    };
    std::optional<Platform> platform;
    std::function<void()> backKeyListener;
    std::function<void()> resumeEventListener;
};
} // namespace core
