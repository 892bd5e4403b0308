#include "core/SystemUtility.hpp"

#include "core/GameContext.hpp"
#include "platform/Runtime.hpp"

#include <cmath>
#include <cstdlib>

namespace SystemUtility {
namespace {

core::SystemUtilityState& st() { return core::GameContext::current().systemUtility(); }

const core::SystemUtilityState::Platform& platformInfo() {
    auto& s = st();
    if (!s.platform) {
        core::SystemUtilityState::Platform p;
        if (platform::Runtime::hasCurrent()) {
            const auto& dev = platform::Runtime::current().device();
            p.android = dev.isAndroid();
            p.ios = dev.isIOS();
            p.simulator = dev.simulator;
        }
        s.platform = p;
    }
    return *s.platform;
}

} // namespace

int FPS_C() {
    auto& s = st();
    if (!s.fpsC) s.fpsC = (platform::Runtime::hasCurrent() ? platform::Runtime::current().fps() : 60) / 30;
    return *s.fpsC;
}

bool isAndroid() { return platformInfo().android; }
bool isIOS() { return platformInfo().ios; }
bool isSimulator() { return platformInfo().simulator; }

void exit() {
    if (isAndroid() && platform::Runtime::hasCurrent()) {
        platform::Runtime::current().requestExit();
        return;
    }
    std::_Exit(0);
}

std::string separeteNumberWithComma(int64_t n) {
    std::string suffix;
    while (n >= 1000) {
        std::string digits = std::to_string(n);
        suffix.insert(0, digits, digits.size() - 3, 3);
        suffix.insert(suffix.begin(), ',');
        n /= 1000;
    }
    return std::to_string(n) + suffix;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    if (separator.empty()) return {std::string(text)}; // nothing to split on
    size_t pos;
    while ((pos = text.find(separator)) != std::string_view::npos) {
        out.emplace_back(text.substr(0, pos));
        text.remove_prefix(pos + separator.size());
    }
    out.emplace_back(text);
    return out;
}

int lineNum(std::string_view text, std::string_view separator) {
    return static_cast<int>(split(text, separator).size());
}

std::string separeteTextWithBr(std::string_view text, int width) {
    std::string out;
    size_t k = text.size() / 3;
    size_t take = width < 0 ? 0 : static_cast<size_t>(width) + 1;
    for (size_t i = 0; i < k; ++i) {
        out += text.substr(3 * i, take);
        out += '\n';
    }
    return out;
}

double reScore(int tries) {
    if (tries <= 4) return 0;
    if (tries <= 100) return std::ceil(tries / 5.0) * 2.5;
    return 50;
}

double reScore(int tries, double score) { return score - score * reScore(tries) / 100; }

std::function<void()>& backKeyListener() { return st().backKeyListener; }
std::function<void()>& resumeEventListener() { return st().resumeEventListener; }

} // namespace SystemUtility
