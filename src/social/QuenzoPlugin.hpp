#pragma once
#include "platform/GroupPlugin.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The maker group's plug-in as the wrappers reach it, its event dispatcher and the callback
// slots that the wrappers fill.
namespace QuenzoPlugin {

struct Listeners {
    std::function<void(const std::string& action)> interstitial;
    std::function<void(bool success)> video;
    std::function<void(const std::string& action)> rate;
    std::function<void(const std::string& action)> facebook;
    std::function<void(const std::string& action)> instagram;
    std::function<void(const std::string& action)> everyplay;
};
// Empty at start; kept in the current game context.
Listeners& listeners();

// The plug-in while USE_LIBRARY is on and the game does not run in the simulator; null
// otherwise, which is always so in this build.
platform::GroupPlugin* loaded();

// iOS: hands the dispatcher to the plug-in. Nothing in the game calls it.
void init();
// Calls the slot of the event's kind; an empty slot is skipped and `facebook` never called.
void dispatch(const platform::GroupPluginEvent& event);

// The posts' screenshots, made in the temporary folder (not pictures of the game).
extern const std::string CAPTURE_PNG;
extern const std::string CAPTURE_IGO;
// Saves a full-resolution capture of the screen under `name` in the temporary folder.
bool screenshot(const std::string& name);
// The text the posts carry: the two halves of the text table around the score with commas.
std::string postMessage(int64_t score);

// Test seam: `plugin` stands where a build with the plug-in would find it, and `useLibrary`
// overrides the build switch (none: the switch as built).
void setForTest(std::shared_ptr<platform::GroupPlugin> plugin, std::optional<bool> useLibrary);

} // namespace QuenzoPlugin
