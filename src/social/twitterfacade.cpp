/*
 * Runs requests to Twitter on behalf of a stored account and reports how they ended. init() must
 * come first; callbackLoop() then refuses a call while another is busy, starts authorisation if
 * the account has no stored tokens, and otherwise loads them, runs the request and sorts its
 * answer into success or failure. Callbacks are put off through later(), and error texts pass
 * through setError(), which masks secrets. All of it shares one state per game context, which
 * logout() replaces.
 */
#include "social/twitterfacade.hpp"

#include "core/GameContext.hpp"
#include "platform/Crypto.hpp"
#include "platform/Log.hpp"
#include "social/twitterfacadeState.hpp"

namespace twitterfacade {
namespace {

const std::string NOT_INITIALIZED =
    std::string("ERROR: twitterFacade has not been initialized. Please call init().") + SOURCE_FACADE;
const std::string BUSY =
    std::string("ERROR: a request has been sent already, please wait until it ends.") + SOURCE_FACADE;
const std::string NO_RESPONSE = std::string("No response") + SOURCE_FACADE;

// A plain text search, not a JSON parse: {"errors":[]} matches by its key alone, and ERROR in
// capitals matches anywhere in the text.
bool holdsErrorMark(const std::string& text) {
    return text.find("\"error\":") != std::string::npos || text.find("\"errors\":") != std::string::npos ||
           text.find("ERROR") != std::string::npos;
}

void replaceAll(std::string& text, const std::string& secret) {
    const std::string hidden = "[hidden]";
    // An empty string is found at every position, so the loop below would insert marks without
    // end.
    if (secret.empty()) return;
    // The search goes on behind the inserted mark; otherwise a secret such as "hid" would be found
    // inside "[hidden]" again and again.
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + hidden.size()))
        text.replace(at, secret.size(), hidden);
}

} // namespace

// The optional tokens stay engaged after this, so code that goes on using the fields must also
// reset or replace them.
void Fields::wipeSecrets() {
    for (std::string* s :
         {&consumer_secret, &temp_request_token, &temp_request_token_secret, &temp_oauth_access_token})
        platform::crypto::wipe(*s);
    if (access_token) platform::crypto::wipe(*access_token);
    if (access_token_secret) platform::crypto::wipe(*access_token_secret);
}

TwitterFacadeState::TwitterFacadeState() = default;

TwitterFacadeState::~TwitterFacadeState() { f.wipeSecrets(); }

TwitterFacadeState& st() { return core::GameContext::current().moduleState<TwitterFacadeState>(); }

// Runs fn once from a timer after callbackDelay; an empty fn sets no timer. logout() cancels those
// still waiting.
void later(Callback fn) {
    if (!fn) return;
    st().timers.set(
        st().f.callbackDelay, [fn = std::move(fn)](const platform::TimerEvent&) { fn(); }, 1);
}

// Masks only the secrets held at this moment, so a text has to pass through here before its tokens
// are wiped or replaced.
std::string redact(std::string text) {
    const Fields& f = st().f;
    for (const std::string* s : {&f.consumer_secret, &f.temp_request_token, &f.temp_request_token_secret,
                                 &f.temp_oauth_access_token})
        replaceAll(text, *s);
    if (f.access_token) replaceAll(text, *f.access_token);
    if (f.access_token_secret) replaceAll(text, *f.access_token_secret);
    return text;
}

void setError(const std::string& text) {
    st().f.last_error = redact(text);
    platform::logLine(st().f.last_error);
}

std::string networkError(const platform::HttpResponse& r) {
    return (r.errorText.empty() ? std::string("flight mode?") : r.errorText) + SOURCE_HTTP;
}

void init(const std::string& consumerKey, const std::string& consumerSecret, const std::string& callbackUrl,
          bool multiAccount) {
    Fields& f = st().f;
    // A later init() with false does not take back an earlier true.
    if (multiAccount) f.single_account = false;
    f.consumer_key = consumerKey;
    // Wiped first, because the assignment may free the old buffer with the secret still in it.
    platform::crypto::wipe(f.consumer_secret);
    f.consumer_secret = consumerSecret;
    f.callback_url = callbackUrl;
    if (!st().store.createTable()) platform::logLine("twitterfacade: the token store could not be set up");
    f.initialized = true;
}

void logout() {
    TwitterFacadeState& s = st();
    // Cancelled first, so that no callback queued before the logout fires into the fresh state.
    s.timers.cancelAll();
    // The count lives outside Fields, so the reset below does not set it back and each logout
    // gives a new number.
    ++s.generation;
    closeAuthorisationPage(); // it belongs to the state that goes
    s.store.removeFile();
    // Must come before the reset, which drops the strings without clearing their memory.
    s.f.wipeSecrets();
    s.f = Fields{};
    // A fresh empty file; its table comes back with the next init.
    s.store.ensureOpen();
}

// Needs both halves. Each is encoded before the join, so the bare colon can only be the separator:
// "a:b" and "c" give "a%3Ab:c".
std::optional<std::string> getAccessToken() {
    const Fields& f = st().f;
    if (!f.access_token || !f.access_token_secret) return std::nullopt;
    return formEncode(*f.access_token) + ":" + formEncode(*f.access_token_secret);
}

std::string getUserId() { return st().f.twitter_user_id; }
std::string getLastResponse() { return st().f.last_response.value_or(std::string()); }
std::string getLastError() { return st().f.last_error; }
std::vector<StoredAccount> returnAllStoredAccounts() { return st().store.accounts(); }
// A reference, so assigning to it changes the delay of callbacks set from then on, until logout()
// restores the default.
int& callbackDelay() { return st().f.callbackDelay; }

bool isAuthorized(const std::string& inAppUserId) { return st().store.lastRow(inAppUserId).has_value(); }

bool loadAccessTokenAndUserId(const std::string& inAppUserId) {
    Fields& f = st().f;
    auto row = st().store.lastRow(inAppUserId);
    if (f.access_token) platform::crypto::wipe(*f.access_token);
    if (f.access_token_secret) platform::crypto::wipe(*f.access_token_secret);
    // Without a row nothing stays loaded, so no operation runs on another account's tokens.
    f.access_token.reset();
    f.access_token_secret.reset();
    f.twitter_user_id.clear();
    f.twitter_screen_name.clear();
    if (!row) return false;
    f.access_token = std::move(row->token);
    f.access_token_secret = std::move(row->secret);
    f.twitter_user_id = std::move(row->userId);
    f.twitter_screen_name = std::move(row->screenName);
    return true;
}

bool setAccessToken(const std::string& inAppUserId, const std::string& token, const std::string& tokenSecret,
                    const std::string& userId, const std::string& screenName) {
    return st().store.addRow(inAppUserId, {token, tokenSecret, userId, screenName});
}

void callbackLoop(Request request, Callback repeat, const Options& options) {
    TwitterFacadeState& s = st();
    if (!s.f.initialized) {
        setError(NOT_INITIALIZED);
        later(options.onFail);
        return;
    }
    if (s.f.busy && !s.f.performing_client_callback) {
        setError(BUSY);
        later(options.onBusy);
        return;
    }
    // The caller's id counts only with several accounts; in single-account mode, or when it is
    // missing or empty, the default user stands in.
    std::string id = DEFAULT_USER;
    if (!s.f.single_account && options.inAppUserId && !options.inAppUserId->empty())
        id = *options.inAppUserId;
    if (!isAuthorized(id)) {
        // The request is not run on this path; authorisation gets the repeat callback instead.
        startAuthorisation(id, std::move(repeat), options);
        return;
    }
    loadAccessTokenAndUserId(id);
    // Cleared so that the handler can tell this request's answer from one left by the last.
    s.f.last_response.reset();
    // The options are captured by value, as the answer may come after the caller's are gone; the
    // fields are fetched anew for the same reason.
    request(guarded([options](int status) {
        Fields& f = st().f;
        // Tested first: a request without an answer may also have left no response text, and the
        // next branch would then overwrite its error with the general one.
        if (status == 0) { // no answer: the request has said why
            later(options.onFail);
        } else if (!f.last_response) {
            setError(NO_RESPONSE);
            later(options.onFail);
        } else if (status != 200 || holdsErrorMark(*f.last_response)) {
            // A failure status fails even when its text carries none of the marks.
            setError(*f.last_response + SOURCE_API);
            later(options.onFail);
        } else {
            later(options.onSuccess);
        }
    }));
}

} // namespace twitterfacade
