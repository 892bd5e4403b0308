/*
 * Reads the time from the current platform runtime's clock, or from the C library when there is
 * none.
 */
#include "core/UserIDCreator.hpp"

#include "platform/Runtime.hpp"

#include <ctime>

namespace UserIDCreator {

int64_t create() {
    if (!platform::Runtime::hasCurrent()) return static_cast<int64_t>(std::time(nullptr));
    return platform::Runtime::current().clock().epochSeconds();
}

} // namespace UserIDCreator
