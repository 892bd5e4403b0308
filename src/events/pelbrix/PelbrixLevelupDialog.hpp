#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// The ticket dialog: counts the tickets of a run into bike 5's ladder one by one, raises the
// level when a step is full, saves, and offers a share and the event's page. Sends "closed".
namespace PelbrixLevelupDialog {

inline constexpr const char* NAME = "PelbrixLevelupDialog";
inline constexpr double FIRST_TICK_MS = 1000;
inline constexpr double TICK_MS = 70;
inline constexpr double BLINK_MS = 50;
inline constexpr double LEVELUP_MS = 1400;
inline constexpr double AFTER_LEVELUP_MS = 200;
inline constexpr double END_AFTER_LEVELUP_MS = 1300;

// g tickets gained; shown1 and shown2 are only shown beside the two ticket pictures.
void open(platform::Group& parent, int g, int shown1, int shown2, DialogListener listener);

// What the dialog counts, for the tests.
struct Count {
    int level = 0, c = 0, n = 0, g = 0;
    bool top = false, levelled = false, shared = false, ended = false;
};
Count count();
bool isShowing();

// The bar's width at fraction f of the step: 0 drawn as 0.001, nothing above 1.
void updateProgress(double fraction);
double barScale();
// "c/n枚", with " MAX" at the top.
std::string barText(int c, int n, bool top);

} // namespace PelbrixLevelupDialog
