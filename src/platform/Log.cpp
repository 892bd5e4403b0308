/*
 * Sends lines to the installed sink or else to stderr, with one mutex guarding the sink and the
 * set of keys already logged.
 */
#include "platform/Log.hpp"

#include <cstdio>
#include <mutex>
#include <set>

namespace platform {
namespace {
std::mutex g_mutex;
LogSink g_sink;
std::set<std::string, std::less<>> g_once;
} // namespace

void logLine(std::string_view line) {
    std::lock_guard lock(g_mutex);
    if (g_sink) {
        // Runs under the lock, so a sink must not log itself.
        g_sink(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void logOnce(std::string_view key, std::string_view line) {
    {
        // Released before logLine(), which takes the same non-recursive mutex.
        std::lock_guard lock(g_mutex);
        if (!g_once.emplace(key).second) return;
    }
    logLine(line);
}

void resetLogOnce() {
    std::lock_guard lock(g_mutex);
    g_once.clear();
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(g_mutex);
    LogSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

} // namespace platform
