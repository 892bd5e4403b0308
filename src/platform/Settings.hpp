#pragma once
#include <map>
#include <string>
#include <string_view>

namespace platform {

// The one settings file: `key = value` lines, `#` comments. Read at start, never written.
// Every key has a safe default; a missing or damaged file means all defaults.
class Settings {
public:
    Settings();
    // Reads `path`; returns false (and keeps the defaults) when missing or damaged.
    bool load(const std::string& path);
    // Parses text as a settings file; false when damaged (then nothing changes).
    bool parse(std::string_view text);

    std::string get(std::string_view key) const;
    void set(std::string_view key, std::string value); // tests and command-line overrides
    bool has(std::string_view key) const;

    // Keys whose values must never reach a log line.
    static bool isSecret(std::string_view key);

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

} // namespace platform
