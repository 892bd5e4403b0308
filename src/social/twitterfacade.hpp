#pragma once
#include "platform/Http.hpp"

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The game's own client of the Twitter REST API over OAuth 1.0a: each in-app account is
// authorised once in a full-screen web page, its access token kept encrypted in the token
// store, every request signed with HMAC-SHA1, every outcome reported through a callback that
// runs `callbackDelay` ms later. Its state lives in the current core::GameContext.
namespace twitterfacade {

using Callback = std::function<void()>;
// Key-value entries of a request, in the caller's order.
using Params = std::vector<std::pair<std::string, std::string>>;

// A tweet's id, given as a number or as its text.
struct TweetId {
    TweetId(std::string s) : text(std::move(s)) {}
    TweetId(const char* s) : text(s ? s : "") {}
    template <std::integral T> TweetId(T n) : text(std::to_string(n)) {}
    std::string text;
};

// The options of an operation; a callback left empty is not called, a key left out is missing.
struct Options {
    Callback onSuccess, onFail, onUserCancel, onBusy;
    std::optional<std::string> inAppUserId;            // multi-account mode only
    std::optional<std::string> message, imageFullPath; // tweet
    std::optional<TweetId> id;                         // retweet
    std::optional<std::string> q;                      // searchTweets
    std::optional<std::string> user_id, screen_name;   // the operations on a user
};

struct StoredAccount {
    std::string inapp_id, twitter_user_id, twitter_screen_name;
};

inline constexpr const char* STORE_FILE = "twitterFacade.sqlite";
inline constexpr const char* DEFAULT_USER = "defaultUser";
// The platform key that the token columns are sealed under.
inline constexpr const char* STORE_KEY = "twitter_token_store";

// A second call keeps multi-account mode once a first one switched it on.
void init(const std::string& consumerKey, const std::string& consumerSecret, const std::string& callbackUrl,
          bool multiAccount = false);
// Deletes the token store, opens a new empty one and puts every field back as at start; what is
// still running for the old state reports nothing.
void logout();
// Form-encoded token ":" form-encoded secret of the account loaded last; for this process only.
std::optional<std::string> getAccessToken();
std::string getUserId();
std::string getLastResponse();
std::string getLastError();
std::vector<StoredAccount> returnAllStoredAccounts();
// Milliseconds between an outcome and its callback (20).
int& callbackDelay();

// The REST operations. Each checks its arguments (a failed check is a console line only: no
// request, no callback), then sends one signed request, after an authorisation when the account
// has none; the outcome comes through the callbacks and getLastResponse / getLastError.

// The image name is looked for in the resource, documents and temporary folders, in that order.
void tweet(const std::string& message, const std::string& imageName);
void tweet(const std::string& message);
// `imageFullPath` is taken only when, links resolved, it lies inside one of those folders.
void tweet(const Options& options = {});
void retweet(const Options& options = {});
void searchTweets(const Options& options = {});
void getMentionsTimeline(const Options& options = {});
void getUserTimeline(const Options& options = {});
void getHomeTimeline(const Options& options = {});
void getRetweetsOfMe(const Options& options = {});
void getFollowersOf(const Options& options = {});
void follow(const Options& options = {});
void getFriendsOf(const Options& options = {});
// The own account's operations: that of `inAppUserId` in multi-account mode, else DEFAULT_USER.
void getOwnTimeline(const Options& options = {});
void getOwnFollowers(const Options& options = {});
void getOwnFriends(const Options& options = {});
void getAccount(const Options& options = {});
// Without `user_id`, the own account.
void showUser(const Options& options = {});
// Without `user_id` and `screen_name`, the own account.
void getFavoritesOf(const Options& options = {});

// What the REST operations are built from.

// The HTTP status a signed request was answered with; 0 when there was no answer (then
// `last_error` says why).
using RequestDone = std::function<void(int status)>;
using Request = std::function<void(RequestDone)>;

// The frame of every operation: not initialised, busy, then the account's request, or the
// authorisation first and then `repeat`.
void callbackLoop(Request request, Callback repeat, const Options& options);
// One request signed with the loaded account's token; with an image path a multipart upload
// whose entries travel unsigned in the body and whose OAuth parameters go in the header.
void makeOAuthRequest(RequestDone onDone, const std::string& url, const Params& params,
                      const std::string& method, const std::string& imagePath = {});
// `params` may hold `oauth_token_secret`, which only keys the signature. The header value with
// `asHeader`; otherwise the signed address (GET) or the signed form body (POST). Empty when
// the method is neither GET nor POST.
std::string oAuthSign(const std::string& url, const std::string& method, Params params,
                      const std::string& consumerSecret, bool asHeader);
// The signature base string of the parameters (without `oauth_token_secret`).
std::string oAuthBaseString(const std::string& url, const std::string& method, const Params& params);
// 20 bytes of the system's secure generator as 40 hex digits in Base64; empty when it gives
// none, and then nothing may be signed.
std::string get_nonce();
std::string get_timestamp();
std::string encode_parameter(std::string_view text);
// Form encoding of getAccessToken: CRLF line ends, "+" for a blank.
std::string formEncode(std::string_view text);
// The API host's address of a path, from the setting `twitter_api_url`.
std::string apiUrl(std::string_view path);

// Sends a signed request: the form body of a POST, the signed address of a GET, or the given
// headers and body of a multipart POST.
void rawRequestEnhanced(const std::string& method, const std::string& url, std::string body,
                        std::vector<std::pair<std::string, std::string>> headers,
                        std::function<void(const platform::HttpResponse&)> done);

bool isAuthorized(const std::string& inAppUserId);
// Copies the id's last row into the loaded account; an id without a row leaves none loaded.
bool loadAccessTokenAndUserId(const std::string& inAppUserId);
bool setAccessToken(const std::string& inAppUserId, const std::string& token, const std::string& tokenSecret,
                    const std::string& userId, const std::string& screenName);

void getNewOAuthRequestToken(const std::string& callbackUrl, Callback onSuccess, Callback onFail);
// Whether the authorisation page may load `address`.
bool authorizationCallbackListener(const std::string& address);
void getOAuthAccessToken(Callback onDone, const std::string& verifier);
// Entries split at the second separator, key from value at the first, both form-decoded;
// the last of a key wins.
std::map<std::string, std::string> responseToTable(std::string_view text,
                                                   std::pair<char, char> separators = {'=', '&'});

} // namespace twitterfacade
