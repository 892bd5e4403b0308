#pragma once
#include "Sound.hpp"

#include <cmath>
#include <cstdint>

namespace assetgen {

enum Wave { Sine = 0, Square, Triangle, Saw, Bell };

struct Tone {
    double f0 = 440, f1 = 440; // exponential sweep from f0 to f1 over the tone
    double dur = 0.1;
    int wave = Square;
    double vol = 0.5;
    double attack = 0.004, decay = 0.08, sustain = 0.5, release = 0.03;
    double vib = 0, vibRate = 6;
    double duty = 0.5;
};

struct Noise {
    double dur = 0.2;
    double vol = 0.5;
    double cut0 = 4000, cut1 = 800; // low-pass cutoff sweep, Hz
    double shape = 1.5;             // decay power over the length
    double attack = 0.002;
    double tremolo = 0; // Hz of amplitude wobble, 0 for none
    uint32_t seed = 1;
};

Samples silence(double seconds);
// `wrap` writes past the end back to the start, so loops join without a click.
void addTone(Samples& s, double t0, const Tone& t, bool wrap = false);
void addNoise(Samples& s, double t0, const Noise& n, bool wrap = false);
// Normalises to `peak` with a gentle soft clip.
void finish(Samples& s, double peak = 0.85);

inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

} // namespace assetgen
