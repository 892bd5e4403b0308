// The prefecture map: one stylised map of Japan cut into its tiles, and the map's rings,
// window and buttons.
#include "Art.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>

namespace {

using namespace assetgen;

// stopPoint subtracts these values, so a larger one moves the stop left or up: the pair 476, 440
// lands at 1000, 500. An entry's index also seeds the shape of its land, so inserting one in the
// middle reshapes the land of those after it.
constexpr std::array<double, 2> kStops[] = {
#include "../../src/menu/data/MapStops.inc"
};
constexpr int kTileW = 320, kTileH = 226;
// Ten columns by eleven rows make 3200 by 2486 units. The tile cutter steps by the same two tile
// sizes, so map and tiles change together.
constexpr int kMapW = kTileW * 10, kMapH = kTileH * 11;

const Rgb kSea = Rgb::hex(0x8fd3f4);
const Rgb kLand = Rgb::hex(0xcfe8a9);
const Rgb kCoast = Rgb::hex(0x6a994e);

// The map-local point that the map's move puts under the marker.
Pt stopPoint(int i) { return {(1576 - kStops[i][0]) / 1.1, (990 - kStops[i][1]) / 1.1}; }

// Paints back to front: sea, waves, coast, land, then the stop marks. Its generators come from
// fixed strings because the one picture serves every tile, so no single tile's generator could
// feed it.
void drawJapan(Canvas& c) {
    c.rect(0, 0, kMapW, kMapH);
    c.linearGradient(0, 0, 0, kMapH, {{0, kSea.lighter(0.2)}, {1, kSea.darker(0.1)}});
    Rng rng("main_map");
    for (int i = 0; i < 260; ++i) {
        const double x = rng.uni(0, kMapW), y = rng.uni(0, kMapH);
        c.polyline({{x, y}, {x + 14, y - 6}, {x + 28, y}}, pal::white.alpha(0.35), 3);
    }
    const int n = static_cast<int>(std::size(kStops));
    // The land around the stops, and between neighbours on the route where they lie close:
    // first the coast, then the land over it, so the pieces join into one shore.
    for (int pass = 0; pass < 2; ++pass) {
        const Rgb colour = pass == 0 ? kCoast : kLand;
        // The coast is the land's own shape grown by 8 on each side: the radii gain 8, and the
        // joining strokes go from 130 to 146 wide. The land then covers all but that rim.
        const double grow = pass == 0 ? 8 : 0;
        for (int i = 0; i < n; ++i) {
            const Pt p = stopPoint(i);
            // Built anew from the same string in both passes, so that coast and land get matching
            // offsets and radii.
            Rng blob("stop" + std::to_string(i));
            c.ellipse(p.first + blob.uni(-12, 12), p.second + blob.uni(-12, 12), 88 + grow + blob.uni(0, 25),
                      78 + grow + blob.uni(0, 25));
            c.fill(colour);
            // Starting at i + 1 visits each pair once. Distance alone decides, not the order in
            // the table: points 200 across and 150 down are 250 apart and join, while 200 and 170
            // make about 262 and do not.
            for (int j = i + 1; j < n; ++j) {
                const Pt q = stopPoint(j);
                if (std::hypot(q.first - p.first, q.second - p.second) > 260) continue;
                c.line(p.first, p.second, q.first, q.second, colour, 130 + 2 * grow);
            }
        }
    }
    // A loop of its own after both passes, since land drawn for a later stop could cover an
    // earlier mark.
    for (int i = 0; i < n; ++i) {
        const Pt p = stopPoint(i);
        c.circle(p.first, p.second, 11);
        c.fillStroke(pal::red, 3, pal::white);
    }
}

// Drawn once, by whichever worker asks first; the tiles are cut from it one at a time.
Canvas& japan() {
    // One thread runs the initialiser while others wait, and if the drawing throws, the next call
    // tries again. The canvas then lives until the program ends, so the returned reference stays
    // good.
    static const std::unique_ptr<Canvas> map = [] {
        auto c = std::make_unique<Canvas>(kMapW, kMapH);
        drawJapan(*c);
        return c;
    }();
    return *map;
}
// Taken before japan() is called, so the first tile to be cut holds it through the whole drawing
// of the map.
std::mutex cutting;

void drawRing(Canvas& c, const Rgb& colour) {
    const double s = c.width();
    c.circle(s / 2, s / 2, s / 2 - 5);
    c.fillStroke(pal::white, 0);
    c.circle(s / 2, s / 2, s / 2 - 8);
    c.stroke(colour, 10);
    c.circle(s / 2, s / 2, s / 5);
    c.fill(colour);
}

// The shadow goes first and reaches lower than the face: at a height of 100 it spans 6 to 98 and
// the face 3 to 94, which leaves 4 units showing.
void drawPill(Canvas& c, const Rgb& fill, double radius) {
    const double w = c.width(), h = c.height();
    c.roundRect(3, 6, w - 6, h - 8, radius);
    c.fill(pal::black.alpha(0.25));
    c.roundRect(3, 3, w - 6, h - 9, radius);
    c.fillStroke(fill, 4);
}

// The collaboration carousel's colour and word for each entry.
struct CollaboLook {
    const char* type;
    Rgb colour;
    const char* word;
};
const CollaboLook kCollabo[] = {
    {"lunbo", pal::pink, "LUNBO"},       {"wumbel", pal::green, "WUMBEL"},
    {"vostrel", pal::orange, "VOSTREL"}, {"solvick", pal::gold, "SOLVICK"},
    {"pelbrix", pal::purple, "PELBRIX"}, {"youtuber", pal::red, "YOU TUBER"},
    {"mervane", pal::teal, "MERVANE"},   {"kv", pal::blue, "KV"},
};
const CollaboLook& collaboLook(const std::string& type) {
    for (const auto& l : kCollabo)
        if (type == l.type) return l;
    // An unknown name gets the first entry's look instead of failing, so the order of the table
    // matters at its head.
    return kCollabo[0];
}

} // namespace

namespace assetgen {

void addMapArt(ArtRegistry& reg) {
    reg.add(R"(images/main_map/main_map(\d+)\.jpg)", [](Canvas& c, const Groups& g, Rng&) {
        const int k = num(g, 1);
        // Tile 23 gives column 4 and row 2, so the map is painted at -960, -452 and that tile's
        // corner meets the canvas origin. Columns count from 1, rows from 0.
        int col = (k + 1) % 10;
        if (col == 0) col = 10;
        const int row = (k + 1) / 10;
        std::lock_guard<std::mutex> lock(cutting);
        c.paintCanvas(japan(), -kTileW * (col - 1.0), -kTileH * double(row), 1);
    });
    reg.add(R"(images/map_ringr\.png)", [](Canvas& c, const Groups&, Rng&) { drawRing(c, pal::red); });
    reg.add(R"(images/map_ringb\.png)", [](Canvas& c, const Groups&, Rng&) { drawRing(c, pal::blue); });
    // Grey, not green, despite the letter.
    reg.add(R"(images/map_ringg\.png)", [](Canvas& c, const Groups&, Rng&) { drawRing(c, pal::grey); });
    reg.add(R"(images/map_window\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double w = c.width(), h = c.height();
        c.roundRect(6, 6, w - 12, h - 12, 36);
        c.fillStroke(pal::cream, 8, pal::brown);
        c.roundRect(22, 22, w - 44, h - 44, 24);
        c.stroke(pal::tan, 3);
    });
    reg.add(R"(images/button_short\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawPill(c, pal::navy, 30); });
    reg.add(R"(images/button_short_red\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawPill(c, pal::red, 30); });
    reg.add(R"(images/button_left\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double w = c.width(), h = c.height();
        // Both slanted edges run at 45 degrees: at a height of 80 the tip is at 4, 40 and the
        // corners at 40, 4 and 40, 76.
        c.poly({{4, h / 2}, {h / 2, 4}, {w - 4, 4}, {w - 4, h - 4}, {h / 2, h - 4}});
        c.fillStroke(pal::teal, 4);
    });
    reg.add(R"(images/btn_collabo_mini_(\w+)\.png)", [](Canvas& c, const Groups& g, Rng&) {
        const auto& look = collaboLook(g[1]);
        const double w = c.width(), h = c.height();
        c.roundRect(4, 4, w - 8, h - 8, 22);
        c.fillStroke(look.colour, 5);
        // The length is in bytes, not characters. Among the present words the 9 of YOU TUBER alone
        // pass 7 and take the smaller size.
        c.text(look.word, w / 2, h / 2, std::string(look.word).size() > 7 ? 22 : 28, pal::white, 0.5, 4);
    });
    reg.add(R"(images/collabo_img_(\w+)\.png)", [](Canvas& c, const Groups& g, Rng&) {
        const auto& look = collaboLook(g[1]);
        const double w = c.width(), h = c.height();
        c.roundRect(6, 6, w - 12, h - 12, 30);
        c.linearGradient(0, 0, 0, h, {{0, look.colour.lighter(0.5)}, {1, look.colour}});
        c.roundRect(6, 6, w - 12, h - 12, 30);
        c.stroke(pal::ink, 8);
        c.text(look.word, w / 2, 80, 56, pal::white, 0.5, 6);
        RiderLook rider;
        rider.bike = look.colour.darker(0.3);
        rider.jersey = look.colour;
        c.save();
        // Moving before scaling keeps the offset in card units: 180 / 1.8 puts the rider's own x
        // of 100 on the card's centre line. The restore lets the stripe below use plain card units
        // again.
        c.translate(w / 2 - 180, h / 2 - 140);
        c.scale(1.8, 1.8);
        drawRider(c, rider);
        c.restore();
        c.rect(20, h - 90, w - 40, 10);
        c.fill(pal::white.alpha(0.6));
    });
    // The event's backdrop behind its map and popups: a tall card in the entry's colour with
    // a road winding down it.
    reg.add(R"(images/(\w+)_howicon\.png)", [](Canvas& c, const Groups& g, Rng&) {
        // What is drawn here is a white disc with a question mark, its rim and mark in one darker
        // shade of the entry's colour.
        const auto& look = collaboLook(g[1]);
        const double s = c.width();
        c.circle(s / 2, s / 2, s / 2 - 6);
        c.fillStroke(pal::white, 6, look.colour.darker(0.2));
        c.text("?", s / 2, s / 2, s * 0.6, look.colour.darker(0.2), 0.5);
    });
    reg.add(R"(images/char_blind_q\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double s = c.width();
        c.circle(s / 2, s / 2, s / 2 - 6);
        c.fillStroke(pal::grey.darker(0.3), 5);
        c.text("?", s / 2, s / 2, s * 0.6, pal::white, 0.5, 4);
    });
    reg.add(R"(images/char_blind\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double s = c.width();
        c.circle(s / 2, s / 2, s / 2 - 4);
        c.fill(pal::ink);
    });
    reg.add(R"(images/stageSelectBg\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double w = c.width(), h = c.height();
        c.roundRect(4, 4, w - 8, h - 8, 28);
        c.fillStroke(pal::sky.lighter(0.5), 6, pal::navy);
        // The band ends above the upper row's portraits.
        c.roundRect(16, 6, w - 32, 62, 18);
        c.fill(pal::navy);
    });
    reg.add(R"(images/wumbel_title\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double w = c.width(), h = c.height();
        // The side points at 50 cut a notch 40 deep into each end, so the band looks like a
        // ribbon.
        c.poly({{10, 40}, {w - 10, 40}, {w - 50, h / 2}, {w - 10, h - 40}, {10, h - 40}, {50, h / 2}});
        c.fillStroke(pal::green, 6, pal::darkGreen);
        c.text("WUMBEL", w / 2, h / 2, h * 0.42, pal::yellow, 0.5, 6, pal::darkGreen);
    });
}

} // namespace assetgen
