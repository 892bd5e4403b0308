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

// The game's one HTTP client: libcurl on a worker thread, each completion delivered in step 1
// of a frame. No redirect is followed. Log lines name method, host and path, never more:
// queries, headers and bodies carry tokens.
class Http {
public:
    static constexpr int DEFAULT_CONNECT_TIMEOUT_MS = 10000;
    static constexpr int DEFAULT_TIMEOUT_MS = 30000;
    static constexpr size_t MAX_ANSWER_BYTES = 8u << 20;
    // The worker thread and any it starts carry this name.
    static constexpr const char* THREAD_NAME = "velkaro-http";

    using Completion = std::function<void(const HttpResponse&)>;

    explicit Http(Runtime& rt);
    // Cancels every request still running; none of their completions is called.
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Always answers through `done`, on a later frame, even when the request is refused at once.
    HttpRequestId request(HttpRequest req, Completion done);
    // Its completion is not called.
    void cancel(HttpRequestId id);
    size_t pendingCount() const { return m_pending.size(); }

private:
    struct Worker;
    void deliver(HttpRequestId id, const HttpResponse& response);
    void refuse(HttpRequestId id, std::string why);

    Runtime& m_rt;
    std::map<HttpRequestId, Completion> m_pending;
    HttpRequestId m_nextId = 1;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::unique_ptr<Worker> m_worker; // started by the first request that goes out
};

} // namespace platform
