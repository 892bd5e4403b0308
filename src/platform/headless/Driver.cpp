#include "platform/headless/Driver.hpp"

#include "platform/Log.hpp"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace platform::headless {
namespace {

// A count of frames or milliseconds: a whole number from 0 to about 24 days of frames.
bool parseCount(const std::string& s, long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0 && out <= INT32_MAX;
}

// `#` starts a comment at the start of a line or after a blank, so a text such as "No.#1"
// can still be named in a command.
std::string stripComment(const std::string& raw) {
    for (size_t i = 0; i < raw.size(); ++i)
        if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) return raw.substr(0, i);
    return raw;
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

} // namespace

Driver::Driver(Runtime& rt, HeadlessBackend& backend, std::string outDir)
    : m_rt(rt), m_backend(backend), m_out(std::move(outDir)) {
    addCommand("frames", [this](const std::string& rest, std::string& msg) {
        long n = 0;
        if (!parseCount(rest, n)) {
            msg = "frames takes a whole number";
            return CommandResult::BadLine;
        }
        m_backend.runFrames(static_cast<int>(n));
        return CommandResult::Ok;
    });
    addCommand("wait", [this](const std::string& rest, std::string& msg) {
        long n = 0;
        if (!parseCount(rest, n)) {
            msg = "wait takes milliseconds";
            return CommandResult::BadLine;
        }
        m_backend.runFor(static_cast<double>(n));
        return CommandResult::Ok;
    });
    addCommand("key", [this](const std::string& rest, std::string& msg) {
        if (rest.empty() || rest.find(' ') != std::string::npos) {
            msg = "key takes one key name";
            return CommandResult::BadLine;
        }
        m_rt.queueKey(rest, KeyPhase::Down);
        m_rt.queueKey(rest, KeyPhase::Up);
        m_backend.runFrame();
        return CommandResult::Ok;
    });
    auto sys = [this](SystemEventType t) {
        return [this, t](const std::string& rest, std::string& msg) {
            if (!rest.empty()) {
                msg = "takes no argument";
                return CommandResult::BadLine;
            }
            if (t == SystemEventType::Exit)
                m_rt.requestExit();
            else
                m_rt.queueSystem({t, {}});
            return CommandResult::Ok;
        };
    };
    // The calendar jumps ahead, as it does while the game is away; game time stays.
    addCommand("calendar", [this](const std::string& rest, std::string& msg) {
        long n = 0;
        auto* vc = m_rt.virtualClock();
        if (!parseCount(rest, n) || !vc) {
            msg = "calendar takes seconds";
            return CommandResult::BadLine;
        }
        vc->setEpoch(vc->epochSeconds() + n);
        return CommandResult::Ok;
    });
    addCommand("suspend", sys(SystemEventType::Suspend));
    addCommand("resume", sys(SystemEventType::Resume));
    addCommand("exit", sys(SystemEventType::Exit));
    addCommand("scene", [this](const std::string& rest, std::string& msg) {
        if (!m_rt.scenes().hasScene(rest)) {
            msg = "no scene named '" + rest + "'";
            return CommandResult::BadLine;
        }
        m_rt.scenes().gotoScene(rest);
        m_backend.runFrame();
        return CommandResult::Ok;
    });
}

std::string Driver::outputPath(const std::string& name) const {
    if (name.empty() || name[0] == '/' || m_out.empty()) return name;
    return m_out + "/" + name;
}

int Driver::runScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        logLine("driver: cannot read script " + path);
        return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return runText(ss.str(), path);
}

int Driver::runText(const std::string& text, const std::string& label) {
    // Parse every line first: a bad script fails before anything runs.
    struct Line {
        int number;
        std::string cmd, rest;
    };
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string t = trim(stripComment(raw));
        if (t.empty()) continue;
        size_t sp = t.find_first_of(" \t");
        std::string cmd = t.substr(0, sp);
        std::string rest = sp == std::string::npos ? std::string() : trim(t.substr(sp + 1));
        if (!m_commands.count(cmd)) {
            logLine(label + ":" + std::to_string(number) + ": unknown command '" + cmd + "'");
            return 2;
        }
        lines.push_back({number, cmd, rest});
    }
    for (auto& l : lines) {
        if (m_rt.exitRequested()) break;
        std::string msg;
        CommandResult r = m_commands[l.cmd](l.rest, msg);
        if (r == CommandResult::BadLine) {
            logLine(label + ":" + std::to_string(l.number) + ": bad line '" + l.cmd + " " + l.rest +
                    "': " + msg);
            return 2;
        }
        if (r == CommandResult::Failed) {
            logLine(label + ":" + std::to_string(l.number) + ": failed: " + msg);
            return 1;
        }
    }
    return 0;
}

} // namespace platform::headless
