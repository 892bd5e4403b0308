#pragma once
#include "core/DialogFrame.hpp"
#include "core/TimerManager.hpp"
#include "platform/Display.hpp"

#include <functional>
#include <memory>
#include <string>

// The stage map of a 60-stage event ladder (Vostrel, Wumbel): three laps of 20 spots, the
// ridden bike's marker bobbing on the spot of the stage to play, the stage's goal in a bobbing
// window, and "次へ" into the event's shop. Each event's map module passes its own look.
namespace EventMap {

inline constexpr int STAGES = 60;
inline constexpr int SPOTS = 20;

// 0 (or missing) reads as 1, above the last as the last.
int limitStage(int64_t stored);

struct Place {
    int lap = 1;
    int spot = 1;
};
Place placeOf(int stage);

// The marker's place in the map's content, where the lap picture is centred at (300, 708).
struct Spot {
    double x = 0, y = 0;
    bool facesLeft = false;
};
Spot spotOf(int spot);

// How far the content scrolls up when the map opens, and in what time.
struct Scroll {
    double offset = 0;
    double ms = 0;
};
Scroll scrollOf(int spot);

// The marker of the ridden bike at its level, as stored (0 read as 1, clamped to its table);
// an unknown bike shows bike 1.
std::string markerPicture(int64_t bike, int64_t level);
// Where the marker rests: the Vostrel character stands on the spot, every rider 76 higher.
double restingY(const std::string& picture, double spotY);

// The lap picture's scale: larger on the older iOS models, whose generation is the whole
// number after the family name (no digits: newer).
double lapScale(bool ios, const std::string& model);

// What one event's map shows and where it leads.
struct Look {
    std::string name;
    std::function<int64_t()> storedStage;
    std::string background;
    std::string lapPrefix; // + lap + ".png"
    std::string title;
    std::string termWindow;
    std::function<std::string(int stage)> termText;
    std::string shop;
    bool presentBox = false; // from stage 10, the companion-app link
};

// One map module's own state: the shown map and the module's timer set for the bobbing.
struct State {
    DialogFrame frame;
    TimerManager timers;
    std::weak_ptr<platform::Group> nextLayer;
    std::weak_ptr<platform::DisplayObject> marker;
};

// Builds the map into parent, with the shop's layer above it; ignored while one shows.
void open(State& s, const Look& look, platform::Group& parent, DialogListener listener);
bool isOpen(const State& s);

} // namespace EventMap
