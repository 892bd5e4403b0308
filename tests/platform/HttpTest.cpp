/*
 * Runs the HTTP client against a real server on this computer and checks what callers get back:
 * bodies, statuses, errors, log lines and files. The fixture registers the routes, starts the
 * server and then steps the runtime's frames, because a completion arrives while frames run and
 * not inside the call that sent the request. Handlers run on the server's threads, so what they
 * share with a test is atomic or sits behind a mutex. Routes that wait at the server's gate let a
 * test act while a request is still in flight. The download tests reuse the same routes and
 * compare the files left in the test's folder; the last test compares addresses and needs no
 * server.
 */
#include "platform/Http.hpp"
#include "platform/LocalServer.hpp"

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform;
using platformtest::LocalServer;
using platformtest::stepUntil;
using namespace std::chrono_literals;

// Four rounds of the 256 byte values make 1024 bytes, the size the download test expects to be
// announced for /bytes. NUL, CR, LF and bytes above 127 are all in it, so text handling anywhere
// on the way would show.
std::string allBytes() {
    std::string s;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

// A request as a handler received it, copied out so that a test can look at it after the handler
// has returned.
struct Seen {
    std::string method, body;
    httplib::Headers headers;
};

// Routes and helpers shared by the request and download tests. GoogleTest builds a new fixture for
// each test, so counters and recorded requests start empty.
class HttpTest : public testsupport::HeadlessTest {
protected:
    // The log is kept because LogLinesNameMethodHostAndPathOnly reads its lines back.
    HttpTest() : HeadlessTest(Options{.log = KeepLog}) {}

    void SetUp() override {
        auto& r = server.routes();
        r.Get("/ok", [this](const httplib::Request&, httplib::Response& res) {
            // Tests that expect nothing to be sent, or a redirect not to be followed, check that
            // this stays 0.
            ++okHits;
            res.set_content("hello", "text/plain");
        });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        r.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        r.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
            ++movedHits;
            res.set_redirect("/ok", 302);
            // The redirect carries a body of its own, so a test can tell this answer from the
            // "hello" that following it would bring.
            res.set_content("gone to /ok", "text/plain");
        });
        // Announces 100 bytes and ends the connection after 10.
        r.Get("/short", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("0123456789", 10);
                // Returning false makes httplib give up on the answer, so 90 of the 100 announced
                // bytes never come.
                return false;
            });
        });
        r.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(allBytes(), "application/octet-stream");
        });
        r.Get("/cap", [](const httplib::Request&, httplib::Response& res) {
            // Exactly at the cap must still succeed; /over below is one byte longer and must fail.
            // Together they pin the limit to the byte.
            res.set_content(std::string(Http::MAX_ANSWER_BYTES, 'x'), "application/octet-stream");
        });
        r.Get("/over", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(Http::MAX_ANSWER_BYTES + 1, 'x'), "application/octet-stream");
        });
        // No length announced: the cap must hold while the answer streams in.
        r.Get("/over-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [](size_t offset, httplib::DataSink& sink) {
                                                 const std::string block(64 * 1024, 'y');
                                                 // offset counts the bytes sent so far. Blocks of
                                                 // 65536 go out until the total is past the cap, so
                                                 // the answer exceeds it by at most one block, and a
                                                 // client that ignored the cap would get a complete
                                                 // answer.
                                                 if (offset > Http::MAX_ANSWER_BYTES) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 // write reports false once the client has closed the
                                                 // connection, which ends the answer early.
                                                 return sink.write(block.data(), block.size());
                                             });
        });
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 4u << 20 is 4194304 bytes: over the 1048576 that one download test allows, and long
            // enough to be reported on in several steps.
            res.set_content(std::string(4u << 20, 'b'), "application/octet-stream");
        });
        // No size announced.
        r.Get("/unsized", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // httplib calls the provider again until done is called: the first call has offset
                // 0 and sends 7 bytes, the second has offset 7 and ends the answer.
                if (offset > 0) {
                    sink.done();
                    return true;
                }
                return sink.write("no size", 7);
            });
        });
        r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds this handler's thread before any of the answer exists, so the client sees a
            // connection but no status.
            server.waitAtGate();
            res.set_content("late", "text/plain");
        });
        // The same wait for POST, which the log test needs for a request with a body that times
        // out.
        r.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.waitAtGate();
            res.set_content("late", "text/plain");
        });
        // Sends part of the answer, then nothing.
        r.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "text/plain", [this](size_t, size_t, httplib::DataSink& sink) {
                // These bytes leave before the wait, so the client has the headers and a partial
                // body when the silence begins. A test that sees waiting() rise knows this write
                // has been made.
                sink.write("0123456789", 10);
                server.waitAtGate();
                return false;
            });
        });
        // Answers only once a second request has arrived too.
        r.Get("/pair", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(pairMutex);
            // Never set back, so the route serves one pair per test.
            ++pairArrived;
            pairChanged.notify_all();
            // Waiting gives up pairMutex, which lets the second handler in to raise the count. A
            // client that sent one request at a time would leave the first here for 5 seconds and
            // get 503 and "alone".
            bool both = pairChanged.wait_for(lock, 5s, [this] { return pairArrived >= 2; });
            res.status = both ? 200 : 503;
            res.set_content(both ? "both" : "alone", "text/plain");
        });
        r.Get("/text", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(seenMutex);
            // Overwrites the record of any earlier request, so a test must look before it sends
            // the next one to the same route.
            seen["/text"] = {req.method, req.body, req.headers};
            res.set_content(longText(), "text/plain");
        });
        // One handler for four methods; the recorded method tells them apart. Status 201 and the
        // byte count in the answer show that this handler ran and how much body reached it.
        auto echo = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(seenMutex);
            seen["/echo"] = {req.method, req.body, req.headers};
            res.status = 201;
            res.set_content("took " + std::to_string(req.body.size()), "text/plain");
        };
        r.Post("/echo", echo);
        r.Put("/echo", echo);
        r.Patch("/echo", echo);
        r.Delete("/echo", echo);
        // httplib compresses after the handler has returned, so a handler can't see the
        // Content-Encoding. The logger gets the finished response; without that header the stored
        // value is "".
        r.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            std::lock_guard lock(seenMutex);
            answerEncoding[req.path] = res.get_header_value("Content-Encoding");
        });
        // Comes after the last route, because the server's threads read the route tables that the
        // lines above fill.
        server.start();
    }
    // The client's connections close first, so the server need not wait them out.
    void TearDown() override { stop(); }

    // Gives the same text on each call, so a test can build the expected body itself. The 200
    // similar lines make it worth compressing.
    static std::string longText() {
        std::string s;
        for (int i = 0; i < 200; ++i) s += "line " + std::to_string(i) + " of a page that packs well\n";
        return s;
    }

    // Sends a request and steps frames until its completion.
    std::optional<HttpResponse> fetch(HttpRequest req, std::chrono::milliseconds limit = 10s) {
        std::optional<HttpResponse> got;
        // The completion writes to a local by reference, which holds only as long as fetch has not
        // returned.
        HttpRequestId id = rt->http().request(std::move(req), [&](const HttpResponse& r) { got = r; });
        if (!stepUntil(
                *this, [&] { return got.has_value(); }, limit)) {
            ADD_FAILURE() << "no completion in time";
            // After a time-out here the request may still be under way. It has to be cancelled
            // before got goes out of scope, or a late completion would write to a dead variable.
            rt->http().cancel(id);
        }
        // Empty when no completion came, so callers assert on it before they read the response.
        return got;
    }
    // Sets the address only. Method, time-out and the rest keep their defaults, and callers change
    // what they need.
    HttpRequest get(const std::string& path) {
        HttpRequest req;
        req.url = server.url(path);
        return req;
    }
    // Returns a copy made under the lock. The caller must not hold seenMutex, which can't be
    // locked twice by one thread. A path with no recorded request gives an empty Seen, so its
    // method is "".
    Seen seenAt(const std::string& path) {
        std::lock_guard lock(seenMutex);
        return seen[path];
    }

    // Raised on server threads while the test's thread reads them.
    std::atomic<int> okHits{0}, movedHits{0};
    std::mutex pairMutex;
    std::condition_variable pairChanged;
    // Guarded by pairMutex.
    int pairArrived = 0;
    // Guards both seen and answerEncoding, which handlers and the logger write from server
    // threads.
    std::mutex seenMutex;
    std::map<std::string, Seen> seen;
    std::map<std::string, std::string> answerEncoding;
    LocalServer server; // last, so it stops before what its handlers use goes
};

// Any status the server sends counts as an answer, 404 and 500 included. isError means that no
// whole answer came, and then the status is 0, the body is empty and errorText says why.
TEST_F(HttpTest, AnswersFromTheLocalServer) {
    struct Case {
        const char* path;
        bool isError;
        int status;
        std::string response;
    } cases[] = {
        {"/ok", false, 200, "hello"},
        {"/missing", false, 404, "not here"}, // an answer, not a network error
        {"/broken", false, 500, "broken"},
        {"/short", true, 0, ""}, // never a short success
        {"/bytes", false, 200, allBytes()},
        {"/cap", false, 200, std::string(Http::MAX_ANSWER_BYTES, 'x')},
        {"/over", true, 0, ""},
        {"/over-chunked", true, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = fetch(get(c.path));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->isError, c.isError) << r->errorText;
        EXPECT_EQ(r->status, c.status);
        // Compared inside EXPECT_TRUE so that a failure prints the size and not a huge or binary
        // body.
        EXPECT_TRUE(r->response == c.response) << r->response.size() << " bytes";
        EXPECT_EQ(r->errorText.empty(), !c.isError);
    }
    // A finished request must leave nothing behind in the client, whether it succeeded or failed.
    EXPECT_EQ(rt->http().pendingCount(), 0u);
}

TEST_F(HttpTest, LocalhostByNameIsThisComputerToo) {
    HttpRequest req;
    // Built by hand, because server.url names the host as 127.0.0.1. Plain http has to be let
    // through for this name as well.
    req.url = "http://localhost:" + std::to_string(server.port()) + "/ok";
    auto r = fetch(req);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->isError) << r->errorText;
    EXPECT_EQ(r->response, "hello");
}

// The time-out covers the whole request: /slow sends nothing at all, while /stall has already sent
// 10 bytes when it goes quiet.
TEST_F(HttpTest, SlowAnswersEndAtTheTimeOutWhileFramesRun) {
    for (const char* path : {"/slow", "/stall"}) {
        SCOPED_TRACE(path);
        HttpRequest req = get(path);
        req.timeoutMs = 300;
        auto began = std::chrono::steady_clock::now();
        uint64_t firstFrame = rt->frameCount();
        auto r = fetch(req, 5s);
        auto took = std::chrono::steady_clock::now() - began;
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->isError);
        // For /stall this also shows that the 10 bytes received are dropped and not handed over as
        // a short body.
        EXPECT_EQ(r->response, "");
        // Allows 10 ms of timer rounding below the 300 ms limit and 1500 ms of delay above it. The
        // upper bound stays well under the 5 seconds given to fetch, so the end came from the
        // request's own limit.
        EXPECT_GE(took, 290ms);
        EXPECT_LT(took, 300ms + 1500ms);
        EXPECT_GT(rt->frameCount(), firstFrame + 1); // the frame loop never waited for the answer
    }
}

TEST_F(HttpTest, ARedirectIsAnAnswerAndNotFollowed) {
    auto r = fetch(get("/moved"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->isError);
    EXPECT_EQ(r->status, 302);
    EXPECT_EQ(r->response, "gone to /ok");
    EXPECT_EQ(movedHits.load(), 1);
    // Following the redirect would have reached /ok and raised this to 1.
    EXPECT_EQ(okHits.load(), 0);
}

TEST_F(HttpTest, BodyAndHeadersArriveExactly) {
    const char raw[] = "oauth_token=a%20b&x=\r\n\0\xff end";
    // The explicit length keeps the NUL: these are 28 bytes, while a string made from the pointer
    // alone would stop after 22. Subtracting 1 drops the literal's own terminator.
    const std::string body(raw, sizeof raw - 1);
    for (const char* method : {"POST", "PUT", "PATCH", "DELETE"}) {
        SCOPED_TRACE(method);
        HttpRequest req;
        req.method = method;
        req.url = server.url("/echo");
        req.body = body;
        req.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                       {"Authorization", "OAuth oauth_nonce=\"n==\", oauth_signature=\"s+/=\""},
                       {"Accept-Language", "en-us"},
                       {"Content-Length", "3"}}; // a wrong length cannot go out
        auto r = fetch(req);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->isError) << r->errorText;
        EXPECT_EQ(r->status, 201);
        EXPECT_EQ(r->response, "took " + std::to_string(body.size()));
        Seen s = seenAt("/echo");
        EXPECT_EQ(s.method, method);
        EXPECT_TRUE(s.body == body);
        // The text "(none)" tells a missing header from one that arrived empty.
        auto header = [&](const char* name) {
            auto it = s.headers.find(name);
            return it == s.headers.end() ? std::string("(none)") : it->second;
        };
        EXPECT_EQ(header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(header("Authorization"), "OAuth oauth_nonce=\"n==\", oauth_signature=\"s+/=\"");
        EXPECT_EQ(header("Accept-Language"), "en-us");
        // The caller's "3" must lose to the real length of 28, and the next check makes sure the
        // two were not both sent.
        EXPECT_EQ(header("Content-Length"), std::to_string(body.size()));
        EXPECT_EQ(s.headers.count("Content-Length"), 1u);
        EXPECT_EQ(s.headers.count("Expect"), 0u);
        // acceptGzip was left alone, so by default no compression is asked for.
        EXPECT_EQ(s.headers.count("Accept-Encoding"), 0u);
    }
    // curl would hold back a body this large for a "100 Continue" unless told not to.
    HttpRequest large;
    large.method = "POST";
    large.url = server.url("/echo");
    // 2u << 20 is 2097152 bytes, so the expected answer is "took 2097152".
    large.body = std::string(2u << 20, 'b');
    large.headers = {{"Content-Type", "application/octet-stream"}};
    auto r = fetch(large);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 201) << r->errorText;
    EXPECT_EQ(r->response, "took " + std::to_string(large.body.size()));
    EXPECT_EQ(seenAt("/echo").headers.count("Expect"), 0u);
}

TEST_F(HttpTest, GzipIsAskedForOnlyWhenWantedAndComesBackDecoded) {
    for (bool gzip : {true, false}) {
        SCOPED_TRACE(gzip);
        HttpRequest req = get("/text");
        req.acceptGzip = gzip;
        auto r = fetch(req);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->isError) << r->errorText;
        // The caller gets the same text either way and need not know whether it travelled
        // compressed.
        EXPECT_EQ(r->response, longText());
        Seen s = seenAt("/text");
        // Taken after seenAt, which locks the same mutex itself. It is needed here for
        // answerEncoding.
        std::lock_guard lock(seenMutex);
        EXPECT_EQ(s.headers.count("Accept-Encoding"), gzip ? 1u : 0u);
        EXPECT_EQ(answerEncoding["/text"], gzip ? "gzip" : "");
    }
}

TEST_F(HttpTest, TwoRequestsRunAtOnce) {
    std::vector<HttpResponse> got;
    for (int i = 0; i < 2; ++i)
        rt->http().request(get("/pair"), [&](const HttpResponse& r) { got.push_back(r); });
    // Both requests are already handed over when the first frame is stepped. Completions run
    // during that stepping, so got needs no lock.
    ASSERT_TRUE(stepUntil(*this, [&] { return got.size() == 2; }));
    for (const auto& r : got) {
        EXPECT_FALSE(r.isError) << r.errorText;
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.response, "both");
    }
}

TEST_F(HttpTest, RefusedRequestsFailOnTheNextFrameWithoutAConnection) {
    const std::string port = std::to_string(server.port());
    struct Case {
        std::string method, url;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
    } cases[] = {
        {"GET", "http://example.com/", {}, ""}, // plain http off this computer
        {"GET", "http://192.0.2.1:" + port + "/ok", {}, ""},
        {"GET", "http://127.0.0.2:" + port + "/ok", {}, ""},
        {"GET", "http://localhost.example.com:" + port + "/ok", {}, ""},
        {"GET", "http://127.0.0.1.example.com:" + port + "/ok", {}, ""},
        {"GET", "ftp://127.0.0.1:" + port + "/ok", {}, ""},
        {"GET", "file:///etc/passwd", {}, ""},
        {"GET", "harlune:close", {}, ""},
        {"GET", "page.htm", {}, ""},
        {"GET", "", {}, ""},
        {"GET", "http://127.0.0.1:" + port + "/o k", {}, ""},
        {"get", server.url("/ok"), {}, ""},
        {"GET\r\nX-Injected: 1", server.url("/ok"), {}, ""},
        {"GET", server.url("/ok"), {{"X-Bad", "a\r\nX-Injected: 1"}}, ""},
        {"GET", server.url("/ok"), {{"X Bad", "a"}}, ""},
        {"GET", server.url("/ok"), {{"", "a"}}, ""},
        {"GET", server.url("/ok"), {}, "a body"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method + " " + c.url);
        HttpRequest req;
        req.method = c.method;
        req.url = c.url;
        req.headers = c.headers;
        req.body = c.body;
        std::optional<HttpResponse> got;
        rt->http().request(req, [&](const HttpResponse& r) { got = r; });
        // Refusals keep the same order as real answers: a caller can finish its own bookkeeping
        // after request() before the completion runs.
        EXPECT_FALSE(got) << "completions never run inside request()";
        // One frame has to be enough, since a refusal waits for no network.
        frames(1);
        ASSERT_TRUE(got);
        EXPECT_TRUE(got->isError);
        EXPECT_EQ(got->status, 0);
        EXPECT_FALSE(got->errorText.empty());
    }
    EXPECT_EQ(okHits.load(), 0);
}

// A certificate that no authority signed, for 127.0.0.1: only the trust check can fail.
struct SelfSigned {
    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // The field counts from zero, so 2 means X.509 version 3, the version that allows the
        // extension added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago until an hour from now, so the dates can't be the reason for a
        // refusal.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        // The certificate takes its own reference to the key, so the destructor still has to free
        // both.
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which together with signing by its own key makes
        // the certificate self-signed.
        X509_set_issuer_name(cert, name);
        // Clients match an IP address against this extension, so the host check would pass for
        // 127.0.0.1.
        X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(cert, san, -1);
        // X509_add_ext stored a copy, so this one is still ours to free.
        X509_EXTENSION_free(san);
        // Comes last because the signature covers all the fields set above; a later change would
        // make it invalid.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

TEST_F(HttpTest, HttpsRefusesAnUntrustedCertificate) {
    SelfSigned pair;
    ASSERT_TRUE(pair.key && pair.cert);
    LocalServer tls(std::make_unique<httplib::SSLServer>(pair.cert, pair.key));
    // A server that failed to load the pair would make the request fail for another reason and
    // hide what is tested.
    ASSERT_TRUE(tls.routes().is_valid());
    std::atomic<int> hits{0};
    tls.routes().Get("/ok", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("secret page", "text/plain");
    });
    tls.start();
    HttpRequest req;
    req.url = tls.url("/ok", "https");
    auto r = fetch(req);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->isError);
    EXPECT_EQ(r->response, "");
    // Ties the failure to the certificate, since a refused connection would set isError as well.
    EXPECT_NE(r->errorText.find("certificate"), std::string::npos) << r->errorText;
    // The handshake must fail before the request goes out, so the handler never sees the path or
    // the headers.
    EXPECT_EQ(hits.load(), 0);
}

// Query, header and body each carry a word with SECRET in it, so a single search finds a leak from
// any of them. One request times out after it was sent and the other is refused beforehand, which
// covers both kinds of failure.
TEST_F(HttpTest, LogLinesNameMethodHostAndPathOnly) {
    HttpRequest req;
    req.method = "POST";
    req.url = server.url("/slow?oauth_token=QUERYSECRET");
    req.headers = {{"Authorization", "OAuth HEADERSECRET"}};
    req.body = "BODYSECRET";
    req.timeoutMs = 200;
    auto r = fetch(req);
    ASSERT_TRUE(r && r->isError);
    HttpRequest refused;
    refused.url = "http://example.com/page?oauth_token=QUERYSECRET";
    refused.headers = {{"Authorization", "OAuth HEADERSECRET"}};
    r = fetch(refused);
    ASSERT_TRUE(r && r->isError);

    // One line per failed request. The assertion also protects the indexing below.
    ASSERT_EQ(log.size(), 2u);
    // The expected text runs straight from host to path, so the port is left out of the line too.
    EXPECT_NE(log[0].find("POST 127.0.0.1/slow"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("GET example.com/page"), std::string::npos) << log[1];
    for (const auto& line : log) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST_F(HttpTest, ACancelledRequestNeverCompletes) {
    bool cancelledRan = false;
    HttpRequestId id = rt->http().request(get("/slow"), [&](const HttpResponse&) { cancelledRan = true; });
    // Waits until the handler holds the request, so that cancel meets one in flight and not one
    // still to be sent.
    ASSERT_TRUE(stepUntil(*this, [&] { return server.waiting() == 1; }));
    rt->http().cancel(id);
    // Lets the first handler answer after the cancel. The gate stays open, so the second request
    // passes straight through.
    server.release();
    // A later request's answer comes back after anything the first could have sent.
    auto r = fetch(get("/slow"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->response, "late");
    frames(2);
    EXPECT_FALSE(cancelledRan);
    EXPECT_EQ(rt->http().pendingCount(), 0u);
}

TEST_F(HttpTest, TheRuntimeGoingCancelsRequestsInFlight) {
    // Counted by the client's thread name: the sanitizers start threads of their own at will.
    const std::string name = Http::THREAD_NAME;
    // No client thread runs before the first request, which gives the count after stop() a clean
    // starting point.
    ASSERT_EQ(platformtest::threadCount(name), 0u);
    bool ran = false;
    rt->http().request(get("/slow"), [&](const HttpResponse&) { ran = true; });
    rt->http().request(get("/slow"), [&](const HttpResponse&) { ran = true; });
    ASSERT_TRUE(stepUntil(*this, [&] { return server.waiting() == 2; }));
    EXPECT_GT(platformtest::threadCount(name), 0u);
    stop(); // while both handlers still hold their answers
    // The threads must be gone by the time stop() returns, even though the server has still not
    // answered.
    EXPECT_EQ(platformtest::threadCount(name), 0u);
    server.release();
    EXPECT_FALSE(ran);
}

// Reports of one download, each with the frame it came in.
struct Reports {
    // The two vectors run in parallel: frames[i] is the frame in which seen[i] came.
    std::vector<HttpProgress> seen;
    std::vector<uint64_t> frames;
    bool ended() const { return !seen.empty() && seen.back().phase == HttpPhase::Ended; }
    // Needs at least one report, as back() on an empty vector is undefined. The response is final
    // once ended() is true, so tests check that first.
    const HttpResponse& response() const { return seen.back().response; }
};

// Adds downloads into the test's own folder to the routes and helpers above.
class HttpDownloadTest : public HttpTest {
protected:
    std::filesystem::path folder() const { return dir; }
    // Reads the raw bytes, white space included. A missing file gives "(none)", which keeps it
    // apart from an empty one.
    std::string contents(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        if (!in) return "(none)";
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void put(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a download starts.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // The callback keeps a reference to r, so r must live until the download has ended, was
    // cancelled or the runtime has stopped.
    HttpRequestId start(HttpRequest req, HttpFileTarget to, Reports& r) {
        return rt->http().download(std::move(req), std::move(to), [this, &r](const HttpProgress& p) {
            r.seen.push_back(p);
            r.frames.push_back(rt->frameCount());
        });
    }
    Reports run(HttpRequest req, HttpFileTarget to) {
        Reports r;
        start(std::move(req), std::move(to), r);
        // A download that doesn't end in time is marked as a failure here but still returned, so
        // callers assert ended() before they read the response.
        EXPECT_TRUE(stepUntil(*this, [&] { return r.ended(); }));
        return r;
    }
    // A maxBytes of 0 does not mean a limit of zero bytes: downloads with this default still
    // succeed.
    HttpFileTarget target(const std::string& name = "answer.bin", size_t maxBytes = 0) const {
        return {dir.string(), name, maxBytes, 0};
    }
};

TEST_F(HttpDownloadTest, TheAnswerGoesIntoTheFileOnlyWhenItCameWhole) {
    struct Case {
        const char* path;
        bool isError;
        int status;
        int64_t announced; // Began's size; unchecked for an error
        std::string file;  // afterwards; "old" is the copy from before
    } cases[] = {
        {"/bytes", false, 200, 1024, allBytes()},
        {"/unsized", false, 200, -1, "no size"}, // no size announced
        {"/missing", false, 404, 8, "not here"}, // an answer like any other
        {"/short", true, 0, 0, "old"},           // cut short
        {"/over-chunked", true, 0, 0, "old"},    // past the cap while it streams
        {"/big", true, 0, 0, "old"},             // past the 1 MB asked for below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Put back for each case, since a successful one before it has replaced the file. A failed
        // download must leave exactly this text.
        put("answer.bin", "old");
        auto r = run(get(c.path), target("answer.bin", 1u << 20));
        ASSERT_TRUE(r.ended());
        EXPECT_EQ(r.response().isError, c.isError) << r.response().errorText;
        EXPECT_EQ(r.response().status, c.status);
        // The body went to the file, so the response carries the status without a copy of it.
        EXPECT_EQ(r.response().response, "");
        EXPECT_TRUE(contents("answer.bin") == c.file) << contents("answer.bin").size() << " bytes";
        // The answer is collected under this name first. It must be gone after success and failure
        // alike.
        EXPECT_FALSE(std::filesystem::exists(dir / "answer.bin.part"));
        if (c.isError) continue;
        // Began and Ended at the least; a small answer may finish with no progress report between
        // them.
        ASSERT_GE(r.seen.size(), 2u);
        EXPECT_EQ(r.seen.front().phase, HttpPhase::Began);
        EXPECT_EQ(r.seen.front().bytesExpected, c.announced);
        EXPECT_EQ(r.seen.back().bytesReceived, static_cast<int64_t>(c.file.size()));
    }
}

TEST_F(HttpDownloadTest, ProgressComesAtMostOnceAFrameBetweenBeganAndEnded) {
    auto r = run(get("/big"), target("big.bin", Http::MAX_FILE_BYTES));
    ASSERT_TRUE(r.ended());
    EXPECT_FALSE(r.response().isError) << r.response().errorText;
    EXPECT_EQ(contents("big.bin").size(), 4u << 20);
    ASSERT_GE(r.seen.size(), 3u);
    EXPECT_EQ(r.seen.front().phase, HttpPhase::Began);
    EXPECT_EQ(r.seen.front().bytesExpected, 4 << 20);
    int64_t last = 0;
    std::map<uint64_t, int> perFrame;
    // Skips the first and last reports, which are Began and Ended and may share a frame with a
    // progress report. Writing i + 1 on the left avoids subtracting from an unsigned size.
    for (size_t i = 1; i + 1 < r.seen.size(); ++i) {
        const auto& p = r.seen[i];
        EXPECT_EQ(p.phase, HttpPhase::Progress);
        EXPECT_EQ(p.bytesExpected, 4 << 20);
        // Equal counts are allowed, but the number of bytes must not fall.
        EXPECT_GE(p.bytesReceived, last);
        last = p.bytesReceived;
        EXPECT_EQ(++perFrame[r.frames[i]], 1) << "two progress reports in frame " << r.frames[i];
    }
    EXPECT_EQ(r.seen.back().bytesReceived, 4 << 20);
}

// A POST may go out with an empty body, and the server must see it as a POST with 0 bytes.
TEST_F(HttpDownloadTest, APostWithoutBodyAnswersIntoTheFile) {
    HttpRequest req;
    req.method = "POST";
    req.url = server.url("/echo");
    auto r = run(req, target("document.xml"));
    ASSERT_TRUE(r.ended());
    EXPECT_EQ(r.response().status, 201);
    EXPECT_EQ(contents("document.xml"), "took 0");
    EXPECT_EQ(seenAt("/echo").method, "POST");
}

TEST_F(HttpDownloadTest, ASilentServerEndsTheDownloadWithoutAnOverallTimeOut) {
    HttpRequest req = get("/stall");
    req.timeoutMs = 100; // a file with a silence limit has no overall time-out
    HttpFileTarget to = target("stalled.bin");
    to.stallTimeoutMs = 1000;
    auto began = std::chrono::steady_clock::now();
    auto r = run(req, to);
    auto took = std::chrono::steady_clock::now() - began;
    ASSERT_TRUE(r.ended());
    EXPECT_TRUE(r.response().isError);
    // Had the 100 ms from timeoutMs counted, the download would have ended long before this. The
    // silence limit of 1000 ms has to be what ended it, with 100 ms allowed for timer rounding.
    EXPECT_GE(took, 900ms);
    EXPECT_LT(took, 1000ms + 1500ms);
    EXPECT_EQ(contents("stalled.bin"), "(none)");
    EXPECT_FALSE(std::filesystem::exists(dir / "stalled.bin.part"));
}

TEST_F(HttpDownloadTest, LinksAtTheNamesAreReplacedNeverWrittenThrough) {
    const auto outside = dir / "outside.txt";
    put("outside.txt", "untouched");
    std::filesystem::create_symlink(outside, dir / "answer.bin");
    // The temporary name is a link as well. Opening it without removing it first would put "hello"
    // into outside.txt.
    std::filesystem::create_symlink(outside, dir / "answer.bin.part");
    auto r = run(get("/ok"), target());
    ASSERT_TRUE(r.ended());
    EXPECT_FALSE(r.response().isError) << r.response().errorText;
    // is_symlink looks at the name itself and does not follow it, so this shows that a real file
    // took the link's place.
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "answer.bin"));
    EXPECT_EQ(contents("answer.bin"), "hello");
    EXPECT_EQ(contents("outside.txt"), "untouched");
}

TEST_F(HttpDownloadTest, BadTargetsAndAddressesEndOnTheNextFrameWithNothingSent) {
    struct Case {
        std::string url, folder, name;
    } cases[] = {
        {server.url("/ok"), dir.string(), "../escape.bin"},
        {server.url("/ok"), dir.string(), "sub/answer.bin"},
        {server.url("/ok"), dir.string(), ""},
        {server.url("/ok"), (dir / "absent").string(), "answer.bin"},
        {"http://example.com/ok", dir.string(), "answer.bin"},
        {"", dir.string(), "answer.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + " " + c.folder + " " + c.name);
        HttpRequest req;
        req.url = c.url;
        Reports r;
        start(req, {c.folder, c.name, 0, 0}, r);
        // Nothing may be reported from inside download(), the same rule as for request().
        EXPECT_TRUE(r.seen.empty());
        frames(1);
        // Exactly one report: a download that never started goes straight to Ended without a
        // Began.
        ASSERT_EQ(r.seen.size(), 1u);
        EXPECT_EQ(r.seen[0].phase, HttpPhase::Ended);
        EXPECT_TRUE(r.response().isError);
    }
    EXPECT_EQ(okHits.load(), 0);
    // The place where "../escape.bin" would have landed.
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape.bin"));
    EXPECT_FALSE(std::filesystem::exists(dir / "answer.bin"));
}

TEST_F(HttpDownloadTest, ACancelledOrAbandonedDownloadLeavesNoFile) {
    Reports cancelled;
    HttpRequestId id = start(get("/stall"), target("cancelled.bin"), cancelled);
    ASSERT_TRUE(stepUntil(*this, [&] { return server.waiting() == 1; }));
    rt->http().cancel(id);
    // The partial file may outlast the call to cancel, so frames are stepped until it is gone.
    ASSERT_TRUE(stepUntil(*this, [&] { return !std::filesystem::exists(dir / "cancelled.bin.part"); }));
    Reports abandoned;
    start(get("/stall"), target("abandoned.bin"), abandoned);
    // The count is 2 because the cancelled request's handler is still held at the gate.
    ASSERT_TRUE(stepUntil(*this, [&] { return server.waiting() == 2; }));
    stop();
    server.release();
    // Checked without stepping more frames: stop() must have removed the partial file by the time
    // it returns.
    EXPECT_FALSE(std::filesystem::exists(dir / "abandoned.bin.part"));
    EXPECT_FALSE(std::filesystem::exists(dir / "abandoned.bin"));
    // Neither download gets an Ended report, so code that cancels one must do its own tidying up.
    EXPECT_FALSE(cancelled.ended());
    EXPECT_FALSE(abandoned.ended());
}

TEST(HttpOriginTest, SameSchemeHostAndPort) {
    struct Case {
        const char *a, *b;
        bool same;
    } cases[] = {
        {"https://game.example.com", "https://game.example.com/z/a.zip", true},
        {"https://game.example.com:443/base", "https://GAME.example.com/base/a.zip", true},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/a.zip", true},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8081/a.zip", false},
        {"https://game.example.com", "https://game.example.com.evil.net/a.zip", false},
        {"https://game.example.com", "http://game.example.com/a.zip", false},
        {"https://game.example.com", "https://game.example.com@evil.net/a.zip", false},
        {"", "/a.zip", false},
        {"not an address", "not an address/a.zip", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Http::sameOrigin(c.a, c.b), c.same) << c.a << " " << c.b;
}

} // namespace
