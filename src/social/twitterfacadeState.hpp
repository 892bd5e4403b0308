#pragma once
#include "core/TimerManager.hpp"
#include "platform/Files.hpp"
#include "social/twitterfacade.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace platform {
class Runtime;
}

namespace twitterfacade {

// The SQLite file of the authorised accounts. Open from first use until the exit event; the
// token and its secret are sealed with AES-256-GCM under the platform key STORE_KEY, bound to
// their column and in-app user id.
class TokenStore {
public:
    struct Row {
        std::string token, secret, userId, screenName;
    };

    TokenStore() = default;
    ~TokenStore();
    TokenStore(const TokenStore&) = delete;
    TokenStore& operator=(const TokenStore&) = delete;

    bool ensureOpen();
    bool createTable();
    bool addRow(const std::string& inAppUserId, const Row& row);
    // The id's last row whose sealed cells open; a cell that does not is logged once.
    std::optional<Row> lastRow(const std::string& inAppUserId);
    std::vector<StoredAccount> accounts();
    // Closes the store and deletes its file.
    void removeFile();
    void close();

private:
    sqlite3* open();
    std::optional<std::string> seal(const std::string& column, const std::string& inAppUserId,
                                    const std::string& plain);
    std::optional<std::string> unseal(const std::string& column, const std::string& inAppUserId,
                                      const std::string& cell);
    // The row's token and secret when both cells open.
    std::optional<Row> opened(const std::string& inAppUserId, const std::string& tokenCell,
                              const std::string& secretCell);

    sqlite3* m_db = nullptr;
    platform::Runtime* m_rt = nullptr; // the runtime whose exit closes the store
    uint64_t m_exitListener = 0;
};

// The client's fields as they are at start; logout puts them all back.
struct Fields {
    bool initialized = false;
    bool single_account = true;
    bool busy = false;
    bool performing_client_callback = false;
    std::string consumer_key, consumer_secret, callback_url;
    // The account loaded last.
    std::optional<std::string> access_token, access_token_secret;
    std::string twitter_user_id, twitter_screen_name;
    // The authorisation running.
    std::string temp_request_token, temp_request_token_secret, temp_oauth_access_token;
    std::string temp_request_in_app_user_id;
    Callback temp_request_client_callback, temp_request_on_cancel, temp_request_on_error;
    bool page_shown = false; // the authorisation page is the web popup in view
    std::string last_error;
    std::optional<std::string> last_response;
    int callbackDelay = 20;

    // Clears the secrets' bytes before the fields go.
    void wipeSecrets();
};

struct TwitterFacadeState {
    TwitterFacadeState();
    ~TwitterFacadeState();

    Fields f;
    TokenStore store;
    TimerManager timers; // the delayed callbacks
    // Answers and page loads of an older state (before a logout) are dropped.
    uint64_t generation = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

TwitterFacadeState& st();

// Runs `fn` after callbackDelay; nothing when empty.
void later(Callback fn);
// Wraps an answer or page event so that it does nothing once the state has gone or logged out.
template <typename Fn> auto guarded(Fn fn) {
    TwitterFacadeState& s = st();
    std::weak_ptr<bool> alive = s.alive;
    uint64_t generation = s.generation;
    return [&s, alive, generation, fn = std::move(fn)](auto&&... args) {
        if (alive.expired() || s.generation != generation) return;
        fn(std::forward<decltype(args)>(args)...);
    };
}
// The text with every secret the client holds replaced, for a log line, `last_error` or
// `last_response`.
std::string redact(std::string text);
// `last_error` set (hidden secrets) and logged.
void setError(const std::string& text);
// The parameters of every signed request; empty when no nonce could be made.
std::optional<Params> commonParams();

inline constexpr const char* SOURCE_FACADE = " [source: twitterFacade]";
inline constexpr const char* SOURCE_API = " [source: Twitter API]";
inline constexpr const char* SOURCE_HTTP = " [source: network]";
inline const std::string NO_ACCESS_TOKEN = std::string("ERROR: no oAuth access token found") + SOURCE_FACADE;
inline const std::string NOT_SIGNED = std::string("ERROR: the request could not be signed") + SOURCE_FACADE;

// Asks for a request token, shows the authorisation page and stores the account's row; then
// `repeat`, or the options' onUserCancel or onFail.
void startAuthorisation(const std::string& inAppUserId, Callback repeat, const Options& options);
// Closes the authorisation page when it is in view.
void closeAuthorisationPage();

// An image to upload, by its folder and its name there.
struct ImageFile {
    platform::Folder folder;
    std::string name;
};
// Larger than any picture the API takes.
inline constexpr uint64_t MAX_IMAGE_BYTES = 5u << 20;
// Where the file at `fullPath` lies once links are resolved, when that is inside one of the
// game's three folders.
std::optional<ImageFile> imageInFolders(const std::string& fullPath);

// The last_error of a request that got no answer.
std::string networkError(const platform::HttpResponse& r);

} // namespace twitterfacade
