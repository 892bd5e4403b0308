/*
 * Runs the client's whole authorisation and request flow against the local server and checks what
 * the user, the server and the token store get to see. Most tests follow one path: init(), an
 * operation, the page, an address sent to it, then stepping until a callback is counted. Cases
 * that need no authorisation begin with stored(), which writes the token row directly. Because the
 * client's state is global, loops over cases also check that one flow leaves nothing behind that
 * blocks the next. Where silence is expected there is no callback to wait for, so these checks
 * step a fixed number of frames instead.
 */
#include "social/TwitterEnv.hpp"

#include <gtest/gtest.h>

namespace {

using namespace socialtest;

// Error texts end with the place they come from: the client itself, the Twitter API or the
// network. NO_ACCESS is built from this string and so has to stay below it.
const std::string FACADE = " [source: twitterFacade]";
const std::string NO_ACCESS = "ERROR: no oAuth access token found" + FACADE;

class TwitterFlow : public TwitterTest {
protected:
    // A row for the default user, as a finished authorisation leaves it.
    void stored() {
        // The server knows this token and secret from its start, so requests signed with the row
        // are accepted although no authorisation took place.
        init();
        ASSERT_TRUE(tf::setAccessToken(tf::DEFAULT_USER, ACCESS_TOKEN, ACCESS_SECRET, "42", "rider one"));
    }
    // Starts an operation, sends its authorisation page to `address` and waits for the outcome.
    Heard leavePageFor(const std::string& address) {
        // Uses EXPECT throughout, since the ASSERT macros return without a value and do not
        // compile in a function that returns one.
        Heard h;
        operation(optionsFor(h));
        EXPECT_TRUE(pageShown());
        popup->navigate(address);
        // Checked before a frame is stepped: the page has to close within navigate() itself.
        EXPECT_FALSE(popup->isShown()) << "a load the page may not make closes it";
        EXPECT_TRUE(settle([&] { return h.total() > 0; }));
        return h;
    }
    // Runs an operation to its first callback.
    Heard run(const tf::Params& params = {}, const std::string& method = "GET",
              const std::string& path = VERIFY_PATH) {
        // Waits for a callback before returning, because the callbacks refer to this local h; the
        // caller gets a copy of the counts.
        Heard h;
        operation(optionsFor(h), path, params, method);
        EXPECT_TRUE(settle([&] { return h.total() > 0; }));
        return h;
    }
};

TEST_F(TwitterFlow, ConsentStoresTheRowAndRunsTheOperationOnce) {
    init();
    EXPECT_FALSE(tf::isAuthorized(tf::DEFAULT_USER));
    // The client is expected to stamp its request with the second after the one shown here. Read
    // before the operation starts, as stepping to the page may move the clock on.
    const std::string stamp = std::to_string(clock->epochSeconds() + 1);
    Heard h;
    operation(optionsFor(h));
    ASSERT_TRUE(pageShown());
    auto asked = server.seenAt("/oauth/request_token");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].signatureGood) << "signed with the consumer secret alone";
    EXPECT_EQ(asked[0].params.at("oauth_callback"), CALLBACK);
    // A token here would also change the check itself: the server would look up that token's
    // secret instead of signing with an empty one.
    EXPECT_EQ(asked[0].params.count("oauth_token"), 0u);
    for (auto key :
         {"oauth_consumer_key", "oauth_nonce", "oauth_signature_method", "oauth_timestamp", "oauth_version"})
        EXPECT_EQ(asked[0].params.count(key), 1u) << key;
    EXPECT_EQ(asked[0].params.at("oauth_timestamp"), stamp);

    // A full-screen page the back key does not dismiss: the key is the game's.
    int gameKeys = 0;
    rt->addKeyListener([&](const platform::KeyEvent& e) {
        // Adds 1 for the press and 0 for the release, so the two queued keys give a count of 1.
        gameKeys += e.keyName == "back" && e.phase == platform::KeyPhase::Down;
        return true;
    });
    rt->queueKey("back", platform::KeyPhase::Down);
    rt->queueKey("back", platform::KeyPhase::Up);
    frames(1);
    EXPECT_TRUE(popup->isShown());
    EXPECT_EQ(gameKeys, 1);
    auto bounds = popup->node()->contentBounds();
    EXPECT_NEAR(bounds.width(), platform::CONTENT_WIDTH, 3);
    EXPECT_NEAR(bounds.height(), platform::CONTENT_HEIGHT, 3);
    // The user logs in on the Twitter pages first.
    popup->navigate(server.url("/login"));
    // pageShown() would not do here, as it insists on the authorisation address, which the popup
    // has just left.
    ASSERT_TRUE(settle([&] { return !popup->isLoading(); }));
    EXPECT_TRUE(popup->isShown());

    consent();
    EXPECT_FALSE(popup->isShown()) << "the callback is never loaded";
    ASSERT_TRUE(settle([&] { return h.total() > 0; }));
    EXPECT_EQ(h.success, 1);
    // More frames after the first callback, to catch a second one that comes late.
    frames(5);
    EXPECT_EQ(h.total(), 1);

    auto exchanged = server.seenAt("/oauth/access_token");
    ASSERT_EQ(exchanged.size(), 1u);
    EXPECT_TRUE(exchanged[0].signatureGood) << "signed with the request token's secret";
    EXPECT_EQ(exchanged[0].params.at("oauth_token"), REQUEST_TOKEN);
    EXPECT_EQ(exchanged[0].params.at("oauth_verifier"), VERIFIER);
    auto calls = server.seenAt(VERIFY_PATH);
    ASSERT_EQ(calls.size(), 1u) << "the operation repeats once";
    EXPECT_TRUE(calls[0].signatureGood);
    // The repeated request must carry the access token just received, no longer the request token.
    EXPECT_EQ(calls[0].params.at("oauth_token"), ACCESS_TOKEN);

    auto accounts = tf::returnAllStoredAccounts();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0].inapp_id, tf::DEFAULT_USER);
    EXPECT_EQ(accounts[0].twitter_user_id, "42");
    EXPECT_EQ(accounts[0].twitter_screen_name, "rider one");
    // Token and secret are encoded separately and joined by a colon.
    EXPECT_EQ(tf::getAccessToken(), tf::formEncode(ACCESS_TOKEN) + ":" + tf::formEncode(ACCESS_SECRET));
    EXPECT_EQ(tf::getUserId(), "42");
    EXPECT_EQ(tf::getLastResponse(), "{\"id_str\":\"42\"}");

    // Authorised: the next operation goes straight to its request.
    Heard again = run();
    EXPECT_EQ(again.success, 1);
    // The record keeps growing over the test, so a count still at 1 means that no second request
    // token was asked for.
    EXPECT_EQ(server.seenAt("/oauth/request_token").size(), 1u);
    EXPECT_FALSE(popup->isShown());
}

// Nothing has been initialised, so the operation is bound to fail, and when it does so can be
// watched frame by frame. The delay is 20 unless changed: one frame of 16.7 ms falls short of it,
// two make 33.4 ms and pass it.
TEST_F(TwitterFlow, CallbacksComeAfterTheDelayNeverAtOnce) {
    Heard h;
    operation(optionsFor(h));
    EXPECT_EQ(h.total(), 0);
    frames(1); // 16.7 ms
    EXPECT_EQ(h.total(), 0);
    frames(1);
    EXPECT_EQ(h.fail, 1);
    EXPECT_EQ(tf::getLastError(),
              "ERROR: twitterFacade has not been initialized. Please call init()." + FACADE);
    EXPECT_NE(std::find(log.begin(), log.end(), tf::getLastError()), log.end()) << "also logged";

    // Without onFail nothing reports it; nothing is asked of the server either way.
    Heard quiet;
    tf::Options o = optionsFor(quiet);
    // An empty callback has to be skipped, not called; calling an empty std::function would throw.
    o.onFail = nullptr;
    operation(o);
    frames(10);
    EXPECT_EQ(quiet.total(), 0);
    EXPECT_TRUE(server.seen().empty());
}

TEST_F(TwitterFlow, TheUserRefusesOrLeavesTheTwitterPages) {
    init();
    // A complete, valid answer. It is appended to the lookalike addresses so that nothing but the
    // address can be the reason for refusing them: a looser comparison would show up as a success.
    const std::string answer = "?oauth_token=" + REQUEST_TOKEN + "&oauth_verifier=" + VERIFIER;
    // Each of these must count as the user leaving. A bare callback with neither token nor
    // verifier belongs here too, whereas a callback with an incomplete or foreign answer is a
    // failure, tested further down. In the address with an @ the host is what follows it; the one
    // with port 8443 differs from the callback's implied 443.
    const std::string refusals[] = {
        CALLBACK + "?denied=" + REQUEST_TOKEN,
        CALLBACK,
        "https://elsewhere.example/login",
        "http://" + std::string("api.twitter.com/oauth/authorize"), // plain http to a real host
        "https://twitter.com.elsewhere.example/",
        // Lookalikes of the callback: as a prefix, in another page's query, behind a user part.
        CALLBACK + "x" + answer,
        "https://velkaro.example/twitter/done/more" + answer,
        "https://velkaro.example.elsewhere.example/twitter/done" + answer,
        "https://elsewhere.example/?next=" + CALLBACK + answer,
        "https://velkaro.example@elsewhere.example/twitter/done" + answer,
        "http://velkaro.example/twitter/done" + answer,
        "https://velkaro.example:8443/twitter/done" + answer,
        "not an address",
    };
    // Each round starts a fresh operation and needs its page, so a refusal that left the client
    // busy would break the round after it.
    for (const auto& address : refusals) {
        SCOPED_TRACE(address);
        Heard h = leavePageFor(address);
        EXPECT_EQ(h.cancel, 1);
        EXPECT_EQ(h.total(), 1);
    }
    // Checked once after the loop, which covers all the addresses: none led to a token exchange.
    EXPECT_TRUE(server.seenAt("/oauth/access_token").empty());
    EXPECT_TRUE(server.seenAt(VERIFY_PATH).empty());
    EXPECT_TRUE(tf::returnAllStoredAccounts().empty());

    // Without onUserCancel the refusal is silent, and the next operation asks again.
    Heard silent;
    tf::Options o = optionsFor(silent);
    o.onUserCancel = nullptr;
    operation(o);
    ASSERT_TRUE(pageShown());
    popup->navigate(CALLBACK + "?denied=x");
    // Ten frames are about 167 ms, well past the callback delay.
    frames(10);
    EXPECT_EQ(silent.total(), 0);
    authorise();
}

TEST_F(TwitterFlow, TheCallbackMatchesInAnyCaseOfSchemeAndHostAndWithItsDefaultPort) {
    init();
    // The token comes last, directly before the fragment. If "#top" were not cut off, it would
    // become part of the token, which would then no longer match. The parameters also come in the
    // reverse of the usual order.
    Heard h = leavePageFor("HTTPS://Velkaro.Example:443/twitter/done?oauth_verifier=" + VERIFIER +
                           "&oauth_token=" + REQUEST_TOKEN + "#top");
    EXPECT_EQ(h.success, 1);
}

TEST_F(TwitterFlow, AnAnswerForAnotherRequestFailsTheFlow) {
    init();
    // Both addresses match the callback, so they are answers and not refusals: one names a token
    // that was not asked for, the other lacks the verifier. Either ends in onFail, and no exchange
    // is attempted.
    for (const std::string& address : {CALLBACK + "?oauth_token=other&oauth_verifier=" + VERIFIER,
                                       CALLBACK + "?oauth_token=" + REQUEST_TOKEN}) {
        SCOPED_TRACE(address);
        Heard h = leavePageFor(address);
        EXPECT_EQ(h.fail, 1);
        EXPECT_EQ(tf::getLastError(), NO_ACCESS);
    }
    EXPECT_TRUE(server.seenAt("/oauth/access_token").empty());
    EXPECT_TRUE(tf::returnAllStoredAccounts().empty());
}

TEST_F(TwitterFlow, FailuresOfTheAuthorisation) {
    // Each case spoils one of the two answers and leaves the other as {}, whose status of 0 lets
    // the server reply as usual. A refused request token passes on the server's own text, while
    // the ways to spoil the access token all end in NO_ACCESS. A request token counts just when
    // its secret and the confirmation of the callback come with it.
    struct Case {
        std::string name;
        Answer requestToken, accessToken;
        std::string error;
    } cases[] = {
        {"request token refused",
         {401, "Desktop applications only"},
         {},
         "Desktop applications only [source: Twitter API]"},
        {"request token unconfirmed",
         {200, "oauth_token=" + REQUEST_TOKEN + "&oauth_token_secret=" + REQUEST_SECRET},
         {},
         "ERROR: no oAuth request token found" + FACADE},
        {"request token without its secret",
         {200, "oauth_token=" + REQUEST_TOKEN + "&oauth_callback_confirmed=true"},
         {},
         "ERROR: no oAuth request token found" + FACADE},
        {"access token refused", {}, {401, "Invalid verifier"}, NO_ACCESS},
        {"access token empty", {}, {200, ""}, NO_ACCESS},
        {"access token without its secret",
         {},
         {200, "oauth_token=" + ACCESS_TOKEN + "&user_id=42"},
         NO_ACCESS},
        {"access token without the token", {}, {200, "oauth_token_secret=" + ACCESS_SECRET}, NO_ACCESS},
        {"access token blank", {}, {200, "oauth_token=&oauth_token_secret="}, NO_ACCESS},
    };
    init();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.requestTokenAnswer = c.requestToken;
        server.accessTokenAnswer = c.accessToken;
        Heard h;
        operation(optionsFor(h));
        // No access token answer means that the flow breaks off at the request token, before a
        // page could be shown.
        if (!c.accessToken.status) {
            ASSERT_TRUE(settle([&] { return h.total() > 0; }));
            EXPECT_FALSE(popup->isShown());
        } else {
            ASSERT_TRUE(pageShown());
            consent();
            ASSERT_TRUE(settle([&] { return h.total() > 0; }));
        }
        EXPECT_EQ(h.fail, 1);
        EXPECT_EQ(h.total(), 1);
        EXPECT_EQ(tf::getLastError(), c.error);
        EXPECT_TRUE(tf::returnAllStoredAccounts().empty()) << "a failed flow stores nothing";
        EXPECT_FALSE(tf::isAuthorized(tf::DEFAULT_USER));
        // Not left busy: the next operation is not refused.
        server.requestTokenAnswer = server.accessTokenAnswer = {};
        authorise();
        // Removes the row that authorise() has just stored; with it, the next case would go
        // straight to its request and never reach the page. Since logout() also undoes the
        // initialisation, init() has to follow.
        tf::logout();
        init();
    }
}

TEST_F(TwitterFlow, NoConnectionForTheRequestToken) {
    init();
    // Changed after init() and still effective, so the address must not be fixed at
    // initialisation. Relies on nothing listening on port 1.
    rt->settings().set("twitter_api_url", "http://127.0.0.1:1");
    Heard h;
    operation(optionsFor(h));
    ASSERT_TRUE(settle([&] { return h.total() > 0; }));
    EXPECT_EQ(h.fail, 1);
    EXPECT_TRUE(tf::getLastError().ends_with(" [source: network]")) << tf::getLastError();
    // The suffix alone would not do: some description of the error has to stand before it.
    EXPECT_GT(tf::getLastError().size(), std::string(" [source: network]").size());
    // An unsupported scheme is turned down with a fixed text, yet reported as a network error like
    // a failed connection.
    rt->settings().set("twitter_api_url", "ftp://api.twitter.com");
    Heard refused;
    operation(optionsFor(refused));
    ASSERT_TRUE(settle([&] { return refused.total() > 0; }));
    EXPECT_EQ(refused.fail, 1);
    EXPECT_EQ(tf::getLastError(), "only http and https addresses [source: network]");
}

TEST_F(TwitterFlow, OneAuthorisationAtATime) {
    init(true);
    Heard first, second, third;
    // No frame is stepped between this call and the next, so the request token cannot have been
    // dealt with when bob asks.
    operation(optionsFor(first, "alice"));
    // Asked before the first request token arrives: refused, not a second flow.
    operation(optionsFor(second, "bob"));
    ASSERT_TRUE(settle([&] { return second.total() > 0; }));
    EXPECT_EQ(second.busy, 1);
    EXPECT_EQ(tf::getLastError(),
              "ERROR: a request has been sent already, please wait until it ends." + FACADE);
    ASSERT_TRUE(pageShown());
    // The page is open by now, and the same user asks again: that is refused as well, so the limit
    // does not depend on the user or on the stage of the flow.
    operation(optionsFor(third, "alice"));
    ASSERT_TRUE(settle([&] { return third.total() > 0; }));
    EXPECT_EQ(third.busy, 1);
    EXPECT_EQ(server.seenAt("/oauth/request_token").size(), 1u);
    // The page still belongs to the first operation, which the two refusals must not have
    // disturbed.
    consent();
    ASSERT_TRUE(settle([&] { return first.total() > 0; }));
    EXPECT_EQ(first.success, 1);

    // A failed request-token step leaves nothing busy.
    server.requestTokenAnswer = {500, "down"};
    Heard failed, after;
    operation(optionsFor(failed, "bob"));
    ASSERT_TRUE(settle([&] { return failed.total() > 0; }));
    EXPECT_EQ(failed.fail, 1);
    server.requestTokenAnswer = {};
    // alice has her row from the first flow, so this operation needs no page.
    operation(optionsFor(after, "alice"));
    ASSERT_TRUE(settle([&] { return after.total() > 0; }));
    EXPECT_EQ(after.success, 1);
}

TEST_F(TwitterFlow, APageThatDoesNotLoadClosesAndFailsTheFlow) {
    init();
    Heard h;
    operation(optionsFor(h));
    ASSERT_TRUE(pageShown());
    popup->failLoad("offline");
    // Closes at once, without waiting for a frame.
    EXPECT_FALSE(popup->isShown());
    ASSERT_TRUE(settle([&] { return h.total() > 0; }));
    EXPECT_EQ(h.fail, 1);
    EXPECT_EQ(tf::getLastError(), "ERROR: the authorisation page could not be loaded" + FACADE);

    // With no web page at all the flow fails as well.
    platform::setCurrentWebPopup(nullptr);
    Heard none;
    operation(optionsFor(none));
    ASSERT_TRUE(settle([&] { return none.total() > 0; }));
    EXPECT_EQ(none.fail, 1);
    EXPECT_EQ(tf::getLastError(), "ERROR: the authorisation page cannot be shown" + FACADE);
}

TEST_F(TwitterFlow, OutcomesOfAnAuthorisedRequest) {
    // Success takes both a status of 200 and a body without an error mark, in either lower or
    // upper case. With another status the text names it, and with 200 the body stands alone. The
    // empty body of the 404 leaves two blanks in a row in the expected text.
    struct Case {
        Answer api;
        bool success;
        std::string error; // when it fails
    } cases[] = {
        {{200, "{\"id_str\":\"42\"}"}, true, ""},
        {{401, "{\"errors\":[{\"code\":89}]}"},
         false,
         "HTTP 401 - Response: {\"errors\":[{\"code\":89}]} [source: Twitter API]"},
        {{500, "ok"}, false, "HTTP 500 - Response: ok [source: Twitter API]"}, // no marks, still a failure
        {{404, ""}, false, "HTTP 404 - Response:  [source: Twitter API]"},
        {{200, "{\"error\":\"Not authorized\"}"},
         false,
         "{\"error\":\"Not authorized\"} [source: Twitter API]"},
        {{200, "ERROR somewhere"}, false, "ERROR somewhere [source: Twitter API]"},
    };
    stored();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.api.body);
        server.apiAnswer = c.api;
        Heard h = run();
        EXPECT_EQ(h.success, c.success ? 1 : 0);
        EXPECT_EQ(h.fail, c.success ? 0 : 1);
        if (!c.success) {
            EXPECT_EQ(tf::getLastError(), c.error);
        }
    }
    EXPECT_FALSE(popup->isShown()) << "an API error never starts a new authorisation";

    // A request that ends without setting a response.
    Heard h;
    // Reports status 200 without having sent anything. The expected text also means that no answer
    // of the cases above is taken for this one. The empty second function is never needed, as the
    // user is authorised.
    tf::callbackLoop([](tf::RequestDone done) { done(200); }, [] {}, optionsFor(h));
    ASSERT_TRUE(settle([&] { return h.total() > 0; }));
    EXPECT_EQ(h.fail, 1);
    EXPECT_EQ(tf::getLastError(), "No response" + FACADE);

    // No connection.
    Heard offline;
    tf::Options o = optionsFor(offline);
    tf::callbackLoop(
        [](tf::RequestDone done) { tf::makeOAuthRequest(done, "http://127.0.0.1:1/x", {}, "GET"); }, [] {},
        o);
    ASSERT_TRUE(settle([&] { return offline.total() > 0; }));
    EXPECT_EQ(offline.fail, 1);
    EXPECT_TRUE(tf::getLastError().ends_with(" [source: network]"));
}

TEST_F(TwitterFlow, ABlankAndAnAmpersandAreSignedAndSentEncoded) {
    stored();
    Heard h = run({{"status", "Gears & hills on 2 wheels"}}, "POST", "/1.1/statuses/update.json");
    EXPECT_EQ(h.success, 1);
    auto posts = server.seenAt("/1.1/statuses/update.json");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_TRUE(posts[0].signatureGood);
    // Looks at the raw body, because the decoded parameters would not show how a character was
    // written. The blank must be %20, and a raw ampersand would end the value after "Gears ".
    EXPECT_NE(posts[0].body.find("status=Gears%20%26%20hills%20on%202%20wheels"), std::string::npos)
        << posts[0].body;
    EXPECT_EQ(posts[0].params.at("status"), "Gears & hills on 2 wheels");

    // GET: the same, in the address.
    server.apiAnswer = {};
    // run() uses its default GET and path here, so the parameter travels in the query, which the
    // server also counts into the signature.
    EXPECT_EQ(run({{"q", "a b&c"}}).success, 1);
    auto gets = server.seenAt(VERIFY_PATH);
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_TRUE(gets[0].signatureGood);
    EXPECT_EQ(gets[0].params.at("q"), "a b&c");
}

TEST_F(TwitterFlow, AnImageGoesInAMultipartBodyWithTheSignatureInTheHeader) {
    stored();
    socialtest::RawServer raw;
    // The length of 8 is given explicitly so that the signature bytes are taken as counted. With
    // the filler the image has 108 bytes.
    const std::string image = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, 'x');
    ASSERT_TRUE(rt->files().write("ride.png", image));
    Heard h;
    // Captures by reference, which holds because the test waits below for the outcome while raw
    // and rt are still alive.
    tf::callbackLoop(
        [&](tf::RequestDone done) {
            tf::makeOAuthRequest(done, raw.url("/1.1/statuses/update_with_media.json"),
                                 {{"status", "line one\nline two"}}, "POST", rt->files().path("ride.png"));
        },
        [] {}, optionsFor(h));
    ASSERT_TRUE(settle([&] { return h.total() > 0; }));
    EXPECT_EQ(h.success, 1) << tf::getLastError();
    auto requests = raw.requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& sent = requests[0];
    size_t split = sent.find("\r\n\r\n");
    ASSERT_NE(split, std::string::npos);
    // head keeps the line end of its last header, so that header() finds where the value stops
    // there too; the body starts after all four characters of the separator.
    std::string head = sent.substr(0, split + 2), body = sent.substr(split + 4);
    // The line break before the name anchors the search to the start of a line. The 4 added to the
    // name's length skips that break and the colon with its blank.
    auto header = [&](const std::string& name) {
        size_t at = head.find("\r\n" + name + ": ");
        if (at == std::string::npos) return std::string("(none)");
        at += name.size() + 4;
        return head.substr(at, head.find("\r\n", at) - at);
    };
    std::string authorization = header("Authorization");
    // Only the header's entries go into the check, so it fails if the client signs the status text
    // or the image as well.
    EXPECT_TRUE(signedWell("POST", raw.url("/1.1/statuses/update_with_media.json"),
                           headerEntries(authorization), ACCESS_SECRET))
        << "over the OAuth parameters alone: " << authorization;
    EXPECT_EQ(authorization.find("status"), std::string::npos);
    EXPECT_EQ(authorization.find(ACCESS_SECRET), std::string::npos);
    std::string type = header("Content-Type");
    ASSERT_TRUE(type.starts_with("multipart/form-data; boundary=MPFD-")) << type;
    std::string boundary = type.substr(type.find('=') + 1);
    // The prefix "MPFD-" takes 5 characters, and 40 more follow it.
    EXPECT_EQ(boundary.size(), 45u);
    EXPECT_EQ(header("Content-Length"), std::to_string(body.size()));

    // 108 bytes become 144 base64 characters, sent as lines of 76 and 68. The body is compared as
    // a whole: image first, then the other fields, the line feed in the status sent as a carriage
    // return and line feed, and nothing after the closing boundary.
    std::string encoded = platform::crypto::base64Encode(image);
    EXPECT_EQ(body, "--" + boundary + "\r\n" +
                        "Content-Disposition: form-data; name=\"media[]\"; filename=\"./ride.png\"\r\n"
                        "Content-Type: application/octet-stream\r\n"
                        "Content-Transfer-Encoding: base64\r\n\r\n" +
                        encoded.substr(0, 76) + "\r\n" + encoded.substr(76) + "\r\n" + "--" + boundary +
                        "\r\n" + "Content-Disposition: form-data; name=\"status\"\r\n\r\n" +
                        "line one\r\nline two" + "\r\n--" + boundary + "--");

    // An image outside the game's folders is not read.
    Heard missing;
    tf::callbackLoop(
        [](tf::RequestDone done) {
            tf::makeOAuthRequest(done, tf::apiUrl("/1.1/statuses/update.json"), {}, "POST", "/etc/passwd");
        },
        [] {}, optionsFor(missing));
    ASSERT_TRUE(settle([&] { return missing.total() > 0; }));
    EXPECT_EQ(missing.fail, 1);
    // This text carries no source suffix, unlike the network errors.
    EXPECT_EQ(tf::getLastError(), "ERROR: cannot find the file /etc/passwd");
}

TEST_F(TwitterFlow, AccountsOfTheirOwnInMultiAccountMode) {
    init(true);
    init(false); // a second init keeps multi-account mode
    authorise("alice");
    // The server learns bob's secret from this answer as it sends it, so his repeated operation
    // can pass the signature check.
    server.accessTokenAnswer = {
        200, "oauth_token=bob-token-1&oauth_token_secret=bob-secret-1&user_id=7&screen_name=bob"};
    authorise("bob");
    auto accounts = tf::returnAllStoredAccounts();
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].inapp_id, "alice");
    EXPECT_EQ(accounts[1].inapp_id, "bob");
    // The account authorised last is the one loaded.
    EXPECT_EQ(tf::getUserId(), "7");

    EXPECT_TRUE(tf::loadAccessTokenAndUserId("alice"));
    EXPECT_EQ(tf::getUserId(), "42");
    // An id without a row leaves no account loaded, not the one before.
    EXPECT_FALSE(tf::loadAccessTokenAndUserId("carol"));
    EXPECT_EQ(tf::getUserId(), "");
    EXPECT_EQ(tf::getAccessToken(), std::nullopt);

    // The last row of an id wins.
    ASSERT_TRUE(tf::setAccessToken("alice", "alice-token-2", "alice-secret-2", "43", "alice2"));
    EXPECT_TRUE(tf::loadAccessTokenAndUserId("alice"));
    EXPECT_EQ(tf::getUserId(), "43");
    // The hyphen is escaped in this form, although the encoding used for signatures leaves it
    // alone, so the two are not interchangeable.
    EXPECT_EQ(tf::getAccessToken(), "alice%2Dtoken%2D2:alice%2Dsecret%2D2");
}

TEST_F(TwitterFlow, LogoutForgetsEverything) {
    stored();
    EXPECT_EQ(run().success, 1);
    // The function returns a reference, so the delay is set by assignment. 50 differs from the
    // usual 20, which makes the reset visible.
    tf::callbackDelay() = 50;
    tf::logout();
    EXPECT_TRUE(std::filesystem::exists(storePath())) << "a new, empty store";
    EXPECT_TRUE(tf::returnAllStoredAccounts().empty());
    EXPECT_EQ(tf::getAccessToken(), std::nullopt);
    EXPECT_EQ(tf::getUserId(), "");
    EXPECT_EQ(tf::getLastResponse(), "");
    EXPECT_EQ(tf::getLastError(), "");
    EXPECT_EQ(tf::callbackDelay(), 20);
    // Logging out also undoes init(), so the operation fails at once instead of asking for a new
    // authorisation.
    Heard h = run();
    EXPECT_EQ(h.fail, 1);
    EXPECT_EQ(tf::getLastError(),
              "ERROR: twitterFacade has not been initialized. Please call init()." + FACADE);

    // Logged out in the middle of an authorisation: the page goes, and nothing comes of it.
    init();
    Heard during;
    operation(optionsFor(during));
    ASSERT_TRUE(pageShown());
    tf::logout();
    EXPECT_FALSE(popup->isShown());
    // Long enough for a delayed callback to come, if logout() had left one pending.
    frames(10);
    EXPECT_EQ(during.total(), 0);

    // ... or while the access token is on its way.
    init();
    Heard exchanging;
    operation(optionsFor(exchanging));
    ASSERT_TRUE(pageShown());
    consent();
    // Follows consent() without a frame between them, so the client has not yet handled the answer
    // to its exchange.
    tf::logout();
    // Waits until no request is open, so that the late answer really arrives. The server saw the
    // exchange, so what is tested is that its result gets dropped.
    ASSERT_TRUE(settle([&] { return rt->http().pendingCount() == 0; }));
    EXPECT_EQ(server.seenAt("/oauth/access_token").size(), 1u);
    frames(10);
    EXPECT_EQ(exchanging.total(), 0);
    init();
    // The late answer carried a valid token, which must not have been stored either.
    EXPECT_TRUE(tf::returnAllStoredAccounts().empty());
    // Multi-account mode ends with a logout too.
    init(true);
    tf::logout();
    init();
    Heard single;
    // Asks for alice, but in single-account mode the row goes under the default user. If the mode
    // had outlived the logout, the id would be alice's.
    operation(optionsFor(single, "alice"));
    ASSERT_TRUE(pageShown());
    consent();
    ASSERT_TRUE(settle([&] { return single.total() > 0; }));
    EXPECT_EQ(tf::returnAllStoredAccounts().at(0).inapp_id, tf::DEFAULT_USER);
}

} // namespace
