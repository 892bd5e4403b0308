// The event dialogs' share button: what reaches the share sheet on each phone, which reports
// send the analytics event and which pay the share reward, and the alert without a service.
#include "events/EventShare.hpp"
#include "events/wumbel/AppToApp.hpp"

#include "app/Registrations.hpp"
#include "core/SaveData.hpp"
#include "platform/NativeUi.hpp"
#include "platform/Runtime.hpp"
#include "support/FakePhone.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

// A share sheet that offers one service and keeps what it was asked to show. A request for a
// different service is refused and not recorded, so a recorded request also proves that the right
// service was asked for. The listener stays inside the stored request, and the tests call it later
// to play the user's answer.
struct RecordingSheet final : ShareSheet {
    std::string available;
    std::vector<ShareRequest> shown;
    bool canShowPopup(const std::string& service) override { return service == available; }
    bool showPopup(ShareRequest r) override {
        if (r.service != available) return false;
        shown.push_back(std::move(r));
        return true;
    }
};

// Fixture that sets up a phone per case and reads the results from three places: the sheet, the
// calls to the native extension and the saved record.
class EventShareTest : public testsupport::HeadlessTest {
protected:
    EventShareTest() : HeadlessTest({.context = true, .log = DropLog}) {}

    // A phone with the sheet offering `service` (none when empty), the record at 100 big gems.
    RecordingSheet& phone(const char* platformName, const char* service, bool simulator = false) {
        // The device has to be set before the new context is made, or the context would keep the
        // platform of the phone before.
        rt->device().platformName = platformName;
        rt->device().simulator = simulator;
        ctx = std::make_unique<core::GameContext>(); // the platform is read once a launch
        SaveData::init();
        app::installServices();
        // Saved as well as set, so that memory and disk both start at 100 and an unpaid share can
        // be checked on either.
        SaveData::setLotGemNum(100);
        SaveData::save();
        auto sheet = std::make_unique<RecordingSheet>();
        sheet->available = service;
        // Taken before the sheet is moved into the runtime. Moving the pointer leaves the object
        // where it is, so the reference still reaches the sheet in use.
        auto& ref = *sheet;
        rt->setShareSheet(std::move(sheet));
        return ref;
    }
    // Collects the first argument of each tracker call, in call order.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& c : ext.callsOf("eventeasytracker")) out.push_back(textOf(c.args.at(0)));
        return out;
    }
    // Loads the record again, which replaces the values in memory. A test that wants the value in
    // memory must read it before calling this.
    static int64_t gemsOnDisk() {
        SaveData::load();
        return SaveData::getLotGemNum().toInt(0);
    }

    // Installed once for a test and kept across phone() calls, so its call list goes on growing
    // until a test clears it.
    testsupport::FakeNativeExtension& ext = testsupport::FakeNativeExtension::install(*rt);
    EventShare::Inputs in{"ステージ1をクリア！",
                          "#ヴェルカロ ↓ダウンロード",
                          "images/wumbel_twitter1.png",
                          "https://dl.example/w",
                          "wumbel_twitter",
                          true};
};

TEST_F(EventShareTest, EachPhoneGetsTheTextThePictureAndTheLink) {
    for (const char* name : {"Android", "iPhone OS"}) {
        const bool android = std::string(name) == "Android";
        // The service name differs by platform, and the sheet accepts just the one given here.
        RecordingSheet& sheet = phone(name, android ? "share" : "twitter");
        EXPECT_TRUE(EventShare::share(in)) << name;
        // Stops the test before shown[0] could be read from an empty list.
        ASSERT_EQ(sheet.shown.size(), 1u) << name;
        const ShareRequest& r = sheet.shown[0];
        EXPECT_EQ(r.message, "ステージ1をクリア！\r\n#ヴェルカロ ↓ダウンロード") << name;
        EXPECT_EQ(r.image, std::vector<std::string>{"images/wumbel_twitter1.png"}) << name;
        // The link travels in a different field on each platform: a list on Android, a single
        // string on the iPhone.
        if (android)
            EXPECT_EQ(r.urlList, std::vector<std::string>{"https://dl.example/w"});
        else
            EXPECT_EQ(r.url, "https://dl.example/w");
    }
}

TEST_F(EventShareTest, ReportsPayOnlyCompletedAndroidSharesOfPayingDialogs) {
    struct Case {
        const char* platformName;
        bool pays;
        std::vector<const char*> reports;
        int64_t gems;
        size_t events;
    } cases[] = {
        {"Android", true, {"sent", "sent"}, 160, 2},
        {"Android", true, {"cancelled"}, 100, 1}, // the event still goes, nothing is paid
        {"Android", true, {}, 100, 0},            // a sheet that never reports back
        {"Android", false, {"sent"}, 100, 1},     // the item-get popup: event only
        {"iPhone OS", true, {"cancelled"}, 100, 0},
        {"iPhone OS", true, {"sent"}, 100, 1}, // no reward off Android
    };
    for (const auto& c : cases) {
        const bool android = std::string(c.platformName) == "Android";
        // The extension outlives the case, so calls left from the row before would be counted
        // again.
        ext.calls.clear();
        RecordingSheet& sheet = phone(c.platformName, android ? "share" : "twitter");
        in.pays = c.pays;
        for (const char* action : c.reports) {
            // Each report is one press of the share button.
            ASSERT_TRUE(EventShare::share(in));
            // Answers the request just shown, as the phone would after the user has finished with
            // the sheet.
            sheet.shown.back().listener({action});
        }
        const std::string what = std::string(c.platformName) + " " + std::to_string(c.reports.size());
        // Memory is checked before disk, because gemsOnDisk() overwrites it. The second check
        // fails if the reward was added but not saved.
        EXPECT_EQ(SaveData::getLotGemNum().toInt(0), c.gems) << what;
        EXPECT_EQ(gemsOnDisk(), c.gems) << what << " (saved)";
        EXPECT_EQ(events().size(), c.events) << what;
        for (const auto& e : events()) EXPECT_EQ(e, "wumbel_twitter");
    }
}

TEST_F(EventShareTest, WithoutAServiceTheAlertShowsAndNothingIsPaidOrReported) {
    phone("Android", "");
    EXPECT_FALSE(EventShare::share(in));
    // The refusal must show in several ways: share() returns false, the alert is up, and the gems
    // and the tracker are untouched.
    EXPECT_TRUE(rt->nativeAlert().isShowing());
    EXPECT_EQ(SaveData::getLotGemNum().toInt(0), 100);
    EXPECT_TRUE(events().empty());
}

TEST_F(EventShareTest, TheCompanionLaunchGoesThroughTheExtensionButNotInTheSimulator) {
    phone("iPhone OS", "twitter");
    AppToApp::toWumbelNeo(std::string("0a1b2c3d"));
    // Passes a number where the call before passed text. The fallback of -1 below tells a real 0
    // from an argument that is not a number.
    AppToApp::toWumbelNeo(0);
    const auto calls = ext.callsOf("toWumbelNeo");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(textOf(calls[0].args.at(0)), "0a1b2c3d");
    EXPECT_EQ(numberOf(calls[1].args.at(0), -1), 0);

    phone("iPhone OS", "twitter", true);
    AppToApp::toWumbelNeo(std::string("0a1b2c3d"));
    // The list was not cleared, so it still holds the two calls from the phone; a third would mean
    // that the simulator had launched something.
    EXPECT_EQ(ext.callsOf("toWumbelNeo").size(), 2u);
}

} // namespace
