#pragma once
#include "progression/PelbrixTexts.hpp"
#include "core/Share.hpp"
#include "core/TimerManager.hpp"
#include "core/TransitionManager.hpp"
#include "platform/Display.hpp"

#include <string>

// The records' three event-bike tabs: the bike's level, its looks paged up to the one reached,
// their titles and descriptions, the bike's effect and, for two of them, a share. One viewer
// shows at a time, built into its tab's content group with the records dialog's sets.
namespace CollectionViewers {

enum class Bike { Pelbrix, Wumbel, Lunbo };

inline constexpr double BOB_EVERY_MS = 600;
inline constexpr double BOB_WAIT_MS = 200;
inline constexpr double BOB_STEP_MS = 200;
inline constexpr double BOB_RISE = 10;
inline constexpr double FADE_MS = 200;
inline constexpr int COSTUMES = PelbrixTexts::COSTUME_NUM;

// The owned level as the viewer reads it: a level past its table is its last row.
int ownedLevel(Bike bike);
// The browse range: the costumes of the owned row for Pelbrix, the owned level otherwise.
int range(Bike bike);

// Builds the viewer into `content` and starts its bobbing; an unowned bike builds nothing.
void build(Bike bike, platform::Group& content, TimerManager& timers, TransitionManager& tweens);
// Ends the showing viewer's bobbing; the records call it when its tab's content goes.
void end();

// The look browsed now (0 with no viewer), and whether a page change runs.
int browsed();
bool isChanging();

// What the share buttons send for the look c.
Share::SheetShare sheetShare(Bike bike, int c);
std::string messageText(Bike bike);

} // namespace CollectionViewers
