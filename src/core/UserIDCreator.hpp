#pragma once
#include <cstdint>

// The user id of a fresh player record.
namespace UserIDCreator {

// The current time in whole seconds since the epoch (the native plug-in is not used).
int64_t create();

} // namespace UserIDCreator
