#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <cstdint>
#include <string>

// The Lunbo mission map: the current segment's strip of signs with the rider on the mission to
// play, the progress bar, the missions left to the next Lunbo level, the mission's goal, and
// "次へ" into the pre-run item shop. Every close leaves the stage type "lunbo". Sends
// "willClose" and "closed".
namespace LunboMapDialog {

inline constexpr const char* NAME = "LunboMapDialog";
inline constexpr int MISSIONS = 105;
inline constexpr int PER_SEGMENT = 15;
inline constexpr double SIGN_STEP = 144;

// Where a stored mission stands: 0 reads as 1, above the last as the last; 106 is all cleared.
struct Mission {
    int m = 1;
    bool allClear = false;
    int segment = 1; // 1 to 7
    int p = 1;       // 1 to 15 within the segment
};
Mission missionOf(int64_t stored);
// Sign k (1 to 15) of a segment.
std::string signPicture(int segment, int k);
double barScale(const Mission& mission);
// The strip's offset that brings sign p to the same place of the view.
double stripOffset(int p);

void open(platform::Group& parent, DialogListener listener);
bool isOpen();

} // namespace LunboMapDialog
