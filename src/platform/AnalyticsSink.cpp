#include "platform/AnalyticsSink.hpp"

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

// A file directly in the documents folder: no folder part, no "..".
bool isPlainName(std::string_view name) {
    return Files::isSafeName(name) && name.find('/') == std::string_view::npos && name != "." &&
           name.find("..") == std::string_view::npos;
}

} // namespace

void AnalyticsSink::send(std::string_view kind, std::string_view name) {
    const std::string file = m_rt.settings().get("analytics_log");
    if (file.empty()) return;
    if (!isPlainName(file)) {
        logOnce("analytics-log-name",
                "analytics: analytics_log must name a file in the documents folder; nothing is written");
        return;
    }
    nlohmann::json j = {{"t", m_rt.clock().epochSeconds()}, {"kind", kind}, {"name", name}};
    // Names come from anywhere in the game: a broken character must not lose the line.
    std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    auto& files = m_rt.files();
    if (auto size = files.size(file); size && *size > 0 && *size + line.size() > MAX_BYTES) {
        if (!files.rename(file, file + ".1"))
            logOnce("analytics-log-rotate", "analytics: cannot move " + file + " aside");
    }
    if (!files.append(file, line)) logOnce("analytics-log-write", "analytics: cannot write " + file);
}

} // namespace platform
