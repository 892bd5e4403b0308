/*
 * Turns each public operation into a method, a path and parameters, and hands them to callbackLoop
 * through `send`. Arguments are checked before that, so a failed check ends in a console line and
 * starts neither a request nor an authorisation. Operations on a user go through onUser, and the
 * own-account variants first let ownAccount fill in the stored Twitter id. `send` also passes the
 * operation itself along with its options, so that it can run again from the start once the
 * account is authorised.
 */
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "social/twitterfacade.hpp"
#include "social/twitterfacadeState.hpp"

#include <filesystem>

namespace twitterfacade {
namespace {

namespace fs = std::filesystem;
using Operation = void (*)(const Options&);

const char* const NO_USER_KEY =
    "ERROR: you must provide either a 'user_id' or a 'screen_name' argument to this function";
const char* const NO_ID = "ERROR: you must provide an 'id' argument to function 'retweet()'";
const char* const NO_QUERY = "ERROR: you must provide a 'q' argument to function 'searchTweets()'";
const char* const NO_MESSAGE = "ERROR: you must provide a 'message' argument to function 'tweet()'";
const std::string NO_FILE = "ERROR: cannot find the file ";

// The order decides which file wins when the same name exists in several folders.
constexpr platform::Folder kImageFolders[] = {platform::Folder::Resource, platform::Folder::Documents,
                                              platform::Folder::Temporary};

// An option that is present but empty counts as missing.
bool given(const std::optional<std::string>& value) { return value && !value->empty(); }

// One signed request in the operation frame; after an authorisation `self` runs again.
void send(Operation self, const Options& options, const std::string& method, const std::string& path,
          Params params = {}, std::string imagePath = {}) {
    // Everything is captured by value because the request may run after this call has returned.
    // The address is built only when the request runs, so it uses the setting of that moment.
    callbackLoop(
        [method, path, params = std::move(params), imagePath = std::move(imagePath)](RequestDone done) {
            makeOAuthRequest(std::move(done), apiUrl(path), params, method, imagePath);
        },
        [self, options] { self(options); }, options);
}

// The user's parameter, or the console line when the options name no user.
std::optional<Params> userKey(const Options& options) {
    // `user_id` wins when both are given; `screen_name` is then not sent.
    if (given(options.user_id)) return Params{{"user_id", *options.user_id}};
    if (given(options.screen_name)) return Params{{"screen_name", *options.screen_name}};
    platform::logLine(NO_USER_KEY);
    return std::nullopt;
}

// Loads the own account's row and aims the options at its Twitter user. An account without a
// row leaves the id empty, so the operation stops rather than look up another account's user.
Options ownAccount(Options options) {
    // In single-account mode a given `inAppUserId` is ignored.
    bool named = !st().f.single_account && given(options.inAppUserId);
    loadAccessTokenAndUserId(named ? *options.inAppUserId : std::string(DEFAULT_USER));
    options.user_id = st().f.twitter_user_id;
    // Dropped so that userKey cannot fall back to the caller's screen name when the stored id is
    // empty.
    options.screen_name.reset();
    return options;
}

// When userKey finds no user it has already written the console line, so nothing more happens
// here.
void onUser(Operation self, const Options& options, const std::string& method, const std::string& path) {
    if (auto key = userKey(options)) send(self, options, method, path, std::move(*key));
}

} // namespace

// Both paths are resolved before they are compared, so a link inside a folder that leads out of it
// is refused. canonical also fails for a missing file, which gives nullopt.
std::optional<ImageFile> imageInFolders(const std::string& fullPath) {
    std::error_code ec;
    fs::path real = fs::canonical(fullPath, ec);
    if (ec || !fs::is_regular_file(real, ec)) return std::nullopt;
    auto& files = platform::Runtime::current().files();
    for (auto folder : kImageFolders) {
        // A folder that is not set or cannot be resolved is skipped; the others can still match.
        if (files.folder(folder).empty()) continue;
        fs::path root = fs::canonical(files.folder(folder), ec);
        if (ec) continue;
        // With the root "/data/docs", "/data/docs/pics/a.png" becomes "pics/a.png" and is
        // accepted, while "/data/docs2/a.png" becomes "../docs2/a.png" and is refused. A plain
        // comparison of text prefixes would let the second one in.
        fs::path inside = real.lexically_relative(root);
        if (inside.empty() || *inside.begin() == ".." || inside == ".") continue;
        return ImageFile{folder, inside.string()};
    }
    return std::nullopt;
}

void tweet(const std::string& message, const std::string& imageName) {
    auto& files = platform::Runtime::current().files();
    // Only a name inside one of the game's folders: never a path of its own.
    if (platform::Files::isSafeName(imageName)) {
        for (auto folder : kImageFolders) {
            // A file that exists but resolves to a place outside the folders does not end the
            // search; the next folder is tried.
            std::string path = files.path(imageName, folder);
            if (files.folder(folder).empty() || !files.exists(imageName, folder) || !imageInFolders(path))
                continue;
            Options options;
            options.message = message;
            options.imageFullPath = path;
            tweet(options);
            return;
        }
    }
    platform::logLine(NO_FILE + imageName);
}

void tweet(const std::string& message) {
    Options options;
    options.message = message;
    tweet(options);
}

void tweet(const Options& options) {
    if (!given(options.message)) {
        platform::logLine(NO_MESSAGE);
        return;
    }
    Params status{{"status", *options.message}};
    if (!given(options.imageFullPath)) {
        // The name `tweet` is overloaded; the parameter type Operation selects the version that
        // takes Options.
        send(tweet, options, "POST", "/1.1/statuses/update.json", std::move(status));
        return;
    }
    // Checked here so that a bad path costs no authorisation. The file is looked up again when the
    // body is built, as it may have gone by then.
    if (!imageInFolders(*options.imageFullPath)) {
        platform::logLine(NO_FILE + *options.imageFullPath);
        return;
    }
    send(tweet, options, "POST", "/1.1/statuses/update_with_media.json", std::move(status),
         *options.imageFullPath);
}

// The id becomes part of the path and not a parameter: the id 123 posts to ".../retweet/123.json".
void retweet(const Options& options) {
    if (!options.id || options.id->text.empty()) {
        platform::logLine(NO_ID);
        return;
    }
    // Encoded, so that an id cannot lead the request to another path.
    send(retweet, options, "POST", "/1.1/statuses/retweet/" + encode_parameter(options.id->text) + ".json");
}

void searchTweets(const Options& options) {
    if (!given(options.q)) {
        platform::logLine(NO_QUERY);
        return;
    }
    send(searchTweets, options, "GET", "/1.1/search/tweets.json", {{"q", *options.q}});
}

void getMentionsTimeline(const Options& options) {
    send(getMentionsTimeline, options, "GET", "/1.1/statuses/mentions_timeline.json");
}

void getUserTimeline(const Options& options) {
    onUser(getUserTimeline, options, "GET", "/1.1/statuses/user_timeline.json");
}

void getHomeTimeline(const Options& options) {
    send(getHomeTimeline, options, "GET", "/1.1/statuses/home_timeline.json");
}

void getRetweetsOfMe(const Options& options) {
    send(getRetweetsOfMe, options, "GET", "/1.1/statuses/retweets_of_me.json");
}

void getFollowersOf(const Options& options) {
    onUser(getFollowersOf, options, "GET", "/1.1/followers/ids.json");
}

void follow(const Options& options) { onUser(follow, options, "POST", "/1.1/friendships/create.json"); }

void getFriendsOf(const Options& options) { onUser(getFriendsOf, options, "GET", "/1.1/friends/ids.json"); }

// The repeat after an authorisation is getUserTimeline with the id already filled in, so
// ownAccount does not run twice.
void getOwnTimeline(const Options& options) { getUserTimeline(ownAccount(options)); }

void getOwnFollowers(const Options& options) { getFollowersOf(ownAccount(options)); }

void getOwnFriends(const Options& options) { getFriendsOf(ownAccount(options)); }

// The frame loads the own account's row itself.
void getAccount(const Options& options) {
    send(getAccount, options, "GET", "/1.1/account/verify_credentials.json");
}

void showUser(const Options& options) {
    // The filled-in copy `o` is what `send` repeats, so a second run finds `user_id` given and
    // skips ownAccount.
    Options o = given(options.user_id) ? options : ownAccount(options);
    // Only `user_id` counts here: a `screen_name` alone leads to the own account.
    if (!given(o.user_id)) {
        platform::logLine(NO_USER_KEY);
        return;
    }
    send(showUser, o, "GET", "/1.1/users/show.json",
         {{"user_id", *o.user_id}, {"include_entities", "false"}});
}

void getFavoritesOf(const Options& options) {
    // Tested before ownAccount is called, because that would replace the user the caller named.
    bool someone = given(options.user_id) || given(options.screen_name);
    onUser(getFavoritesOf, someone ? options : ownAccount(options), "GET", "/1.1/favorites/list.json");
}

} // namespace twitterfacade
