// The records' event-bike viewers: what each of the three shows for its level, paging through
// the looks reached, the bobbing and its end, and the two shares.
#include "menu/CollectionViewers.hpp"

#include "app/Registrations.hpp"
#include "core/MultiLanguage.hpp"
#include "menu/CollectionDialog.hpp"
#include "menu/MenuDialogRig.hpp"
#include "platform/NativeUi.hpp"
#include "services/GameService.hpp"
#include "services/Social.hpp"
#include "support/DisplayTree.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace menutest;
using CollectionViewers::Bike;

// Records analytics names through a reference to the fixture's list, which must outlive the
// service. The unnamed namespace keeps this type separate from the one of the same name in
// CollectionDialogTest.cpp.
struct Events final : services::Analytics {
    explicit Events(Strings& e) : events(e) {}
    void sendEventEasyTracker(const std::string& e) override { events.push_back(e); }
    Strings& events;
};

// Accepts just the service named in `available`, which a test can change to have sharing refused.
// Each request is kept whole, listener included, so that a test can play the sheet's answer later.
// showPopup() reports success every time.
struct RecordingSheet final : ShareSheet {
    std::string available = "share";
    std::vector<ShareRequest> shown;
    bool canShowPopup(const std::string& service) override { return service == available; }
    bool showPopup(ShareRequest r) override {
        shown.push_back(std::move(r));
        return true;
    }
};

constexpr int kFadeFrames = 12; // 200 ms

// The viewers are reached through the records dialog, as in the game: view() saves a level, opens
// the dialog and taps the bike's tab. The network, share sheet and analytics are replaced by
// recorders. Tests then page with turn() and read the look from CollectionViewers::browsed() and
// the named nodes.
class CollectionViewersTest : public MenuDialogTest {
protected:
    CollectionViewersTest() {
        app::installServices();
        app::registerScreens();
        services::install<services::Social>(std::make_unique<PageSpy>(pages));
        services::install<services::Analytics>(std::make_unique<Events>(events_));
        auto opener = std::make_unique<RecordingUrlOpener>();
        // Both recorders pass to the runtime, and the raw pointers kept here are borrowed. They
        // have to be taken before the move.
        urls = opener.get();
        rt->setUrlOpener(std::move(opener));
        auto s = std::make_unique<RecordingSheet>();
        sheet = s.get();
        rt->setShareSheet(std::move(s));
        rt->settings().set("message_url", "https://msg.example");
        rt->settings().set("share_url", "https://dl.example");
        rt->device().platformName = "Android";
        // Drops the remembered platform so that the name set just above is read.
        core::GameContext::current().systemUtility().platform.reset();
    }
    static const char* key(Bike b) {
        return b == Bike::Pelbrix ? "groupPelbrix" : b == Bike::Wumbel ? "groupWumbel" : "groupLunbo";
    }
    static int number(Bike b) { return b == Bike::Pelbrix ? 5 : b == Bike::Wumbel ? 8 : 9; }
    // The records open on the viewer of `bike` at `level`.
    void view(Bike bike, int level) {
        layer->removeAll();
        SaveData::setZenriHaveNo(number(bike), level);
        CollectionDialog::open(*layer, recorder());
        ASSERT_TRUE(tapNamed(std::string("tab_") + key(bike)));
        ASSERT_EQ(CollectionDialog::currentTab(), key(bike));
    }
    DisplayObject* named(const std::string& name) const { return testsupport::findNamed(layer.get(), name); }
    std::string pictureFile() const {
        auto* p = named("viewerPicture");
        // A missing picture gives a readable text instead of a null access, so the comparison
        // fails with a clear message.
        return p ? imageName(*p) : "(none)";
    }
    // Tapping the arrow and waiting the change out.
    void turn(const char* arrow) {
        ASSERT_TRUE(tapNamed(arrow));
        frames(kFadeFrames);
    }

    // `events` in the base class collects what the dialog tells its opener. The analytics names go
    // to `events_`, so the two kinds are not mixed.
    Strings pages, events_;
    RecordingUrlOpener* urls = nullptr;
    RecordingSheet* sheet = nullptr;
};

TEST_F(CollectionViewersTest, EachViewerShowsItsFamilyRowForTheOwnedLevel) {
    struct Case {
        Bike bike;
        int level;
        Strings shown; // title lines, badge, counter, description and effect texts among the texts
        std::string picture;
        bool shares;
    } cases[] = {
        {Bike::Pelbrix,
         3,
         {"ペルブリクスさん", "サイクルジャージのペルブリクスさん", "優待", "LV 3", "- 2/2 -", "巨大化時間 : 6.5秒",
          "コスプレ数 : 2個", "※コスプレはプレイ毎に", "ランダムで変化します"},
         "rider_pelbrix2.png",
         false},
        {Bike::Wumbel,
         3,
         {"ウンベル", "LV 3", "- 3 / 3 -", "元気いっぱいのウンベル。", "コースで獲得した",
          "でか玉が30%アップ！"},
         "rider_wumbel3.png",
         true},
        {Bike::Lunbo,
         8,
         {"ファシネートネリサ", "ネリサ", "LV MAX", "- 8 / 8 -", "誰もが見とれる", "でかくなる時間が",
          "10秒！"},
         "lunbo/rival8.png",
         true},
        {Bike::Lunbo, 7, {"エレガントネリサ", "LV 7", "- 7 / 7 -", "9秒！"}, "lunbo/rival7.png", true},
        // A level past its table reads as the last row.
        {Bike::Wumbel,
         12,
         {"ウンベルサイドカー", "LV 10", "- 10 / 10 -", "でか玉が100%アップ！"},
         "rider_wumbel10.png",
         true},
        {Bike::Pelbrix,
         25,
         {"黄金のペルブリクスさん", "LV 20", "- 11/11 -", "巨大化時間 : 13秒"},
         "rider_pelbrix11.png",
         false},
        {Bike::Lunbo, 9, {"LV MAX", "- 8 / 8 -"}, "lunbo/rival8.png", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(key(c.bike)) + " " + std::to_string(c.level));
        view(c.bike, c.level);
        for (const auto& t : c.shown) EXPECT_TRUE(shows(t)) << t;
        EXPECT_EQ(pictureFile(), c.picture);
        EXPECT_EQ(named("viewerShare") != nullptr, c.shares);
        EXPECT_EQ(named("viewerMessage") != nullptr, c.shares);
    }
    // The last case was Lunbo with a saved level of 9, which must read LV MAX like level 8 instead
    // of showing the raw number.
    EXPECT_FALSE(shows("LV 9"));
}

TEST_F(CollectionViewersTest, PagingChangesTheLookButNeverTheEffectOfTheOwnedLevel) {
    view(Bike::Wumbel, 3);
    ASSERT_TRUE(tapNamed("viewerLeft"));
    EXPECT_TRUE(CollectionViewers::isChanging());
    ASSERT_TRUE(tapNamed("viewerLeft"));
    frames(kFadeFrames);
    EXPECT_EQ(CollectionViewers::browsed(), 2) << "a press during a change is ignored";
    EXPECT_EQ(pictureFile(), "rider_wumbel2.png");
    EXPECT_TRUE(shows("ウンベル（白黒）"));
    EXPECT_TRUE(shows("色をなくしたウンベル。"));
    EXPECT_TRUE(shows("- 2 / 3 -"));
    // The effect and the LV text come from the owned level 3 although look 2 is on screen. Taking
    // them from the browsed look would wrongly tell the player that paging changes the bonus.
    EXPECT_TRUE(shows("でか玉が30%アップ！"));
    EXPECT_TRUE(shows("LV 3"));
    turn("viewerLeft");
    EXPECT_TRUE(shows("- 1 / 3 -"));
    EXPECT_TRUE(shows("枯れウンベル"));
    turn("viewerLeft");
    EXPECT_EQ(CollectionViewers::browsed(), 1) << "not below 1";
    // From look 1 four presses go to 2 and 3, and the last two are refused. turn() waits out each
    // change, so it is the limit that refuses them.
    for (int i = 0; i < 4; ++i) turn("viewerRight");
    EXPECT_EQ(CollectionViewers::browsed(), 3) << "not past the owned level";

    // Pelbrix pages through the costume pictures.
    view(Bike::Pelbrix, 3);
    turn("viewerLeft");
    EXPECT_EQ(pictureFile(), "rider_pelbrix1.png");
    EXPECT_TRUE(shows("いつものペルブリクスさん"));
    EXPECT_TRUE(shows("- 1/2 -"));
    EXPECT_TRUE(shows("巨大化時間 : 6.5秒"));
    turn("viewerRight");
    EXPECT_EQ(pictureFile(), "rider_pelbrix2.png");

    // Level 1: both arrows do nothing.
    for (Bike b : {Bike::Pelbrix, Bike::Wumbel, Bike::Lunbo}) {
        view(b, 1);
        turn("viewerLeft");
        turn("viewerRight");
        EXPECT_EQ(CollectionViewers::browsed(), 1);
        // The counter is written differently per bike: Pelbrix has no spaces around the slash, the
        // other two have.
        EXPECT_TRUE(shows(b == Bike::Pelbrix ? "- 1/1 -" : "- 1 / 1 -"));
    }
}

TEST_F(CollectionViewersTest, ThePictureBobsEvery600MsUntilTheTabOrTheDialogGoes) {
    // The number of timers before the viewer opens is the measure for the loop's end. A loop that
    // outlived its tab or dialog would leave the count higher.
    const size_t before = rt->timers().size();
    view(Bike::Wumbel, 2);
    const double rest = named("viewerPicture")->y;
    auto y = [this] { return named("viewerPicture")->y; };
    // Counted from the tap, the loop fires at frame 36 (600 ms) and waits until frame 48. The
    // picture is half way up at 54, at the top at 60 and back down at 72, which is 1200 ms and the
    // next firing.
    frames(35);
    EXPECT_DOUBLE_EQ(y(), rest);
    frames(13); // the loop fired at 600 ms, then waited 200 ms
    EXPECT_NEAR(y(), rest, 1e-6);
    frames(6);
    EXPECT_NEAR(y(), rest - CollectionViewers::BOB_RISE / 2, 1e-6) << "linear";
    frames(6);
    EXPECT_NEAR(y(), rest - CollectionViewers::BOB_RISE, 1e-6);
    frames(12);
    EXPECT_NEAR(y(), rest, 1e-6) << "down again as the next bob starts";

    // A change under way holds the loop back; the new picture bobs once at once.
    frames(30);
    ASSERT_TRUE(tapNamed("viewerLeft"));
    frames(kFadeFrames);
    EXPECT_EQ(pictureFile(), "rider_wumbel1.png");
    EXPECT_NEAR(y(), rest, 1e-6);
    // After the change come 200 ms of waiting and 200 ms of rising, 24 frames in all, which puts
    // the new picture at the top of its bob.
    frames(24);
    EXPECT_NEAR(y(), rest - CollectionViewers::BOB_RISE, 1e-6);

    ASSERT_TRUE(tapNamed("tab_groupDonabe"));
    frames(1);
    EXPECT_EQ(rt->timers().size(), before) << "the loop ended with the tab";

    ASSERT_TRUE(tapNamed("tab_groupWumbel"));
    EXPECT_GT(rt->timers().size(), before);
    backKey();
    frames(kTweenFrames + 1);
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_EQ(rt->timers().size(), before) << "and with the dialog";

    // Lunbo stays still.
    view(Bike::Lunbo, 3);
    const double still = named("viewerPicture")->y;
    // Eight steps of 9 frames cover 72 frames, a full 1200 ms. A bobbing picture would be half way
    // up at the sample on frame 54, so a wrongly started loop would be caught.
    for (int i = 0; i < 8; ++i) {
        frames(9);
        EXPECT_DOUBLE_EQ(named("viewerPicture")->y, still);
    }
}

TEST_F(CollectionViewersTest, SharesSendTheBrowsedLookAndReportWithoutAReward) {
    const int64_t gems = SaveData::getLotGemNum().toInt(0);
    view(Bike::Lunbo, 4);
    turn("viewerLeft");
    turn("viewerLeft");
    ASSERT_EQ(CollectionViewers::browsed(), 2);
    ASSERT_TRUE(tapNamed("viewerShare"));
    ASSERT_EQ(sheet->shown.size(), 1u);
    // The reference points into the sheet's list and stays valid as long as no further request is
    // added. The share at the end is refused before it reaches the sheet, so `r` is not disturbed.
    const ShareRequest& r = sheet->shown[0];
    EXPECT_EQ(r.service, "share");
    EXPECT_EQ(r.message, CollectionViewers::sheetShare(Bike::Lunbo, 2).message);
    EXPECT_EQ(r.image, std::vector<std::string>{"images/lunbo/rival2.png"});
    EXPECT_EQ(r.urlList, std::vector<std::string>{"https://dl.example"});
    ASSERT_TRUE(r.listener);
    // The listener is called by hand with two outcomes, and both add an event. Neither may change
    // the gem count compared below.
    r.listener({"cancelled"});
    r.listener({"sent"});
    EXPECT_EQ(events_, (Strings{"lunbo_twitter", "lunbo_twitter"})) << "every report on Android";
    EXPECT_EQ(SaveData::getLotGemNum().toInt(0), gems);

    // Look 5 uses share picture 2, so Wumbel's sheet pictures are not numbered by look as Lunbo's
    // are.
    EXPECT_EQ(CollectionViewers::sheetShare(Bike::Wumbel, 5).picture, "images/wumbel_twitter2.png");

    // The messaging address of the Japanese announcement and the link.
    events_.clear();
    view(Bike::Wumbel, 2);
    ASSERT_TRUE(tapNamed("viewerMessage"));
    EXPECT_EQ(events_, Strings{"wumbel_line"});
    ASSERT_EQ(urls->opened().size(), 1u);
    const std::string& address = urls->opened()[0];
    EXPECT_EQ(address, Share::messageAddress(CollectionViewers::messageText(Bike::Wumbel)));
    // rfind() with position 0 can match at the very start alone, so this tests the beginning of
    // the address. The text is percent-encoded, the dot as %2E too, and a space becomes a plus, so
    // no raw space may be left.
    EXPECT_EQ(address.rfind("https://msg.example/R/msg/text/?%E3%83%B4%E3%82%A7", 0), 0u) << address;
    EXPECT_NE(address.find("+https%3A%2F%2Fdl%2Eexample"), std::string::npos) << address;
    EXPECT_EQ(address.find(' '), std::string::npos);

    // No share service: the alert, and no event.
    sheet->available.clear();
    events_.clear();
    ASSERT_TRUE(tapNamed("viewerShare"));
    EXPECT_TRUE(rt->nativeAlert().isShowing());
    EXPECT_EQ(rt->nativeAlert().message(), MultiLanguage::get("sys_message_no_twitter_ios"));
    EXPECT_TRUE(events_.empty());
}

} // namespace
