// A small synthesiser: oscillators, noise and envelopes written into a buffer, WAV and MP3 out.
#include "Synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace assetgen {

namespace {

// Renders sound by adding floats into a mono buffer at kRate and then encodes the result. addTone
// and addNoise compute one sample at a time and hand it to put, which adds it to what is there, so
// layers mix. finish has to come after the last layer, because it measures the loudest sample and
// reshapes the whole buffer. writeWav turns the floats into 16-bit PCM, and writeMp3 goes through
// a temporary WAV.
double wave(int kind, double phase, double duty) {
    double p = phase - std::floor(phase);
    switch (kind) {
    case Square: return p < duty ? 0.6 : -0.6;
    case Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Saw: return (2 * p - 1) * 0.7;
    case Bell: return 0.7 * std::sin(2 * M_PI * p) + 0.3 * std::sin(2 * M_PI * p * 3.01);
    default: return std::sin(2 * M_PI * p);
    }
}

// Rises linearly, decays exponentially from 1 towards sustain, and fades linearly over the last
// release seconds. With dur 0.14 and release 0.03, x = 0.125 leaves 0.015 s, so the level is
// halved.
double envelope(const Tone& t, double x) {
    if (x < t.attack) return x / t.attack;
    double e = t.sustain + (1 - t.sustain) * std::exp(-(x - t.attack) / std::max(1e-4, t.decay));
    double rel = t.dur - x;
    if (rel < t.release) e *= std::max(0.0, rel / t.release);
    return e;
}

void put(Samples& s, long i, double v, bool wrap) {
    if (s.empty()) return;
    if (wrap) {
        // The remainder keeps the sign of i, so a negative index needs n added: -3 in a buffer of
        // 100 becomes 97. The empty check above prevents a remainder by zero.
        long n = static_cast<long>(s.size());
        i %= n;
        if (i < 0) i += n;
    } else if (i < 0 || i >= static_cast<long>(s.size())) {
        return;
    }
    s[i] += static_cast<float>(v);
}

} // namespace

Samples silence(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0f); }

void addTone(Samples& s, double t0, const Tone& t, bool wrap) {
    long start = static_cast<long>(t0 * kRate), n = static_cast<long>(t.dur * kRate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        double x = double(i) / kRate, k = t.dur > 0 ? x / t.dur : 0;
        // Sweeps by equal ratios, so 330 to 660 Hz passes about 467 Hz halfway. f0 must not be
        // zero.
        double f = t.f0 * std::pow(t.f1 / t.f0, k);
        if (t.vib > 0) f *= 1 + t.vib * std::sin(2 * M_PI * t.vibRate * x);
        // The phase is summed step by step because f changes; computing it from f and x alone
        // would make the wave jump during sweeps.
        phase += f / kRate;
        put(s, start + i, t.vol * envelope(t, x) * wave(t.wave, phase, t.duty), wrap);
    }
}

void addNoise(Samples& s, double t0, const Noise& nz, bool wrap) {
    long start = static_cast<long>(t0 * kRate), n = static_cast<long>(nz.dur * kRate);
    // The xorshift steps below would stay at zero for ever from a zero state; adding 1 lets seed 0
    // work.
    uint32_t state = nz.seed * 2654435761u + 1;
    double low = 0, low2 = 0;
    for (long i = 0; i < n; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        double white = (state / 4294967295.0) * 2 - 1;
        double x = double(i) / kRate, k = nz.dur > 0 ? x / nz.dur : 0;
        double cutoff = nz.cut0 + (nz.cut1 - nz.cut0) * k;
        double a = 1 - std::exp(-2 * M_PI * cutoff / kRate);
        low += a * (white - low);
        low2 += a * (low - low2);
        double env = (x < nz.attack ? x / nz.attack : 1) * std::pow(1 - k, nz.shape);
        if (nz.tremolo > 0) env *= 0.5 + 0.5 * std::sin(2 * M_PI * nz.tremolo * x);
        put(s, start + i, nz.vol * env * low2 * 2.2, wrap);
    }
}

void finish(Samples& s, double peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    // An all-zero buffer keeps gain 1, avoiding a division by zero. The curve lifts levels below
    // 1: with peak 0.85 the loudest sample ends near 0.92.
    double g = m > 0 ? peak / m : 1;
    for (float& v : s) v = static_cast<float>(std::tanh(v * g * 1.1) / std::tanh(1.1));
}

bool writeWav(const std::string& path, const Samples& s) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float v : s) {
        // Clamping comes first, since a value beyond 1 would not fit in 16 bits.
        auto q = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
        out.write(reinterpret_cast<const char*>(&q), 2);
    }
    return static_cast<bool>(out);
}

bool writeMp3(const std::string& path, const Samples& s, int kbps, const std::string& tmpWav) {
    if (!writeWav(tmpWav, s)) return false;
    std::string cmd = "lame --quiet -m m -b " + std::to_string(kbps) + " '" + tmpWav + "' '" + path + "'";
    int rc = std::system(cmd.c_str());
    std::remove(tmpWav.c_str());
    return rc == 0;
}

} // namespace assetgen
