/*
 * Drives the tf operations against two local servers and checks what they send, which callbacks
 * run and what error text is left. A test stores a token row or leaves the account without one,
 * starts an operation and waits until an outcome is counted in a Heard. Ordinary requests are read
 * back from server, while picture uploads go to raw once the twitter_api_url setting points there,
 * and the fixture turns their text into the same Seen form. Refused calls have no outcome to wait
 * for, so those tests let a fixed number of frames pass and then check the log.
 */
#include "social/TwitterEnv.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

using namespace socialtest;
namespace fs = std::filesystem;

// Logged both when the caller names no user and when an own-account operation finds no stored id
// to fall back on.
const std::string USER_KEY_LINE =
    "ERROR: you must provide either a 'user_id' or a 'screen_name' argument to this function";
const std::string UPDATE = "/1.1/statuses/update.json";
const std::string UPLOAD = "/1.1/statuses/update_with_media.json";
// Doubles as a marker: the argument test puts it in the last error first and expects it to stay
// there.
const std::string NOT_INITIALIZED =
    "ERROR: twitterFacade has not been initialized. Please call init(). [source: twitterFacade]";

using Call = std::function<void(const tf::Options&)>;

// The request parameters that are not OAuth's own.
std::map<std::string, std::string> ownParams(const Seen& s) {
    // Comparing this whole map, rather than single entries, also catches a parameter that was sent
    // but not expected.
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : s.params)
        if (!k.starts_with("oauth_")) out[k] = v;
    return out;
}

// Bytes with every value and more than two Base64 lines.
std::string pictureBytes() {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // 7 and 256 share no factor, so the first 256 steps reach each byte value once. With the 8
    // bytes above this makes 308 bytes, which is 412 Base64 characters, or six lines of at most
    // 76.
    for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i * 7);
    return bytes;
}

// Adds to TwitterTest the ways to start an operation and to read an upload back from the raw
// server.
class TwitterRest : public TwitterTest {
protected:
    // A row for the default user, as a finished authorisation leaves it.
    void stored() {
        init();
        // The id 42 given here is what the own-account operations later send as user_id.
        ASSERT_TRUE(tf::setAccessToken(tf::DEFAULT_USER, ACCESS_TOKEN, ACCESS_SECRET, "42", "rider one"));
    }
    // Just the callbacks are taken from optionsFor, so the fields the caller filled in stay as
    // they are. A missing outcome is reported without stopping the test, and the counts returned
    // are then still zero.
    Heard run(const Call& call, tf::Options o = {}) {
        Heard h;
        tf::Options withCallbacks = optionsFor(h, o.inAppUserId);
        o.onSuccess = withCallbacks.onSuccess;
        o.onFail = withCallbacks.onFail;
        o.onUserCancel = withCallbacks.onUserCancel;
        o.onBusy = withCallbacks.onBusy;
        call(o);
        EXPECT_TRUE(settle([&] { return h.total() > 0; })) << "no outcome";
        return h;
    }
    // Frames enough for any request or callback to have come.
    void quiet() { frames(30); }
    // For an operation without callbacks: its answer has come.
    bool answered() {
        // The wait ends once the last response holds text, so the server has to answer with a body
        // that is not empty.
        return settle([] { return !tf::getLastResponse().empty(); });
    }
    // Uploads go to the raw server, whose bodies httplib would not take.
    void uploadsToRaw() { rt->settings().set("twitter_api_url", raw.url("")); }
    // A request the raw server kept, as the API would read it.
    Seen parsed(const std::string& request) {
        // The text up to the first blank line is the head; without a blank line an empty Seen
        // comes back.
        Seen s;
        size_t split = request.find("\r\n\r\n");
        if (split == std::string::npos) return s;
        std::istringstream head(request.substr(0, split));
        std::string line, version;
        std::getline(head, line);
        std::istringstream(line) >> s.method >> s.path >> version;
        while (std::getline(head, line)) {
            // getline cuts at \n and leaves the \r of the line ending, which would otherwise end
            // up in the header values.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The name ends at the first colon followed by a space, so a value may hold further
            // colons, as an address does.
            size_t colon = line.find(": ");
            if (colon != std::string::npos) s.headers[line.substr(0, colon)] = line.substr(colon + 2);
        }
        s.body = request.substr(split + 4);
        s.authorization = s.headers["Authorization"];
        s.contentType = s.headers["Content-Type"];
        // The parameters come from the Authorization header alone, so a status in a multipart body
        // does not show up in params. The signature is left out because it cannot be part of what
        // it signs.
        Entries entries = headerEntries(s.authorization);
        for (auto& [k, v] : entries)
            if (k != "oauth_signature") s.params[k] = v;
        // Checked with ACCESS_SECRET, so this holds just for requests signed with the token that
        // stored() puts in the row.
        s.signatureGood = signedWell(s.method, raw.url(s.path), entries, ACCESS_SECRET);
        return s;
    }
    // The one upload that a tweet without callbacks sent.
    std::optional<Seen> uploaded() {
        EXPECT_TRUE(answered());
        // One new request may have arrived since the last call: with one upload read before, raw
        // must hold two, and index 1 is returned. On any other number the counter stays put and
        // nullopt comes back, so callers assert on the result before using it.
        auto requests = raw.requests();
        EXPECT_EQ(requests.size(), uploads + 1);
        if (requests.size() != uploads + 1) return std::nullopt;
        return parsed(requests[uploads++]);
    }

    RawServer raw;
    // Number of raw's requests already handed out by uploaded(), and so the index of the next one.
    size_t uploads = 0;
};

// Lets a row of a case table fill in Options in place, naming just the fields it needs.
tf::Options with(std::function<void(tf::Options&)> fill) {
    tf::Options o;
    fill(o);
    return o;
}

TEST_F(TwitterRest, EveryOperationSendsItsSignedRequest) {
    // tweet is wrapped in a lambda because it is overloaded, and std::function cannot pick an
    // overload from the bare name. An id may be a number or text, and 0 counts as given: it goes
    // out as retweet/0.json.
    struct Case {
        const char* name;
        Call call;
        tf::Options options;
        std::string method, path;
        std::map<std::string, std::string> params;
    } cases[] = {
        {"tweet",
         [](auto& o) { tf::tweet(o); },
         with([](auto& o) { o.message = "Up the hill"; }),
         "POST",
         UPDATE,
         {{"status", "Up the hill"}}},
        {"retweet",
         tf::retweet,
         with([](auto& o) { o.id = 1234567890123LL; }),
         "POST",
         "/1.1/statuses/retweet/1234567890123.json",
         {}},
        {"retweet 0",
         tf::retweet,
         with([](auto& o) { o.id = 0; }),
         "POST",
         "/1.1/statuses/retweet/0.json",
         {}},
        {"retweet text",
         tf::retweet,
         with([](auto& o) { o.id = "987"; }),
         "POST",
         "/1.1/statuses/retweet/987.json",
         {}},
        {"searchTweets",
         tf::searchTweets,
         with([](auto& o) { o.q = "hill climb&sprint"; }),
         "GET",
         "/1.1/search/tweets.json",
         {{"q", "hill climb&sprint"}}},
        {"getMentionsTimeline",
         tf::getMentionsTimeline,
         {},
         "GET",
         "/1.1/statuses/mentions_timeline.json",
         {}},
        {"getUserTimeline id",
         tf::getUserTimeline,
         with([](auto& o) {
             // With both given, just user_id is sent.
             o.user_id = "7";
             o.screen_name = "rider";
         }),
         "GET",
         "/1.1/statuses/user_timeline.json",
         {{"user_id", "7"}}},
        {"getUserTimeline name",
         tf::getUserTimeline,
         with([](auto& o) {
             // An empty user_id counts as not given, so screen_name goes out instead.
             o.user_id = "";
             o.screen_name = "rider";
         }),
         "GET",
         "/1.1/statuses/user_timeline.json",
         {{"screen_name", "rider"}}},
        {"getOwnTimeline",
         tf::getOwnTimeline,
         with([](auto& o) { o.screen_name = "someone"; }),
         "GET",
         "/1.1/statuses/user_timeline.json",
         {{"user_id", "42"}}},
        {"getHomeTimeline", tf::getHomeTimeline, {}, "GET", "/1.1/statuses/home_timeline.json", {}},
        {"getRetweetsOfMe", tf::getRetweetsOfMe, {}, "GET", "/1.1/statuses/retweets_of_me.json", {}},
        {"getFollowersOf",
         tf::getFollowersOf,
         with([](auto& o) { o.screen_name = "rider"; }),
         "GET",
         "/1.1/followers/ids.json",
         {{"screen_name", "rider"}}},
        {"getOwnFollowers", tf::getOwnFollowers, {}, "GET", "/1.1/followers/ids.json", {{"user_id", "42"}}},
        {"follow",
         tf::follow,
         with([](auto& o) { o.user_id = "7"; }),
         "POST",
         "/1.1/friendships/create.json",
         {{"user_id", "7"}}},
        {"getFriendsOf",
         tf::getFriendsOf,
         with([](auto& o) { o.user_id = "7"; }),
         "GET",
         "/1.1/friends/ids.json",
         {{"user_id", "7"}}},
        {"getOwnFriends", tf::getOwnFriends, {}, "GET", "/1.1/friends/ids.json", {{"user_id", "42"}}},
        {"getAccount", tf::getAccount, {}, "GET", "/1.1/account/verify_credentials.json", {}},
        {"showUser",
         tf::showUser,
         with([](auto& o) { o.user_id = "7"; }),
         "GET",
         "/1.1/users/show.json",
         {{"user_id", "7"}, {"include_entities", "false"}}},
        {"showUser own",
         tf::showUser,
         {},
         "GET",
         "/1.1/users/show.json",
         {{"user_id", "42"}, {"include_entities", "false"}}},
        {"getFavoritesOf",
         tf::getFavoritesOf,
         with([](auto& o) { o.screen_name = "rider"; }),
         "GET",
         "/1.1/favorites/list.json",
         {{"screen_name", "rider"}}},
        {"getFavoritesOf own",
         tf::getFavoritesOf,
         {},
         "GET",
         "/1.1/favorites/list.json",
         {{"user_id", "42"}}},
    };
    stored();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // server keeps the requests of earlier rows too, so the row's own request is the one past
        // this count.
        size_t before = server.seen().size();
        Heard h = run(c.call, c.options);
        EXPECT_EQ(h.success, 1) << tf::getLastError();
        auto seen = server.seen();
        ASSERT_EQ(seen.size(), before + 1);
        const Seen& s = seen.back();
        EXPECT_EQ(s.method, c.method);
        EXPECT_EQ(s.path, c.path);
        EXPECT_TRUE(s.signatureGood);
        EXPECT_EQ(s.params.at("oauth_token"), ACCESS_TOKEN);
        EXPECT_EQ(ownParams(s), c.params);
    }
    // The stored row spares the operations the authorisation page.
    EXPECT_FALSE(popup->isShown());

    // An id that would climb to another operation stays inside the retweet path.
    server.clear();
    // Resolved as a path, the three .. steps would drop 1, retweet and statuses and end at
    // /1.1/friendships/create.json, the request that follow sends.
    run(tf::retweet, with([](auto& o) { o.id = "1/../../../friendships/create"; }));
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/1.1/statuses/retweet/1/../../../friendships/create.json") << "as sent, encoded";

    // A plain message: the same update, without callbacks to hear of it.
    tf::tweet("Just a message");
    ASSERT_TRUE(answered());
    auto posts = server.seenAt(UPDATE);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_TRUE(posts[0].signatureGood);
    EXPECT_EQ(ownParams(posts[0]), (std::map<std::string, std::string>{{"status", "Just a message"}}));
}

// A call with a missing or empty argument writes one line to the console and stops there: no page,
// no request, and the last error untouched.
TEST_F(TwitterRest, ArgumentErrorsAreConsoleLinesOnly) {
    struct Case {
        const char* name;
        // The operations are called inside lambdas because a std::function holding one directly
        // would lose its default argument.
        std::function<void()> call;
        std::string line;
    } cases[] = {
        {"getUserTimeline", [] { tf::getUserTimeline(); }, USER_KEY_LINE},
        {"getFollowersOf empty",
         [] {
             tf::getFollowersOf(with([](auto& o) {
                 o.user_id = "";
                 o.screen_name = "";
             }));
         },
         USER_KEY_LINE},
        {"follow", [] { tf::follow(); }, USER_KEY_LINE},
        {"getFriendsOf", [] { tf::getFriendsOf(); }, USER_KEY_LINE},
        {"getOwnTimeline without a row", [] { tf::getOwnTimeline(); }, USER_KEY_LINE},
        {"showUser without a row", [] { tf::showUser(); }, USER_KEY_LINE},
        {"getFavoritesOf without a row", [] { tf::getFavoritesOf(); }, USER_KEY_LINE},
        {"retweet", [] { tf::retweet(); },
         "ERROR: you must provide an 'id' argument to function 'retweet()'"},
        {"retweet empty", [] { tf::retweet(with([](auto& o) { o.id = ""; })); },
         "ERROR: you must provide an 'id' argument to function 'retweet()'"},
        {"searchTweets", [] { tf::searchTweets(with([](auto& o) { o.q = ""; })); },
         "ERROR: you must provide a 'q' argument to function 'searchTweets()'"},
        {"tweet", [] { tf::tweet(); }, "ERROR: you must provide a 'message' argument to function 'tweet()'"},
        {"tweet empty", [] { tf::tweet(std::string()); },
         "ERROR: you must provide a 'message' argument to function 'tweet()'"},
        {"tweet empty with a picture", [] { tf::tweet("", "ride.png"); },
         "ERROR: you must provide a 'message' argument to function 'tweet()'"},
        {"tweet of a picture found nowhere", [] { tf::tweet("Look", "nowhere.png"); },
         "ERROR: cannot find the file nowhere.png"},
    };
    // A last_error to keep: an operation before init.
    Heard early;
    // init does not clear the error this leaves, so the cases below can show that they did not
    // write there.
    tf::getHomeTimeline(optionsFor(early));
    ASSERT_TRUE(settle([&] { return early.total() > 0; }));
    ASSERT_EQ(tf::getLastError(), NOT_INITIALIZED);
    init(); // no account has a row, so anything that started would show the page
    // The picture exists, so the case with an empty message and a picture can stop at the message
    // alone.
    ASSERT_TRUE(rt->files().write("ride.png", pictureBytes()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Several rows share the same line, so the count is compared with the one before the call.
        size_t lines = loggedWith(c.line);
        Heard h;
        c.call();
        quiet();
        EXPECT_EQ(loggedWith(c.line), lines + 1);
        EXPECT_EQ(h.total(), 0);
        EXPECT_FALSE(popup->isShown());
        EXPECT_EQ(tf::getLastError(), NOT_INITIALIZED);
    }
    EXPECT_TRUE(server.seen().empty());

    // With callbacks: none of them runs either.
    Heard h;
    tf::Options o = optionsFor(h);
    // First the message is present but empty; after the reset it has no value at all, and the
    // second call has neither user_id nor screen_name.
    o.message = "";
    tf::tweet(o);
    o.message.reset();
    tf::getUserTimeline(o);
    quiet();
    EXPECT_EQ(h.total(), 0);
    EXPECT_TRUE(server.seen().empty());
}

// A user id belongs to the in-app user whose row it came from. alice has a row and bob has none,
// so the id loaded for her must not go out in a request of his.
TEST_F(TwitterRest, TheOwnAccountIsNeverAnotherAccountsUser) {
    init(true);
    ASSERT_TRUE(tf::setAccessToken("alice", ACCESS_TOKEN, ACCESS_SECRET, "42", "alice"));
    tf::Options alice, bob;
    alice.inAppUserId = "alice";
    bob.inAppUserId = "bob";
    ASSERT_EQ(run(tf::getOwnTimeline, alice).success, 1);
    EXPECT_EQ(ownParams(server.seen().back()), (std::map<std::string, std::string>{{"user_id", "42"}}));
    // Confirms that alice's id is the loaded one, without which the checks on bob below would
    // prove little.
    ASSERT_EQ(tf::getUserId(), "42");

    // bob has no row: his own operations stop, with alice's id loaded before.
    const Call own[] = {tf::getOwnTimeline, tf::getOwnFollowers, tf::getOwnFriends, tf::showUser,
                        tf::getFavoritesOf};
    size_t sent = server.seen().size();
    // Each of these needs the account's own id and stops at the console line; none of them opens
    // the authorisation page to get one.
    for (const auto& call : own) {
        size_t lines = loggedWith(USER_KEY_LINE);
        Heard h;
        tf::Options o = optionsFor(h, "bob");
        call(o);
        quiet();
        EXPECT_EQ(loggedWith(USER_KEY_LINE), lines + 1);
        EXPECT_EQ(h.total(), 0);
        EXPECT_FALSE(popup->isShown());
    }
    EXPECT_EQ(server.seen().size(), sent);

    // A tweet for bob authorises him first and then posts once.
    Heard h;
    tf::Options o = optionsFor(h, "bob");
    o.message = "Bob's first ride";
    // Unlike the calls above, tweet sends no user id, so a missing row leads to the page instead
    // of a refusal. The update is posted once after consent() and carries a good signature.
    tf::tweet(o);
    ASSERT_TRUE(pageShown());
    consent();
    ASSERT_TRUE(settle([&] { return h.total() > 0; }));
    EXPECT_EQ(h.success, 1) << tf::getLastError();
    auto posts = server.seenAt(UPDATE);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_TRUE(posts[0].signatureGood);
    EXPECT_EQ(posts[0].params.at("status"), "Bob's first ride");
    EXPECT_TRUE(tf::isAuthorized("bob"));
    // The authorisation has left bob a row, so a call that was refused above now goes through.
    EXPECT_EQ(run(tf::getOwnFriends, bob).success, 1);
    EXPECT_EQ(ownParams(server.seen().back()), (std::map<std::string, std::string>{{"user_id", "42"}}));
}

// The parts of a multipart body, checked as the API would read them.
struct Upload {
    // bytes holds the picture after Base64 decoding, status the text as it stood in the body.
    std::string fileName, bytes, status;
};

// Fills out instead of returning it, because gtest's ASSERT macros need a function that returns
// void. Such a failure ends just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE. The
// body must be a delimiter, the file part, a delimiter, the status part and the closing delimiter,
// in that order.
void parseUpload(const Seen& s, Upload& out) {
    const std::string type = s.contentType;
    std::smatch m;
    static const std::regex form("multipart/form-data; boundary=(MPFD-[0-9a-fA-F]{40})");
    ASSERT_TRUE(std::regex_match(type, m, form)) << type;
    const std::string boundary = m[1];
    const std::string& body = s.body;
    ASSERT_TRUE(body.starts_with("--" + boundary + "\r\n"));
    ASSERT_TRUE(body.ends_with("\r\n--" + boundary + "--"));
    // The first delimiter sits at 0, so a search from 2 finds the next one.
    size_t second = body.find("--" + boundary + "\r\n", 2);
    ASSERT_NE(second, std::string::npos);
    // A delimiter line is two dashes, the boundary and \r\n, hence the 4. With a boundary of 45
    // characters the file part starts at 49.
    std::string file = body.substr(boundary.size() + 4, second - boundary.size() - 4);
    std::string field = body.substr(second + boundary.size() + 4);
    // The closing delimiter has \r\n in front and two more dashes behind, so 6 characters go
    // besides the boundary, 51 in all.
    field.resize(field.size() - boundary.size() - 6);

    static const std::regex fileHead(
        "Content-Disposition: form-data; name=\"media\\[\\]\"; filename=\"([^\"]*)\"\r\n"
        "Content-Type: application/octet-stream\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\n");
    std::smatch h;
    // match_continuous ties the match to the start of the part, so nothing may stand before these
    // headers.
    ASSERT_TRUE(std::regex_search(file, h, fileHead, std::regex_constants::match_continuous)) << file;
    out.fileName = h[1];
    std::string lines = file.substr(h.length(0)), base64;
    ASSERT_TRUE(lines.ends_with("\r\n"));
    // Walks the Base64 line by line; the last line ends in \r\n too. The 308 bytes of
    // pictureBytes() fill five lines of 76 characters and one of 32. An empty line fails, which
    // also rules out a blank line before the delimiter.
    for (size_t at = 0; at < lines.size();) {
        size_t end = lines.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - at, 76u);
        EXPECT_GT(end - at, 0u);
        base64 += lines.substr(at, end - at);
        at = end + 2;
    }
    auto decoded = platform::crypto::base64Decode(base64);
    ASSERT_TRUE(decoded);
    out.bytes = *decoded;
    const std::string statusHead = "Content-Disposition: form-data; name=\"status\"\r\n\r\n";
    ASSERT_TRUE(field.starts_with(statusHead)) << field;
    out.status = field.substr(statusHead.size());
}

TEST_F(TwitterRest, APictureOnlyInTheDocumentsFolderGoesUpAsAMultipartBody) {
    stored();
    const std::string picture = pictureBytes();
    ASSERT_TRUE(rt->files().write("ride.png", picture));
    const std::string answer = "{\"text\":\"posted with a picture\"}";
    uploadsToRaw();
    // The third value asks for a gzip answer, which the last check expects to read back as plain
    // text.
    raw.answerWith({200, answer, true});
    // The line break goes in as \n and is expected in the body as \r\n.
    tf::tweet("line one\nline two", "ride.png");
    auto s = uploaded();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->method, "POST");
    EXPECT_TRUE(s->signatureGood) << "signed over the OAuth parameters alone: " << s->authorization;
    EXPECT_TRUE(s->authorization.starts_with("OAuth "));
    EXPECT_EQ(s->params.count("status"), 0u);
    EXPECT_EQ(s->params.at("oauth_token"), ACCESS_TOKEN);
    EXPECT_EQ(s->headers["Content-Length"], std::to_string(s->body.size()));
    EXPECT_EQ(s->headers["Accept"], "*/*");
    EXPECT_EQ(s->headers["Accept-Encoding"], "gzip");
    EXPECT_EQ(s->headers["Accept-Language"], "en-us");
    EXPECT_EQ(s->headers["Connection"], "keep-alive");
    Upload up;
    ASSERT_NO_FATAL_FAILURE(parseUpload(*s, up));
    // The name sent is ./ followed by the last part of the path.
    EXPECT_EQ(up.fileName, "./ride.png");
    EXPECT_EQ(up.bytes, picture);
    EXPECT_EQ(up.status, "line one\r\nline two");
    EXPECT_EQ(tf::getLastResponse(), answer) << "the gzip answer comes back decoded";
}

TEST_F(TwitterRest, ThePictureIsTheFirstFoundInTheResourceDocumentsAndTemporaryFolders) {
    using platform::Folder;
    // in lists the folders that get a copy, from the one whose copy should go up. With a.png in
    // all three the resource copy wins, and rides/d.png loses its folder and is sent as ./d.png.
    struct Case {
        std::string name;
        std::vector<Folder> in;
        std::string from, fileName;
    } cases[] = {
        {"a.png", {Folder::Temporary, Folder::Documents, Folder::Resource}, "res", "./a.png"},
        {"b.png", {Folder::Temporary, Folder::Documents}, "docs", "./b.png"},
        {"c.png", {Folder::Temporary}, "tmp", "./c.png"},
        {"rides/d.png", {Folder::Documents}, "docs", "./d.png"},
    };
    stored();
    uploadsToRaw();
    rt->files().makeFolder("rides");
    // Each copy ends with the short name of its folder, so the uploaded bytes tell which one was
    // picked.
    const std::map<Folder, std::string> names{
        {Folder::Resource, "res"}, {Folder::Documents, "docs"}, {Folder::Temporary, "tmp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (Folder f : c.in) ASSERT_TRUE(rt->files().write(c.name, pictureBytes() + names.at(f), f));
        tf::tweet("Found it", c.name);
        auto s = uploaded();
        ASSERT_TRUE(s);
        Upload up;
        ASSERT_NO_FATAL_FAILURE(parseUpload(*s, up));
        EXPECT_EQ(up.fileName, c.fileName);
        EXPECT_EQ(up.bytes, pictureBytes() + c.from);
        EXPECT_EQ(up.status, "Found it");
    }

    // A full path, through a link that stays inside the game's folders.
    fs::create_symlink(dir / "tmp" / "c.png", dir / "docs" / "link.png");
    Heard h;
    tf::Options o = optionsFor(h);
    o.message = "By path";
    o.imageFullPath = (dir / "docs" / "link.png").string();
    tf::tweet(o);
    ASSERT_TRUE(settle([&] { return h.total() > 0; }));
    EXPECT_EQ(h.success, 1) << tf::getLastError();
    auto s = uploaded();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->signatureGood);
    Upload up;
    ASSERT_NO_FATAL_FAILURE(parseUpload(*s, up));
    EXPECT_EQ(up.fileName, "./link.png");
    EXPECT_EQ(up.bytes, pictureBytes() + "tmp");
}

TEST_F(TwitterRest, PicturesOutsideTheGameFoldersAreNotFoundAndNothingIsSent) {
    stored();
    uploadsToRaw();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is used.
    std::ofstream(dir / "x.png", std::ios::binary) << pictureBytes(); // beside the folders, in none
    fs::create_symlink("/etc/hostname", dir / "docs" / "out.png");
    // Both links lie in the documents folder but lead out of it; lying inside by name is not
    // enough.
    fs::create_symlink(dir / "x.png", dir / "docs" / "away.png");
    const std::string docs = (dir / "docs").string();
    // names are given to the folder search, paths as full paths. The last path is the documents
    // folder itself, which exists but is no picture file.
    const std::string names[] = {"../x.png", "/etc/hostname", "out.png", "away.png", "", "docs/../x.png"};
    const std::string paths[] = {"/etc/hostname",    docs + "/out.png",     docs + "/away.png",
                                 docs + "/../x.png", docs + "/missing.png", docs};
    // Expects one console line with the name just as the caller wrote it, and no callback, request
    // or page. Both servers are checked, so a request sent to the wrong one would show as well.
    auto refused = [&](const std::string& shown, const std::function<void(const tf::Options&)>& call) {
        SCOPED_TRACE(shown);
        const std::string line = "ERROR: cannot find the file " + shown;
        size_t lines = loggedWith(line);
        Heard h;
        call(optionsFor(h));
        quiet();
        EXPECT_EQ(loggedWith(line), lines + 1);
        EXPECT_EQ(h.total(), 0);
        EXPECT_TRUE(raw.requests().empty());
        EXPECT_TRUE(server.seen().empty());
        EXPECT_FALSE(popup->isShown());
    };
    // This form of tweet takes no callbacks, so the options offered are ignored.
    for (const auto& name : names) refused(name, [&](const tf::Options&) { tf::tweet("Sneaky", name); });
    for (const auto& path : paths)
        refused(path, [&](tf::Options o) {
            // The options arrive by value, so message and path can be added beside the callbacks.
            o.message = "Sneaky";
            o.imageFullPath = path;
            tf::tweet(o);
        });

    // Inside, but too large to read: the operation fails and nothing is sent.
    ASSERT_TRUE(rt->files().write("huge.png", std::string((5u << 20) + 1, 'x')));
    tf::Options o;
    o.message = "Big one";
    o.imageFullPath = rt->files().path("huge.png");
    Heard h = run([](const tf::Options& o) { tf::tweet(o); }, o);
    // The refusals above ran no callback; here onFail runs, and the same words go to the last
    // error.
    EXPECT_EQ(h.fail, 1);
    EXPECT_EQ(tf::getLastError(), "ERROR: cannot find the file " + *o.imageFullPath);
    EXPECT_TRUE(raw.requests().empty());
}

// An errors body counts as a failure even with status 200. The last error is then the body itself,
// while a 401 puts the status in front of it.
TEST_F(TwitterRest, AnErrorAnswerFailsTheOperation) {
    const std::string errors = "{\"errors\":[{\"code\":187,\"message\":\"Status is a duplicate.\"}]}";
    struct Case {
        Answer answer;
        std::string error;
    } cases[] = {
        {{200, errors}, errors + " [source: Twitter API]"},
        {{401, errors}, "HTTP 401 - Response: " + errors + " [source: Twitter API]"},
    };
    stored();
    ASSERT_TRUE(rt->files().write("ride.png", pictureBytes()));
    const std::string picture = rt->files().path("ride.png");
    for (const auto& c : cases) {
        for (bool withPicture : {false, true}) {
            SCOPED_TRACE(c.answer.status);
            SCOPED_TRACE(withPicture);
            // Both servers get the answer, as withPicture decides which one is asked.
            server.apiAnswer = c.answer;
            raw.answerWith(c.answer);
            // The setting lasts from one round to the next, so it is set both ways: the plain
            // tweet after an upload has to go back to server.
            rt->settings().set("twitter_api_url", withPicture ? raw.url("") : server.url(""));
            tf::Options o;
            o.message = "Again";
            if (withPicture) o.imageFullPath = picture;
            Heard h = run([](const tf::Options& o) { tf::tweet(o); }, o);
            EXPECT_EQ(h.fail, 1);
            EXPECT_EQ(h.success, 0);
            EXPECT_EQ(tf::getLastError(), c.error);
        }
    }
}

} // namespace
