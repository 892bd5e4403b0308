#include "platform/headless/Driver.hpp"

namespace platform::headless {

void addDisplayCommands(Driver&) {}

} // namespace platform::headless
