/*
 * Reads a script of commands, checks all of it, then runs it line by line against the runtime and
 * the headless backend. The constructor registers the basic commands and others can be added with
 * addCommand, which must happen before a script naming them is parsed. Parsing turns the text into
 * a Script of numbered lines, using each command's check; running looks the commands up again by
 * name and stops at the first failure or once an exit is requested.
 */
#include "platform/headless/Driver.hpp"

#include "platform/FileReader.hpp"
#include "platform/Log.hpp"
#include "platform/TextField.hpp"

#include <charconv>
#include <cstdint>
#include <sstream>

namespace platform::headless {
namespace {

// A count of frames or milliseconds: a whole number from 0 to about 24 days of frames.
bool parseCount(const std::string& s, long& out) {
    // from_chars takes no leading blank or plus sign and stops at the first odd character, so
    // "12a" is refused by the end test and "-5" by the range test. The upper limit is what lets
    // the "frames" command cast the count to int without loss.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0 && out <= INT32_MAX;
}

// `#` starts a comment at the start of a line or after a blank, so a text such as "No.#1"
// can still be named in a command.
std::string stripComment(const std::string& raw) {
    // "tap 10 20 # go" keeps "tap 10 20 " with its last blank, which trim removes later. "No.#1"
    // stays whole, but "No. #1" is cut after the blank.
    for (size_t i = 0; i < raw.size(); ++i)
        if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) return raw.substr(0, i);
    return raw;
}

std::string trim(const std::string& s) {
    // Carriage returns count as blanks, so scripts with Windows line ends read the same. Once b is
    // found there is at least one other character, so the search from the end cannot fail.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

} // namespace

// The commands capture `this`, so the Driver must stay at its address while they can run, and the
// runtime and backend it refers to must outlive it.
Driver::Driver(Runtime& rt, HeadlessBackend& backend, std::string outDir)
    : m_rt(rt), m_backend(backend), m_out(std::move(outDir)) {
    auto count = [](const char* says) {
        return [says](const std::string& rest, std::string& msg) {
            long n = 0;
            if (parseCount(rest, n)) return true;
            msg = says;
            return false;
        };
    };
    addCommand(
        "frames",
        [this](const std::string& rest, std::string&) {
            long n = 0;
            // The result needs no test, here and in the other counting commands: the check has
            // already accepted this text.
            parseCount(rest, n);
            m_backend.runFrames(static_cast<int>(n));
            return CommandResult::Ok;
        },
        count("frames takes a whole number"));
    addCommand(
        "wait",
        [this](const std::string& rest, std::string&) {
            long n = 0;
            parseCount(rest, n);
            m_backend.runFor(static_cast<double>(n));
            return CommandResult::Ok;
        },
        count("wait takes milliseconds"));
    addCommand(
        "key",
        [this](const std::string& rest, std::string&) {
            // Into a focused field a one-character name is typed, as the keyboard would.
            if (m_rt.keyboard().isShown() && (rest == "space" || isOneCharacter(rest))) {
                // The argument arrives trimmed and can never be a blank itself, so the word
                // "space" stands for one.
                m_rt.queueText(rest == "space" ? " " : rest);
                m_backend.runFrame();
                return CommandResult::Ok;
            }
            // Both phases are queued before the frame runs, so a key press takes one frame, where
            // a tap takes two.
            m_rt.queueKey(rest, KeyPhase::Down);
            m_rt.queueKey(rest, KeyPhase::Up);
            m_backend.runFrame();
            return CommandResult::Ok;
        },
        [](const std::string& rest, std::string& msg) {
            if (!rest.empty() && rest.find(' ') == std::string::npos) return true;
            msg = "key takes one key name";
            return false;
        });
    auto noArgument = [](const std::string& rest, std::string& msg) {
        if (rest.empty()) return true;
        msg = "takes no argument";
        return false;
    };
    auto sys = [this](SystemEventType t) {
        // No frame is run here; the event stays queued until a later line runs one. Exit is a
        // request instead of an event, and run() looks at it before its next line.
        return [this, t](const std::string&, std::string&) {
            if (t == SystemEventType::Exit)
                m_rt.requestExit();
            else
                m_rt.queueSystem({t, {}});
            return CommandResult::Ok;
        };
    };
    // The calendar jumps ahead, as it does while the game is away; game time stays.
    addCommand(
        "calendar",
        [this](const std::string& rest, std::string&) {
            long n = 0;
            parseCount(rest, n);
            VirtualClock* vc = m_rt.virtualClock();
            // Adds to the present calendar time: 86400 moves it one day on. The pointer is used
            // untested because the check refuses the command when there is no virtual clock.
            vc->setEpoch(vc->epochSeconds() + n);
            return CommandResult::Ok;
        },
        [this](const std::string& rest, std::string& msg) {
            long n = 0;
            if (parseCount(rest, n) && m_rt.virtualClock()) return true;
            msg = "calendar takes seconds";
            return false;
        });
    addCommand("suspend", sys(SystemEventType::Suspend), noArgument);
    addCommand("resume", sys(SystemEventType::Resume), noArgument);
    addCommand("exit", sys(SystemEventType::Exit), noArgument);
    addCommand(
        "scene",
        [this](const std::string& rest, std::string&) {
            m_rt.scenes().gotoScene(rest);
            m_backend.runFrame();
            return CommandResult::Ok;
        },
        [this](const std::string& rest, std::string& msg) {
            // Asked while the script is parsed, so a scene must be registered before then, even if
            // the script reaches this line much later.
            if (m_rt.scenes().hasScene(rest)) return true;
            msg = "no scene named '" + rest + "'";
            return false;
        });
}

std::string Driver::outputPath(const std::string& name) const {
    // With the output folder "out", "shots/a.png" becomes "out/shots/a.png"; "/tmp/a.png" is kept
    // as it is, and so is any name when no folder was given.
    if (name.empty() || name[0] == '/' || m_out.empty()) return name;
    return m_out + "/" + name;
}

int Driver::readScript(const std::string& path, Script& out) {
    FileData file = readFile(path, FileKind::Script);
    if (!file) {
        logLine("driver: cannot read script " + path + " (" + file.why() + ")");
        return 2;
    }
    return parse(file.bytes, path, out);
}

int Driver::parse(const std::string& text, const std::string& label, Script& out) {
    // Whatever `out` held is dropped first. After a bad line it holds the lines before that one,
    // so it is fit to run only when the result is 0.
    out = {label, {}};
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so the numbers in the log match those in an
        // editor.
        ++number;
        std::string t = trim(stripComment(raw));
        if (t.empty()) continue;
        size_t sp = t.find_first_of(" \t");
        // "tap  10 20" splits into "tap" and "10 20". Without a blank sp is npos, the whole line
        // is the command and its argument is empty.
        std::string cmd = t.substr(0, sp);
        std::string rest = sp == std::string::npos ? std::string() : trim(t.substr(sp + 1));
        auto it = m_commands.find(cmd);
        if (it == m_commands.end()) {
            logLine(label + ":" + std::to_string(number) + ": unknown command '" + cmd + "'");
            return 2;
        }
        std::string msg;
        if (it->second.check && !it->second.check(rest, msg)) {
            logLine(label + ":" + std::to_string(number) + ": bad line '" + t + "': " + msg);
            return 2;
        }
        out.lines.push_back({number, cmd, rest});
    }
    return 0;
}

int Driver::run(const Script& script) {
    for (const auto& l : script.lines) {
        // An exit request ends the script early but still as a success; the lines after it are
        // skipped.
        if (m_rt.exitRequested()) break;
        std::string msg;
        // The name is looked up without a test, because parse let only known commands through. A
        // Script must therefore come from the same Driver: an unknown name would add an empty
        // entry here, and calling that throws.
        CommandResult r = m_commands[l.cmd].run(l.rest, msg);
        const std::string where = script.label + ":" + std::to_string(l.number);
        // For a fault in the argument that shows only while the command runs; it gives 2, as a
        // line refused by parse does.
        if (r == CommandResult::BadLine) {
            logLine(where + ": bad line '" + l.cmd + " " + l.rest + "': " + msg);
            return 2;
        }
        if (r == CommandResult::Failed) {
            logLine(where + ": failed: " + msg);
            return 1;
        }
    }
    return 0;
}

// Every line is checked before the first one runs: a bad script fails having done nothing.
int Driver::runScript(const std::string& path) {
    Script script;
    int rc = readScript(path, script);
    return rc ? rc : run(script);
}

int Driver::runText(const std::string& text, const std::string& label) {
    Script script;
    int rc = parse(text, label, script);
    return rc ? rc : run(script);
}

} // namespace platform::headless
