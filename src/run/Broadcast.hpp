#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The live race commentary: which group of lines is current, and the next line.
class Broadcast {
public:
    struct Status {
        std::string status;
        bool random = false;
    };
    struct Line {
        std::string text;
        size_t length = 0; // bytes of UTF-8
    };
    // One key of the line table ("greet_1", …) and its text or alternatives.
    struct LineKey {
        std::string_view key;
        std::vector<std::string_view> texts;
    };
    // A group of lines: its name and whether its lines come at random or in order.
    struct GroupKind {
        std::string_view name;
        bool random = false;
    };

    // The one commentary of the current game context.
    static Broadcast& instance();

    static const std::vector<LineKey>& lineTable();
    static const std::vector<GroupKind>& groupKinds();
    // Every "@" + digits of the line replaced, in one pass, by the value of its first one:
    // 1 the player's name, 2 the rival's, 3 the commentator's.
    static std::string fill(std::string_view line);

    void init(const std::string& status);
    void change(const std::string& status);
    Status getStatus() const;
    Line get();

    // The lines of a group as built by the last `init` (none before it).
    const std::vector<std::string>& lines(const std::string& group) const;

private:
    struct Group {
        bool random = false;
        std::vector<std::string> lines;
    };

    std::string m_status;
    size_t m_position = 0;
    std::map<std::string, Group> m_groups;
};
