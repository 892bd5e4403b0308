/*
 * Runs the real main menu headless and keeps what it sends out as lines of text. A Rig sets the
 * phone, registers the game's services and screens, then puts spies over four of the services; all
 * four write to the one list "calls", so the order between ads, social and analytics calls is
 * kept. A case sets SaveData first, then calls open(), since the menu is built from what is saved
 * at that moment. After that runFor and tap move the game on by whole frames, and count reads the
 * list.
 */
#pragma once
// The main menu over the game's registrations, with its run hand-over, ads, social client and
// analytics recorded, and none of the entry prompts due unless a case asks for them.
#include "app/Registrations.hpp"
#include "core/SaveData.hpp"
#include "menu/MainMenu.hpp"
#include "platform/Runtime.hpp"
#include "services/Ads.hpp"
#include "services/GameService.hpp"
#include "services/Installed.hpp"
#include "services/Social.hpp"
#include "support/AdSpies.hpp"
#include "support/HeadlessEnv.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace menurig {

using namespace platform;
using Strings = std::vector<std::string>;

using testsupport::BannerSpy;
using testsupport::InterstitialSpy;

// Shares the Rig's list by reference, so the list must outlive the service. No display name is
// given back, which leaves the menu with no social name to show.
struct SocialSpy final : services::Social {
    explicit SocialSpy(Strings& log) : calls(log) {}
    void AsyncUpdateUserAccessPage(const std::string& page) override { calls.push_back("page " + page); }
    void getPresentsListSize() override { calls.push_back("presents"); }
    std::optional<std::string> getDisplayName() override {
        calls.push_back("displayName");
        return std::nullopt;
    }
    Strings& calls;
};
struct AnalyticsSpy final : services::Analytics {
    explicit AnalyticsSpy(Strings& log) : calls(log) {}
    void sendScreenEasyTracker(const std::string& screen) override { calls.push_back("screen " + screen); }
    Strings& calls;
};

class Rig : public testsupport::HeadlessEnv {
public:
    // The phone: "Android" or "iPhone OS", a device or the simulator.
    explicit Rig(const char* platformName = "Android", bool simulator = false)
        : HeadlessEnv({.context = true, .audio = true, .assets = true, .log = DropLog}) {
        // Set before anything registers, so whatever reads the phone from here on finds the one
        // this case asked for.
        rt->device().platformName = platformName;
        rt->device().simulator = simulator;
        app::installServices();
        app::registerScreens();
        MainMenu::registerScreen([this](const std::optional<std::string>& s) { runs.push_back(s); });
        // The spies go in after app::installServices, so that they and not the game's own services
        // are in force when a menu opens.
        services::install<services::InterstitialAds>(std::make_unique<InterstitialSpy>(calls));
        services::install<services::Social>(std::make_unique<SocialSpy>(calls));
        services::install<services::Analytics>(std::make_unique<AnalyticsSpy>(calls));
        services::install<services::BannerAds>(std::make_unique<BannerSpy>(calls));
        // When no record can be loaded one is written, so that a case starts with a record on
        // file.
        if (!SaveData::load()) SaveData::save();
        noPromptsDue();
        layer = Group::create(&rt->stage());
    }
    // Stops the game here, while "calls" and "runs" still exist: the spies and the run callback
    // refer to them, and members are gone before the base class is destroyed.
    ~Rig() { stop(); }
    // The tutorial done, the social help seen, today's notice shown.
    void noPromptsDue() {
        SaveData::setTutorialA(1);
        SaveData::setJovalinHelpSeen(1);
        // Takes the day from the rig's clock through the menu's own dayNumber, so both sides agree
        // on what today is.
        SaveData::setDayNoticeOpen(MainMenu::dayNumber(clock->localNow()));
    }
    // The menu is taken to be the layer's last child, so nothing else may be added to the layer in
    // between.
    Group& open() {
        MainMenu::open(*layer);
        return *static_cast<Group*>(layer->children().back().get());
    }
    // Whole frames only, so it may end a little past ms. The 1e-6 absorbs rounding: with frames of
    // 20 ms, 100 ms is five frames, and a sum of 99.9999999 doesn't start a sixth.
    void runFor(double ms) {
        const double end = clock->monotonicMs() + ms;
        while (clock->monotonicMs() < end - 1e-6) frames(1);
    }
    // Press and release get a frame each, so two frames of game time pass with each tap.
    void tap(double x, double y) {
        rt->queueTouch(TouchPhase::Began, x, y);
        frames(1);
        rt->queueTouch(TouchPhase::Ended, x, y);
        frames(1);
    }
    // The whole line must match, arguments included, such as "banner hide".
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    Strings calls;
    std::vector<std::optional<std::string>> runs;
    GroupPtr layer;
};

} // namespace menurig
