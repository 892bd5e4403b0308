// The game's effects and music, all synthesised. Bike and stage variants share a recipe and
// differ in timbre and pitch, so a bike sounds like itself across every action.
#include "Synth.hpp"

#include <cctype>
#include <map>

namespace assetgen {

namespace {

// Turns a requested sound name into a finished buffer of samples, along one path for effects and
// another for music. effect splits the name into an action and a variant, voiceFor turns the
// variant into a timbre and pitch, and the action picks a recipe that layers tones and noise.
// compose builds a 16-bar track from a Style and phrases seeded by the track name. The recipes
// share one order: allocate with silence, mix the layers in, then call finish once, because finish
// scales and bends the whole mix.
struct Voice {
    int wave = Square;
    double pitch = 1;
    double duty = 0.5;
    double vib = 0;
};

// A name not listed here, including the empty one of a file without a variant, gets the default
// Voice, a plain square wave at pitch 1.
Voice voiceFor(const std::string& variant) {
    if (variant == "pelbrix") return {Bell, 1.26, 0.5, 0};
    if (variant == "vostrel") return {Saw, 0.9, 0.5, 0};
    if (variant == "solvick") return {Square, 1.12, 0.25, 0};
    if (variant == "wumbel") return {Triangle, 0.84, 0.5, 0};
    if (variant == "lunbo") return {Sine, 1.5, 0.5, 0.02};
    return {};
}

// Frequencies are given for pitch 1 and scaled here: 330 Hz with a 1.26 voice starts at 415.8 Hz.
// Callers that need another envelope change the returned Tone before adding it.
Tone blip(const Voice& v, double f0, double f1, double dur, double vol = 0.5) {
    Tone t;
    t.f0 = f0 * v.pitch;
    t.f1 = f1 * v.pitch;
    t.dur = dur;
    t.wave = v.wave;
    t.duty = v.duty;
    t.vib = v.vib;
    t.vibRate = 9;
    t.vol = vol;
    t.decay = dur * 0.6;
    t.sustain = 0.3;
    return t;
}

Samples jump(const Voice& v, int level) {
    Samples s = silence(0.3);
    if (level == 1)
        addTone(s, 0, blip(v, 330, 660, 0.14));
    else if (level == 2)
        addTone(s, 0, blip(v, 440, 990, 0.14));
    else {
        // Any level other than 1 or 2 lands here: two rising chirps, the second starting as the
        // first ends.
        addTone(s, 0, blip(v, 520, 1040, 0.09));
        addTone(s, 0.09, blip(v, 700, 1400, 0.12));
    }
    finish(s, 0.7);
    return s;
}

// The twelve Vostrel jump notes climb a pentatonic scale.
Samples vostrelJump(int k) {
    static const int steps[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24, 26};
    Voice v = voiceFor("vostrel");
    // k counts from 1 and wraps after 12, so 1 gives note 62, 12 gives 88 and 13 gives 62 again.
    // blip multiplies by the voice's pitch, so dividing here cancels that and keeps the scale at
    // its written notes.
    double f = midiHz(62 + steps[(k - 1) % 12]) / v.pitch;
    Samples s = silence(0.3);
    addTone(s, 0, blip(v, f * 0.75, f, 0.08, 0.45));
    addTone(s, 0.06, blip(v, f, f, 0.16, 0.5));
    finish(s, 0.7);
    return s;
}

// The noise burst and the falling sine give the impact; the sine takes the variant's pitch but not
// its wave. The quieter last layer carries the variant's own timbre.
Samples hit(const Voice& v) {
    Samples s = silence(0.7);
    addNoise(s, 0, {0.45, 0.8, 5000, 300, 1.6, 0.001, 0, 7});
    addTone(s, 0, blip({Sine, v.pitch}, 220, 50, 0.55, 0.8));
    addTone(s, 0.05, blip(v, 300, 90, 0.3, 0.3));
    finish(s);
    return s;
}

Samples stepon(const Voice& v) {
    Samples s = silence(0.3);
    addTone(s, 0, blip(v, 620, 200, 0.08, 0.5));
    addTone(s, 0.08, blip(v, 280, 760, 0.14, 0.5));
    finish(s, 0.75);
    return s;
}

Samples arpeggio(const Voice& v, std::initializer_list<int> notes, double step, double hold,
                 double vol = 0.45) {
    Samples s = silence(step * notes.size() + hold + 0.2);
    double t = 0;
    size_t i = 0;
    for (int n : notes) {
        // i is raised before the comparison, so it equals the size only on the final note, which
        // lasts for hold. Earlier notes last 1.3 steps and overlap the next one by 0.3 of a step.
        bool last = ++i == notes.size();
        Tone tone = blip(v, midiHz(n), midiHz(n), last ? hold : step * 1.3, vol);
        tone.sustain = last ? 0.5 : 0.3;
        tone.decay = last ? hold * 0.5 : step;
        addTone(s, t, tone);
        Tone under = tone;
        under.wave = Triangle;
        under.f0 = under.f1 = midiHz(n - 12);
        under.vol = vol * 0.4;
        addTone(s, t, under);
        t += step;
    }
    finish(s, 0.75);
    return s;
}

Samples lot() {
    Samples s = silence(1.5);
    // The ticks grow from volume 0.35 to 0.61, and the last starts at 0.78 s, just ahead of the
    // chime at 0.85 s. Separate seeds keep them from being identical.
    for (int i = 0; i < 14; ++i)
        addNoise(s, i * 0.06, {0.05, 0.35 + i * 0.02, 3000, 1500, 2, 0.001, 0, uint32_t(30 + i)});
    Tone ding = blip({Bell, 1}, 1320, 1320, 0.7, 0.6);
    ding.decay = 0.35;
    addTone(s, 0.85, ding);
    // The first chime is already mixed in, so the same Tone can be altered for a second one, 1.5
    // times higher and half as loud.
    ding.f0 = ding.f1 = 1980;
    ding.vol = 0.3;
    addTone(s, 0.85, ding);
    finish(s, 0.8);
    return s;
}

Samples ramp(const Voice& v) {
    Samples s = silence(0.45);
    Tone t = blip({Sine, v.pitch}, 200, 820, 0.38, 0.6);
    t.vib = 0.08;
    t.vibRate = 22;
    addTone(s, 0, t);
    addTone(s, 0, blip(v, 160, 480, 0.2, 0.2));
    finish(s, 0.75);
    return s;
}

Samples cannon(const Voice& v) {
    Samples s = silence(0.8);
    addNoise(s, 0, {0.6, 0.9, 2500, 150, 1.2, 0.002, 0, 11});
    addTone(s, 0, blip({Sine, v.pitch}, 130, 38, 0.6, 0.9));
    addTone(s, 0.02, blip(v, 200, 60, 0.2, 0.25));
    finish(s);
    return s;
}

Samples crowLoop() {
    Samples s = silence(2.0);
    for (double t0 : {0.15, 0.5, 1.25}) {
        Tone caw = blip({Saw, 1}, 760, 520, 0.22, 0.45);
        caw.vib = 0.05;
        caw.vibRate = 35;
        addTone(s, t0, caw, true);
        addNoise(s, t0, {0.22, 0.25, 3000, 1500, 1, 0.01, 0, 3}, true);
    }
    finish(s, 0.7);
    return s;
}

Samples whirLoop(const Voice& v) {
    Samples s = silence(1.0);
    // Shape 0 holds the noise level instead of fading it, and the 24 Hz tremolo fits 24 whole
    // cycles into the one-second buffer, so the flutter carries on across the loop point.
    addNoise(s, 0, {1.0, 0.5, 2400, 2400, 0, 0.001, 24, 5}, true);
    Tone hum = blip({Triangle, v.pitch}, 180, 180, 1.0, 0.35);
    // Sustain 1 cancels the decay, and with a 1 ms attack and release the level is almost flat.
    // blip's own envelope would make the hum pulse once per repeat.
    hum.sustain = 1;
    hum.attack = 0.001;
    hum.release = 0.001;
    hum.vib = 0.04;
    hum.vibRate = 24;
    addTone(s, 0, hum, true);
    finish(s, 0.6);
    return s;
}

Samples motorLoop(const Voice& v) {
    Samples s = silence(1.0);
    Tone eng = blip({Saw, v.pitch}, 88, 88, 1.0, 0.5);
    eng.sustain = 1;
    eng.attack = 0.001;
    eng.release = 0.001;
    eng.vib = 0.06;
    eng.vibRate = 30;
    addTone(s, 0, eng, true);
    // A saw voice switches to square here because the first layer is already a saw, so the two
    // layers keep different timbres.
    eng.wave = v.wave == Saw ? Square : v.wave;
    // Set directly rather than through blip, so the pitch factor has to be applied by hand.
    eng.f0 = eng.f1 = 176 * v.pitch;
    eng.vol = 0.2;
    addTone(s, 0, eng, true);
    addNoise(s, 0, {1.0, 0.2, 900, 900, 0, 0.001, 30, 9}, true);
    finish(s, 0.6);
    return s;
}

Samples rockLoop() {
    Samples s = silence(2.0);
    // The 1.5 Hz tremolo completes three cycles in 2 s, so the rumble's swell meets itself at the
    // loop point.
    addNoise(s, 0, {2.0, 0.8, 220, 220, 0, 0.001, 1.5, 13}, true);
    for (double t0 : {0.3, 1.1, 1.6}) addNoise(s, t0, {0.25, 0.6, 900, 200, 2, 0.003, 0, 17}, true);
    finish(s, 0.7);
    return s;
}

Samples donabeLoop() {
    Samples s = silence(2.0);
    // Sixteen taps 0.125 s apart fill the 2 s loop exactly. Each fourth tap, from the first, is
    // lower, and taps with an odd i are quieter.
    for (int i = 0; i < 16; ++i) {
        Tone tok =
            blip({Triangle, 1}, i % 4 == 0 ? 330 : 440, i % 4 == 0 ? 300 : 400, 0.07, i % 2 ? 0.3 : 0.5);
        tok.decay = 0.02;
        tok.sustain = 0;
        addTone(s, i * 0.125, tok, true);
    }
    for (int i = 0; i < 4; ++i) addTone(s, i * 0.5, blip({Sine, 1}, 90, 60, 0.25, 0.6), true);
    finish(s, 0.7);
    return s;
}

Samples breakSound() {
    Samples s = silence(0.6);
    for (int i = 0; i < 6; ++i)
        addNoise(s, i * 0.045, {0.06, 0.7, 6000, 2000, 3, 0.001, 0, uint32_t(40 + i)});
    addTone(s, 0, blip({Square, 1}, 220, 70, 0.35, 0.35));
    finish(s, 0.8);
    return s;
}

Samples splashSound() {
    Samples s = silence(1.8);
    addNoise(s, 0, {1.0, 0.25, 600, 5000, 1.5, 0.4, 0, 21});
    int i = 0;
    for (int n : {72, 76, 79, 84}) {
        // Each bell starts 0.12 s after the one before but is 0.15 s shorter, so they die away
        // close together: the first ends at 1.65 s and the last at 1.56 s.
        Tone t = blip({Bell, 1}, midiHz(n), midiHz(n), 1.4 - i * 0.15, 0.35);
        t.decay = 0.6;
        t.sustain = 0.1;
        addTone(s, 0.25 + i++ * 0.12, t);
    }
    finish(s, 0.7);
    return s;
}

Samples effect(const std::string& name) {
    std::string base = name, variant;
    if (auto u = name.find('_'); u != std::string::npos) {
        base = name.substr(0, u);
        variant = name.substr(u + 1);
    }
    Voice v = voiceFor(variant);
    // This must come before the plain jump tests, or jump1 to jump3 of this variant would take the
    // generic recipe. The digit check leaves jumpramp to its own test and keeps stoi away from
    // text: jump12_vostrel calls vostrelJump(12).
    if (variant == "vostrel" && base.size() > 4 && base.rfind("jump", 0) == 0 &&
        std::isdigit(static_cast<unsigned char>(base[4])))
        return vostrelJump(std::stoi(base.substr(4)));
    if (base == "jump1") return jump(v, 1);
    if (base == "jump2") return jump(v, 2);
    if (base == "jump3") return jump(v, 3);
    if (base == "hit") return hit(v);
    if (base == "stepon") return stepon(v);
    if (base == "start") return arpeggio(v, {72, 76, 79, 84}, 0.07, 0.3);
    if (base == "lot") return lot();
    if (base == "result") return arpeggio({Square, 1, 0.3}, {67, 72, 76, 79, 76, 79, 84}, 0.11, 0.7, 0.4);
    if (base == "jumpramp") return ramp(v);
    if (base == "cannon") return cannon(v);
    if (base == "crow") return crowLoop();
    if (base == "propeller") return whirLoop(v);
    if (base == "motor") return motorLoop(v);
    if (base == "rock") return rockLoop();
    if (base == "donabe") return donabeLoop();
    if (base == "break") return breakSound();
    if (base == "splash") return splashSound();
    if (base == "growup") return arpeggio(v, {60, 64, 67, 72, 76, 79, 84, 88}, 0.05, 0.25);
    if (base == "itemget") return arpeggio(v, {81, 88}, 0.08, 0.3);
    if (base == "getit") return arpeggio(v, {72, 76, 79, 84, 88}, 0.09, 0.5);
    // An unknown action still yields one short note rather than an empty buffer.
    return arpeggio(v, {72}, 0.1, 0.1);
}

Samples rain() {
    Samples s = silence(4.0);
    addNoise(s, 0, {4.0, 0.5, 3500, 3500, 0, 0.001, 0, 77}, true);
    Rng rng(std::string("rain"));
    // Drops start anywhere in the 4 s, and one near the end wraps round to the start, so the loop
    // does not thin out at its join.
    for (int i = 0; i < 60; ++i)
        addNoise(s, rng.uni(0, 4), {0.03, rng.uni(0.2, 0.5), 7000, 3000, 2, 0.001, 0, uint32_t(100 + i)},
                 true);
    finish(s, 0.5);
    return s;
}

// ---- music ----

struct Style {
    double bpm;
    int root; // MIDI note of the key
    bool minor;
    int lead;   // lead wave
    bool fever; // four on the floor and busier lines
    bool arp;
    // Affects the lead alone; bass and chords keep the seven-note scale.
    bool pentatonic;
    int progression;
};

// Seeds and shapes are fixed, so hits of one kind sound alike. Wrapping carries the tail of a late
// hit into the start of the track.
void drum(Samples& s, double t, int kind) {
    if (kind == 0) { // kick
        Tone k;
        k.f0 = 150;
        k.f1 = 45;
        k.dur = 0.18;
        k.wave = Sine;
        k.vol = 0.9;
        k.decay = 0.08;
        k.sustain = 0;
        addTone(s, t, k, true);
    } else if (kind == 1) { // snare
        addNoise(s, t, {0.16, 0.55, 5000, 2500, 2, 0.001, 0, 3}, true);
        Tone body;
        body.f0 = 240;
        body.f1 = 180;
        body.dur = 0.08;
        body.wave = Triangle;
        body.vol = 0.3;
        addTone(s, t, body, true);
    } else { // hat
        addNoise(s, t, {0.04, 0.18, 9000, 9000, 3, 0.001, 0, 5}, true);
    }
}

Samples compose(const std::string& name, const Style& st) {
    const int bars = 16;
    // At 120 bpm a beat is 0.5 s and a bar 2 s, so the track is a 32 s loop.
    double beat = 60.0 / st.bpm, barLen = beat * 4;
    Samples s = silence(bars * barLen);
    Rng rng("music:" + name);
    static const int majorScale[] = {0, 2, 4, 5, 7, 9, 11};
    static const int minorScale[] = {0, 2, 3, 5, 7, 8, 10};
    static const int pent[] = {0, 2, 4, 7, 9};
    static const int progressions[][4] = {
        {0, 5, 3, 4}, {0, 4, 5, 3}, {5, 3, 0, 4}, {0, 3, 4, 4}, {0, 6, 5, 4}};
    const int* scale = st.minor ? minorScale : majorScale;
    auto degreeNote = [&](int deg) {
        // Rounds down below zero, where plain division would round up: degree -1 gives octave -1
        // and d = 6, so d stays within the scale table. Degree 9 on root 60 in major gives 60 + 12
        // + 4 = 76.
        int oct = deg >= 0 ? deg / 7 : (deg - 6) / 7;
        int d = deg - oct * 7;
        return st.root + oct * 12 + scale[d];
    };
    const int* prog = progressions[st.progression % 5];
    // Two melodic phrases (A and B) of four bars, eighth notes; played A A' B A.
    auto makePhrase = [&](int seed) {
        Rng pr("phrase:" + name + std::to_string(seed));
        // -100 marks a rest; the lead loop treats any negative note as one.
        std::vector<int> notes(32, -100);
        int deg = 7 + pr.pick(0, 4);
        for (int i = 0; i < 32; ++i) {
            int chord = prog[i / 8];
            bool strong = i % 4 == 0;
            if (!strong && pr.chance(st.fever ? 0.2 : 0.35)) continue;
            if (strong) {
                // Moves to the chord tone nearest the current degree, one or two octaves up. With
                // chord 0 and deg 10, both 9 and 11 are one step away, and 9 wins because it is
                // tried first.
                int tones[] = {chord, chord + 2, chord + 4};
                int best = tones[0] + 7;
                for (int c : tones)
                    for (int o : {7, 14})
                        if (std::abs(c + o - deg) < std::abs(best - deg)) best = c + o;
                deg = best;
            } else {
                deg += pr.pick(-2, 2);
                deg = std::clamp(deg, 5, 16);
            }
            if (st.pentatonic) {
                // Snaps to the nearest pentatonic step: degree 10 in major is 17 semitones up, so
                // oct is 1 and within is 5, which becomes 4. Degrees here are at least 5, so the
                // division and remainder work on positive numbers.
                int n = degreeNote(deg) - st.root, oct = n / 12, within = n % 12, snapped = pent[0];
                for (int p : pent)
                    if (std::abs(p - within) < std::abs(snapped - within)) snapped = p;
                notes[i] = st.root + oct * 12 + snapped;
            } else {
                notes[i] = degreeNote(deg);
            }
        }
        notes[31] = -100;
        return notes;
    };
    std::vector<int> A = makePhrase(1), B = makePhrase(2), A2 = A;
    // The variation keeps A's first two bars and then takes entries 8 to 23 of B, its middle two
    // bars.
    for (int i = 16; i < 32; ++i) A2[i] = B[i - 8 >= 0 ? i - 8 : i];
    const std::vector<int>* order[] = {&A, &A2, &B, &A};
    for (int bar = 0; bar < bars; ++bar) {
        double t0 = bar * barLen;
        int chord = prog[bar % 4];
        int rootNote = degreeNote(chord) - 24;
        // Bass.
        for (int e = 0; e < 8; ++e) {
            if (!st.fever && e % 2) continue;
            Tone b;
            // In fever the bass runs in eighths and jumps up an octave on the third eighth of each
            // half bar.
            b.f0 = b.f1 = midiHz(rootNote + ((e % 4 == 2 && st.fever) ? 12 : 0));
            b.dur = beat * (st.fever ? 0.45 : 0.9);
            b.wave = Triangle;
            b.vol = 0.45;
            b.decay = 0.2;
            b.sustain = 0.6;
            addTone(s, t0 + e * beat / 2, b, true);
        }
        // Chord pad or arpeggio.
        int chordNotes[] = {degreeNote(chord), degreeNote(chord + 2), degreeNote(chord + 4)};
        if (st.arp) {
            for (int e = 0; e < 16; ++e) {
                Tone a;
                // Runs through the triad, then the same three notes an octave higher, repeating
                // after six steps.
                a.f0 = a.f1 = midiHz(chordNotes[e % 3] + (e % 6 >= 3 ? 12 : 0));
                a.dur = beat / 4;
                a.wave = Square;
                a.duty = 0.25;
                a.vol = 0.08;
                a.decay = 0.05;
                a.sustain = 0.2;
                addTone(s, t0 + e * beat / 4, a, true);
            }
        } else {
            for (int n : chordNotes) {
                Tone p;
                p.f0 = p.f1 = midiHz(n);
                p.dur = barLen * 0.95;
                p.wave = Triangle;
                p.vol = 0.08;
                p.attack = 0.05;
                p.decay = 0.5;
                p.sustain = 0.7;
                p.release = 0.2;
                addTone(s, t0, p, true);
            }
        }
        // Lead.
        const std::vector<int>& ph = *order[(bar / 4) % 4];
        for (int e = 0; e < 8; ++e) {
            int n = ph[(bar % 4) * 8 + e];
            if (n < 0) continue;
            // Stretches a note over the rests after it, up to three eighths and not past the bar
            // line. A note followed by two rests gets len 3, which sounds for 1.35 beats.
            int len = 1;
            while (e + len < 8 && ph[(bar % 4) * 8 + e + len] < 0 && len < 3) ++len;
            Tone l;
            l.f0 = l.f1 = midiHz(n);
            l.dur = beat / 2 * len * 0.9;
            l.wave = st.lead;
            l.duty = 0.4;
            l.vol = 0.28;
            l.decay = 0.12;
            l.sustain = 0.55;
            l.vib = st.lead == Sine ? 0.006 : 0;
            addTone(s, t0 + e * beat / 2, l, true);
        }
        // Drums.
        for (int b4 = 0; b4 < 4; ++b4) {
            double tb = t0 + b4 * beat;
            if (st.fever || b4 % 2 == 0) drum(s, tb, 0);
            if (b4 % 2 == 1) drum(s, tb, 1);
            drum(s, tb + beat / 2, 2);
            if (st.fever) drum(s, tb, 2);
        }
        // An extra snare on the last offbeat of each four-bar phrase leads into the next one.
        if (bar % 4 == 3) drum(s, t0 + beat * 3.5, 1);
    }
    (void)rng;
    finish(s, 0.8);
    return s;
}

// Built once on the first call, even if several threads arrive together, and only read afterwards.
// The values follow the field order of Style.
const std::map<std::string, Style>& musicStyles() {
    static const std::map<std::string, Style> styles = {
        {"title", {120, 60, false, Square, false, true, false, 0}},
        {"title_yov", {112, 65, false, Triangle, false, true, false, 1}},
        {"yov_theme", {136, 67, false, Square, false, false, false, 2}},
        {"hobrax", {144, 62, false, Square, false, true, false, 0}},
        {"hobrax2", {150, 57, true, Saw, false, true, false, 4}},
        {"hobrax3", {140, 64, true, Square, false, true, false, 2}},
        {"fever", {172, 60, false, Square, true, true, false, 3}},
        {"mervane", {118, 63, false, Bell, false, false, false, 1}},
        {"mervane_fever", {168, 63, false, Bell, true, true, false, 3}},
        {"pelbrix1", {132, 70, false, Bell, false, true, false, 0}},
        {"fever_pelbrix", {170, 70, false, Bell, true, true, false, 3}},
        {"bgm_vostrel", {124, 57, true, Saw, false, false, false, 4}},
        {"vostrel_fever", {166, 57, true, Saw, true, true, false, 3}},
        {"bgm_solvick", {128, 62, false, Square, false, false, true, 1}},
        {"solvick_fever", {170, 62, false, Square, true, true, true, 3}},
        {"bgm_wumbel_play", {116, 65, false, Triangle, false, true, false, 2}},
        {"bgm_wumbel_fever", {164, 65, false, Triangle, true, true, false, 3}},
        {"fever_lunbo", {174, 64, false, Sine, true, true, false, 3}},
        {"lunbo_bgm", {126, 64, false, Sine, false, true, false, 1}},
    };
    return styles;
}

} // namespace

void addEffectSounds(SoundRegistry& reg) {
    // The group captures the bare name, so the android and ios copies, in either format, get the
    // same recipe.
    reg.add(R"(audios/(?:android|ios)/([a-z0-9_]+)\.(?:wav|mp3))",
            [](const Groups& g) { return effect(g[1]); });
    reg.add(R"(rain\.wav)", [](const Groups&) { return rain(); });
}

void addMusic(SoundRegistry& reg) {
    // The character class has no slash, so files under audios/android and audios/ios do not match
    // here and are left to the effects pattern.
    reg.add(R"(audios/([a-z0-9_]+)\.mp3)", [](const Groups& g) {
        auto it = musicStyles().find(g[1]);
        Style st =
            it != musicStyles().end() ? it->second : Style{128, 60, false, Square, false, true, false, 0};
        return compose(g[1], st);
    });
}

} // namespace assetgen
