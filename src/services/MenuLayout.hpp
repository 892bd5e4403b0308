#pragma once

// Where the main menu draws the buttons that other screens point at, in content coordinates,
// so that a copy drawn elsewhere moves with the menu.
namespace MenuLayout {

struct ButtonPlace {
    const char* picture;
    double x, y;
};

inline constexpr ButtonPlace PLAY_BUTTON{"play_button.png", 320, 660};
inline constexpr ButtonPlace COLLABO_BUTTON{"menu_collabo.png", 110, 790};

} // namespace MenuLayout
