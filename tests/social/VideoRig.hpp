/*
 * Constructing a VideoRig sets the phone, the save data and the services, in that order, and then
 * installs its own spies. A test calls open(), passes time with runMs(), scripts the ad's state
 * with viewing() and taps with tapNamed(). What happened is then read from events, the spies'
 * lists, shows() and gems(). The spies are handed over to services::install, so the rig keeps only
 * plain pointers to them.
 */
#pragma once
// A launch on one phone for the rewarded video and its offers: the real ad modules over a
// recording ads service, a social client that says whether the network is up, a menu and an
// analytics bridge that write down what they are asked.
#include "app/Registrations.hpp"
#include "core/AudioManager.hpp"
#include "core/SaveData.hpp"
#include "core/Toast.hpp"
#include "services/GameService.hpp"
#include "services/Installed.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/Social.hpp"
#include "social/VideoAdDialog.hpp"
#include "support/DisplayTree.hpp"
#include "support/FakePhone.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace videotest {

using namespace platform;
using Strings = std::vector<std::string>;

enum class Phone { Android, IOS, Simulator };

struct SocialSpy final : services::Social {
    int getActiveNetworkInfo() override { return online ? 1 : 0; }
    int getIOSVersion() override { return iosVersion; }
    void AsyncUpdateUserAccessPage(const std::string& page) override { pages.push_back(page); }
    bool online = true;
    int iosVersion = 8;
    Strings pages;
};

struct AnalyticsSpy final : services::Analytics {
    void sendScreenEasyTracker(const std::string& screen) override { screens.push_back(screen); }
    Strings screens;
};

struct MenuSpy final : services::MenuRefreshers {
    void addLifeAndToast() override { calls.push_back("addLifeAndToast"); }
    void movieAdHide() override { calls.push_back("movieAdHide"); }
    void updateDekatama() override {
        // The balance is read at the moment of the call, so the entry also proves the order of
        // events: with 3 gems already credited it reads "updateDekatama 3".
        calls.push_back("updateDekatama " + std::to_string(SaveData::getLotGemNum().toInt()));
    }
    Strings calls;
};

struct VideoRig : testsupport::HeadlessEnv {
    explicit VideoRig(Phone phone = Phone::Android)
        : HeadlessEnv({.context = true, .audio = true, .assets = true, .log = KeepLog}) {
        rt->device().platformName = phone == Phone::IOS ? "iPhone OS" : "Android";
        // Phone::Simulator keeps the platform name "Android"; only this flag sets it apart.
        rt->device().simulator = phone == Phone::Simulator;
        SaveData::init();
        app::installServices();
        auto socialSpy = std::make_unique<SocialSpy>();
        // Taken before the move, which leaves the unique_ptr empty.
        social = socialSpy.get();
        services::install<services::Social>(std::move(socialSpy));
        auto menuSpy = std::make_unique<MenuSpy>();
        menu = menuSpy.get();
        services::install<services::MenuRefreshers>(std::move(menuSpy));
        auto analyticsSpy = std::make_unique<AnalyticsSpy>();
        analytics = analyticsSpy.get();
        services::install<services::Analytics>(std::move(analyticsSpy));
        Toast::createLayer();
        AudioManager::init();
    }
    // Member initialisers run after the HeadlessEnv base is built and before the constructor body,
    // so rt exists here and the fake is in force before installServices() runs.
    testsupport::FakeAds& ads = testsupport::FakeAds::install(*rt);
    SocialSpy* social = nullptr;
    MenuSpy* menu = nullptr;
    AnalyticsSpy* analytics = nullptr;
    GroupPtr layer = Group::create(&rt->stage());
    Strings events;

    // The listener captures this, so it must not be called after the rig is gone. The prefix is
    // joined without a separator: who "a:" and an event "x" give "a:x".
    DialogListener recorder(const std::string& who = "") {
        return [this, who](const DialogEvent& e) { events.push_back(who + e.name); };
    }
    void open(const std::string& from, const std::string& kind, const std::string& who = "") {
        VideoAdDialog::open(*layer, from, kind, recorder(who));
    }
    // Counts at 60 frames a second and rounds down: 500 ms is 30 frames, 10 ms is none.
    void runMs(int ms) { frames(ms * 60 / 1000); }
    // Call it after the ad is shown, since showing "video_ads" sets this same state to 2.
    void viewing(int state) { ads.states["getIsViewingVideo"] = state; }
    int shows() const { return static_cast<int>(ads.shownUnits().size()); }
    int64_t gems() const { return SaveData::getLotGemNum().toInt(); }
    // A press and release on the centre of the object of that name, a frame each.
    bool tapNamed(const std::string& name) {
        // The search also finds hidden objects, so a true result means the touches were queued,
        // not that something reacted.
        const DisplayObject* o = testsupport::findNamed(layer.get(), name);
        if (!o) return false;
        const auto b = o->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        rt->queueTouch(TouchPhase::Began, x, y);
        frames(1);
        rt->queueTouch(TouchPhase::Ended, x, y);
        frames(1);
        return true;
    }
    bool titleMusic() const {
        // Searches the recorded calls for a play, so a later stop does not turn the answer false.
        for (const auto& c : audio->calls())
            if (c.op == "play" && c.file == AudioManager::musicFile("title")) return true;
        return false;
    }
};

} // namespace videotest
