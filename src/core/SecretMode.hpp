#pragma once
#include <string>

// Secret thresholds and two switches that live for the process only (never saved).
namespace SecretMode {

inline constexpr int SECRET_SOUND_THRESHOLD = 5;
inline constexpr int DARK_BG_THRESHOLD = 10;
inline constexpr int COLORFUL_BG_THRESHOLD = 10;
inline constexpr int EXTRA_LIFE_THRESHOLD = 10;

bool isSecretSound();
void setSecretSound(bool flag);
std::string getSecretBGMode();
void setSecretBGMode(std::string mode);

} // namespace SecretMode

namespace core {
struct SecretModeState {
    bool secretSound = false;
    std::string secretBGMode = "none";
};
} // namespace core
