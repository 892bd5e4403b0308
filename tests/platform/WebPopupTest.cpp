/*
 * Drives a popup of web pages without a real browser view, against an HTTP server that runs inside
 * the test. The fixture's option builder records the addresses the popup asks about and the load
 * errors it reports, and the tests compare those records with what the popup shows on the stage.
 * Loads finish only while frames are stepped, so a test shows a page, steps until it settles and
 * then looks. A route that blocks until it is released lets a test close or replace a page while
 * its request is certainly under way.
 */
#include "platform/LocalServer.hpp"
#include "platform/headless/HeadlessWebPopup.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform;
using platform::headless::HeadlessWebPopup;
using platformtest::LocalServer;
using platformtest::stepUntil;

// Searches depth first, a node before its children, and returns the first match or null. The
// pointer is borrowed from the stage, so it must not be used once the popup that owns the node has
// closed.
const DisplayObject* findNamed(const DisplayObject& o, const std::string& name) {
    if (o.name == name) return &o;
    if (o.type() == NodeType::Group)
        for (const auto& k : static_cast<const Group&>(o).children())
            if (const auto* hit = findNamed(*k, name)) return hit;
    return nullptr;
}

class WebPopupTest : public testsupport::HeadlessTest {
protected:
    WebPopupTest() : HeadlessTest(Options{.log = DropLog}) {}
    void SetUp() override {
        // The routes are in place before the server starts, so no request can arrive while the
        // table is still being filled.
        server.routes().Get("/page", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<p>news</p>", "text/html");
        });
        server.routes().Get("/gone", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("gone", "text/html");
        });
        // Holds the request until the test releases the gate, then answers 500. A popup still
        // listening would have an error to report at that point, which is what gives the silence
        // expected in the last test its meaning.
        server.routes().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.waitAtGate();
            res.status = 500;
        });
        server.start();
        popup = std::make_unique<HeadlessWebPopup>(*rt);
    }
    // The client's connections close first, so the server need not wait them out.
    void TearDown() override {
        popup.reset();
        stop();
    }

    // Records what the popup asks and reports; refuses addresses that hold `refuse`.
    WebPopupOptions options(const std::string& address, std::string refuse = "callback") {
        WebPopupOptions o;
        o.rect = {5, 80, 630, 800};
        o.address = address;
        o.onLoadRequest = [this, refuse](const std::string& a) {
            asked.push_back(a);
            return a.find(refuse) == std::string::npos;
        };
        o.onLoadError = [this](const std::string& a, const std::string& e) { errors.emplace_back(a, e); };
        return o;
    }
    // A popup that has closed counts as settled too, so the wait ends even when no page will ever
    // finish. True therefore does not prove that a page loaded; the tests check the errors or
    // isShown() afterwards.
    bool settle() {
        return stepUntil(*this, [&] { return !popup->isShown() || !popup->isLoading(); });
    }

    std::unique_ptr<HeadlessWebPopup> popup;
    std::vector<std::string> asked;
    std::vector<std::pair<std::string, std::string>> errors;
    LocalServer server; // last, so it stops before what its handlers use goes
};

TEST_F(WebPopupTest, ANodeAtThePopupShowsItsAddress) {
    popup->show(options(server.url("/page")));
    ASSERT_TRUE(settle());
    const DisplayObject* node = findNamed(rt->stage(), "webPopup");
    ASSERT_NE(node, nullptr);
    // The rectangle reads as left, top, width, height. Each edge may be off by 1.5, so a size,
    // which depends on two edges, may be off by 3.
    Bounds b = node->contentBounds();
    EXPECT_NEAR(b.xMin, 5, 1.5);
    EXPECT_NEAR(b.yMin, 80, 1.5);
    EXPECT_NEAR(b.width(), 630, 3);
    EXPECT_NEAR(b.height(), 800, 3);
    // The second child is taken to be the address label. Its type is asserted before the cast to
    // Text, since a wrong static_cast would be undefined behaviour.
    const auto* label = static_cast<const Group*>(node)->child(1).get();
    ASSERT_EQ(label->type(), NodeType::Text);
    EXPECT_EQ(static_cast<const Text*>(label)->text(), server.url("/page"));
    EXPECT_EQ(asked, std::vector<std::string>{server.url("/page")}) << "the first load is asked for too";
    EXPECT_TRUE(errors.empty());

    popup->navigate(server.url("/page?next=1"));
    ASSERT_TRUE(settle());
    // `label` was fetched before the navigation, so the popup has to change the text of the same
    // node. Rebuilding the node would leave this pointer dangling.
    EXPECT_EQ(static_cast<const Text*>(label)->text(), server.url("/page?next=1"));
    popup->close();
    EXPECT_EQ(findNamed(rt->stage(), "webPopup"), nullptr);
}

TEST_F(WebPopupTest, TheFullScreenPopupIgnoresTheBackKey) {
    std::vector<std::string> gameKeys;
    rt->addKeyListener([&](const KeyEvent& e) {
        // Only the Down phase is recorded, so a full press, Down then Up, counts as one "back".
        if (e.phase == KeyPhase::Down) gameKeys.push_back(e.keyName);
        return true;
    });
    // The first pass has a full-screen popup that leaves the key alone, the second a smaller one
    // that closes on it. The listener above serves both passes, hence the clearing of its record.
    for (bool closes : {false, true}) {
        SCOPED_TRACE(closes);
        gameKeys.clear();
        WebPopupOptions o = options(server.url("/page"));
        if (!closes) o.rect = WebRect::fullScreen();
        o.backKeyCloses = closes;
        popup->show(o);
        ASSERT_TRUE(settle());
        rt->queueKey("back", KeyPhase::Down);
        rt->queueKey("back", KeyPhase::Up);
        frames(1);
        EXPECT_EQ(popup->isShown(), !closes);
        EXPECT_EQ(findNamed(rt->stage(), "webPopup") != nullptr, !closes);
        // Let through, the key is the game's; taken, it closed the page only.
        EXPECT_EQ(gameKeys, closes ? std::vector<std::string>{} : std::vector<std::string>{"back"});
        if (!closes) {
            Bounds b = findNamed(rt->stage(), "webPopup")->contentBounds();
            EXPECT_NEAR(b.width(), CONTENT_WIDTH, 3);
            EXPECT_NEAR(b.height(), CONTENT_HEIGHT, 3);
        }
        // In the second pass the key has already closed the popup, so close() must also be
        // harmless on a closed one.
        popup->close();
    }
}

TEST_F(WebPopupTest, ARefusedNavigationClosesThePopupWhenItsOwnerAsks) {
    for (bool closeOnRefusal : {true, false}) {
        SCOPED_TRACE(closeOnRefusal);
        WebPopupOptions o = options(server.url("/page"));
        o.closeOnRefusal = closeOnRefusal;
        popup->show(o);
        ASSERT_TRUE(settle());
        // Drops the question asked for the first load, so that only the one for the navigation is
        // left to compare.
        asked.clear();
        const std::string callback = "https://callback.example/done?oauth_token=t&oauth_verifier=v";
        popup->navigate(callback);
        // No frame runs between navigate() and these checks: the question, the refusal and the
        // closing all have to happen inside the call.
        EXPECT_EQ(asked, std::vector<std::string>{callback});
        EXPECT_EQ(popup->isShown(), !closeOnRefusal);
        EXPECT_EQ(findNamed(rt->stage(), "webPopup") != nullptr, !closeOnRefusal);
        if (!closeOnRefusal) {
            EXPECT_EQ(popup->address(), server.url("/page")) << "the page stays";
        }
        // Gives a late error two frames to arrive. A refusal is the owner's own decision and must
        // not be reported as a failed load.
        frames(2);
        EXPECT_TRUE(errors.empty());
        popup->close();
    }

    // A refusal of the very first address.
    WebPopupOptions o = options(server.url("/page?callback"));
    o.closeOnRefusal = true;
    // The address holds "callback", so the refusal comes during show() itself and the popup is
    // already gone when it returns.
    popup->show(o);
    EXPECT_FALSE(popup->isShown());
}

TEST_F(WebPopupTest, LoadErrorsReachTheirCallback) {
    struct Case {
        std::string address, error; // empty: the page loads
    } cases[] = {
        {server.url("/page"), ""},
        {server.url("/gone"), "HTTP 404"},
        {"http://example.com/web/news.htm", "plain http only to this computer"},
        {"web/news.htm", "not a web address"}, // nothing to resolve a relative address against
        {"harlune:close", "not a web address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        errors.clear();
        // The popup from the pass before is still shown, so each case also replaces a page. None
        // of the addresses holds "callback", so the recorder refuses none of them.
        popup->show(options(c.address));
        ASSERT_TRUE(settle());
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty());
        } else {
            // Asserted, because the lines below index the first error. The address must come back
            // exactly as it was given, even when it is no web address.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].first, c.address);
            EXPECT_EQ(errors[0].second, c.error);
        }
        EXPECT_TRUE(popup->isShown()) << "an error leaves the popup to its owner";
    }

    // The hook: the page in view fails.
    errors.clear();
    popup->show(options(server.url("/page")));
    ASSERT_TRUE(settle());
    popup->failLoad("offline");
    // The error is expected as soon as failLoad() returns, with no frame stepped.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::make_pair(server.url("/page"), std::string("offline")));
}

TEST_F(WebPopupTest, NothingIsCalledBackOnceClosedOrReplaced) {
    popup->show(options(server.url("/slow")));
    // One request waiting at the gate proves that the load is in flight, so the close below really
    // interrupts it.
    ASSERT_TRUE(stepUntil(*this, [&] { return server.waiting() == 1; }));
    popup->close();
    // Errors are not cleared before the check near the end, so a "late" reported here would still
    // be found there.
    popup->failLoad("late");
    popup->navigate(server.url("/page"));

    // A page replaced while it loads reports nothing either.
    popup->show(options(server.url("/slow")));
    // The request of the closed popup is still held at the gate, so the second one brings the
    // count to two.
    ASSERT_TRUE(stepUntil(*this, [&] { return server.waiting() == 2; }));
    asked.clear();
    popup->show(options(server.url("/page")));
    // Lets both held requests end in their 500, after the pages that asked for them are gone. The
    // frames stepped below give those answers time to show up wrongly.
    server.release();
    ASSERT_TRUE(settle());
    frames(5);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(asked, std::vector<std::string>{server.url("/page")});

    // A callback may close the popup it was called from.
    WebPopupOptions o = options(server.url("/gone"));
    // Replaces the recording callback with one that closes the popup while the popup is still in
    // the middle of reporting its 404.
    o.onLoadError = [this](const std::string&, const std::string&) { popup->close(); };
    popup->show(o);
    ASSERT_TRUE(stepUntil(*this, [&] { return !popup->isShown(); }));
}

} // namespace
