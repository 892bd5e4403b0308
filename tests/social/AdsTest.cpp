/*
 * Plays app launches on an Android phone, an iPhone and a simulator, and checks which ad unit each
 * module asks the provider for. AdsRig installs the modules through the app's own installServices
 * and puts recording fakes behind them, so a request runs from the static facade through the
 * platform's module into rig.ads. A test calls show, hide or a viewing query and then compares the
 * recorded calls, the questions asked and the log. Tables cross each placement with the same six
 * selects, and the recordings are cleared between steps because one rig serves a whole row.
 */
#include "services/Ads.hpp"
#include "app/Registrations.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "social/VideoAd.hpp"
#include "support/FakePhone.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Call = testsupport::FakeAds::Call;
using Calls = std::vector<Call>;
using services::AdSelect;

// The simulator case reports Android as its platform name and differs from Android only in the
// simulator flag.
enum class Phone { Android, IOS, Simulator };

// A launch on one phone with the ad modules as the app installs them, the ads service and the
// native extension as recording fakes, and the network up unless told.
struct AdsRig : testsupport::HeadlessEnv {
    // The base class and the two fakes are built before this body runs, so rt exists when the
    // device is described. The phone and the network answer are set before installServices, so
    // that whatever it chooses by platform sees this phone.
    explicit AdsRig(Phone phone, bool online = true) : HeadlessEnv(Options{.context = true, .log = KeepLog}) {
        rt->device().platformName = phone == Phone::IOS ? "iPhone OS" : "Android";
        rt->device().simulator = phone == Phone::Simulator;
        ext.answerWith("getActiveNetworkInfo", online ? 1.0 : 0.0);
        SaveData::init();
        app::installServices();
    }
    // Declared after the base but initialised before the constructor body, which already uses ext
    // to set the network answer.
    testsupport::FakeNativeExtension& ext = testsupport::FakeNativeExtension::install(*rt);
    testsupport::FakeAds& ads = testsupport::FakeAds::install(*rt);
};

const char* nameOf(Phone p) {
    return p == Phone::Android ? "Android" : p == Phone::IOS ? "iOS" : "simulator";
}

// The selects every table row is tried with, in its column order.
std::vector<AdSelect> selects() { return {1, 2, SaveValue("2"), 3, 0, SaveValue("x")}; }
// Runs parallel to selects(): same order and same length, as both are read with one index.
const char* const kSelectNames[] = {"1", "2", "\"2\"", "3", "0", "\"x\""};

// What a show carries unless the adgene flag says otherwise; the tests with that flag use a
// variant that differs in the last field.
const platform::AdShowOptions kOptions{0, 0, 60, true};

// Builds the call that the fake should have recorded. An empty flag means the module passed none,
// which is not the same as passing false.
Call shown(const std::string& unit, std::optional<bool> flag, platform::AdShowOptions options = kOptions) {
    return {"show", unit, options, flag};
}

TEST(BannerAd, EachPlacementAndSelectShowsItsUnitWithTheOptionsAndTrue) {
    struct Row {
        Phone phone;
        const char* placement;
        // Text "2" chooses as the number 2 does, and 0 or "x" chooses nothing. On Android select 3
        // falls to the adgene unit, while on iOS 1 to 3 all give it. The dialog placements have a
        // unit for select 1 alone.
        const char* units[6]; // by selects(); "" shows nothing
    } rows[] = {
        {Phone::Android,
         "title_banner",
         {"directtap", "title_banner_fluct", "title_banner_fluct", "title_banner_adgene", "", ""}},
        {Phone::Android,
         "result_banner",
         {"result_banner_adgene", "result_banner_fluct", "result_banner_fluct", "result_banner_adgene", "",
          ""}},
        {Phone::Android,
         "playing_banner",
         {"playing_banner_adgene", "playing_banner_fluct", "playing_banner_fluct", "playing_banner_adgene",
          "", ""}},
        {Phone::Android, "dialog_rectangle", {"dialog_rectangle_adgene", "", "", "", "", ""}},
        {Phone::Android, "dialog_bigbanner", {"dialog_bigbanner_adgene", "", "", "", "", ""}},
        {Phone::Android, "exchanger", {"", "", "", "", "", ""}},
        {Phone::IOS,
         "title_banner",
         {"title_banner_adgene", "title_banner_adgene", "title_banner_adgene", "title_banner_adgene", "",
          ""}},
        {Phone::IOS,
         "result_banner",
         {"result_banner_adgene", "result_banner_adgene", "result_banner_adgene", "result_banner_adgene", "",
          ""}},
        {Phone::IOS,
         "playing_banner",
         {"playing_banner_adgene", "playing_banner_adgene", "playing_banner_adgene", "playing_banner_adgene",
          "", ""}},
        {Phone::IOS, "dialog_rectangle", {"dialog_rectangle_adgene", "", "", "", "", ""}},
        {Phone::IOS, "dialog_bigbanner", {"dialog_bigbanner_adgene", "", "", "", "", ""}},
        {Phone::IOS, "wall", {"", "", "", "", "", ""}},
    };
    for (const auto& row : rows) {
        // One launch per row; the calls and the log are cleared for each select instead of
        // starting over.
        AdsRig rig(row.phone);
        for (size_t i = 0; i < selects().size(); ++i) {
            SCOPED_TRACE(std::string(nameOf(row.phone)) + " " + row.placement + " select " + kSelectNames[i]);
            rig.ads.calls.clear();
            rig.log.clear();
            BannerAd::show(row.placement, selects()[i]);
            const std::string unit = row.units[i];
            // Comparing the whole list also rules out an extra hide or a second show beside the
            // expected one.
            EXPECT_EQ(rig.ads.calls, unit.empty() ? Calls{} : Calls{shown(unit, true)});
            // The log line is written even when the pair has no unit, so it records the request
            // and not an ad shown.
            EXPECT_EQ(rig.log, std::vector<std::string>{std::string("banner ad start ") + row.placement});
        }
    }
}

TEST(Interstitial, EachNameAndSelectShowsItsUnit) {
    const Call adgeneTrue = shown("result_interstitial_adgene", true);
    const Call fluct = shown("result_interstitial_fluct", true);
    // The iOS module shows the same adgene unit but passes no flag, so the two expected calls are
    // not interchangeable.
    const Call adgenePlain = shown("result_interstitial_adgene", std::nullopt);
    const Call exchanger = shown("exchanger", std::nullopt);
    const Call wall = shown("wall_applipromotion", std::nullopt); // a fresh record's wall
    const std::optional<Call> none;
    struct Row {
        Phone phone;
        const char* name;
        // Here select 3 shows nothing on either phone, unlike the banners. The Android exchanger
        // and wall ignore the select they are given, and iOS has neither.
        std::optional<Call> shows[6]; // by selects()
    } rows[] = {
        {Phone::Android, "result_interstitial", {adgeneTrue, fluct, fluct, none, none, none}},
        {Phone::Android, "exchanger", {exchanger, exchanger, exchanger, exchanger, exchanger, exchanger}},
        {Phone::Android, "wall", {wall, wall, wall, wall, wall, wall}},
        {Phone::IOS, "result_interstitial", {adgenePlain, adgenePlain, adgenePlain, none, none, none}},
        {Phone::IOS, "exchanger", {none, none, none, none, none, none}},
        {Phone::IOS, "wall", {none, none, none, none, none, none}},
    };
    for (const auto& row : rows) {
        AdsRig rig(row.phone);
        for (size_t i = 0; i < selects().size(); ++i) {
            SCOPED_TRACE(std::string(nameOf(row.phone)) + " " + row.name + " select " + kSelectNames[i]);
            rig.ads.calls.clear();
            Interstitial::show(row.name, selects()[i]);
            EXPECT_EQ(rig.ads.calls, row.shows[i] ? Calls{*row.shows[i]} : Calls{});
        }
    }
}

TEST(Interstitial, TheAndroidWallFollowsTheWallSelectAndTheAdgeneFlagItsVariant) {
    AdsRig rig(Phone::Android);
    struct Wall {
        // Held as JSON so that a table can mix numbers and text, the two forms a stored select may
        // take.
        nlohmann::json select;
        const char* unit; // "" shows nothing
    } walls[] = {{0, "wall_applipromotion"},
                 {"0", "wall_applipromotion"},
                 {1, "directtaplist"},
                 {"1", "directtaplist"},
                 {2, ""},
                 {"x", ""}};
    for (const auto& w : walls) {
        SCOPED_TRACE(w.select.dump());
        rig.ads.calls.clear();
        SaveData::setWallAdSelect(w.select);
        // The argument 1 has no say here: the unit comes from the wall select in the record, where
        // 0 and 1 choose and anything else shows nothing.
        Interstitial::show("wall", 1);
        EXPECT_EQ(rig.ads.calls, std::string(w.unit).empty() ? Calls{} : Calls{shown(w.unit, std::nullopt)});
    }

    // Used when the flag is anything but 1 or "1"; the flag passed to the provider is then false
    // as well.
    const platform::AdShowOptions live{0, 0, 60, false};
    struct Flag {
        nlohmann::json flag;
        Call shows;
    } flags[] = {
        {1, shown("result_interstitial_adgene", true)},
        {"1", shown("result_interstitial_adgene", true)},
        {"0", shown("result_interstitial_adgene", false, live)},
        {0, shown("result_interstitial_adgene", false, live)},
        {"yes", shown("result_interstitial_adgene", false, live)},
    };
    for (const auto& f : flags) {
        SCOPED_TRACE(f.flag.dump());
        rig.ads.calls.clear();
        SaveData::setAdgeneClickFlagAndroid(f.flag);
        Interstitial::show("result_interstitial", 1);
        // Shown after the adgene unit on every pass, so the flag is seen to change one network's
        // call and leave the other's alone.
        Interstitial::show("result_interstitial", 2); // the other network takes no notice of it
        EXPECT_EQ(rig.ads.calls, (Calls{f.shows, shown("result_interstitial_fluct", true)}));
    }
}

TEST(Ads, AFreshRecordShowsTheSelectOneUnitsAndTheApplipromotionWall) {
    struct Row {
        Phone phone;
        std::vector<std::string> units;
    } rows[] = {
        {Phone::Android,
         {"directtap", "result_banner_adgene", "playing_banner_adgene", "result_interstitial_adgene",
          "wall_applipromotion"}},
        {Phone::IOS,
         {"title_banner_adgene", "result_banner_adgene", "playing_banner_adgene",
          "result_interstitial_adgene"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(nameOf(row.phone));
        AdsRig rig(row.phone);
        const bool android = row.phone == Phone::Android;
        // The two platforms keep their selects in separate fields, so reading the wrong getter
        // would test the other phone's defaults.
        auto banner = [android](int slot) {
            return android ? SaveData::getBannerAdSelectAndroid(slot) : SaveData::getBannerAdSelect(slot);
        };
        // The title reads slot 1, while the result and playing banners share slot 2.
        BannerAd::show("title_banner", banner(1));
        BannerAd::show("result_banner", banner(2));
        BannerAd::show("playing_banner", banner(2));
        Interstitial::show("result_interstitial", android ? SaveData::getInterstitialAdSelectAndroid(1)
                                                          : SaveData::getInterstitialAdSelect(1));
        // Called on both phones, but iOS has no wall, so its expected list is one unit shorter.
        Interstitial::show("wall", 0);
        EXPECT_EQ(rig.ads.shownUnits(), row.units);
    }
}

TEST(BannerAd, AUnitlessPairLeavesTheCurrentBannerUp) {
    AdsRig rig(Phone::Android);
    BannerAd::show("playing_banner", 1);
    // Neither call has a unit, one for its select and one for its name. The single recorded show
    // proves that no hide was sent either, so the banner before them stays.
    BannerAd::show("dialog_rectangle", 2);
    BannerAd::show("nosuch_banner", 1);
    EXPECT_EQ(rig.ads.calls, Calls{shown("playing_banner_adgene", true)});
}

TEST(Ads, InitHideAndReadyAsEachModuleDoesThem) {
    struct Row {
        Phone phone;
        // Three modules are initialised but the provider is told once. The four hides follow in
        // the order of the calls below; only Android passes the unit given to hidetype, and iOS
        // turns it into a plain hide.
        Calls calls;
    } rows[] = {
        {Phone::Android,
         {{"init velkaro3AdsProvider myProviderSpecificApplicationID"},
          {"hide"},
          {"hide", "playing_banner_fluct"},
          {"hide"},
          {"hide"}}},
        {Phone::IOS,
         {{"init velkaro3AdsProvider myProviderSpecificApplicationID"},
          {"hide"},
          {"hide"},
          {"hide"},
          {"hide"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(nameOf(row.phone));
        AdsRig rig(row.phone);
        BannerAd::init();
        Interstitial::init();
        VideoAd::init();
        BannerAd::hide();
        BannerAd::hidetype("playing_banner_fluct");
        Interstitial::hide();
        VideoAd::hide();
        EXPECT_EQ(rig.ads.calls, row.calls);
        // All three report ready once initialised, without any ad having been loaded.
        EXPECT_TRUE(BannerAd::isReady());
        EXPECT_TRUE(Interstitial::isReady());
        EXPECT_TRUE(VideoAd::isReady());
    }
}

TEST(VideoAd, EachVideoUnitReadsItsOwnGetterAndAnyOtherNameIsNone) {
    struct Row {
        const char* name;
        const char* getter; // "" leaves the provider unasked
        // VideoAd knows all four video units, but Interstitial knows three: for video_ads it
        // answers 0 without asking, although the state set below is 1.
        bool interstitialAsks;
    } rows[] = {
        {"video_applipromotion", "getIsViewingApplipromotionVideo", true},
        {"unity_video_ads", "getIsViewingUnityAds", true},
        {"video_appp_play", "getIsViewingApppPlayAds", true},
        {"video_ads", "getIsViewingVideo", false},
        {"result_interstitial", "", false},
        {"", "", false},
    };
    AdsRig rig(Phone::Android);
    // One getter answers 2 and the others 1, so a query sent to the wrong one cannot pass
    // unnoticed for that unit.
    rig.ads.states = {{"getIsViewingApplipromotionVideo", 1},
                      {"getIsViewingUnityAds", 2},
                      {"getIsViewingApppPlayAds", 1},
                      {"getIsViewingVideo", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string getter = row.getter;
        const int state = getter.empty() ? 0 : rig.ads.states[getter];
        rig.ads.asked.clear();
        rig.log.clear();
        EXPECT_EQ(VideoAd::getIsViewingVideo(row.name), state);
        // The total count next to the count for the one getter shows that no other getter was
        // tried.
        EXPECT_EQ(rig.ads.askCount(), getter.empty() ? 0 : 1);
        if (!getter.empty()) {
            EXPECT_EQ(rig.ads.asked[getter], 1);
        }
        // The result is logged even for a name that is no video unit; its state is then 0.
        EXPECT_EQ(rig.log,
                  (std::vector<std::string>{"isViewingVideo-----------------------", std::to_string(state)}));

        // Interstitial is checked on its own, so the question VideoAd asked must not be counted
        // again.
        rig.ads.asked.clear();
        EXPECT_EQ(Interstitial::getIsViewingVideo(row.name), row.interstitialAsks ? state : 0);
        EXPECT_EQ(rig.ads.askCount(), row.interstitialAsks ? 1 : 0);
    }
    EXPECT_TRUE(rig.ads.calls.empty());
}

TEST(Ads, OfflineNoInterstitialOrVideoShowsButBannersDo) {
    for (Phone phone : {Phone::Android, Phone::IOS}) {
        SCOPED_TRACE(nameOf(phone));
        {
            // The block ends the offline launch before the online one below is built.
            AdsRig rig(phone, /*online=*/false);
            Interstitial::show("result_interstitial", 1);
            Interstitial::show("exchanger", 1);
            Interstitial::show("wall", 1);
            VideoAd::show("video_ads");
            BannerAd::show("result_banner", 1);
            // Only the banner gets through, since banners do not look at the network state.
            EXPECT_EQ(rig.ads.calls, Calls{shown("result_banner_adgene", true)});
        }
        AdsRig rig(phone);
        // The same call that did nothing offline now reaches the provider, so the network made the
        // difference.
        VideoAd::show("video_ads");
        EXPECT_EQ(rig.ads.calls, Calls{shown("video_ads", std::nullopt)});
    }
}

TEST(Ads, TheSimulatorLoadsNoServiceAndKeepsTheLastViewingState) {
    AdsRig rig(Phone::Simulator);
    BannerAd::init();
    BannerAd::show("playing_banner", 1);
    BannerAd::hide();
    BannerAd::hidetype("playing_banner_adgene");
    Interstitial::show("result_interstitial", 1);
    Interstitial::hide();
    VideoAd::show("video_ads");
    VideoAd::hide();
    // Nothing has been asked yet, so this 2 is the state the modules start with and not an answer
    // from the provider.
    EXPECT_EQ(VideoAd::getIsViewingVideo("video_ads"), 2);
    EXPECT_EQ(Interstitial::getIsViewingVideo("unity_video_ads"), 2);
    EXPECT_TRUE(rig.ads.calls.empty());
    EXPECT_EQ(rig.ads.askCount(), 0);
    // Not even the line that a banner request writes on a phone appears here.
    EXPECT_TRUE(rig.log.empty());

    // A state read on a device stays what the module answers once the service is gone.
    social::VideoAd video;
    rig.rt->device().simulator = false;
    // Drops the platform worked out earlier, so that the changed simulator flag is read afresh;
    // the same is needed again when switching back.
    core::GameContext::current().systemUtility().platform.reset();
    rig.ads.states["getIsViewingVideo"] = 1;
    EXPECT_EQ(video.getIsViewingVideo("video_ads"), 1);
    rig.rt->device().simulator = true;
    core::GameContext::current().systemUtility().platform.reset();
    // The provider's answer changes to 0, so the 1 expected next can only be the value kept from
    // the device read.
    rig.ads.states["getIsViewingVideo"] = 0;
    EXPECT_EQ(video.getIsViewingVideo("video_ads"), 1);
    // With no service the name is not looked at: an unknown unit gets the kept state too, where on
    // a device it would get 0.
    EXPECT_EQ(video.getIsViewingVideo("nosuch"), 1);
    // One question in all, from the read on the device; the two later queries asked nothing.
    EXPECT_EQ(rig.ads.asked["getIsViewingVideo"], 1);
}

// This computer has no provider: each show names its unit in the log, no video is watched.
TEST(Ads, TheDesktopServiceShowsNothingAndNoVideoIsWatched) {
    testsupport::HeadlessEnv env({.context = true, .log = testsupport::HeadlessEnv::KeepLog});
    // Selects the iOS behaviour, so the banner with select 2 names the adgene unit below and not
    // the fluct one.
    env.rt->device().platformName = "iPhone OS";
    // The network must be up, or the interstitial and the video would stop before reaching the
    // service and log nothing.
    testsupport::FakeNativeExtension::install(*env.rt).answerWith("getActiveNetworkInfo", 1.0);
    app::installServices();
    BannerAd::init();
    BannerAd::show("result_banner", 2);
    Interstitial::show("result_interstitial", 1);
    VideoAd::show("video_ads");
    EXPECT_EQ(env.loggedWith("ads: no provider here, result_banner_adgene not shown"), 1u);
    EXPECT_EQ(env.loggedWith("ads: no provider here, result_interstitial_adgene not shown"), 1u);
    EXPECT_EQ(env.loggedWith("ads: no provider here, video_ads not shown"), 1u);
    // Three in total, so the three lines above are the only ones and initialising logs no such
    // message.
    EXPECT_EQ(env.loggedWith("ads: no provider here"), 3u);
    for (const char* name : {"video_applipromotion", "unity_video_ads", "video_appp_play", "video_ads"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(VideoAd::getIsViewingVideo(name), 0);
    }
}

TEST(AdSelect, OneAndItsTextAreTheSameChoiceAndOnlyOneToThreeChoose) {
    struct Case {
        nlohmann::json value;
        // The number has to be exactly 1, 2 or 3: 2.0 counts as 2, but 1.5 gives 0. Text has to
        // match to the character, so "01" and " 1" give 0, and true is not taken for 1.
        int network;
    } cases[] = {{1, 1},  {"1", 1},  {2.0, 2},     {"3", 3},
                 {3, 3},  {0, 0},    {4, 0},       {"4", 0},
                 {-1, 0}, {1.5, 0},  {"01", 0},    {" 1", 0},
                 {"", 0}, {true, 0}, {nullptr, 0}, {nlohmann::json::array({1}), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(AdSelect(SaveValue(c.value)).network(), c.network);
    }
    EXPECT_EQ(AdSelect(2).network(), 2);
    // Asking for 0 is not the same as network() being 0: "0" is the choice 0, while "x" is no
    // choice at all, although both have network 0. The wall needs this, as 0 is a real choice
    // there.
    EXPECT_TRUE(AdSelect(SaveValue("0")).is(0));
    EXPECT_FALSE(AdSelect(SaveValue("x")).is(0));
}

} // namespace
