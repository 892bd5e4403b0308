#pragma once
#include <functional>
#include <string>

namespace platform {

// One event the maker group's plug-in reports on iOS.
struct GroupPluginEvent {
    std::string kind;
    std::string action;
};

// The maker group's native plug-in: house ads, group analytics, gameplay recording, posts to
// social networks, the rate dialog. It lies outside the game; this build has no
// implementation, and the wrappers in src/social reach one only while it is loaded.
class GroupPlugin {
public:
    virtual ~GroupPlugin() = default;
    virtual void initAnalytics() = 0;
    virtual void sendAnalyticsEvent(const std::string& event, const std::string& userId,
                                    const std::string& value) = 0;
    virtual void initLibrary(std::function<void(const GroupPluginEvent&)> dispatcher) = 0;
    virtual void showQuenzoApp(const std::string& appId) = 0;
    virtual void startEveryplayRecoding() = 0;
    virtual void resumeEveryplayRecoding() = 0;
    virtual void stopEveryplayRecoding() = 0;
    virtual void pauseEveryplayRecoding() = 0;
    // The listener is empty on iOS, where the answer comes through the dispatcher.
    virtual void showEveryplayView(const std::string& view,
                                   std::function<void(const std::string&)> listener) = 0;
    virtual bool isInstalledFacebook() = 0;
    virtual bool isInstalledInstagram() = 0;
    virtual bool isInstalledTwitter() = 0;
    virtual bool sendFacebook(const std::string& file) = 0;
    virtual void sendInstagram(const std::string& file, const std::string& message) = 0;
    virtual bool sendTwitter(const std::string& file, const std::string& message) = 0;
};

} // namespace platform
