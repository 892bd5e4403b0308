#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Runtime;

struct HttpRequest {
    std::string method = "GET"; // GET, POST, PUT, DELETE, PATCH or HEAD
    // https anywhere; plain http only to this computer (127.0.0.1, ::1, localhost).
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body; // not for GET or HEAD
    // 0 keeps the default; a longer one than the default is cut to it.
    int connectTimeoutMs = 0;
    int timeoutMs = 0;
    // Asks for a gzip answer and hands back the decoded text.
    bool acceptGzip = false;
};

struct HttpResponse {
    // No answer: a refused address, no connection, a time-out, an answer cut short or too large.
    bool isError = false;
    int status = 0;       // 0 with isError
    std::string response; // the body, byte for byte; empty with isError
    std::string errorText;
};

using HttpRequestId = uint64_t; // 0: none

// Where an answer goes instead of memory. The file is written beside its name and put in
// place only when the answer came whole, so a failed request leaves the previous copy.
struct HttpFileTarget {
    std::string folder; // an existing folder
    std::string name;   // a plain file name inside it
    // 0 keeps the in-memory cap; at most MAX_FILE_BYTES.
    size_t maxBytes = 0;
    // Above 0: no time-out for the whole request; it ends after this long without data.
    int stallTimeoutMs = 0;
};

enum class HttpPhase { Began, Progress, Ended };

// A report of a request into a file. Began comes once the answer's headers are in, with the
// size the server announced; Progress at most once a frame; Ended always, last.
struct HttpProgress {
    HttpPhase phase = HttpPhase::Began;
    int64_t bytesExpected = -1; // -1: the server sent no size
    int64_t bytesReceived = 0;
    HttpResponse response; // Ended only; its body lies in the file
};

// The game's one HTTP client: libcurl on a worker thread, each completion delivered in step 1
// of a frame. No redirect is followed. Log lines name method, host and path, never more:
// queries, headers and bodies carry tokens.
class Http {
public:
    static constexpr int DEFAULT_CONNECT_TIMEOUT_MS = 10000;
    static constexpr int DEFAULT_TIMEOUT_MS = 30000;
    static constexpr size_t MAX_ANSWER_BYTES = 8u << 20;
    static constexpr size_t MAX_FILE_BYTES = 64u << 20;
    // The worker thread and any it starts carry this name.
    static constexpr const char* THREAD_NAME = "velkaro-http";

    using Completion = std::function<void(const HttpResponse&)>;
    using ProgressFn = std::function<void(const HttpProgress&)>;

    explicit Http(Runtime& rt);
    // Cancels every request still running; none of their completions is called.
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Always answers through `done`, on a later frame, even when the request is refused at once.
    HttpRequestId request(HttpRequest req, Completion done);
    // The answer into `to`, reported through `listener` on later frames; Ended always comes,
    // also for a request refused at once.
    HttpRequestId download(HttpRequest req, HttpFileTarget to, ProgressFn listener);
    // Its completion is not called.
    void cancel(HttpRequestId id);
    size_t pendingCount() const { return m_pending.size(); }
    // Both addresses read, with the same scheme, host and port.
    static bool sameOrigin(const std::string& a, const std::string& b);
    // An address this client would fetch: https, or plain http to this computer.
    static bool mayReach(const std::string& url);

private:
    struct Worker;
    struct Pending {
        Completion done;
        ProgressFn progress; // downloads only
    };
    HttpRequestId start(HttpRequest req, const HttpFileTarget* to, Pending pending);
    void deliver(HttpRequestId id, const HttpResponse& response);
    void report(HttpRequestId id, const HttpProgress& progress);
    void refuse(HttpRequestId id, std::string why);

    Runtime& m_rt;
    std::map<HttpRequestId, Pending> m_pending;
    HttpRequestId m_nextId = 1;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::unique_ptr<Worker> m_worker; // started by the first request that goes out
};

} // namespace platform
