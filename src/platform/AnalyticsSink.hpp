#pragma once
#include <string>
#include <string_view>

namespace platform {

class Runtime;

// Where the desktop puts analytics: nowhere unless the setting `analytics_log` names a plain
// file of the documents folder; then one JSON line per send, {"t", "kind", "name"}, the file
// moved to "<name>.1" once it would pass MAX_BYTES.
class AnalyticsSink {
public:
    static constexpr size_t MAX_BYTES = 1 << 20;
    explicit AnalyticsSink(Runtime& rt) : m_rt(rt) {}
    // kind: "screen" or "event".
    void send(std::string_view kind, std::string_view name);

private:
    Runtime& m_rt;
};

} // namespace platform
