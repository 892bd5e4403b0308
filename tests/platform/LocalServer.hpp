#pragma once
#include "support/HeadlessEnv.hpp"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platformtest {

// An HTTP(S) server on 127.0.0.1 at a free port, listening on its own thread once started.
// Handlers may wait at its gate, which opens on release() or when the server goes.
class LocalServer {
public:
    explicit LocalServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : m_server(std::move(server)) {}
    ~LocalServer() {
        release();
        if (m_thread.joinable()) {
            m_server->stop();
            m_thread.join();
        }
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    httplib::Server& routes() { return *m_server; }
    // Routes first: the server reads them from its own threads once it runs.
    void start() {
        m_port = m_server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        // A stop() before the server runs would be lost, and its thread would never end.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!m_server->is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        ASSERT_TRUE(m_server->is_running());
    }
    int port() const { return m_port; }
    std::string url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // Blocks a handler until the gate opens; bounded, so a broken test cannot hang its server.
    void waitAtGate() {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_open; });
    }
    int waiting() {
        std::lock_guard lock(m_mutex);
        return m_waiting;
    }
    void release() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_waiting = 0;
    bool m_open = false;
};

// Steps frames until `done` holds; false once `limit` of real time has gone by first.
inline bool stepUntil(testsupport::HeadlessEnv& env, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        env.frames(1);
        std::this_thread::yield();
    }
    return true;
}

// Threads of this process named `name` now.
inline size_t threadCount(const std::string& name) {
    size_t n = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name) ++n;
    }
    return n;
}

} // namespace platformtest
