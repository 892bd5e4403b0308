/*
 * Looks texts up by id in a hash table built from the constexpr entries on the first call. Keys
 * and values are views into those entries, which live as long as the program, so only get() copies
 * a text.
 */
#include "core/MultiLanguage.hpp"

#include "platform/Log.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace MultiLanguage {
namespace {

struct Entry {
    std::string_view id;
    std::string_view text;
};

// One language block, kept as data files per subsystem: each line is {"id", "text"},
constexpr Entry kTexts[] = {
#include "core/texts/CoreTexts.inc"
#include "core/texts/ProgressionTexts.inc"
};

const std::unordered_map<std::string_view, std::string_view>& table() {
    static const auto m = [] {
        std::unordered_map<std::string_view, std::string_view> t;
        for (const auto& e : kTexts)
            if (!t.emplace(e.id, e.text).second)
                platform::logOnce("text-dup-" + std::string(e.id), "text table: \"" + std::string(e.id) + "\" is listed twice; the first text is kept");
        return t;
    }();
    return m;
}

} // namespace

std::string get(std::string_view id) {
    auto it = table().find(id);
    // A missing id and an entry with an empty text look the same here; has() tells them apart.
    return it == table().end() ? std::string() : std::string(it->second);
}

bool has(std::string_view id) { return table().count(id) != 0; }

} // namespace MultiLanguage
