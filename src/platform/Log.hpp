#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Plain console lines, no levels. Tests install a sink to read them.
void logLine(std::string_view line);
// Logs a line only the first time `key` is seen in this process (or since resetLogOnce).
void logOnce(std::string_view key, std::string_view line);
void resetLogOnce();

using LogSink = std::function<void(std::string_view)>;
// Replaces the sink (an empty one restores stderr); returns the previous sink.
LogSink setLogSink(LogSink sink);

} // namespace platform
