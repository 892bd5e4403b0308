#pragma once
#include "platform/Audio.hpp"
#include "platform/Runtime.hpp"

#include <optional>

// Falling rain streaks or snow flakes in a group, with an optional looped rain sound.
// One effect at a time: its settings are module state.
namespace rain {

struct Options {
    bool snow = false;
    int count = 500;
    double angle = 70; // degrees of slant
    bool toRight = false;
    std::optional<double> speed; // 1.2 for rain, 0.6 for snow
    double floor = 0;            // height above the bottom edge where a drop starts again
    double length = 45;          // rain streak length and fall per frame
    double radius = 6;           // snow flake radius and fall per frame
    std::optional<double> alpha; // 0.08 for rain, 0.1 for snow
    double color = 255;          // grey level of the flakes
    bool silent = false;
    std::optional<platform::SoundId> sound; // looped instead of the streamed "rain.wav"
};

// What each drop remembers in its user slot.
struct Drop {
    double x0 = 0, y0 = 0;
    double speed = 1;
};

// `new` is the effect's own name; the trailing underscore only dodges the keyword.
// A second call ends the running effect (its motion and its sound) before the new one.
void new_(const platform::GroupPtr& group, const Options& options = {});
void pause();
void resume();
// The per-frame step: moves every child of the group named "rainDrop". Once the group has
// gone it unregisters itself and stops the sound it started.
void rainHandler(const platform::FrameEvent& event);

} // namespace rain
