/*
 * Walks one account through OAuth 1.0a: a request token is fetched, the user approves it in a web
 * page, and the verifier that comes back is exchanged for an access token, which is stored.
 * startAuthorisation puts the account, the operation to repeat and the caller's callbacks into the
 * `temp_` fields, where the later steps find them, since those run in callbacks after it has
 * returned. authorizationCallbackListener judges each page load and so decides whether the flow
 * goes on, ends or stays on the page. Success and failure both pass through endAuthorisation,
 * which wipes the flow's secrets and clears `busy`.
 */
#include "platform/Crypto.hpp"
#include "platform/WebPopup.hpp"
#include "social/twitterfacade.hpp"
#include "social/twitterfacadeState.hpp"

#include <algorithm>
#include <cctype>

namespace twitterfacade {
namespace {

const std::string NO_REQUEST_TOKEN = std::string("ERROR: no oAuth request token found") + SOURCE_FACADE;
const std::string NO_PAGE = std::string("ERROR: the authorisation page cannot be shown") + SOURCE_FACADE;
const std::string PAGE_ERROR =
    std::string("ERROR: the authorisation page could not be loaded") + SOURCE_FACADE;
const std::string NOT_STORED = std::string("ERROR: the account could not be stored") + SOURCE_FACADE;

// The parts of an address that say where it leads.
struct Address {
    // Stays false for a text that could not be taken apart; the page checks below then match
    // nothing.
    bool ok = false;
    std::string scheme, host, path, query;
    // The written port, else 443 for https, 80 for http and 0 for another scheme.
    int port = 0;
};

// The lambda takes an unsigned char because std::tolower is undefined for the negative values a
// plain char can have.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

Address parseAddress(const std::string& text) {
    Address a;
    size_t colon = text.find("://");
    if (colon == std::string::npos || colon == 0) return a;
    a.scheme = lower(text.substr(0, colon));
    size_t hostAt = colon + 3;
    size_t end = text.find_first_of("/?#", hostAt);
    std::string authority = text.substr(hostAt, end == std::string::npos ? std::string::npos : end - hostAt);
    // A user part ("twitter.com@elsewhere") only disguises the host.
    if (authority.empty() || authority.find('@') != std::string::npos) return a;
    // A colon counts as the port's only when no "]" follows it: "[::1]:8080" gives port 8080,
    // while the last colon of "[::1]" belongs to the host.
    size_t portAt = authority.rfind(':');
    if (portAt != std::string::npos && authority.find(']', portAt) == std::string::npos) {
        std::string digits = authority.substr(portAt + 1);
        // At most five digits, so std::stoi can neither throw nor overflow.
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return a;
        a.port = std::stoi(digits);
        authority.resize(portAt);
    } else {
        a.port = a.scheme == "https" ? 443 : a.scheme == "http" ? 80 : 0;
    }
    a.host = lower(authority);
    std::string rest = end == std::string::npos ? std::string() : text.substr(end);
    rest = rest.substr(0, rest.find('#'));
    size_t q = rest.find('?');
    a.path = rest.substr(0, q);
    // An address without a path equals one with "/", so both forms of the callback address compare
    // as the same.
    if (a.path.empty()) a.path = "/";
    if (q != std::string::npos) a.query = rest.substr(q + 1);
    a.ok = !a.host.empty();
    return a;
}

bool isLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "[::1]" || host == "localhost";
}

// "twitter.com" of "api.twitter.com"; empty for an address or a host with no parent to share.
std::string parentDomain(const std::string& host) {
    // A numeric IPv4 host, or one with a colon, has no domain hierarchy: cutting at its first dot
    // would give a meaningless parent.
    if (host.find_first_not_of("0123456789.") == std::string::npos || host.find(':') != std::string::npos)
        return {};
    size_t dot = host.find('.');
    // A host of two labels is refused too, as its parent would be a bare "com" and every host
    // under that would pass.
    if (dot == std::string::npos || host.find('.', dot + 1) == std::string::npos) return {};
    return host.substr(dot + 1);
}

// https pages on the API host or its parent domain; plain http on a loopback API host only.
bool isTwitterPage(const Address& a) {
    // The API address is read from the setting on each call, so the accepted pages follow
    // `twitter_api_url`.
    Address api = parseAddress(apiUrl(""));
    if (!a.ok || !api.ok) return false;
    if (a.scheme != "https" && !(a.scheme == "http" && isLoopback(a.host))) return false;
    // The API host itself must match in scheme and port as well; this is the one way in for a
    // loopback page over http.
    if (a.host == api.host && a.port == api.port && a.scheme == api.scheme) return true;
    std::string parent = parentDomain(api.host);
    // The dot before the parent matters: with the parent "twitter.com", "mobile.twitter.com"
    // passes and "nottwitter.com" does not.
    bool inParent = !parent.empty() &&
                    (a.host == parent || (a.host.size() > parent.size() && a.host.ends_with("." + parent)));
    return inParent && a.scheme == "https" && a.port == 443;
}

// The query is left out of the comparison because it carries the answer.
bool isCallback(const Address& a, const Address& callback) {
    return a.ok && callback.ok && a.scheme == callback.scheme && a.host == callback.host &&
           a.port == callback.port && a.path == callback.path;
}

void wipeTable(std::map<std::string, std::string>& table) {
    for (auto& [k, v] : table) platform::crypto::wipe(v);
}

// Ends the running authorisation: the secrets of the flow are wiped and `busy` clears.
void endAuthorisation() {
    // Also runs after a successful exchange, so whatever is still needed from these fields has to
    // be taken out before the call.
    Fields& f = st().f;
    platform::crypto::wipe(f.temp_request_token);
    platform::crypto::wipe(f.temp_request_token_secret);
    platform::crypto::wipe(f.temp_oauth_access_token);
    f.temp_request_in_app_user_id.clear();
    f.temp_request_client_callback = nullptr;
    f.temp_request_on_cancel = nullptr;
    f.temp_request_on_error = nullptr;
    f.busy = false;
}

// After callbackDelay: the flow ends and the caller hears of it, when it asked to.
void endLater(bool cancelled) {
    later([cancelled] {
        Fields& f = st().f;
        // Copied first, since endAuthorisation empties both callbacks. `busy` is clear by the time
        // the callback runs, so it can start another operation.
        Callback tell = cancelled ? f.temp_request_on_cancel : f.temp_request_on_error;
        endAuthorisation();
        if (tell) tell();
    });
}

// The error is set at once and the callback follows after the delay, so onFail can already read it
// through getLastError.
void failLater(const std::string& error) {
    setError(error);
    endLater(false);
}

void showAuthorisationPage() {
    // Without a popup no page event would ever end the flow, so it fails here instead of staying
    // busy.
    auto* popup = platform::currentWebPopup();
    if (!popup) {
        failLater(NO_PAGE);
        return;
    }
    platform::WebPopupOptions o;
    o.rect = platform::WebRect::fullScreen();
    o.address = apiUrl("/oauth/authorize?oauth_token=") + encode_parameter(st().f.temp_request_token);
    auto ask = guarded(
        [](const std::string& address, bool* allowed) { *allowed = authorizationCallbackListener(address); });
    o.onLoadRequest = [ask](const std::string& address) {
        bool allowed = false; // a page of a state gone loads nothing
        ask(address, &allowed);
        return allowed;
    };
    // Nothing else could dismiss the page: it closes and the flow fails.
    o.onLoadError = guarded([](const std::string&, const std::string&) {
        closeAuthorisationPage();
        failLater(PAGE_ERROR);
    });
    o.closeOnRefusal = true;
    o.backKeyCloses = false;
    // Set before show(): should the first load be refused during that call, the listener's reset
    // to false is not overwritten afterwards.
    st().f.page_shown = true;
    popup->show(std::move(o));
}

} // namespace

void closeAuthorisationPage() {
    Fields& f = st().f;
    auto* popup = platform::currentWebPopup();
    // `page_shown` keeps this from closing a popup that was opened for something other than the
    // authorisation.
    if (f.page_shown && popup && popup->isShown()) popup->close();
    f.page_shown = false;
}

void startAuthorisation(const std::string& inAppUserId, Callback repeat, const Options& options) {
    Fields& f = st().f;
    // Set before the request token is asked for, so that a second operation gets onBusy.
    f.busy = true;
    // The answer arrives long after this call, so the account is noted now; setAccessToken later
    // stores the tokens under this id.
    f.temp_request_in_app_user_id = inAppUserId;
    f.temp_request_client_callback = std::move(repeat);
    f.temp_request_on_cancel = options.onUserCancel;
    f.temp_request_on_error = options.onFail;
    // getNewOAuthRequestToken has already set the error and waited the delay when this runs, so
    // the steps of endLater are done directly and without a second wait.
    getNewOAuthRequestToken(f.callback_url, showAuthorisationPage, [] {
        // A failed request-token step ends the flow.
        Callback tell = st().f.temp_request_on_error;
        endAuthorisation();
        if (tell) tell();
    });
}

void getNewOAuthRequestToken(const std::string& callbackUrl, Callback onSuccess, Callback onFail) {
    Fields& f = st().f;
    // With the old token gone, authorizationCallbackListener refuses every page until a new one
    // has arrived.
    platform::crypto::wipe(f.temp_request_token);
    platform::crypto::wipe(f.temp_request_token_secret);
    auto params = commonParams();
    if (!params) {
        setError(NOT_SIGNED);
        later(onFail);
        return;
    }
    params->emplace_back("oauth_callback", callbackUrl);
    std::string url = apiUrl("/oauth/request_token");
    // No token secret exists yet, so the signing key is the encoded consumer secret followed by a
    // bare "&".
    std::string body = oAuthSign(url, "POST", std::move(*params), f.consumer_secret, false);
    rawRequestEnhanced(
        "POST", url, std::move(body), {}, [onSuccess, onFail](const platform::HttpResponse& r) {
            if (r.isError) {
                setError(networkError(r));
                later(onFail);
                return;
            }
            if (r.status != 200) {
                setError(r.response + SOURCE_API);
                later(onFail);
                return;
            }
            auto answer = responseToTable(r.response);
            // operator[] makes a missing entry an empty string, which the check below catches, and
            // references into a std::map stay valid when further keys are added.
            std::string& token = answer["oauth_token"];
            std::string& secret = answer["oauth_token_secret"];
            // Without all three the answer is not a request token that can be exchanged.
            if (token.empty() || secret.empty() || answer["oauth_callback_confirmed"] != "true") {
                wipeTable(answer);
                setError(NO_REQUEST_TOKEN);
                later(onFail);
                return;
            }
            // Fetched anew in the callback rather than captured, because the answer comes after
            // the outer function has returned.
            Fields& f = st().f;
            f.temp_request_token = token;
            f.temp_request_token_secret = secret;
            wipeTable(answer);
            later(onSuccess);
        });
}

bool authorizationCallbackListener(const std::string& address) {
    Fields& f = st().f;
    if (!f.busy || f.temp_request_token.empty()) return false; // no authorisation waits for this page
    Address a = parseAddress(address);
    // The callback address may itself lie on the API host or its domain; without the second test
    // such an answer would load as an ordinary page and the flow would never finish.
    if (isTwitterPage(a) && !isCallback(a, parseAddress(f.callback_url))) return true;
    f.page_shown = false; // a refused load closes the page
    if (isCallback(a, parseAddress(f.callback_url))) {
        auto query = responseToTable(a.query);
        auto token = query.find("oauth_token");
        if (token == query.end()) {
            endLater(true); // the user refused
        } else if (token->second != f.temp_request_token || query["oauth_verifier"].empty()) {
            // An answer for another request, or none to exchange.
            failLater(NO_ACCESS_TOKEN);
        } else {
            std::string verifier = query["oauth_verifier"];
            getOAuthAccessToken(
                [] {
                    Fields& f = st().f;
                    // Moved out before endAuthorisation clears it. `busy` must be clear before the
                    // operation repeats, or callbackLoop would report it as busy.
                    Callback repeat = std::move(f.temp_request_client_callback);
                    endAuthorisation();
                    f.performing_client_callback = true;
                    if (repeat) repeat();
                    f.performing_client_callback = false;
                },
                verifier);
        }
        wipeTable(query);
        return false;
    }
    endLater(true); // leaving the Twitter pages counts as a refusal
    return false;
}

// Signs with the request token and its secret, stores the account from the answer and calls
// `onDone` later. Failures do not reach `onDone`: they end the flow through failLater.
void getOAuthAccessToken(Callback onDone, const std::string& verifier) {
    Fields& f = st().f;
    auto params = commonParams();
    if (!params) {
        failLater(NOT_SIGNED);
        return;
    }
    params->emplace_back("oauth_token", f.temp_request_token);
    params->emplace_back("oauth_verifier", verifier);
    params->emplace_back("oauth_token_secret", f.temp_request_token_secret);
    std::string url = apiUrl("/oauth/access_token");
    std::string body = oAuthSign(url, "POST", std::move(*params), f.consumer_secret, false);
    platform::crypto::wipe(f.temp_request_token_secret); // used up
    rawRequestEnhanced("POST", url, std::move(body), {}, [onDone](const platform::HttpResponse& r) {
        Fields& f = st().f;
        // A network error, another status and an empty answer all give the same error text here,
        // unlike in the request-token step.
        if (r.isError || r.status != 200 || r.response.empty()) {
            failLater(NO_ACCESS_TOKEN);
            return;
        }
        f.temp_oauth_access_token = r.response;
        auto answer = responseToTable(f.temp_oauth_access_token);
        platform::crypto::wipe(f.temp_oauth_access_token);
        const std::string& token = answer["oauth_token"];
        const std::string& secret = answer["oauth_token_secret"];
        // A row of empty tokens would stand for the account for good.
        bool complete = !token.empty() && !secret.empty();
        // setAccessToken runs only for a complete pair, and `complete` later tells a storage
        // failure from a useless answer. The table is wiped after this call because `token` and
        // `secret` refer into it.
        bool stored = complete && setAccessToken(f.temp_request_in_app_user_id, token, secret,
                                                 answer["user_id"], answer["screen_name"]);
        wipeTable(answer);
        if (!stored) {
            failLater(complete ? NOT_STORED : NO_ACCESS_TOKEN);
            return;
        }
        later(onDone);
    });
}

} // namespace twitterfacade
