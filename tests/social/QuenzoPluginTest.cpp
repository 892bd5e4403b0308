/*
 * Checks that the analytics, recording and sharing wrappers reach the native plug-in only when it
 * is loaded, and with the exact arguments. PluginRig fakes the phone and the library switch and
 * installs a recorder, so a test can compare the whole call list in order, along with the
 * wrappers' answers and the capture files left in tmp. Later answers travel the other way: the
 * plug-in's dispatcher passes an event's kind and action to the matching slot in
 * QuenzoPlugin::listeners.
 */
#include "social/QuenzoPlugin.hpp"
#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"
#include "social/Everyplay.hpp"
#include "social/Facebook.hpp"
#include "social/Instagram.hpp"
#include "social/QuenzoAnalytics.hpp"
#include "social/Twitter.hpp"
#include "support/FakeGroupPlugin.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingPlugin;
using Calls = RecordingPlugin::Calls;

// Simulator runs under the Android platform name with the simulator flag set, so it differs from
// an Android phone in that flag alone.
enum class Phone { Android, IOS, Simulator };

struct PluginRig : testsupport::HeadlessEnv {
    // useLibrary overrides the library switch; nullopt leaves it as built, which the first test
    // expects to be off.
    PluginRig(Phone phone, std::optional<bool> useLibrary)
        : HeadlessEnv(Options{.context = true, .log = DropLog, .temporary = "tmp"}) {
        // Must exist beforehand: captures are looked up here, and is_empty throws on a missing
        // path.
        std::filesystem::create_directories(dir / "tmp");
        rt->device().platformName = phone == Phone::IOS ? "iPhone OS" : "Android";
        rt->device().simulator = phone == Phone::Simulator;
        // The record has to be ready before an analytics event is sent, since the event carries
        // its QuenzoUID.
        SaveData::init();
        QuenzoPlugin::setForTest(plugin, useLibrary);
    }
    bool captured(const std::string& name) const { return std::filesystem::exists(dir / "tmp" / name); }
    std::shared_ptr<RecordingPlugin> plugin = std::make_shared<RecordingPlugin>();
};

// Every wrapper operation once, with what each answered.
std::vector<std::string> everyOperation() {
    // Ends with seven answers, or eight when Instagram answers before its send returns. The tests
    // compare them by position, so a new operation shifts both expected lists.
    std::vector<std::string> answers;
    auto flag = [&](bool b) { answers.push_back(b ? "true" : "false"); };
    // Keeps an absent answer apart from a send that answered false.
    auto opt = [&](std::optional<bool> b) { answers.push_back(b ? (*b ? "true" : "false") : "none"); };
    QuenzoAnalytics::init();
    QuenzoAnalytics::send("play", "1");
    QuenzoPlugin::init();
    Everyplay::init();
    Everyplay::startRecoding();
    Everyplay::resumeRecoding();
    flag(Everyplay::isRecording());
    Everyplay::pauseRecoding();
    Everyplay::stopRecoding();
    Everyplay::showView("replay", [](const std::string&) {});
    flag(Everyplay::isSupported());
    flag(Facebook::isInstalled());
    opt(Facebook::send());
    flag(Instagram::isInstalled());
    // The callback refers to the local list, so it may run only before this function returns.
    // Android answers at once; a loaded iOS plug-in answers later through a slot, so this function
    // does not suit it.
    Instagram::send(1234, [&](const std::string& a) { answers.push_back("instagram " + a); });
    flag(Twitter::isInstalled());
    opt(Twitter::send(1234));
    return answers;
}

TEST(GroupPluginWrappers, WithTheSwitchOffOrInTheSimulatorNothingReachesThePlugin) {
    struct Row {
        const char* name;
        Phone phone;
        std::optional<bool> useLibrary;
    } rows[] = {
        {"switch as built, Android", Phone::Android, std::nullopt},
        {"switch as built, iOS", Phone::IOS, std::nullopt},
        {"switch off, iOS", Phone::IOS, false},
        {"switch on, simulator", Phone::Simulator, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PluginRig rig(row.phone, row.useLibrary);
        EXPECT_EQ(QuenzoPlugin::loaded(), nullptr);
        // Seven answers mean that Instagram's callback stayed silent.
        EXPECT_EQ(everyOperation(),
                  (std::vector<std::string>{"false", "false", "false", "none", "false", "false", "none"}));
        EXPECT_EQ(rig.plugin->calls, Calls{});
        EXPECT_TRUE(std::filesystem::is_empty(rig.dir / "tmp"));
        // The callbacks given to showView and send were dropped, not kept for a later answer.
        EXPECT_FALSE(QuenzoPlugin::listeners().instagram || QuenzoPlugin::listeners().everyplay);
    }
}

// Everyplay and QuenzoPlugin::init leave no trace on Android; the other operations record one call
// each, in the order they were made.
TEST(GroupPluginWrappers, LoadedOnAndroidEachOperationCallsItsRow) {
    PluginRig rig(Phone::Android, true);
    const std::string uid = std::to_string(SaveData::getQuenzoUID().asInt());
    // Built from the same text keys as the wrapper's message, so the check does not depend on the
    // language. 1234 has to gain its thousands separator.
    const std::string message =
        MultiLanguage::get("sns_post_message_1") + "1,234" + MultiLanguage::get("sns_post_message_2");
    EXPECT_EQ(everyOperation(), (std::vector<std::string>{"false", "false", "true", "true", "true",
                                                          "instagram opened", "true", "true"}));
    EXPECT_EQ(rig.plugin->calls, (Calls{"initAnalytics", "sendAnalyticsEvent play " + uid + " 1",
                                        "isInstalledFacebook", "sendFacebook capture.png",
                                        "isInstalledInstagram", "sendInstagram capture.png " + message,
                                        "isInstalledTwitter", "sendTwitter capture.png " + message}));
    EXPECT_TRUE(rig.captured("capture.png"));
    EXPECT_FALSE(rig.captured("capture.igo"));
}

TEST(GroupPluginWrappers, LoadedOnIOSRecordingFollowsTheCallsAndInstagramAnswersThroughItsSlot) {
    PluginRig rig(Phone::IOS, true);
    std::vector<std::string> heard;
    QuenzoPlugin::init();
    Everyplay::init();
    // From here the recording flag follows start, pause, resume and stop. The call list below
    // holds just those commands and no query for the state.
    EXPECT_TRUE(Everyplay::isSupported());
    Everyplay::startRecoding();
    EXPECT_TRUE(Everyplay::isRecording());
    Everyplay::pauseRecoding();
    EXPECT_FALSE(Everyplay::isRecording());
    Everyplay::resumeRecoding();
    EXPECT_TRUE(Everyplay::isRecording());
    Everyplay::stopRecoding();
    EXPECT_FALSE(Everyplay::isRecording());
    Everyplay::showView("replay", [&](const std::string& a) { heard.push_back("everyplay " + a); });
    // On iOS, Facebook and Twitter answer false or none and add no call, even with the plug-in
    // loaded.
    EXPECT_FALSE(Facebook::isInstalled());
    EXPECT_EQ(Facebook::send(), std::nullopt);
    EXPECT_FALSE(Twitter::isInstalled());
    EXPECT_EQ(Twitter::send(5), std::nullopt);
    Instagram::send(1000000, [&](const std::string& a) { heard.push_back("instagram " + a); });
    // iOS passes a path under tmp with the .igo name, where Android passes the bare capture.png.
    EXPECT_EQ(rig.plugin->calls,
              (Calls{"initLibrary", "startEveryplayRecoding", "pauseEveryplayRecoding",
                     "resumeEveryplayRecoding", "stopEveryplayRecoding", "showEveryplayView replay",
                     "sendInstagram tmp/capture.igo " + MultiLanguage::get("sns_post_message_1") +
                         "1,000,000" + MultiLanguage::get("sns_post_message_2")}));
    EXPECT_TRUE(rig.captured("capture.igo"));
    EXPECT_FALSE(rig.captured("capture.png"));
    // Both callbacks wait in their slots, so nothing may be heard before the plug-in answers.
    EXPECT_EQ(heard, std::vector<std::string>{});
    // The plug-in answers through the dispatcher it was given.
    ASSERT_TRUE(rig.plugin->dispatcher);
    // The answers come in the reverse order of the requests, which shows that the kind picks the
    // slot.
    rig.plugin->dispatcher({"instagram", "posted"});
    rig.plugin->dispatcher({"everyplay", "closed"});
    EXPECT_EQ(heard, (std::vector<std::string>{"instagram posted", "everyplay closed"}));
}

// Being loaded is not enough: on Android a start neither turns the recording flag on nor reaches
// the plug-in.
TEST(GroupPluginWrappers, EveryplayStaysUnsupportedOnAndroidEvenLoaded) {
    PluginRig rig(Phone::Android, true);
    Everyplay::init();
    Everyplay::startRecoding();
    Everyplay::showView("replay", {});
    EXPECT_FALSE(Everyplay::isSupported());
    EXPECT_FALSE(Everyplay::isRecording());
    EXPECT_EQ(rig.plugin->calls, Calls{});
}

TEST(QuenzoPluginDispatch, EachKindReachesItsSlotAndEmptySlotsAreSkipped) {
    PluginRig rig(Phone::IOS, true);
    std::vector<std::string> heard;
    // A reference to the live slots, so the assignments below take effect in dispatch.
    auto& l = QuenzoPlugin::listeners();
    // A new rig must start with empty slots, whatever an earlier test stored in them.
    EXPECT_FALSE(l.interstitial || l.video || l.rate || l.facebook || l.instagram || l.everyplay);
    // Empty slots: nothing happens.
    QuenzoPlugin::dispatch({"video", "success"});
    QuenzoPlugin::dispatch({"rate", "done"});
    auto text = [&](const char* slot) {
        // slot is kept as a bare pointer, valid because the callers pass literals; heard is held
        // by reference and must outlive the dispatches.
        return [&heard, slot](const std::string& a) { heard.push_back(std::string(slot) + " " + a); };
    };
    l.interstitial = text("interstitial");
    // Video's slot takes a bool: success gives true, while cancel and an empty action both give
    // false.
    l.video = [&](bool ok) { heard.push_back(ok ? "video true" : "video false"); };
    l.rate = text("rate");
    l.facebook = text("facebook");
    l.instagram = text("instagram");
    l.everyplay = text("everyplay");
    // The facebook row expects silence although its slot is filled: dispatch does not forward that
    // kind.
    struct Row {
        const char* kind;
        const char* action;
        const char* heard; // "" nothing
    } rows[] = {
        {"interstitial", "closed", "interstitial closed"},
        {"video", "success", "video true"},
        {"video", "cancel", "video false"},
        {"video", "", "video false"},
        {"rate", "later", "rate later"},
        {"instagram", "posted", "instagram posted"},
        {"everyplay", "shown", "everyplay shown"},
        {"facebook", "posted", ""},
        {"unknown", "x", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        heard.clear();
        QuenzoPlugin::dispatch({row.kind, row.action});
        // An empty text means no entry, so it becomes an empty list and not a list holding one
        // empty string.
        EXPECT_EQ(heard, std::string(row.heard).empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{row.heard});
    }
}

} // namespace
