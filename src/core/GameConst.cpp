/*
 * Reads the server address from the runtime's settings and hands out per-context state by
 * reference.
 */
#include "core/GameConst.hpp"

#include "core/GameContext.hpp"
#include "platform/Runtime.hpp"

namespace GameConst {

std::string SERVER_HOSTURL() {
    // Without a runtime the address is empty.
    if (!platform::Runtime::hasCurrent()) return {};
    return platform::Runtime::current().settings().get("server_host_url");
}

std::optional<int>& pelbrixImg() { return core::GameContext::current().gameConst().pelbrixImg; }

} // namespace GameConst
