#pragma once
#include <functional>
#include <vector>

// Countdowns in frames of the owner's own frame loop, with no platform timer behind them:
// the owner calls update() once per frame, so they stand still whenever its loop does.
class FrameTimerManager {
public:
    struct Entry {
        int frames;
        std::function<void()> onComplete;
    };

    // `frames` is a positive whole number; the entry fires during the frames-th update.
    void set(int frames, std::function<void()> onComplete);
    void update();

    const std::vector<Entry>& timers() const { return m_timers; }

private:
    std::vector<Entry> m_timers;
};
