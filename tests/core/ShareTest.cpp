// The two share formats: the messaging address's encoding and the share sheet's request by
// platform, with the alert when there is no share service.
#include "core/Share.hpp"

#include "platform/NativeUi.hpp"
#include "platform/Runtime.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Escaping works byte by byte on UTF-8, so one kanji becomes three escapes, and even - _ . ~ are
// escaped. LF expands to CR LF while a CR on its own stays a single %0D; "a\r\n\nb" therefore
// holds two line breaks and yields %0D%0A twice.
TEST(ShareEncodingTest, LettersDigitsAndSpacesStayAndEveryOtherByteIsEscaped) {
    struct Case {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"Abc 123", "Abc+123"},
        {"a-b_c.d~e!", "a%2Db%5Fc%2Ed%7Ee%21"},
        {"点", "%E7%82%B9"},
        {"ヴェルカロ", "%E3%83%B4%E3%82%A7%E3%83%AB%E3%82%AB%E3%83%AD"},
        {"a+b", "a%2Bb"},
        {"%", "%25"},
        {"one\ntwo", "one%0D%0Atwo"},
        // A text that already breaks with CR LF goes out with one CR, not two.
        {"one\r\ntwo", "one%0D%0Atwo"},
        {"\n", "%0D%0A"},
        {"a\r\n\nb", "a%0D%0A%0D%0Ab"},
        {"a\rb", "a%0Db"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Share::encodeText(c.text), c.encoded) << c.text;
}

class ShareTest : public testsupport::HeadlessTest {
protected:
    ShareTest() : HeadlessTest({.context = true, .log = DropLog}) {}
    // SystemUtility keeps the platform it first reads, so the name has to be set before anything
    // in the test asks for it.
    void as(const char* platformName) { rt->device().platformName = platformName; }
};

TEST_F(ShareTest, TheMessagingAddressIsTheBaseThePathAndTheEncodedText) {
    rt->settings().set("message_url", "https://msg.example");
    // The three kana are nine bytes and give nine escapes, the space becomes "+", and the CR LF
    // stays one pair.
    EXPECT_EQ(Share::messageAddress("ゼンリ 1\r\n2"),
              "https://msg.example/R/msg/text/?%E3%82%BC%E3%83%B3%E3%83%AA+1%0D%0A2");
    auto opener = std::make_unique<RecordingUrlOpener>();
    // The raw pointer is taken before the move, because the runtime owns the opener afterwards; it
    // is good only while the runtime keeps that opener.
    auto* seen = opener.get();
    rt->setUrlOpener(std::move(opener));
    EXPECT_TRUE(Share::openMessage("hi"));
    EXPECT_EQ(seen->opened(), std::vector<std::string>{"https://msg.example/R/msg/text/?hi"});
}

// The general "share_url" is used only while the stage's own key is unset. Once both are set, the
// stage's link wins.
TEST_F(ShareTest, AStageLinkFallsBackToTheDownloadLink) {
    rt->settings().set("share_url", "https://dl.example");
    EXPECT_EQ(Share::link("share_url_lunbo"), "https://dl.example");
    rt->settings().set("share_url_lunbo", "https://lunbo.example");
    EXPECT_EQ(Share::link("share_url_lunbo"), "https://lunbo.example");
}

// The second argument picks the platform, true for Android. The link travels in a different field
// on each: Android fills urlList and leaves url unset, iOS fills url and leaves urlList unset.
TEST_F(ShareTest, TheRequestTakesEachPhonesFields) {
    Share::SheetShare share{"msg", std::string("images/title1_en.png"), "https://dl.example", {}};
    const ShareRequest android = Share::buildRequest(share, true);
    EXPECT_EQ(android.service, "share");
    EXPECT_EQ(android.message, "msg");
    EXPECT_EQ(android.image, (std::vector<std::string>{"images/title1_en.png"}));
    EXPECT_EQ(android.urlList, (std::vector<std::string>{"https://dl.example"}));
    EXPECT_FALSE(android.url);
    const ShareRequest ios = Share::buildRequest(share, false);
    EXPECT_EQ(ios.service, "twitter");
    EXPECT_EQ(ios.image, (std::vector<std::string>{"images/title1_en.png"}));
    EXPECT_EQ(ios.url, "https://dl.example");
    EXPECT_FALSE(ios.urlList);

    // With no picture the two requests differ: an unset field is not the same as a list with
    // nothing in it, so both forms are checked.
    share.picture.reset();
    EXPECT_FALSE(Share::buildRequest(share, true).image) << "Android leaves the field out";
    EXPECT_EQ(Share::buildRequest(share, false).image, std::vector<std::string>{})
        << "iOS gets an empty list";
}

// The filter sits in the request's listener, not in the caller's callback. The count goes to 2
// with both Android reports, stays at 2 on the iOS cancel and reaches 3 on the iOS "sent".
TEST_F(ShareTest, ReportsReachTheCallerOnAndroidAlwaysAndOnIOSUnlessCancelled) {
    int reports = 0;
    Share::SheetShare share{"m", std::nullopt, "l", [&reports](const ShareReport&) { ++reports; }};
    const ShareRequest android = Share::buildRequest(share, true);
    android.listener({"cancelled"});
    android.listener({"sent"});
    EXPECT_EQ(reports, 2);
    const ShareRequest ios = Share::buildRequest(share, false);
    ios.listener({"cancelled"});
    EXPECT_EQ(reports, 2);
    ios.listener({"sent"});
    EXPECT_EQ(reports, 3);
}

// A share sheet that knows exactly one service. showPopup checks the service again, so a request
// for another one is refused and never lands in `shown`.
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

TEST_F(ShareTest, WithoutTheServiceTheAlertSaysSoWithOneButton) {
    for (const char* name : {"Android", "iPhone OS"}) {
        // Each platform gets its own run: the name is set after the restart, on the device this
        // pass uses, and before showSheet chooses the service.
        restart();
        ctx = std::make_unique<core::GameContext>();
        as(name);
        // No share sheet was set here, so the call returns false at once and the alert stays up
        // until its button is pressed.
        EXPECT_FALSE(Share::showSheet({"m", std::nullopt, "l", {}})) << name;
        NativeAlert& alert = rt->nativeAlert();
        ASSERT_TRUE(alert.isShowing()) << name;
        EXPECT_EQ(alert.title(), "");
        EXPECT_EQ(alert.message(), "シェアできるアプリが見つかりませんでした。\n設定を確認してね。");
        alert.pressButton();
        EXPECT_FALSE(alert.isShowing());
    }
}

TEST_F(ShareTest, TheSheetOpensWhenItsServiceIsThere) {
    as("iPhone OS");
    auto sheet = std::make_unique<RecordingSheet>();
    sheet->available = "twitter";
    auto* seen = sheet.get();
    rt->setShareSheet(std::move(sheet));
    EXPECT_TRUE(Share::showSheet({"m", std::nullopt, "l", {}}));
    // This has to stop the test on failure, since the next line indexes the first request.
    ASSERT_EQ(seen->shown.size(), 1u);
    EXPECT_EQ(seen->shown[0].service, "twitter");
    EXPECT_FALSE(rt->nativeAlert().isShowing());
}

} // namespace
