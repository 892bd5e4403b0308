#pragma once
#include "core/DialogFrame.hpp"
#include "core/TimerManager.hpp"
#include "platform/Display.hpp"
#include "platform/Tweens.hpp"

#include <memory>

namespace events {

// Where an event popup's picture bobs to: offsets from its resting height, read when the bob
// starts, or from where the picture stands at each rise.
struct BobHeights {
    double up = -6;
    double down = 0;
    bool fromWhereItStands = false;
};

// The bob of an event popup's picture: after a 200 ms rest it rises in 200 ms (linear), after
// another 200 ms it comes down in 200 ms, and a third 200 ms starts the cycle again. The timers
// are the module's own set, kept for the process; the moves run outside the dialog's tween set.
class PopupBob {
public:
    static constexpr double STEP_MS = 200;

    void start(std::shared_ptr<platform::Image> picture, BobHeights heights);
    // Cancels the module's timers, the bob's among them, and lets go of the picture.
    void stop();
    TimerManager& timers() { return m_timers; }
    // The listener given, which the bob's end precedes when the popup reports "closed".
    DialogListener endingOnClose(DialogListener listener);

private:
    void moveTo(double y);

    TimerManager m_timers;
    std::shared_ptr<platform::Image> m_picture;
    platform::TweenPtr m_move;
};

} // namespace events
