/*
 * Runs HTTP requests on one worker thread and hands the results back through the runtime's queue.
 * Http::start() records a request's callbacks in m_pending and has prepare() check it and set up a
 * Transfer; a refusal is posted as its answer, otherwise the Worker takes the Transfer over. The
 * Worker drives it with curl's multi interface and posts the outcome, which deliver() or report()
 * matches to m_pending by id; a missing entry means cancelled. m_pending has no lock, so calls
 * into Http belong on the thread that runs the posted tasks.
 */
#include "platform/Http.hpp"

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/WriteAll.hpp"

#include <curl/curl.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

namespace platform {
namespace {

using Reporter = std::function<void(HttpPhase, int64_t expected, int64_t received)>;

// What one request holds while the worker runs it.
struct Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    CURLU* url = nullptr;
    curl_slist* headers = nullptr;
    std::string answer;
    size_t cap = Http::MAX_ANSWER_BYTES;
    size_t received = 0;
    // This flag, writeFailed and stalled are set by the callback that ends the transfer, because
    // curl then reports just a general write or abort error; finish() reads them to tell the real
    // reason.
    bool tooLarge = false;
    std::string what; // "GET host/path", all a log line may say of the request
    // curl keeps only the address of this buffer and writes to it during the transfer, so it has
    // to live as long as the easy handle.
    char error[CURL_ERROR_SIZE] = {};
    // Into a file: written under partName, renamed to finalName once whole.
    int dirFd = -1, fileFd = -1;
    std::string partName, finalName;
    bool committed = false, writeFailed = false;
    // Above 0: the transfer ends after this long without data.
    int stallMs = 0;
    bool stalled = false;
    // Moved on by body data alone, so waiting for the worker, connecting and sending count as
    // silence too.
    std::chrono::steady_clock::time_point lastData = std::chrono::steady_clock::now();
    // Downloads: called on the worker thread.
    Reporter report;
    bool began = false;
    int64_t expected = -1;

    Transfer() = default;
    // The easy handle and the callbacks hold pointers into this object, so it must stay at one
    // address; its unique_ptr is what travels between threads.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The easy handle goes first, since it uses the URL handle and the header list without
        // owning them. The folder closes last because unlinkat() needs it.
        if (easy) curl_easy_cleanup(easy);
        if (url) curl_url_cleanup(url);
        curl_slist_free_all(headers);
        if (fileFd >= 0) ::close(fileFd);
        // A cancelled or failed download leaves nothing behind.
        if (dirFd >= 0 && !committed && !partName.empty()) ::unlinkat(dirFd, partName.c_str(), 0);
        if (dirFd >= 0) ::close(dirFd);
    }
};
using TransferPtr = std::unique_ptr<Transfer>;

// Returning 0 for a block makes curl end the transfer, so each such return comes with a flag for
// finish(). With a cap of 100 and 90 bytes received, a block of 10 is stored and one of 11 is
// refused whole.
size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Counted after decoding, so a small gzip answer cannot unpack into a huge one.
    if (t->received + n > t->cap) {
        t->tooLarge = true;
        return 0;
    }
    if (t->fileFd >= 0) {
        if (!detail::writeAll(t->fileFd, std::string_view(data, n))) {
            t->writeFailed = true;
            return 0;
        }
    } else {
        t->answer.append(data, n);
    }
    t->received += n;
    t->lastData = std::chrono::steady_clock::now();
    if (t->report && t->began) t->report(HttpPhase::Progress, t->expected, static_cast<int64_t>(t->received));
    return n;
}

// The empty line after the headers of the final answer is where a download begins.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    // curl passes one header line per call, so a line holding nothing but its line end closes a
    // header block. Once began is set, later lines such as trailers are passed over.
    if (t->began || (line != "\r\n" && line != "\n")) return n;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200) return n; // "100 Continue" and the like
    curl_off_t length = -1;
    if (curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
    t->began = true;
    t->expected = length >= 0 ? static_cast<int64_t>(length) : -1;
    // No null check is needed: prepare() installs this callback only when a reporter is set.
    t->report(HttpPhase::Began, t->expected, 0);
    return n;
}

// curl's own low-speed check averages over seconds; this one counts the silence itself.
int onTick(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (t->stallMs <= 0) return 0;
    const auto silent = std::chrono::steady_clock::now() - t->lastData;
    t->stalled = silent > std::chrono::milliseconds(t->stallMs);
    // Non-zero makes curl abort. With a stallMs of 5000, anything beyond 5000 ms of silence ends
    // the transfer, at the next tick rather than at the exact moment.
    return t->stalled ? 1 : 0;
}

// Keeps a download inside its folder: without a slash, and not one of the two dot names, a name
// cannot lead elsewhere. A NUL is refused because c_str() would cut the name there; the explicit
// length 2 keeps it in the searched set.
bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// Opens the file a download is written into; the reason when it cannot be.
std::string openTarget(Transfer& t, const HttpFileTarget& to) {
    if (!isPlainName(to.name)) return "not a plain file name";
    // Held open by descriptor, so creating, renaming and removing the file all act in this same
    // folder even if its path changes meanwhile.
    t.dirFd = ::open(to.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (t.dirFd < 0) return "no folder to write into";
    t.finalName = to.name;
    t.partName = to.name + ".part";
    // Whatever an earlier run left at the name goes, a link included, never its target.
    ::unlinkat(t.dirFd, t.partName.c_str(), 0);
    // O_EXCL insists on a new file: should something take the name after the unlink, the open
    // fails instead of writing into it.
    t.fileFd =
        ::openat(t.dirFd, t.partName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (t.fileFd < 0) return "the file cannot be written";
    // A maxBytes of 0 gives the 8 MB memory cap, 20 MB stays as it is, and 100 MB is cut to 64 MB.
    t.cap = to.maxBytes > 0 ? std::min(to.maxBytes, Http::MAX_FILE_BYTES) : Http::MAX_ANSWER_BYTES;
    return {};
}

// Rounded down: 8388608 gives "8 MB" and 1500000 gives "1 MB".
std::string megabytes(size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// curl allocates the text, so it is copied and given back through curl_free. A part that is absent
// comes back empty, which lets callers compare text without an error path.
std::string urlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string out = text;
    curl_free(text);
    return out;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool isLoopback(const std::string& host) {
    std::string h = lower(host);
    return h == "127.0.0.1" || h == "[::1]" || h == "localhost";
}

// The characters HTTP allows in a header name. Colons, spaces and line ends fall outside them, so
// a name cannot run into its value or start another header.
bool isToken(std::string_view s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) &&
            std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) == std::string_view::npos)
            return false;
    return true;
}

// With a limit of 30000, 5000 stays 5000, while 0, a negative value and 60000 all become 30000.
int within(int ms, int limit) { return ms > 0 && ms < limit ? ms : limit; }

constexpr std::array<std::string_view, 6> kMethods = {"GET", "POST", "PUT", "DELETE", "PATCH", "HEAD"};

// Sets up the transfer; the reason when the request may not go out.
std::string prepare(Transfer& t, const HttpRequest& req, const HttpFileTarget* to) {
    // The match is exact, so "get" is unknown too. An unknown method is logged as "?", since the
    // caller's text could hold anything.
    bool knownMethod = std::find(kMethods.begin(), kMethods.end(), req.method) != kMethods.end();
    std::string method = knownMethod ? req.method : "?";
    t.url = curl_url();
    // Flags of 0 make curl refuse an address without a scheme instead of guessing one.
    if (!t.url || curl_url_set(t.url, CURLUPART_URL, req.url.c_str(), 0) != CURLUE_OK) {
        t.what = method + " (an address that cannot be read)";
        return "not a web address";
    }
    std::string scheme = lower(urlPart(t.url, CURLUPART_SCHEME));
    std::string host = urlPart(t.url, CURLUPART_HOST);
    // Built from the parsed parts rather than from req.url, so a query or a password in the
    // address stays out. It is filled before the refusals below because start() logs it with the
    // reason.
    t.what = method + " " + host + urlPart(t.url, CURLUPART_PATH);
    if (!knownMethod) return "not a method this client sends";
    if (scheme != "https" && scheme != "http") return "only http and https addresses";
    if (scheme == "http" && !isLoopback(host)) return "plain http only to this computer";
    bool bodyless = req.method == "GET" || req.method == "HEAD";
    if (bodyless && !req.body.empty()) return "a " + req.method + " carries no body";
    // Method and address are settled before the disk is touched, so a request refused above leaves
    // an existing .part file alone. Refusals further down rely on ~Transfer() to remove the new
    // one.
    if (to) {
        if (std::string why = openTarget(t, *to); !why.empty()) return why;
    }

    auto add = [&t](const std::string& line) {
        curl_slist* more = curl_slist_append(t.headers, line.c_str());
        // A failed append returns null and leaves the list as it was; keeping the old head lets
        // ~Transfer() free it.
        if (more) t.headers = more;
        return more != nullptr;
    };
    bool expect = false;
    for (const auto& [name, value] : req.headers) {
        // A line end inside a value would start a new header, and a NUL would cut the line where
        // curl reads it as a C string.
        if (!isToken(name) || value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return "a header that cannot be sent";
        std::string key = lower(name);
        // The length is the body's, counted here; a stated one could only disagree.
        if (key == "content-length") continue;
        // A caller that states its own Expect header keeps it; the line that suppresses it is then
        // left out.
        expect = expect || key == "expect";
        // "Name;" is how curl sends a header with an empty value.
        if (!add(value.empty() ? name + ";" : name + ": " + value)) return "out of memory";
    }
    // Without this curl waits for a "100 Continue" before a large body.
    if (!expect && !add("Expect:")) return "out of memory";

    t.easy = curl_easy_init();
    if (!t.easy) return "no HTTP client";
    CURL* e = t.easy;
    // curl gets the address as parsed above, not the text again, so what was checked is what is
    // fetched.
    curl_easy_setopt(e, CURLOPT_CURLU, t.url);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // The scheme and host checks above cover this one address, and following a redirect would go
    // past them. A 3xx answer is handed back with its status like any other.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The line above asks for a trusted certificate, this one that it names the host. Without
    // this, a valid certificate issued to someone else would pass.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // A proxy from the environment may serve the internet, never this computer.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Keeps curl from using signals for its time-outs, which act on the whole process and do not
    // mix with threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(within(req.connectTimeoutMs, Http::DEFAULT_CONNECT_TIMEOUT_MS)));
    if (to && to->stallTimeoutMs > 0) {
        // A large file may take long; only a silence ends it.
        t.stallMs = within(to->stallTimeoutMs, Http::DEFAULT_TIMEOUT_MS);
        // 0 lifts the limit on the whole transfer; the connect time-out still applies. Progress
        // has to be switched on below, or curl would not call onTick().
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, 0L);
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onTick);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    } else {
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(within(req.timeoutMs, Http::DEFAULT_TIMEOUT_MS)));
    }
    // Lets curl refuse early when the server states a length over the cap. onData() counts as
    // well, because that length may be absent or that of compressed data.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    if (t.report) {
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    }
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    if (req.acceptGzip) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip");
    if (req.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (req.method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The size comes before the body because COPYPOSTFIELDS copies at once: without a size
        // curl would measure with strlen and cut the body at its first NUL.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, req.body.c_str());
        // PUT, DELETE and PATCH are sent as a POST with the method word replaced, so they carry a
        // body, be it an empty one.
        if (req.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, req.method.c_str());
    }
    return {};
}

} // namespace

// One thread runs every transfer through a curl multi handle, so requests overlap.
struct Http::Worker {
    using Done = std::function<void(HttpRequestId, HttpResponse, std::string logText, int64_t expected,
                                    int64_t received)>;

    // When curl_multi_init fails no thread starts, and start() refuses the request after asking
    // ok(). The thread starts in the body because run() uses members declared after m_thread, such
    // as the mutex.
    explicit Worker(Done done) : m_done(std::move(done)), m_multi(curl_multi_init()) {
        if (m_multi)
            m_thread = std::thread([this] {
                // Named so a look at the process tells the client's threads from others.
                pthread_setname_np(pthread_self(), THREAD_NAME);
                run();
            });
    }
    // Joining first leaves this thread the sole user of the handles. They leave the multi handle
    // before their Transfers free them. Transfers still in m_incoming were not added to it and go
    // with the list; m_done is called for none of them.
    ~Worker() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        if (m_multi) curl_multi_wakeup(m_multi);
        if (m_thread.joinable()) m_thread.join();
        for (auto& [easy, t] : m_active) curl_multi_remove_handle(m_multi, easy);
        m_active.clear();
        if (m_multi) curl_multi_cleanup(m_multi);
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    bool ok() const { return m_multi != nullptr; }
    void add(TransferPtr t) {
        {
            std::lock_guard lock(m_mutex);
            m_incoming.push_back(std::move(t));
        }
        // Ends the worker's poll at once. A wakeup sent while the worker is busy makes its next
        // poll return, so it is not lost.
        curl_multi_wakeup(m_multi);
    }
    void cancel(HttpRequestId id) {
        {
            std::lock_guard lock(m_mutex);
            // Just noted, since the handles belong to the worker thread; an id that has finished
            // by then is not found there and is skipped.
            m_cancelled.push_back(id);
        }
        curl_multi_wakeup(m_multi);
    }

private:
    void run() {
        // Each turn takes in new and cancelled requests under the lock and does the network work
        // without it, so add() and cancel() do not wait for a transfer.
        for (;;) {
            {
                std::lock_guard lock(m_mutex);
                if (m_stopping) return;
                for (auto& t : m_incoming) {
                    CURL* easy = t->easy;
                    curl_multi_add_handle(m_multi, easy);
                    m_active.emplace(easy, std::move(t));
                }
                m_incoming.clear();
                // Handled after the new ones, so a request added and cancelled between two turns
                // is found in m_active and dropped before it sends anything.
                for (HttpRequestId id : m_cancelled) {
                    auto it = std::find_if(m_active.begin(), m_active.end(),
                                           [id](const auto& a) { return a.second->id == id; });
                    if (it == m_active.end()) continue;
                    curl_multi_remove_handle(m_multi, it->first);
                    // Destroys the Transfer and with it the .part file. m_done is not called, as
                    // Http::cancel() has already dropped the callbacks.
                    m_active.erase(it);
                }
                m_cancelled.clear();
            }
            int running = 0;
            curl_multi_perform(m_multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // Copied out, since msg is no longer valid once the handle is removed below.
                CURL* easy = msg->easy_handle;
                CURLcode code = msg->data.result;
                auto it = m_active.find(easy);
                if (it == m_active.end()) continue;
                finish(*it->second, code);
                curl_multi_remove_handle(m_multi, easy);
                m_active.erase(it);
            }
            // Sleeps until a socket is ready, a curl timer is due, a wakeup arrives or a second
            // passes; that second also keeps onTick() running while the network is silent.
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
    }

    void finish(Transfer& t, CURLcode code) {
        HttpResponse r;
        std::string logText;
        if (code == CURLE_OK && t.fileFd >= 0) {
            // The descriptor is taken out so that ~Transfer() does not close it again. close() may
            // be what reports a late write error, so its result counts.
            int fd = std::exchange(t.fileFd, -1);
            bool closed = ::close(fd) == 0;
            // The rename replaces an older file in one step: a reader finds the old copy or the
            // new one, not a half.
            t.committed =
                closed && ::renameat(t.dirFd, t.partName.c_str(), t.dirFd, t.finalName.c_str()) == 0;
            if (!t.committed) {
                t.writeFailed = true;
                code = CURLE_WRITE_ERROR;
            }
        }
        if (code != CURLE_OK && t.dirFd >= 0 && !t.committed && !t.partName.empty()) {
            // Gone before the failure is told: the game may look for the file at once.
            if (t.fileFd >= 0) ::close(std::exchange(t.fileFd, -1));
            ::unlinkat(t.dirFd, t.partName.c_str(), 0);
            // Cleared because ~Transfer() runs after the failure is told; by then a retry may have
            // made a new file of this name, which it must not remove.
            t.partName.clear();
        }
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            r.status = static_cast<int>(status);
            r.response = std::move(t.answer);
        } else {
            r.isError = true;
            // Two ways to the same refusal: onData() counting past the cap, or curl stopping at a
            // stated length above it.
            if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                r.errorText = "the answer is larger than " + megabytes(t.cap);
                logText = "http: " + t.what + ": " + r.errorText;
            } else if (t.stalled) {
                r.errorText = "no data for " + std::to_string(t.stallMs / 1000) + " s";
                logText = "http: " + t.what + ": " + r.errorText;
            } else if (t.writeFailed) {
                r.errorText = "the answer could not be written to its file";
                logText = "http: " + t.what + ": " + r.errorText;
            } else {
                r.errorText = t.error[0] ? t.error : curl_easy_strerror(code);
                // curl's own short text: its detailed one is not known never to quote the address.
                logText = "http: " + t.what + ": " + curl_easy_strerror(code);
            }
        }
        m_done(t.id, std::move(r), std::move(logText), t.expected, static_cast<int64_t>(t.received));
    }

    Done m_done;
    CURLM* m_multi;
    std::thread m_thread;
    std::mutex m_mutex;
    // m_mutex guards this flag and the two lists below it.
    bool m_stopping = false;
    std::vector<TransferPtr> m_incoming;
    std::vector<HttpRequestId> m_cancelled;
    // Keyed by the easy handle because that is what curl's messages name; a cancel has to search
    // for its id.
    std::map<CURL*, TransferPtr> m_active; // the worker's own
};

Http::Http(Runtime& rt) : m_rt(rt) {}

Http::~Http() {
    // The worker stops before the runtime's queue goes; completions still queued never run.
    m_worker.reset();
}

namespace {
// libcurl's global set-up belongs to the process, not to one client.
void initCurlOnce() {
    static std::once_flag ready;
    std::call_once(ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace

HttpRequestId Http::request(HttpRequest req, Completion done) {
    return start(std::move(req), nullptr, {std::move(done), nullptr});
}

namespace {
// The progress the worker saw last; at most one report of it waits in the frame's queue.
struct Mailbox {
    std::mutex mutex;
    int64_t expected = -1, received = 0;
    // True from the posting of a report until the frame takes the numbers; meanwhile the worker
    // just overwrites them.
    bool posted = false;
};
} // namespace

HttpRequestId Http::download(HttpRequest req, HttpFileTarget to, ProgressFn listener) {
    // A pointer to the local is enough: openTarget() copies the names, and start() does not keep
    // it.
    return start(std::move(req), &to, {nullptr, std::move(listener)});
}

HttpRequestId Http::start(HttpRequest req, const HttpFileTarget* to, Pending pending) {
    initCurlOnce();

    HttpRequestId id = m_nextId++;
    const bool reports = pending.progress != nullptr;
    // Entered before anything can fail, so that a refusal finds its callbacks.
    m_pending.emplace(id, std::move(pending));
    auto t = std::make_unique<Transfer>();
    t->id = id;
    // Posted tasks can outlive this object. m_alive dies with it, so a task that finds this
    // pointer expired leaves the members alone.
    std::weak_ptr<bool> alive = m_alive;
    // Set before prepare(), which looks at the reporter to decide on onHeader().
    if (reports) {
        auto box = std::make_shared<Mailbox>();
        // On the worker thread: only the runtime's queue and the mailbox are touched here.
        t->report = [this, alive, id, box](HttpPhase phase, int64_t expected, int64_t received) {
            if (phase == HttpPhase::Began) {
                m_rt.post([this, alive, id, expected] {
                    if (!alive.expired()) report(id, {HttpPhase::Began, expected, 0, {}});
                });
                return;
            }
            std::lock_guard lock(box->mutex);
            box->expected = expected;
            box->received = received;
            // Blocks that bring the count to 1000, 2000 and 3000 before the queue runs post one
            // task, and it reports 3000.
            if (std::exchange(box->posted, true)) return;
            m_rt.post([this, alive, id, box] {
                HttpProgress p;
                p.phase = HttpPhase::Progress;
                {
                    std::lock_guard lock(box->mutex);
                    p.bytesExpected = box->expected;
                    p.bytesReceived = box->received;
                    // Cleared under the same lock that reads the numbers, so a later block posts a
                    // fresh task. The listener runs after the lock is released and cannot hold up
                    // the worker.
                    box->posted = false;
                }
                if (!alive.expired()) report(id, p);
            });
        };
    }
    std::string why = prepare(*t, req, to);
    if (why.empty() && !m_worker) {
        // Made by the first request that passes prepare() and kept for later ones. They share this
        // callback, so it tells them apart by id.
        m_worker = std::make_unique<Worker>([this, alive](HttpRequestId done, HttpResponse r, std::string log,
                                                          int64_t expected, int64_t received) {
            // On the worker thread: only the runtime's queue is touched here.
            m_rt.post([this, alive, done, r = std::move(r), log = std::move(log), expected, received] {
                if (alive.expired()) return;
                // Logged before the entry is looked up, so a failure that crossed with a cancel
                // still reaches the log.
                if (!log.empty()) logLine(log);
                auto it = m_pending.find(done);
                if (it != m_pending.end() && it->second.progress)
                    report(done, {HttpPhase::Ended, expected, received, r});
                else
                    deliver(done, r);
            });
        });
    }
    if (why.empty() && !m_worker->ok()) why = "no HTTP client";
    if (!why.empty()) {
        logLine("http: " + t->what + " refused: " + why);
        // Answered through the queue, so the caller has its id before the callback runs.
        refuse(id, std::move(why));
        return id;
    }
    // From here the worker thread owns the Transfer, and nothing on this side may touch it.
    m_worker->add(std::move(t));
    return id;
}

// The default port is filled in, so an https address without a port matches the same one with
// :443. An address that cannot be read matches nothing, itself included.
bool Http::sameOrigin(const std::string& a, const std::string& b) {
    struct Origin {
        std::string scheme, host, port;
        bool operator==(const Origin&) const = default;
    };
    auto origin = [](const std::string& text) -> std::optional<Origin> {
        CURLU* u = curl_url();
        if (!u) return std::nullopt;
        std::optional<Origin> out;
        if (curl_url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
            char* port = nullptr;
            if (curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK && port) {
                out = Origin{lower(urlPart(u, CURLUPART_SCHEME)), lower(urlPart(u, CURLUPART_HOST)), port};
                curl_free(port);
            }
        }
        curl_url_cleanup(u);
        return out;
    };
    auto x = origin(a), y = origin(b);
    return x && y && !x->host.empty() && *x == *y;
}

// Repeats the scheme and host rules of prepare() without building a transfer; a change to one
// belongs in the other too.
bool Http::mayReach(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return false;
    bool ok = false;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        std::string scheme = lower(urlPart(u, CURLUPART_SCHEME));
        std::string host = urlPart(u, CURLUPART_HOST);
        ok = !host.empty() && (scheme == "https" || (scheme == "http" && isLoopback(host)));
    }
    curl_url_cleanup(u);
    return ok;
}

// The callbacks go at once, the transfer when the worker gets to it; a result already queued then
// finds no entry. An unknown, finished or repeated id does nothing.
void Http::cancel(HttpRequestId id) {
    if (!m_pending.erase(id)) return;
    if (m_worker && m_worker->ok()) m_worker->cancel(id);
}

void Http::refuse(HttpRequestId id, std::string why) {
    HttpResponse r;
    r.isError = true;
    r.errorText = std::move(why);
    std::weak_ptr<bool> alive = m_alive;
    m_rt.post([this, alive, id, r = std::move(r)] {
        if (alive.expired()) return;
        auto it = m_pending.find(id);
        if (it != m_pending.end() && it->second.progress)
            report(id, {HttpPhase::Ended, -1, 0, r});
        else
            deliver(id, r);
    });
}

void Http::deliver(HttpRequestId id, const HttpResponse& response) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return; // cancelled
    // Taken out and erased before the call, because the completion may start or cancel requests
    // and so change m_pending.
    Completion done = std::move(it->second.done);
    m_pending.erase(it);
    if (done) done(response);
}

void Http::report(HttpRequestId id, const HttpProgress& progress) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return; // cancelled
    // A copy: the listener may cancel its own request, or start another.
    ProgressFn fn = it->second.progress;
    if (progress.phase == HttpPhase::Ended) m_pending.erase(it);
    if (fn) fn(progress);
}

} // namespace platform
