/*
 * Gives the social tests a Twitter API of their own on the loopback address, with a second,
 * independent implementation of OAuth signing to judge the client by. A test sets the answers of
 * TwitterServer, starts operation() with the counters of optionsFor(), and steps frames until a
 * callback is counted; the authorisation page in between is driven through the headless popup.
 * Handlers record requests in a list behind a mutex, and tests read copies of it. TwitterTest ties
 * this together: its SetUp() points the client's settings at the server, so it has to run before a
 * request is made.
 */
#pragma once
#include "platform/Crypto.hpp"
#include "platform/LocalServer.hpp"
#include "platform/headless/HeadlessWebPopup.hpp"
#include "social/twitterfacade.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace socialtest {

namespace tf = twitterfacade;

// From here to ACCESS_SECRET the values hold letters, digits and hyphens, which percent-encoding
// may leave alone, so the code below joins the tokens raw into form bodies and addresses.
inline const std::string CONSUMER_KEY = "ck-Vb3qLw8ZpT2";
inline const std::string CONSUMER_SECRET = "cs-Hq7Jt2Xw9Lm4Rz6Pd1Ks";
inline const std::string REQUEST_TOKEN = "rt-Kd83hfQz0Aa";
inline const std::string REQUEST_SECRET = "rs-Pq72LmZx0Nc5";
inline const std::string VERIFIER = "vf-Ty61Qa";
inline const std::string ACCESS_TOKEN = "42-at-Mn5Xc9Vb2Lk";
inline const std::string ACCESS_SECRET = "as-Wq4Er8Ty1Ui7Op";
// Has neither a query nor a fragment, so tests can append their own "?..." directly.
inline const std::string CALLBACK = "https://velkaro.example/twitter/done";
inline const std::string VERIFY_PATH = "/1.1/account/verify_credentials.json";

// Decoding and encoding of its own, so that a fault of the client's shows as a bad signature.
inline std::string pct(const std::string& s) {
    std::string out;
    const char* hex = "0123456789ABCDEF";
    // Read as unsigned because std::isalnum is undefined for most negative values, and a negative
    // c >> 4 would index before the digit table.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // An ampersand is 0x26, so hex[2] and hex[6] give "%26". Capital digits matter:
            // signatures are compared byte for byte, and "%2f" would sign differently from "%2F".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Turns %XX back into its byte and copies everything else, a plus sign included, so a blank has to
// arrive as %20. A percent sign with fewer than two characters after it is copied as it stands;
// otherwise hex digits are expected, and std::stoi throws if it finds none to convert.
inline std::string unpct(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// Cuts the text at the separators first and decodes afterwards, so that an encoded ampersand or
// equals sign stays inside its value. "a=1&b&c=" gives (a, 1) and (c, empty); b is dropped for
// want of an equals sign. Repeated keys are all kept, in their order.
inline Entries splitForm(const std::string& text) {
    Entries out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('&', at);
        std::string e = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        size_t eq = e.find('=');
        if (eq != std::string::npos) out.emplace_back(unpct(e.substr(0, eq)), unpct(e.substr(eq + 1)));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

// The entries of an Authorization header of the OAuth form.
inline Entries headerEntries(const std::string& authorization) {
    Entries entries;
    // A header that does not begin with "OAuth " is cut down to an empty string, so the loop does
    // not run and no entries result.
    std::string h = authorization.substr(authorization.rfind("OAuth ", 0) == 0 ? 6 : authorization.size());
    size_t at = 0;
    while (at < h.size()) {
        // If eq is npos, eq + 2 wraps round to 1 and close means nothing, but the next line tests
        // eq and leaves the loop before either is used. For a="1", b="2" the first round finds eq
        // = 1 and close = 4, and the search for the next entry moves to position 7.
        size_t eq = h.find("=\"", at), close = h.find('"', eq + 2);
        if (eq == std::string::npos || close == std::string::npos) break;
        entries.emplace_back(unpct(h.substr(at, eq - at)), unpct(h.substr(eq + 2, close - eq - 2)));
        // After the last entry this is npos, which ends the loop.
        at = h.find_first_not_of(", ", close + 1);
    }
    return entries;
}

// Whether `oauth_signature` among the entries signs the others for this consumer and token.
inline bool signedWell(const std::string& method, const std::string& url, const Entries& entries,
                       const std::string& tokenSecret) {
    std::string signature;
    Entries encoded;
    // The signature cannot sign itself, so it is set aside while the other entries are encoded. A
    // repeated oauth_signature would leave the last one.
    for (auto& [k, v] : entries) {
        if (k == "oauth_signature")
            signature = v;
        else
            encoded.emplace_back(pct(k), pct(v));
    }
    // Sorts by encoded key and then by encoded value. The order in which the client sent its
    // parameters must not matter, and sorting before the encoding could give another order.
    std::sort(encoded.begin(), encoded.end());
    std::string text;
    for (auto& [k, v] : encoded) text += (text.empty() ? "" : "&") + k + "=" + v;
    // Values end up encoded twice: q = "a b&c" is "q=a%20b%26c" in the text and
    // "q%3Da%2520b%2526c" in the base string. The url must come without its query, whose
    // parameters belong among the entries.
    std::string base = method + "&" + pct(url) + "&" + pct(text);
    // The ampersand stays even when there is no token secret yet, as in the request for a request
    // token, where the key ends in it.
    std::string key = pct(CONSUMER_SECRET) + "&" + pct(tokenSecret);
    return !signature.empty() &&
           signature == platform::crypto::base64Encode(platform::crypto::hmacSha1(key, base));
}

// The answer a route gives; a status of 0 keeps the route's own.
struct Answer {
    // RawServer has no route answer to fall back on and writes this number as it is, so give it a
    // real status there.
    int status = 0;
    std::string body;
    bool gzip = false; // sent gzip-compressed (the raw server)
};

inline std::string gzipped(const std::string& text) {
    z_stream z{};
    // compressBound() reckons with the zlib wrapper; the 32 bytes more leave room for the larger
    // gzip header and trailer. The buffer must hold the whole result, because deflate() is called
    // just once.
    std::string out(compressBound(static_cast<uLong>(text.size())) + 32, '\0');
    // Adding 16 to the window bits of 15 makes zlib write a gzip wrapper instead of its own.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// An HTTP server on 127.0.0.1 that keeps the raw bytes of each request and answers as told, for
// bodies that the httplib server would refuse to parse (multipart parts with more headers).
class RawServer {
public:
    // Binds with port 0, so the system picks a free port and getsockname() reads it back for
    // url(). If a step fails, the port stays 0 and no thread starts, which the destructor allows
    // for by testing joinable().
    RawServer() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(m_fd, 4) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // The shutdown makes the blocked accept() fail, which is how serve() ends. The descriptor is
    // closed after the join, so the thread cannot call accept() on a number that has been given to
    // something else.
    ~RawServer() {
        ::shutdown(m_fd, SHUT_RDWR);
        if (m_thread.joinable()) m_thread.join();
        ::close(m_fd);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    std::vector<std::string> requests() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    // What the next requests are answered; 200 "{}" until set.
    void answerWith(Answer a) {
        std::lock_guard lock(m_mutex);
        m_answer = std::move(a);
    }

private:
    void serve() {
        // Connections are taken one after another, each carrying one request and closed after its
        // answer.
        for (;;) {
            int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0) return;
            std::string in;
            char buf[4096];
            size_t need = std::string::npos;
            // need stays npos until the blank line after the headers has arrived, and then holds
            // the size of the whole request. A peer that closes early or fails ends the loop, and
            // what came so far is kept.
            while (need == std::string::npos || in.size() < need) {
                ssize_t got = ::recv(c, buf, sizeof buf, 0);
                if (got <= 0) break;
                in.append(buf, static_cast<size_t>(got));
                size_t end = in.find("\r\n\r\n");
                if (need == std::string::npos && end != std::string::npos) {
                    std::string head = in.substr(0, end);
                    // Header names may come in any case, so the search is made in a lower-case
                    // copy; the stored bytes keep their case.
                    std::transform(head.begin(), head.end(), head.begin(), ::tolower);
                    size_t len = head.find("content-length: ");
                    // With the blank line at 100 and a length of 5, need is 100 + 4 + 5 = 109.
                    // Without a length the request ends at its blank line.
                    need = end + 4 + (len == std::string::npos ? 0 : std::stoul(head.substr(len + 16)));
                }
            }
            {
                // Recorded before the answer goes out, so a test whose request has been answered
                // finds it in requests().
                std::lock_guard lock(m_mutex);
                m_requests.push_back(in);
            }
            Answer a;
            {
                std::lock_guard lock(m_mutex);
                a = m_answer;
            }
            // Compressed before the headers are built, because Content-Length has to count the
            // bytes actually sent.
            std::string body = a.gzip ? gzipped(a.body) : a.body;
            const std::string out = "HTTP/1.1 " + std::to_string(a.status) +
                                    " Answer\r\nContent-Length: " + std::to_string(body.size()) +
                                    (a.gzip ? "\r\nContent-Encoding: gzip" : "") +
                                    "\r\nConnection: close\r\n\r\n" + body;
            ::send(c, out.data(), out.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    int m_fd = -1;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
    Answer m_answer{200, "{}"};
};

// What the API server saw of one request.
struct Seen {
    std::string method, path, body, authorization, contentType;
    // Decoded values by name; of a repeated name the last one stays.
    std::map<std::string, std::string> params; // signed ones, oauth_signature apart
    std::map<std::string, std::string> headers;
    bool signatureGood = false;
};

// A Twitter API on 127.0.0.1 that checks every signature against the secrets it handed out.
class TwitterServer {
public:
    // Registers the routes and then starts listening. Those under /oauth/ fix which token secret a
    // request must be signed with, while the API routes leave it to the token that the request
    // names. The two page routes check nothing, since a browser does not sign.
    TwitterServer() {
        auto& r = m_server.routes();
        r.Post("/oauth/request_token", [this](const httplib::Request& q, httplib::Response& res) {
            answer(q, res, "", requestTokenAnswer,
                   {200, "oauth_token=" + REQUEST_TOKEN + "&oauth_token_secret=" + REQUEST_SECRET +
                             "&oauth_callback_confirmed=true"});
        });
        r.Get("/oauth/authorize", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<p>Authorize Velkaro?</p>", "text/html");
        });
        r.Get("/login", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<p>Log in</p>", "text/html");
        });
        r.Post("/oauth/access_token", [this](const httplib::Request& q, httplib::Response& res) {
            answer(q, res, REQUEST_SECRET, accessTokenAnswer,
                   {200, "oauth_token=" + ACCESS_TOKEN + "&oauth_token_secret=" + ACCESS_SECRET +
                             "&user_id=42&screen_name=rider%20one"});
            // The token handed out signs the account's requests from now on.
            std::map<std::string, std::string> given;
            for (auto& [k, v] : splitForm(res.body)) given[k] = v;
            // Taken after answer() has returned, because answer() locks the same mutex, which is
            // not recursive. The secret is in place before the handler ends, so the client cannot
            // use the token earlier than that.
            std::lock_guard lock(m_mutex);
            if (res.status == 200) m_secrets[given["oauth_token"]] = given["oauth_token_secret"];
        });
        // Every operation of the API.
        r.Get(R"(/1\.1/.+)", [this](const httplib::Request& q, httplib::Response& res) {
            answer(q, res, "", apiAnswer, {200, "{\"id_str\":\"42\"}"});
        });
        r.Post(R"(/1\.1/.+)", [this](const httplib::Request& q, httplib::Response& res) {
            answer(q, res, "", apiAnswer, {200, "{\"text\":\"posted\"}"});
        });
        m_server.start();
    }

    std::string url(const std::string& path) const { return m_server.url(path); }
    std::vector<Seen> seen() {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_seen.clear();
    }
    // Filters the copy that seen() made, so the record itself stays whole and requests keep their
    // order.
    std::vector<Seen> seenAt(const std::string& path) {
        auto all = seen();
        all.erase(std::remove_if(all.begin(), all.end(), [&](const Seen& s) { return s.path != path; }),
                  all.end());
        return all;
    }

    // Set before the request is made.
    Answer requestTokenAnswer, accessTokenAnswer, apiAnswer;

private:
    // An empty `tokenSecret`: the secret of the access token the request names, if any.
    void answer(const httplib::Request& q, httplib::Response& res, std::string tokenSecret,
                const Answer& given, const Answer& fallback) {
        Seen s;
        s.method = q.method;
        s.path = q.path;
        s.body = q.body;
        s.authorization = q.get_header_value("Authorization");
        s.contentType = q.get_header_value("Content-Type");
        for (const auto& [k, v] : q.headers) s.headers[k] = v;
        Entries entries;
        // Query parameters are signed whatever the method, so they join the entries in each case.
        size_t mark = q.target.find('?');
        if (mark != std::string::npos) entries = splitForm(q.target.substr(mark + 1));
        // With an OAuth header the body is left out of the entries, as a multipart body is not
        // signed; without one, a POST carries its OAuth parameters in the form.
        if (s.authorization.rfind("OAuth ", 0) == 0) {
            for (auto& e : headerEntries(s.authorization)) entries.push_back(e);
        } else if (q.method == "POST") {
            for (auto& e : splitForm(q.body)) entries.push_back(e);
        }
        for (auto& [k, v] : entries)
            if (k != "oauth_signature") s.params[k] = v;
        if (tokenSecret.empty() && s.params.count("oauth_token")) {
            std::lock_guard lock(m_mutex);
            // A token that was never handed out gets an empty secret here, so a request signed
            // with some other secret fails the check.
            tokenSecret = m_secrets[s.params["oauth_token"]];
        }
        s.signatureGood = signedWell(q.method, url(q.path), entries, tokenSecret);
        {
            std::lock_guard lock(m_mutex);
            // Kept whether or not the signature was good, so tests can look into refused requests
            // too.
            m_seen.push_back(s);
        }
        const Answer& a = given.status ? given : fallback;
        // A bad signature outweighs the answer that a test has set, so a signing error cannot pass
        // for success.
        res.status = s.signatureGood ? a.status : 401;
        res.set_content(s.signatureGood ? a.body : "{\"errors\":[{\"code\":32}]}", "text/plain");
    }

    // Guards m_seen and m_secrets. The three public answers are read by the handlers without it,
    // so they may change just between requests.
    std::mutex m_mutex;
    std::vector<Seen> m_seen;
    // Knows the standard access token from the start, so a test can store that row itself and skip
    // the authorisation.
    std::map<std::string, std::string> m_secrets{{ACCESS_TOKEN, ACCESS_SECRET}};
    platformtest::LocalServer m_server; // last: it stops before what its handlers use
};

// Counts the outcomes of one operation, so that tests can tell a callback that came twice from one
// that came once.
struct Heard {
    int success = 0, fail = 0, cancel = 0, busy = 0;
    int total() const { return success + fail + cancel + busy; }
};

// The callbacks hold h by reference: it has to live until the operation has reported or can no
// longer do so.
inline tf::Options optionsFor(Heard& h, std::optional<std::string> user = std::nullopt) {
    tf::Options o;
    o.onSuccess = [&h] { ++h.success; };
    o.onFail = [&h] { ++h.fail; };
    o.onUserCancel = [&h] { ++h.cancel; };
    o.onBusy = [&h] { ++h.busy; };
    o.inAppUserId = std::move(user);
    return o;
}

// An operation as the REST operations are made: one signed request, repeated after an
// authorisation.
inline void operation(const tf::Options& o, const std::string& path = VERIFY_PATH,
                      const tf::Params& params = {}, const std::string& method = "GET") {
    // Both functions capture by value because they may run after this call has returned. The
    // second one starts the whole operation anew, by which time the user's token should be stored.
    tf::callbackLoop(
        [path, params, method](tf::RequestDone done) {
            tf::makeOAuthRequest(done, tf::apiUrl(path), params, method);
        },
        [o, path, params, method] { operation(o, path, params, method); }, o);
}

// A game context over a documents folder with the API server, the headless web page and a
// key folder apart from the documents.
class TwitterTest : public testsupport::HeadlessTest {
protected:
    TwitterTest()
        : HeadlessTest(Options{
              .context = true, .log = KeepLog, .documents = "docs", .resources = "res", .temporary = "tmp"}) {
    }
    void SetUp() override {
        for (const char* folder : {"docs", "res", "tmp"}) std::filesystem::create_directories(dir / folder);
        // The folder is named here but not created with the others.
        rt->settings().set("secure_key_dir", (dir / "keys").string());
        rt->settings().set("twitter_api_url", server.url(""));
        popup = std::make_unique<platform::headless::HeadlessWebPopup>(*rt);
        platform::setCurrentWebPopup(popup.get());
    }
    void TearDown() override {
        // Withdraws the popup before destroying it, so that code asking for the current one cannot
        // get a dangling pointer.
        platform::setCurrentWebPopup(nullptr);
        popup.reset();
        stop();
    }

    void init(bool multi = false) { tf::init(CONSUMER_KEY, CONSUMER_SECRET, CALLBACK, multi); }
    // The result says whether the condition came true, so callers have to check it before relying
    // on the outcome.
    bool settle(const std::function<bool()>& done) { return platformtest::stepUntil(*this, done); }
    // Waits for the page at the authorisation address and for it to load.
    bool pageShown() {
        return settle([&] { return popup->isShown() && !popup->isLoading(); }) &&
               popup->address() == server.url("/oauth/authorize?oauth_token=" + REQUEST_TOKEN);
    }
    void consent(const std::string& token = REQUEST_TOKEN) {
        // The address a real page would redirect to once the user agrees. Pass another token to
        // imitate an answer to a different request.
        popup->navigate(CALLBACK + "?oauth_token=" + token + "&oauth_verifier=" + VERIFIER);
    }
    // One full authorisation of `user` through the page.
    void authorise(const std::optional<std::string>& user = std::nullopt) {
        // Needs a user without a stored token; otherwise the operation goes straight to its
        // request and no page appears. The success counted is that of the repeated operation, so
        // the token has also been used once. A failed ASSERT leaves just this helper, not the
        // calling test.
        Heard h;
        operation(optionsFor(h, user));
        ASSERT_TRUE(pageShown());
        consent();
        ASSERT_TRUE(settle([&] { return h.total() > 0; }));
        ASSERT_EQ(h.success, 1);
    }
    std::string storePath() const { return (dir / "docs" / tf::STORE_FILE).string(); }

    std::unique_ptr<platform::headless::HeadlessWebPopup> popup;
    TwitterServer server;
};

} // namespace socialtest
