#pragma once
#include <cstddef>
#include <string>

// The live race commentary: which group of lines is current, and the next line. Until the
// lines are written it keeps only its group, and every line it hands out is empty.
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

    // The one commentary of the current game context.
    static Broadcast& instance();

    void init(const std::string& status);
    void change(const std::string& status);
    Status getStatus() const;
    Line get();

private:
    std::string m_status;
};
