/*
 * Gathers platform tests, number and text helpers, and the exit, back-key and resume hooks, with
 * their lasting state in the current game context. The frame factor and the platform flags are
 * worked out on first use and then kept. For the back key, liveBackKeyListeners first drops owners
 * that are gone, topBackKeyListener then picks the owner whose drawPath compares greatest, and
 * callBackKeyListener runs that owner's handler.
 */
#include "core/SystemUtility.hpp"

#include "core/GameContext.hpp"
#include "platform/Runtime.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace SystemUtility {
namespace {

core::SystemUtilityState& st() { return core::GameContext::current().systemUtility(); }

const core::SystemUtilityState::Platform& platformInfo() {
    auto& s = st();
    // The first call settles the answer for this context. Asked before a runtime exists, it keeps
    // all three flags false from then on, so the first question must come after the runtime is up.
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

// The child indices from the stage down to obj; empty when obj is not in the tree. Paths
// compare in drawing order: a group draws before its children, children bottom to top.
std::vector<size_t> drawPath(const platform::DisplayObject& obj) {
    std::vector<size_t> path;
    if (!platform::Runtime::hasCurrent()) return path;
    const platform::DisplayObject* node = &obj;
    while (const platform::Group* parent = node->parent()) {
        const auto& kids = parent->children();
        auto it = std::find_if(kids.begin(), kids.end(), [node](const auto& k) { return k.get() == node; });
        path.push_back(static_cast<size_t>(it - kids.begin()));
        node = parent;
    }
    // The climb ends at the topmost parent; when that is not the stage, obj sits in a detached
    // group and counts as outside the tree.
    if (node != &platform::Runtime::current().stage()) return {};
    path.push_back(0); // the stage itself, so that an owner at the root is not "not in the tree"
    // Indices were collected from obj upwards, and comparing needs them from the stage down: the
    // first child of the stage's third child gives {0, 2, 0}.
    std::reverse(path.begin(), path.end());
    return path;
}

// Drops the handlers of owners that have left the tree.
std::vector<core::SystemUtilityState::BackKeyEntry>& liveBackKeyListeners() {
    auto& list = st().backKeyListeners;
    std::erase_if(list, [](const auto& e) {
        auto owner = e.owner.lock();
        return !owner || drawPath(*owner).empty();
    });
    return list;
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

bool debugMode() { return st().debugMode.value_or(DEBUG_MODE); }
void setDebugMode(std::optional<bool> on) { st().debugMode = on; }

std::function<void()>& exitHandler() { return st().exitHandler; }

void exit() {
    // Runs a copy, so the handler may replace or clear exitHandler() during its own call.
    if (auto handler = st().exitHandler) {
        handler();
        return;
    }
    if (isAndroid() && platform::Runtime::hasCurrent()) {
        platform::Runtime::current().requestExit();
        return;
    }
    // Ends the process without running destructors or atexit handlers, so whatever must last has
    // to be saved before this point.
    std::_Exit(0);
}

std::string secondsText(int64_t ms) {
    char buf[32];
    // to_chars writes no terminating zero, hence the length taken from r.ptr; the shortest form of
    // a double needs at most 24 characters, so the buffer holds it.
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(ms) / 1000.0);
    return std::string(buf, r.ptr);
}

std::string separeteNumberWithComma(int64_t n) {
    std::string suffix;
    // Each turn moves the last three digits into the suffix, taken from the text so that their
    // zeros stay: 1234567 leaves ",567", then ",234,567", and the remaining 1 goes in front.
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
    // Empty pieces are kept: "a,,b" split at "," gives three pieces, and an empty text gives one
    // empty piece, so lineNum is at least 1.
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
    // Lines start at every third byte, so a width of 2 takes each three-byte character whole. Six
    // bytes give two lines, the last one also ended by a break; one or two bytes left over at the
    // end are dropped.
    for (size_t i = 0; i < k; ++i) {
        out += text.substr(3 * i, take);
        out += '\n';
    }
    return out;
}

double reScore(int tries) {
    if (tries <= 4) return 0;
    // Rises by 2.5 for each group of five tries begun: 12 tries give ceil(2.4) * 2.5 = 7.5, which
    // brings a score of 200 down to 185. At 100 tries it reaches the 50 that holds from there on.
    if (tries <= 100) return std::ceil(tries / 5.0) * 2.5;
    return 50;
}

double reScore(int tries, double score) { return score - score * reScore(tries) / 100; }

void backKeyListener(const platform::DisplayObject& owner, std::function<void()> handler) {
    auto& list = liveBackKeyListeners();
    std::weak_ptr<const platform::DisplayObject> weak = owner.weak_from_this();
    // The weak pointer is expired when no shared_ptr manages the owner; such an owner could not be
    // tracked later.
    if (weak.expired() || drawPath(owner).empty()) return;
    for (auto& e : list)
        if (e.owner.lock().get() == &owner) {
            e.handler = std::move(handler);
            return;
        }
    list.push_back({std::move(weak), std::move(handler)});
}

void removeBackKeyListener(const platform::DisplayObject& owner) {
    // Also clears entries whose owner has been destroyed; owners merely detached from the tree
    // wait for the next liveBackKeyListeners.
    std::erase_if(st().backKeyListeners, [&owner](const auto& e) {
        auto o = e.owner.lock();
        return !o || o.get() == &owner;
    });
}

BackKeyHolder topBackKeyListener() {
    const BackKeyHolder* top = nullptr;
    std::vector<size_t> topPath;
    for (const auto& e : liveBackKeyListeners()) {
        auto path = drawPath(*e.owner.lock());
        // Paths compare index by index, and a longer path beats its own beginning: {0, 2, 1} wins
        // over {0, 2}, so an owner inside another owner's group gets the key first.
        if (!top || topPath < path) {
            top = &e;
            topPath = std::move(path);
        }
    }
    return top ? *top : BackKeyHolder{};
}

bool callBackKeyListener() {
    // A copy: the handler may install or remove handlers while it runs.
    auto top = topBackKeyListener();
    if (top.owner.expired()) return false;
    if (top.handler) top.handler();
    return true;
}

size_t backKeyListenerCount() { return liveBackKeyListeners().size(); }

std::function<void()>& resumeEventListener() { return st().resumeEventListener; }

} // namespace SystemUtility
