#pragma once
#include "platform/Runtime.hpp"
#include "platform/headless/HeadlessBackend.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform::headless {

enum class CommandResult { Ok, Failed, BadLine };

// Runs a script of driver commands, one per line, `#` comments.
// Exit codes: 0 ran to its end, 1 an expectation failed, 2 a bad script.
class Driver {
public:
    // `rest` is the line after the command word; `message` explains a failure.
    using Command = std::function<CommandResult(const std::string& rest, std::string& message)>;
    // Whether `rest` is a well-formed argument, asked of every line before the first one runs;
    // false with `message` saying why. Without one, any argument passes.
    using Check = std::function<bool(const std::string& rest, std::string& message)>;

    Driver(Runtime& rt, HeadlessBackend& backend, std::string outDir);
    void addCommand(const std::string& name, Command cmd, Check check = {}) {
        m_commands[name] = {std::move(cmd), std::move(check)};
    }
    // A script whose every line was found well formed, ready to run.
    struct Script {
        struct Line {
            int number;
            std::string cmd, rest;
        };
        std::string label;
        std::vector<Line> lines;
    };
    // 0 with `out` filled, or 2 (logged) for a file that cannot be read or a bad line.
    int readScript(const std::string& path, Script& out);
    int parse(const std::string& text, const std::string& label, Script& out);
    int run(const Script& script);
    int runScript(const std::string& path);
    int runText(const std::string& text, const std::string& label = "script");
    Runtime& runtime() { return m_rt; }
    HeadlessBackend& backend() { return m_backend; }
    // A path for an output file named in a script: relative names go under the output folder.
    std::string outputPath(const std::string& name) const;

private:
    Runtime& m_rt;
    HeadlessBackend& m_backend;
    std::string m_out;
    struct Entry {
        Command run;
        Check check;
    };
    std::map<std::string, Entry> m_commands;
};

// Installs the display commands (tap, touch, tap-text, expect-text, expect-no-text, dump,
// screenshot); defined beside the renderer.
void addDisplayCommands(Driver& d);

} // namespace platform::headless
