// Posters of the maker group's other (made-up) games for the house-ad gallery, its close
// button and the clear sheet that stops touches while the gallery scrolls.
#include "Art.hpp"

#include <cmath>

namespace assetgen {
namespace {

struct Poster {
    const char* title;
    const char* tagline;
    Rgb top, bottom, accent;
};

// A poster's number is its place here counted from 1, and drawMotif picks the matching picture by
// that number. A new or moved row needs the same change in the switch and in the pattern of
// addHouseAdArt.
constexpr Poster kPosters[] = {
    {"ペンギンすべり", "氷の坂をどこまでも！", Rgb::hex(0x90e0ef), Rgb::hex(0x3a86ff), Rgb::hex(0xffffff)},
    {"ドーナツこうじょう", "あげて、かけて、つみあげろ！", Rgb::hex(0xffd6e8), Rgb::hex(0xff70a6),
     Rgb::hex(0xfcbf49)},
    {"ロケットつり", "宇宙の魚をつりあげよう！", Rgb::hex(0x3c096c), Rgb::hex(0x10002b), Rgb::hex(0xffe066)},
    {"ねこてんちょう", "ねこのお店を大きくしよう！", Rgb::hex(0xfff3d6), Rgb::hex(0xd4a373),
     Rgb::hex(0xe63946)},
};

void drawMotif(Canvas& c, int n, const Poster& p) {
    // The motifs are laid out in fixed pixels around this point, between the texts above and the
    // button below, so they do not follow the size of the canvas.
    const double cx = 320, cy = 470;
    switch (n) {
    case 1: // a penguin on a slope
        c.poly({{40, 700}, {600, 560}, {600, 760}, {40, 760}});
        c.fill(pal::white);
        c.ellipse(cx, cy, 110, 150);
        c.fillStroke(pal::navy, 8);
        // The white belly is smaller than the navy body and 30 lower, which leaves a dark head for
        // the eyes to stand out on.
        c.ellipse(cx, cy + 30, 70, 105);
        c.fill(pal::white);
        for (double ex : {cx - 30, cx + 30}) {
            c.circle(ex, cy - 70, 12);
            c.fill(pal::ink);
        }
        c.poly({{cx - 22, cy - 40}, {cx + 22, cy - 40}, {cx, cy - 15}});
        c.fillStroke(pal::orange, 4);
        break;
    case 2: // a stack of doughnuts
        for (int i = 0; i < 3; ++i) {
            // The stack is built from the bottom up, at y = 590, 495 and 400, with half-widths of
            // 150, 135 and 120, so a higher doughnut overlaps the one beneath it.
            double y = cy + 120 - i * 95;
            c.ellipse(cx, y, 150 - i * 15, 55);
            c.fillStroke(pal::tan, 7);
            c.ellipse(cx, y - 8, 130 - i * 15, 42);
            c.fill(i == 1 ? pal::brown : p.bottom);
            // The hole is no real gap: it is painted in the poster's upper background colour to
            // look like one.
            c.ellipse(cx, y - 8, 40, 14);
            c.fill(p.top);
        }
        break;
    case 3: // a rocket with a fishing line
        for (int i = 0; i < 40; ++i) {
            // Remainders of fixed steps scatter the stars without a random generator, so they fall
            // in the same places on every run. Star 5 lands at 685 - 640 = 45 and 1255 - 900 =
            // 355, with a radius of 2 + 2 = 4.
            c.circle(std::fmod(i * 137.0, 640), std::fmod(i * 251.0, 900), 2 + i % 3);
            c.fill(pal::white.alpha(0.7));
        }
        c.poly(
            {{cx, cy - 200}, {cx + 70, cy - 60}, {cx + 70, cy + 90}, {cx - 70, cy + 90}, {cx - 70, cy - 60}});
        c.fillStroke(pal::lightGrey, 8);
        c.circle(cx, cy - 40, 32);
        c.fillStroke(pal::sky, 7);
        c.poly({{cx - 30, cy + 90}, {cx + 30, cy + 90}, {cx, cy + 180}});
        c.fill(pal::orange);
        c.line(cx + 70, cy - 60, cx + 210, cy + 220, p.accent, 4);
        c.ellipse(cx + 210, cy + 250, 50, 24);
        c.fillStroke(pal::green, 5);
        break;
    default: // a cat behind a shop counter
        c.rect(60, cy + 80, 520, 200);
        c.fillStroke(pal::brown, 8);
        c.circle(cx, cy, 130);
        c.fillStroke(pal::orange, 8);
        // The sign mirrors one ear, one eye and one whisker about the middle of the head, so a
        // change to one side changes both.
        for (int s : {-1, 1}) {
            c.poly({{cx + s * 120, cy - 50}, {cx + s * 100, cy - 170}, {cx + s * 30, cy - 120}});
            c.fillStroke(pal::orange, 8);
            c.circle(cx + s * 48, cy - 10, 14);
            c.fill(pal::ink);
            c.line(cx + s * 60, cy + 40, cx + s * 150, cy + 30, pal::ink, 4);
        }
        c.roundRect(cx - 90, cy - 175, 180, 50, 10);
        c.fillStroke(p.accent, 5);
        break;
    }
}

void drawPoster(Canvas& c, int n) {
    // The number must lie between 1 and 4, as nothing is checked here; the digit range in the
    // registered pattern keeps to that.
    const Poster& p = kPosters[n - 1];
    c.linearGradient(0, 0, 0, c.height(), {{0, p.top}, {1, p.bottom}});
    c.rect(0, 0, c.width(), c.height());
    cairo_fill(c.cr());
    drawMotif(c, n, p);
    c.text(p.title, 320, 160, 64, p.accent, 0.5, 8);
    c.roundRect(70, 800, 500, 90, 45);
    c.fillStroke(pal::red, 6, pal::white);
    c.text(p.tagline, 320, 845, 30, pal::white);
    c.text("好評配信中", 320, 240, 34, pal::white, 0.5, 5);
}

} // namespace

void addHouseAdArt(ArtRegistry& reg) {
    reg.add(R"(images/quenzo_ad([1-4])\.png)",
            [](Canvas& c, const Groups& g, Rng&) { drawPoster(c, num(g, 1)); });
    reg.add(R"(images/quenzo_ad_close\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.circle(35, 35, 31);
        c.fillStroke(pal::white, 5);
        // The sign flips the slope: 1 runs from (21, 21) to (49, 49) and -1 from (21, 49) to (49,
        // 21), so the two bars cross at the centre of the disc.
        for (int s : {-1, 1}) c.tube(35 - 14, 35 - 14 * s, 35 + 14, 35 + 14 * s, pal::ink, 8, 0);
    });
    // Clear on purpose: it only takes the touches.
    reg.add(R"(images/scroll_blocker\.png)",
            [](Canvas& c, const Groups&, Rng&) { c.clear(Rgb(0, 0, 0, 0)); });
}

} // namespace assetgen
