#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

// The player's switches (music, effects, notifications), the frame-rate choice where the
// platform has one, and the rating, game-service sign-in and support mail. Each switch is saved
// when tapped. Sends "willClose" and "closed"; the dialogs it opens stand in a layer above it.
namespace SettingDialog {

inline constexpr const char* NAME = "SettingDialog";
inline constexpr const char* SCREEN = "setting_dialog";
inline constexpr double ROW_STEP = 100;
// The first row's y in the panel without the frame-rate row; with it the column starts
// FPS_ROW_LIFT higher, and ANDROID_LIFT higher again on Android.
inline constexpr double FIRST_ROW_Y = -225;
inline constexpr double FPS_ROW_LIFT = 60;
inline constexpr double ANDROID_LIFT = 20;

void open(platform::Group& parent, DialogListener listener);

} // namespace SettingDialog
