/*
 * Each override turns its call into one line of text in calls, with the arguments joined by single
 * spaces, so a test can compare the whole sequence. Nothing is forwarded or answered later by
 * itself: a test that wants a plug-in event sends it through dispatcher.
 */
#pragma once
#include "platform/GroupPlugin.hpp"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Stands where a build with the plug-in finds it; writes down each call with its arguments.
struct RecordingPlugin : platform::GroupPlugin {
    using Calls = std::vector<std::string>;
    Calls calls;
    // One switch answers for all three apps; the send methods ignore it.
    bool installed = true;
    // Empty until initLibrary() runs, and calling an empty std::function throws.
    std::function<void(const platform::GroupPluginEvent&)> dispatcher;
    void add(std::string c) { calls.push_back(std::move(c)); }
    void initAnalytics() override { add("initAnalytics"); }
    void sendAnalyticsEvent(const std::string& e, const std::string& u, const std::string& v) override {
        add("sendAnalyticsEvent " + e + " " + u + " " + v);
    }
    void initLibrary(std::function<void(const platform::GroupPluginEvent&)> d) override {
        dispatcher = std::move(d);
        add("initLibrary");
    }
    void showQuenzoApp(const std::string& id) override { add("showQuenzoApp " + id); }
    void startEveryplayRecoding() override { add("startEveryplayRecoding"); }
    void resumeEveryplayRecoding() override { add("resumeEveryplayRecoding"); }
    void stopEveryplayRecoding() override { add("stopEveryplayRecoding"); }
    void pauseEveryplayRecoding() override { add("pauseEveryplayRecoding"); }
    void showEveryplayView(const std::string& v, std::function<void(const std::string&)> l) override {
        // Only the presence of the listener is noted; it is neither kept nor called.
        add("showEveryplayView " + v + (l ? " listener" : ""));
    }
    // The comma operator records the question first and then yields the flag as the result.
    bool isInstalledFacebook() override { return add("isInstalledFacebook"), installed; }
    bool isInstalledInstagram() override { return add("isInstalledInstagram"), installed; }
    bool isInstalledTwitter() override { return add("isInstalledTwitter"), installed; }
    bool sendFacebook(const std::string& f) override { return add("sendFacebook " + f), true; }
    void sendInstagram(const std::string& f, const std::string& m) override {
        add("sendInstagram " + f + " " + m);
    }
    bool sendTwitter(const std::string& f, const std::string& m) override {
        // Reports success whatever was passed; an empty message still leaves its space at the end
        // of the entry.
        return add("sendTwitter " + f + " " + m), true;
    }
};

} // namespace testsupport
