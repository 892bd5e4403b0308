/*
 * Passes the sound switch and the background mode through to the current game context, which is
 * looked up afresh on each call; nothing here saves them.
 */
#include "core/SecretMode.hpp"

#include "core/GameContext.hpp"

namespace SecretMode {

bool isSecretSound() { return core::GameContext::current().secretMode().secretSound; }
void setSecretSound(bool flag) { core::GameContext::current().secretMode().secretSound = flag; }
std::string getSecretBGMode() { return core::GameContext::current().secretMode().secretBGMode; }
void setSecretBGMode(std::string mode) { core::GameContext::current().secretMode().secretBGMode = std::move(mode); }

} // namespace SecretMode
