// The web notices over the headless popup and a local game server: what each request comes
// to, the pages by platform, the offline panel and the order of closing.
#include "menu/WebNoticeDialog.hpp"
#include "app/Registrations.hpp"
#include "core/GameConst.hpp"
#include "core/ScreenRegistry.hpp"
#include "menu/MenuDialogRig.hpp"
#include "platform/LocalServer.hpp"
#include "platform/NativeUi.hpp"
#include "platform/WebPopup.hpp"
#include "platform/headless/HeadlessWebPopup.hpp"

#include <memory>
#include <mutex>
#include <string>

namespace {

using namespace menutest;
using platform::headless::HeadlessWebPopup;
using platformtest::LocalServer;

const std::string kOffline = "電波のよい場所で";

class WebNoticeDialogTest : public MenuDialogTest {
protected:
    WebNoticeDialogTest() : MenuDialogTest(KeepLog) {}
    // The routes are set before the server starts, and the base address is read after that. The
    // popup is made last and then published as the current one, which the dialogs use.
    void SetUp() override {
        for (const char* path : {"/web/zev_info_renew.htm", "/web/zev_info_next.htm", "/web/other.htm",
                                 "/web/zev_info_wumbel_android.htm", "/web/zev_info_wumbel_ios.htm",
                                 "/web/zev_info_kestrovan_result.htm", "/web/zev_info_pelbrix1_ios.htm"})
            server.routes().Get(path, [this](const httplib::Request& req, httplib::Response& res) {
                // The handlers run on the server's own threads while the test reads the list on
                // its thread, so each access takes the mutex.
                std::lock_guard lock(servedMutex);
                servedPaths.push_back(req.path);
                res.set_content("<p>お知らせ</p>", "text/html");
            });
        // The page that the key "gone" leads to on Android. It answers 404 and is not recorded, so
        // served() never lists it.
        server.routes().Get("/web/zev_info_gone_android.htm",
                            [](const httplib::Request&, httplib::Response& res) {
                                res.status = 404;
                                res.set_content("gone", "text/html");
                            });
        server.start();
        app::registerScreens(); // the event pages open by name
        base = server.url("");
        rt->settings().set("server_host_url", base);
        // The runtime takes ownership of the opener. The raw pointer kept here is only for reading
        // what was opened and is good as long as the runtime holds that object.
        auto recording = std::make_unique<RecordingUrlOpener>();
        opener = recording.get();
        rt->setUrlOpener(std::move(recording));
        popup = std::make_unique<HeadlessWebPopup>(*rt);
        platform::setCurrentWebPopup(popup.get());
    }
    // The global pointer is cleared before the popup is destroyed, so nothing can reach a dead
    // popup. The popup in turn goes before the base class tears down, because it was built on the
    // runtime.
    void TearDown() override {
        platform::setCurrentWebPopup(nullptr);
        popup.reset();
        MenuDialogTest::TearDown();
    }
    // Runs frames until the popup has finished loading or is not shown at all. The second part
    // matters with no server address, where no popup opens and there is no load to wait for.
    bool settle() {
        return platformtest::stepUntil(*this, [&] { return !popup->isShown() || !popup->isLoading(); });
    }
    // A failed ASSERT in here ends only this helper; the test that called it is marked as failed
    // but runs on.
    void openNotice() {
        NoticeDialog::open(*layer, recorder());
        ASSERT_TRUE(settle());
    }
    bool panelShows() { return findNamed(*layer, "offlinePanel") != nullptr && shows(kOffline); }
    // isShown alone is not enough, since a popup can be open while its node is hidden.
    bool popupVisible() {
        DisplayObject* node = popup->node();
        return popup->isShown() && node && node->isVisible;
    }

    // The paths the server answered since the last clear.
    Strings served() {
        // Hands out a copy made under the lock, so the caller can compare it while the server goes
        // on answering.
        std::lock_guard lock(servedMutex);
        return servedPaths;
    }
    void clearServed() {
        std::lock_guard lock(servedMutex);
        servedPaths.clear();
    }

    std::string base;
    std::mutex servedMutex;
    Strings servedPaths;
    RecordingUrlOpener* opener = nullptr;
    std::unique_ptr<HeadlessWebPopup> popup;
    LocalServer server; // last, so it stops before what its handlers use goes
};

// Each row opens a dialog, sends its page one request and sets at most one of the four flags. A
// row with none set is a refused request: the page stays, nothing is fetched and the browser is
// not asked. The two dialogs differ on other pages: the daily notice hands web links to the
// browser, while the collabo notice loads what is on the game server and refuses the rest.
TEST_F(WebNoticeDialogTest, EachRequestOfThePageComesToItsOneOutcome) {
    enum class Member { Notice, Collabo };
    struct Row {
        Member member;
        std::string address; // "{base}" is the game server's address
        // When not empty, the load in the popup is made to fail with this text, and the address is
        // not navigated to.
        std::string error;
        bool loaded, browser, closed, panel;
    };
    // The close address is matched by its beginning, so "harlune:closeAndMore" closes too. For the
    // game server a matching beginning is not enough: an address that continues the host name
    // after it belongs to another host and is refused. An address without a scheme is refused as
    // well.
    const Row rows[] = {
        {Member::Notice, "harlune:close", "", false, false, true, false},
        {Member::Collabo, "harlune:close", "", false, false, true, false},
        {Member::Notice, "harlune:close?x=1", "", false, false, true, false},
        {Member::Collabo, "harlune:closeAndMore", "", false, false, true, false},
        {Member::Notice, "{base}/web/zev_info_next.htm", "", true, false, false, false},
        {Member::Collabo, "{base}/web/zev_info_next.htm", "", true, false, false, false},
        // Away from the notice pages the daily notice hands the link on and keeps its page.
        {Member::Notice, "{base}/web/other.htm", "", false, true, false, false},
        {Member::Collabo, "{base}/web/other.htm", "", true, false, false, false},
        {Member::Notice, "https://elsewhere.example/news", "", false, true, false, false},
        {Member::Collabo, "https://elsewhere.example/news", "", false, false, false, false},
        {Member::Notice, "http://elsewhere.example/news", "", false, true, false, false},
        {Member::Collabo, "http://elsewhere.example/news", "", false, false, false, false},
        // The server's address as a prefix of another host's.
        {Member::Collabo, "{base}.elsewhere.example/web/zev_info_next.htm", "", false, false, false, false},
        {Member::Notice, "file:///etc/passwd", "", false, false, false, false},
        {Member::Collabo, "file:///etc/passwd", "", false, false, false, false},
        {Member::Notice, "javascript:alert(document.cookie)", "", false, false, false, false},
        {Member::Collabo, "javascript:alert(document.cookie)", "", false, false, false, false},
        {Member::Notice, "zev_info_next.htm", "", false, false, false, false},
        {Member::Notice, "{base}/web/zev_info_renew.htm", "HTTP 500", false, false, false, true},
        {Member::Collabo, "{base}/web/zev_info_wumbel_android.htm", "no connection", false, false, false,
         true},
    };
    for (const Row& row : rows) {
        std::string address = row.address;
        // The local server's address is known only at run time, so the table holds a mark of six
        // characters. Cutting those off "{base}/web/other.htm" leaves "/web/other.htm" to put
        // after the base.
        if (address.rfind("{base}", 0) == 0) address = base + address.substr(6);
        SCOPED_TRACE(address + " " + (row.member == Member::Notice ? "notice" : "collabo"));
        events.clear();
        clearServed();
        if (row.member == Member::Notice)
            NoticeDialog::open(*layer, recorder());
        else
            CollaboNoticeDialog::open(*layer, "wumbel", recorder());
        ASSERT_TRUE(settle());
        ASSERT_TRUE(popupVisible());
        // Kept to prove later that a refused request left the opening page where it was.
        const std::string first = popup->address();
        // The opener keeps its list through all rows, so only the growth from here on belongs to
        // this row.
        const size_t browsed = opener->opened().size();
        // Drops the fetch of the opening page. From here one served path means that the request
        // itself reached the server.
        clearServed();

        if (row.error.empty())
            popup->navigate(address);
        else
            popup->failLoad(row.error);
        ASSERT_TRUE(settle());

        // All three conditions are needed. In the "HTTP 500" row the address is that of the page
        // already open, so the comparison of addresses holds; only the empty list of served paths
        // shows that nothing was loaded.
        const bool loaded = popup->isShown() && popup->address() == address && served().size() == 1;
        EXPECT_EQ(loaded, row.loaded);
        // A closed row is left out because its popup is gone. A failed load is included: it keeps
        // the address and fetches nothing.
        if (!row.loaded && !row.closed) {
            EXPECT_EQ(popup->address(), first) << "the page stays";
            EXPECT_TRUE(served().empty()) << "nothing refused is fetched";
        }
        EXPECT_EQ(opener->opened().size() - browsed, row.browser ? 1u : 0u);
        if (row.browser) {
            EXPECT_EQ(opener->opened().back(), address);
        }
        EXPECT_EQ(!events.empty(), row.closed);
        EXPECT_EQ(panelShows(), row.panel);
        EXPECT_EQ(popupVisible(), !row.closed && !row.panel);

        // Lets the shrink run to its end, since "closed" comes only after it.
        frames(kTweenFrames);
        if (row.closed) {
            EXPECT_EQ(events, (Strings{"willClose", "closed"}));
            EXPECT_EQ(layer->numChildren(), 0u);
        } else {
            // Without a close request the dialog must have sent no event so far. It is then closed
            // by its button, so the next row starts with an empty layer.
            ASSERT_TRUE(events.empty());
            ASSERT_TRUE(tapNamed("close"));
            frames(kTweenFrames);
        }
        EXPECT_FALSE(popup->isShown());
    }
}

// The panel appears for an HTTP error, for a connection that cannot be made and for an address
// that is missing or not accepted. Page and panel exclude each other, and in both states the
// dialog waits for the player.
TEST_F(WebNoticeDialogTest, TheServersAnswerDecidesBetweenPageAndOfflinePanel) {
    struct Case {
        const char* what;
        std::string server; // "{base}" is the local server
        std::string key;    // empty: the daily notice
        bool panel;
    };
    const Case cases[] = {
        {"200", "{base}", "", false},
        {"200", "{base}", "wumbel", false},
        {"404", "{base}", "gone", true},
        {"a closed port", "http://127.0.0.1:1", "", true},
        {"no server", "", "", true},
        {"plain http away from this computer", "http://game.example", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for every case, since the case before may have left an address that does not
        // work.
        rt->settings().set("server_host_url", c.server == "{base}" ? base : c.server);
        events.clear();
        if (c.key.empty())
            NoticeDialog::open(*layer, recorder());
        else
            CollaboNoticeDialog::open(*layer, c.key, recorder());
        ASSERT_TRUE(settle());
        EXPECT_EQ(panelShows(), c.panel);
        EXPECT_EQ(popupVisible(), !c.panel);
        if (c.panel) {
            // Each line of the panel once, and the close button above it.
            EXPECT_EQ(countImages(*layer, "dialog_back.png"), 1);
            EXPECT_EQ(countImages(*layer, "result_normal.png"), 1);
            Group& g = *static_cast<Group*>(
                findNamed(*layer, c.key.empty() ? NoticeDialog::NAME : CollaboNoticeDialog::NAME));
            // The last child of a group is drawn on top, so this keeps the button from being
            // covered by the panel, which is added later.
            EXPECT_EQ(g.child(g.numChildren() - 1)->name, "close");
        }
        EXPECT_TRUE(events.empty()) << "the dialog stays until the player closes it";
        backKey();
        frames(kTweenFrames);
        EXPECT_EQ(events, (Strings{"willClose", "closed"}));
        EXPECT_FALSE(popup->isShown());
        EXPECT_EQ(layer->numChildren(), 0u);
    }
}

// The panel has to come at each of the three openings, but the log line only at the first, so the
// memory of having logged it must outlast a single dialog.
TEST_F(WebNoticeDialogTest, WithNoServerEveryOpeningShowsOfflineAndTheLogSaysSoOnce) {
    rt->settings().set("server_host_url", "");
    for (int i = 0; i < 3; ++i) {
        NoticeDialog::open(*layer, recorder());
        ASSERT_TRUE(settle());
        EXPECT_TRUE(panelShows());
        // Without an address the popup is never opened, unlike after a failed load, where one has
        // been shown before.
        EXPECT_FALSE(popup->isShown()) << "nothing to load";
        backKey();
        frames(kTweenFrames);
    }
    EXPECT_EQ(loggedWith("no game server"), 1u);
    EXPECT_TRUE(opener->opened().empty());
}

// The daily notice has one page for all platforms, while a collabo page is named after its key and
// ends in _android or _ios. The path is checked first by itself, then as the address a dialog
// really loads.
TEST_F(WebNoticeDialogTest, PagesAndScreensGoByPlatform) {
    struct Case {
        const char* platformName;
        std::string key;
        std::string page, screen;
    };
    const Case cases[] = {
        {"Android", "", "/web/zev_info_renew.htm", "notice_dialog"},
        {"iPhone OS", "", "/web/zev_info_renew.htm", "notice_dialog"},
        {"Android", "wumbel", "/web/zev_info_wumbel_android.htm", "wumbel_notice1_dialog"},
        {"iPhone OS", "wumbel", "/web/zev_info_wumbel_ios.htm", "wumbel_notice1_dialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platformName) + " " + c.key);
        EXPECT_EQ(WebNotice::pagePath(c.key.empty() ? WebNotice::NOTICE : WebNotice::COLLABO, c.key,
                                      std::string(c.platformName) == "Android"),
                  c.page);
    }
    // Through the dialog, on the platform the device says.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platformName) + " " + c.key);
        // What was built on the runtime goes before restart(), first the global pointer, then the
        // popup and the layer. Afterwards each is made again on the new state. The local server
        // belongs to the fixture and keeps running, so base stays valid.
        platform::setCurrentWebPopup(nullptr);
        popup.reset();
        layer.reset();
        restart();
        SaveData::init();
        services::install<services::Analytics>(std::make_unique<RecordingAnalytics>(screens));
        // Has to be set before the dialog opens, because the page is chosen on opening.
        rt->device().platformName = c.platformName;
        rt->settings().set("server_host_url", base);
        layer = Group::create(&rt->stage());
        popup = std::make_unique<HeadlessWebPopup>(*rt);
        platform::setCurrentWebPopup(popup.get());
        screens.clear();
        clearServed();
        if (c.key.empty())
            NoticeDialog::open(*layer, recorder());
        else
            CollaboNoticeDialog::open(*layer, c.key, recorder());
        ASSERT_TRUE(settle());
        EXPECT_EQ(popup->address(), base + c.page);
        // Comparing the whole list also shows that the page was fetched only once.
        EXPECT_EQ(served(), Strings{c.page});
        EXPECT_EQ(screens, Strings{c.screen});
    }
}

// The page lies over the stage, so it must be gone before the shrink begins. The test looks at the
// state inside the willClose handler, as a later look could not tell in which order things went.
TEST_F(WebNoticeDialogTest, ClosingTakesThePageFirstThenTheButtonAndSaysClosedOnce) {
    // By the button and by the back key, both while the dialog still grows.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "button");
        events.clear();
        bool pageGoneFirst = false, buttonGoneFirst = false, backdropHidden = false;
        NoticeDialog::open(*layer, [&](const DialogEvent& e) {
            events.push_back(e.name);
            // The flags describe the moment of willClose only. At "closed" the backdrop may have
            // left the layer already, so child(0) must not be read then.
            if (e.name != "willClose") return;
            pageGoneFirst = !popup->isShown();
            buttonGoneFirst = findNamed(*layer, "close") == nullptr;
            backdropHidden = layer->child(0)->alpha == 0;
        });
        // The backdrop is child 0 and the dialog's group child 1. Holding the pointer keeps the
        // group readable after it has left the layer, for the checks of its final scale and alpha.
        const ObjectPtr group = layer->child(1);
        frames(2);
        ASSERT_LT(group->xScale, 1.0) << "still growing";
        ASSERT_TRUE(popup->isShown());
        if (byKey)
            backKey();
        else
            ASSERT_TRUE(tapNamed("close"));
        // No frame has run since the tap or the key, so willClose is sent at once and "closed" has
        // to wait for the shrink.
        EXPECT_EQ(events, Strings{"willClose"});
        EXPECT_TRUE(pageGoneFirst);
        EXPECT_TRUE(buttonGoneFirst);
        EXPECT_TRUE(backdropHidden);
        // Closing again, by any way, changes nothing.
        backKey();
        // Even the page's own close address must not start a second closing while the first is
        // still running.
        popup->navigate("harlune:close");
        frames(kTweenFrames);
        EXPECT_EQ(events, (Strings{"willClose", "closed"}));
        EXPECT_DOUBLE_EQ(group->xScale, 0.5);
        EXPECT_DOUBLE_EQ(group->alpha, 0);
        EXPECT_EQ(layer->numChildren(), 0u);
        // After the end the back key must no longer reach the dialog, or a third event would
        // appear.
        backKey();
        frames(kTweenFrames);
        EXPECT_EQ(events, (Strings{"willClose", "closed"}));
    }
}

// Removal from outside is not a closing: the popup goes and the notice no longer counts as
// showing, but neither willClose nor "closed" is sent.
TEST_F(WebNoticeDialogTest, ADialogThatLeavesWithItsParentTakesThePageAlong) {
    openNotice();
    ASSERT_TRUE(popup->isShown());
    layer->removeSelf();
    // The check comes one frame after the removal, which leaves time for the cleanup to run.
    frames(1);
    EXPECT_FALSE(popup->isShown());
    EXPECT_FALSE(WebNotice::isShowing(WebNotice::NOTICE));
    EXPECT_TRUE(events.empty());
    // And it opens again.
    layer = Group::create(&rt->stage());
    openNotice();
    EXPECT_TRUE(popup->isShown());
}

// The events' pages: the close address and a failed load take only the popup, the dialog
// stays until its button or the back key, and nothing leaves the game server.
TEST_F(WebNoticeDialogTest, AnEventPagesRequestsEndThePopupButNotTheDialog) {
    // There is no browser flag, as that outcome does not exist for these pages. popupClosed speaks
    // of the popup alone; the dialog around it stays in every row.
    struct Row {
        std::string address; // "{base}" is the game server's address
        std::string error;
        bool loaded, popupClosed, panel;
    };
    const Row rows[] = {
        {"harlune:close", "", false, true, false},
        {"harlune:close?next=1", "", false, true, false},
        {"{base}/web/zev_info_next.htm", "", true, false, false},
        {"{base}/web/other.htm", "", true, false, false}, // a link inside the server opens here
        {"https://elsewhere.example/news", "", false, false, false},
        {"{base}.elsewhere.example/web/zev_info_next.htm", "", false, false, false},
        {"file:///etc/passwd", "", false, false, false},
        {"javascript:alert(1)", "", false, false, false},
        {"zev_info_next.htm", "", false, false, false}, // no documents-folder base
        {"{base}/web/zev_info_next.htm", "no connection", false, true, true},
    };
    for (const Row& row : rows) {
        std::string address = row.address;
        if (address.rfind("{base}", 0) == 0) address = base + address.substr(6);
        SCOPED_TRACE(address + " " + row.error);
        events.clear();
        clearServed();
        // Event pages are opened by their registered name, which is why SetUp registers the
        // screens.
        ScreenRegistry::open("VostrelNotice2Dialog", *layer, {}, recorder());
        ASSERT_TRUE(settle());
        ASSERT_TRUE(popupVisible());
        const std::string first = popup->address();
        clearServed();

        if (row.error.empty())
            popup->navigate(address);
        else
            popup->failLoad(row.error);
        ASSERT_TRUE(settle());

        // As in the table above, the single served path tells a real load from an address that
        // merely matches.
        EXPECT_EQ(popup->isShown() && popup->address() == address && served().size() == 1, row.loaded);
        // A failed load closes the popup here and also brings the panel, whereas the close address
        // leaves the dialog with neither.
        EXPECT_EQ(!popup->isShown(), row.popupClosed);
        if (!row.loaded && !row.popupClosed) {
            EXPECT_EQ(popup->address(), first) << "the page stays";
        }
        EXPECT_EQ(panelShows(), row.panel);
        // The list is never reset, so an empty one covers all rows up to this point.
        EXPECT_TRUE(opener->opened().empty()) << "no event page hands a link to the browser";
        frames(kTweenFrames);
        EXPECT_TRUE(events.empty()) << "the dialog stays";
        // Still counted as showing although its popup may be gone; only the closing below ends
        // that.
        EXPECT_TRUE(WebNotice::isShowing(WebNotice::VOSTREL_NOTICE2));
        backKey();
        frames(kTweenFrames);
        EXPECT_EQ(events, (Strings{"willClose", "closed"}));
        EXPECT_FALSE(popup->isShown());
        EXPECT_EQ(layer->numChildren(), 0u);
    }
}

// With no server address the opening itself counts as the failed load. One panel is there, and the
// close button still works and sends both events.
TEST_F(WebNoticeDialogTest, EveryFailedLoadOfAnEventPageAddsAPanel) {
    rt->settings().set("server_host_url", "");
    ScreenRegistry::open("WumbelNotice2Dialog", *layer, {}, recorder());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(panelShows());
    EXPECT_EQ(countImages(*layer, "result_normal.png"), 1);
    ASSERT_TRUE(tapNamed("close"));
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
}

// Of these members only VOSTREL_NOTICE1 has a page for each platform; the others give the same
// path for both, even where the name ends in _ios. The three PELBRIX members share one screen
// name, and the first and third also share a page, so neither can be used to tell them apart.
TEST_F(WebNoticeDialogTest, EventPagesAndScreensByPlatform) {
    struct Case {
        // A reference, so the table works on the members themselves and not on copies.
        const WebNotice::Member& member;
        const char* android;
        const char* other;
        const char* screen;
    };
    const Case cases[] = {
        {WebNotice::VOSTREL_NOTICE1, "/web/zev_info_kestrovan_android.htm", "/web/zev_info_kestrovan_ios.htm",
         "vostrel_notice1_dialog"},
        {WebNotice::VOSTREL_NOTICE2, "/web/zev_info_kestrovan_result.htm",
         "/web/zev_info_kestrovan_result.htm", "vostrel_notice2_dialog"},
        {WebNotice::PELBRIX_NOTICE1, "/web/zev_info_pelbrix1_ios.htm", "/web/zev_info_pelbrix1_ios.htm",
         "pelbrix_notice1_dialog"},
        {WebNotice::PELBRIX_NOTICE2, "/web/zev_info_pelbrix2_ios.htm", "/web/zev_info_pelbrix2_ios.htm",
         "pelbrix_notice1_dialog"},
        {WebNotice::PELBRIX_NOTICE3, "/web/zev_info_pelbrix1_ios.htm", "/web/zev_info_pelbrix1_ios.htm",
         "pelbrix_notice1_dialog"},
        {WebNotice::SOLVICK_NOTICE2, "/web/zev_info_solvick_result.htm", "/web/zev_info_solvick_result.htm",
         "solvick_notice2_dialog"},
        {WebNotice::WUMBEL_NOTICE2, "/web/zev_info_wumbel_result.htm", "/web/zev_info_wumbel_result.htm",
         "wumbel_notice2_dialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member.name);
        EXPECT_EQ(WebNotice::pagePath(c.member, "", true), c.android);
        EXPECT_EQ(WebNotice::pagePath(c.member, "", false), c.other);
        EXPECT_EQ(WebNotice::screenName(c.member, ""), c.screen);
    }
    // Through the registry: the result dialog's hint opens the page of its event.
    screens.clear();
    clearServed();
    ScreenRegistry::open("VostrelNotice2Dialog", *layer, {}, recorder());
    ASSERT_TRUE(settle());
    EXPECT_EQ(served(), Strings{"/web/zev_info_kestrovan_result.htm"});
    EXPECT_EQ(screens, Strings{"vostrel_notice2_dialog"});
}

// The first dialog is opened on the layer and the third in a group moved to (320, 480), yet both
// must cover the same part of the screen. A dialog that added the centre a second time would stand
// 320 px too far right and 480 px too low.
TEST_F(WebNoticeDialogTest, AnOriginPageInACentredGroupStandsWhereACentredOneDoes) {
    // contentBounds gives screen coordinates, so boxes from differently placed parents can be
    // compared. The lambda returns a value, which rules out ASSERT; a missing button is recorded
    // as a failure and gives an empty box.
    auto screenBox = [&](const char* name) {
        DisplayObject* button = findNamed(*layer, "close");
        EXPECT_NE(button, nullptr) << name;
        return button ? button->contentBounds() : platform::Bounds{};
    };
    ScreenRegistry::open("PelbrixNotice1Dialog", *layer, {}, recorder());
    ASSERT_TRUE(settle());
    // Measured after the growth has ended, because the scale would change the box.
    frames(kTweenFrames);
    const platform::Bounds centred = screenBox("centred");
    const platform::Bounds centredBackdrop = layer->child(0)->contentBounds();
    // The first dialog must be gone before the second opens, as both have a button named "close"
    // and the search takes it by name.
    backKey();
    frames(kTweenFrames);

    // The ticket dialog's group stands at the screen centre.
    auto ticket = Group::create(layer.get());
    ticket->x = 320;
    ticket->y = 480;
    ScreenRegistry::open("PelbrixNotice3Dialog", *ticket, {}, recorder());
    ASSERT_TRUE(settle());
    frames(kTweenFrames);
    const platform::Bounds origin = screenBox("origin");
    EXPECT_DOUBLE_EQ(origin.xMin, centred.xMin);
    EXPECT_DOUBLE_EQ(origin.yMin, centred.yMin);
    // The backdrop is moved back by the group's offset too, so that it covers the screen and does
    // not start from the centre.
    const platform::Bounds backdrop = ticket->child(0)->contentBounds();
    EXPECT_DOUBLE_EQ(backdrop.xMin, centredBackdrop.xMin);
    EXPECT_DOUBLE_EQ(backdrop.yMax, centredBackdrop.yMax) << "the whole screen";
    EXPECT_EQ(popup->address(), base + "/web/zev_info_pelbrix1_ios.htm");
    backKey();
    frames(kTweenFrames);
    // Closing removes what the dialog put into the group, while the ticket group itself remains
    // with its owner.
    EXPECT_EQ(ticket->numChildren(), 0u);
}

} // namespace
