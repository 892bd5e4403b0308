// The course and what lies on it: grass, ramps, cannons, spikes, planks, item signs, clay pots,
// gems, hazards, effects and the item models the rider wears.
#include "Art.hpp"

#include <cmath>

namespace assetgen {

namespace {

// Picked by the digit in a picture name, taken modulo three, for the vostrel and solvick gems:
// digit 1 gives orange, 2 gives gold and 3 wraps round to green. Reordering the entries recolours
// both families together.
const Rgb kGemBase[] = {pal::gemGreen, pal::gemOrange, pal::gemGold};

// ---- course surface ----

void drawGrassStrip(Canvas& c, Rng& rng, const Rgb& blade, const Rgb& band, const Rgb& soil, bool flowers) {
    // Height of the ground edge, with y growing downward. Blades stand above it and reach one unit
    // below it, so the band painted later covers their feet and no gap shows between grass and
    // ground.
    const double line = 20;
    for (int i = 0; i < 7; ++i) {
        // Seven blades, six units apart, run from about -2 to 34, so both side edges of the 32
        // unit strip carry grass. Heights of 9 to 17 put the tips between y 3 and y 11.
        double x = -2 + i * 6 + rng.uni(-1, 1), h = rng.uni(9, 17);
        c.poly({{x - 3.5, line + 1}, {x + rng.uni(-2, 2), line - h}, {x + 3.5, line + 1}});
        c.fill(i % 2 ? blade : blade.lighter(0.15));
    }
    if (flowers) {
        // Only the flowered variant draws this extra random number. It comes after the blades, so
        // it does not disturb the numbers that shaped them.
        double x = rng.uni(8, 24);
        c.circle(x, line - 12, 4);
        c.fill(pal::pink);
        c.circle(x, line - 12, 1.6);
        c.fill(pal::yellow);
    }
    c.rect(0, line, 32, 14);
    c.fill(band);
    // The soil starts two units above the band's lower edge at 34 and paints over it, which leaves
    // no seam. Its gradient is black by y 62, ten units before the rectangle ends at 72.
    c.rect(0, line + 12, 32, 52 - 12);
    c.linearGradient(0, line + 12, 0, 62, {{0, soil}, {1, pal::black}});
}

// Each strand is one closed outline: up the left edge, over a tip, and down the right edge. An odd
// kind gets three strands and an even one two, and the kind also shifts the phase of the sway, so
// pictures differ in more than their random numbers.
void drawWakame(Canvas& c, Rng& rng, int kind) {
    int strands = 2 + kind % 2;
    for (int s = 0; s < strands; ++s) {
        double x0 = 18 + s * 12 + rng.uni(-3, 3), top = rng.uni(10, 60);
        std::vector<Pt> left, right;
        for (double y = 200; y >= top; y -= 10) {
            // The share t runs from 0 at the foot to 1 at the top, and the half width shrinks from
            // 7 to 2.1. With top = 50, the sample at y = 110 has t = 0.6 and w = 4.06. Since top
            // is at most 60, the divisor is never below 140.
            double t = (200 - y) / (200 - top), w = 7 * (1 - t * 0.7);
            // Both edges get the same offset, so the strand bends sideways without changing its
            // width. The tip must use the same sine, or it would sit beside the strand.
            double off = 8 * std::sin(y * 0.06 + s + kind);
            left.push_back({x0 + off - w, y});
            right.push_back({x0 + off + w, y});
        }
        std::vector<Pt> shape(left.begin(), left.end());
        shape.push_back({x0 + 8 * std::sin(top * 0.06 + s + kind), top - 6});
        // The right edge was collected from the bottom up as well, so it is added in reverse. In
        // its stored order the outline would jump from the tip to the foot and cross itself.
        shape.insert(shape.end(), right.rbegin(), right.rend());
        c.poly(shape);
        c.fillStroke(s % 2 ? pal::green : pal::darkGreen.lighter(0.1), 3, pal::darkGreen.darker(0.3));
    }
}

// All coordinates assume a 300 by 420 frame with the ground at the bottom. Kinds 1 to 5 are fixed
// drawings; any other digit falls through to the bush, the one case that uses the random source.
void drawWumbelDecoration(Canvas& c, Rng& rng, int kind) {
    const double W = 300, H = 420;
    cairo_t* cr = c.cr();
    switch (kind) {
    case 1: // round tree
        c.rect(130, 250, 40, 170);
        c.fillStroke(pal::brown, 8);
        c.circle(150, 170, 120);
        c.fillStroke(pal::green, 10);
        c.circle(110, 130, 40);
        c.fill(pal::green.lighter(0.2));
        break;
    case 2: // giant mushroom
        c.roundRect(115, 220, 70, 200, 30);
        c.fillStroke(pal::cream, 8);
        // The arc would otherwise be joined by a line to whatever point the path last held. With y
        // growing downward, the angles from pi to two pi trace the upper half of the circle, and
        // closing the path draws the flat underside of the cap.
        cairo_new_path(cr);
        cairo_arc(cr, 150, 230, 135, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        c.fillStroke(pal::red, 10);
        // The first element names std::tuple, and that fixes the element type for the bare braces
        // after it. Its numbers must therefore be written as doubles; integers there would make
        // every entry a tuple of integers.
        for (auto [x, y, r] : {std::tuple{90.0, 170.0, 22.0}, {160.0, 130.0, 28.0}, {225.0, 190.0, 18.0}}) {
            c.circle(x, y, r);
            c.fill(pal::white);
        }
        break;
    case 3: // pine tree
        c.rect(132, 340, 36, 80);
        c.fillStroke(pal::brown, 8);
        for (int i = 0; i < 3; ++i) {
            // The tiers are painted downward, each over the foot of the one above. Tier 0 spans y
            // 30 to 190 and tier 1 starts at 125, so they overlap by 65 units, while the half
            // width grows from 70 to 100 to 130.
            double y = 30 + i * 95;
            c.poly({{150, y}, {150 + 70 + i * 30, y + 160}, {150 - 70 - i * 30, y + 160}});
            c.fillStroke(pal::darkGreen.lighter(0.1 * i), 9);
        }
        break;
    case 4: // big flower
        c.line(150, 420, 150, 170, pal::darkGreen, 18);
        c.ellipse(195, 320, 40, 16);
        c.fillStroke(pal::green, 6);
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            // Eight petals of radius 40 sit 62 units from the centre, 45 degrees apart. They reach
            // inward to 22 units, and the disc of radius 52 drawn afterwards hides where they
            // meet.
            c.ellipse(150 + 62 * std::cos(a), 140 + 62 * std::sin(a), 40, 40);
            c.fillStroke(pal::yellow, 7);
        }
        c.circle(150, 140, 52);
        c.fillStroke(pal::orange, 8);
        break;
    case 5: // stump house
        c.roundRect(60, 150, 180, 270, 40);
        c.fillStroke(pal::brown, 9);
        c.ellipse(150, 150, 92, 30);
        c.fillStroke(pal::tan, 8);
        c.roundRect(120, 300, 60, 120, 30);
        c.fillStroke(pal::ink.lighter(0.2), 6);
        c.circle(110, 230, 22);
        c.fillStroke(pal::yellow, 6);
        break;
    default: // berry bush
        for (auto [x, y, r] : {std::tuple{90.0, 330.0, 80.0}, {210.0, 330.0, 80.0}, {150.0, 260.0, 95.0}}) {
            c.circle(x, y, r);
            c.fillStroke(pal::green.darker(0.1), 9);
        }
        for (int i = 0; i < 9; ++i) {
            c.circle(rng.uni(70, 230), rng.uni(220, 380), 11);
            c.fillStroke(pal::purple, 4);
        }
        // The two lower circles end at y 410. This strip, in the same green, hides their outlined
        // undersides and gives the bush a flat foot across the full width.
        c.rect(0, 400, W, 20);
        c.fill(pal::green.darker(0.1));
        break;
    }
    (void)H;
}

// ---- gimmicks ----

void drawRamp(Canvas& c) {
    // The slope climbs from the lower left to the upper right, since y 6 is higher on the picture
    // than y 44.
    c.poly({{4, 44}, {96, 44}, {96, 6}});
    c.fillStroke(pal::tan, 5);
    for (int i = 0; i < 3; ++i) {
        double x = 44 + i * 16;
        // The later arrows have higher points, to follow the slope: the middle point is at y 32,
        // 28 and 24, and the upper one at 26, 21 and 16.
        c.polyline({{x, 38}, {x + 8, 32 - i * 4.0}, {x, 26 - i * 5.0}}, pal::orange, 4);
    }
    c.line(10, 40, 92, 10, pal::brown, 3);
}

// The barrel is drawn lying along the x axis in a frame of its own, then the carriage is drawn in
// picture coordinates over its rear end. The ugly variant keeps the same geometry, changes the
// colours, and adds spikes and a skull.
void drawCannon(Canvas& c, bool ugly) {
    cairo_t* cr = c.cr();
    Rgb barrel = ugly ? pal::black.lighter(0.1) : pal::ink.lighter(0.25);
    c.save();
    c.translate(62, 92);
    // A negative angle turns the frame counterclockwise on a picture whose y grows downward, so
    // the muzzle at positive x points up and to the right. Everything up to the matching restore
    // is placed along the barrel, not along the picture.
    c.rotate(-45);
    c.roundRect(-20, -26, 100, 52, 18);
    c.fillStroke(barrel, 6);
    c.rect(56, -30, 18, 60);
    c.fillStroke(ugly ? pal::purple : pal::red, 6);
    c.rect(16, -27, 10, 54);
    c.fill(ugly ? pal::purple.darker(0.2) : pal::gold);
    c.line(-6, -14, 52, -14, pal::white.alpha(0.35), 6);
    if (ugly) {
        for (double x : {0.0, 24.0, 46.0}) {
            c.poly({{x, -26}, {x + 8, -42}, {x + 16, -26}});
            c.fillStroke(pal::lightGrey, 3);
        }
        // A skull.
        c.circle(36, 6, 13);
        c.fill(pal::white);
        // The eye sockets use the barrel's own colour, so they look like holes in the skull. They
        // follow any change to that colour.
        c.circle(31, 4, 3.5);
        c.fill(barrel);
        c.circle(41, 4, 3.5);
        c.fill(barrel);
    }
    // Ends the shifted and turned frame. The carriage and wheel below would be tilted with the
    // barrel if they were drawn before this.
    c.restore();
    // Carriage and wheel.
    c.poly({{24, 128}, {40, 84}, {96, 116}, {104, 132}});
    c.fillStroke(ugly ? pal::ink : pal::brown, 6);
    c.circle(56, 118, 18);
    c.fillStroke(ugly ? pal::grey : pal::tan, 6);
    c.circle(56, 118, 5);
    c.fill(pal::ink);
    (void)cr;
}

// All three shapes hang from the top edge and end in a point at y 96. Kind 0 is a grey spike, kind
// 1 a purple one with an eye, and any other value gives a red one with a green cap.
void drawTrap(Canvas& c, int kind) {
    if (kind == 0) {
        c.poly({{6, 6}, {60, 6}, {33, 96}});
        c.fillStroke(pal::lightGrey, 5);
        c.poly({{33, 10}, {48, 10}, {33, 80}});
        c.fill(pal::grey);
        // The mount comes last, to cover the upper edges of the spike.
        c.rect(4, 2, 58, 10);
        c.fillStroke(pal::grey.darker(0.2), 4);
    } else if (kind == 1) {
        c.poly({{6, 8}, {30, 4}, {38, 96}});
        c.fillStroke(pal::purple.lighter(0.25), 5);
        c.poly({{30, 4}, {60, 10}, {40, 70}});
        c.fillStroke(pal::purple, 5);
        c.circle(30, 30, 11);
        c.fillStroke(pal::yellow, 3);
        c.circle(32, 32, 5);
        c.fill(pal::red);
    } else {
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 12, 14);
        cairo_curve_to(cr, 8, 50, 24, 80, 40, 96);
        cairo_curve_to(cr, 44, 70, 58, 40, 54, 14);
        cairo_close_path(cr);
        c.fillStroke(pal::red, 5);
        c.line(24, 24, 26, 60, pal::white.alpha(0.5), 5);
        c.roundRect(14, 2, 38, 14, 6);
        c.fillStroke(pal::green, 4);
    }
}

void drawPlank(Canvas& c, Rng& rng, int set, bool breaking) {
    const Rgb woods[] = {pal::tan,
                         pal::brown,
                         pal::green.lighter(0.15),
                         pal::grey.lighter(0.2),
                         Rgb::hex(0x5c6f8f),
                         pal::purple.darker(0.3)};
    // Sets count from 1: set 1 takes index 0, tan, and set 7 wraps back to tan. The switch below
    // uses the set number without wrapping, so set 9 gets the green of set 3 but the plain wood
    // grain.
    Rgb w = woods[(set - 1) % 6];
    c.roundRect(3, 3, 154, 18, 5);
    c.fillStroke(w, 4);
    switch (set) {
    case 3: // bamboo joints
        for (double x : {40.0, 80.0, 120.0}) c.line(x, 4, x, 20, pal::darkGreen, 4);
        break;
    case 5: // girder with rivets
        // Places six rivets, from x 16 to x 136; the next step, 160, would lie beyond the board's
        // right end at 157.
        for (double x = 16; x < 150; x += 24) {
            c.circle(x, 12, 3);
            c.fill(pal::lightGrey);
        }
        break;
    case 6: // crystals in dark stone
        for (double x : {30.0, 90.0, 135.0}) {
            c.poly({{x - 6, 18}, {x, 6}, {x + 6, 18}});
            c.fill(pal::sky);
        }
        break;
    default: // wood grain and nails
        c.line(14, 10, 70, 10, w.darker(0.25), 2);
        c.line(60, 15, 140, 15, w.darker(0.25), 2);
        for (double x : {10.0, 150.0}) {
            c.circle(x, 12, 2.5);
            c.fill(pal::ink);
        }
        break;
    }
    if (breaking) {
        // Cracks across the middle and a bright warning edge.
        double x = 80 + rng.uni(-6, 6);
        c.polyline({{x - 4, 3}, {x + 5, 9}, {x - 3, 14}, {x + 4, 21}}, pal::ink, 3.5);
        c.polyline({{x - 40, 4}, {x - 34, 11}, {x - 42, 17}}, pal::ink, 2.5);
        c.polyline({{x + 38, 6}, {x + 44, 12}, {x + 36, 19}}, pal::ink, 2.5);
        // Traces the board's outline again for a thin orange line over the wider dark one. It
        // comes after the cracks so that they do not break the warning edge.
        c.roundRect(3, 3, 154, 18, 5);
        c.stroke(pal::orange, 2);
    }
}

// ---- item signs ----

void drawItemIcon(Canvas& c, const std::string& kind, double cx, double cy, double s) {
    // Every length is a fraction of s measured from the centre, line widths included, so an icon
    // scales as a whole. A kind without a branch draws nothing.
    cairo_t* cr = c.cr();
    if (kind == "propeller") {
        c.line(cx, cy + s * 0.35, cx, cy - s * 0.15, pal::brown, s * 0.1);
        c.ellipse(cx, cy - s * 0.2, s * 0.42, s * 0.1);
        c.fillStroke(pal::green, s * 0.05);
        c.circle(cx, cy + s * 0.38, s * 0.08);
        c.fill(pal::brown);
    } else if (kind == "motor") {
        c.poly({{cx - s * 0.15, cy - s * 0.1},
                {cx - s * 0.45, cy - s * 0.22},
                {cx - s * 0.36, cy},
                {cx - s * 0.45, cy + s * 0.22},
                {cx - s * 0.15, cy + s * 0.1}});
        c.fillStroke(pal::orange, s * 0.04);
        c.roundRect(cx - s * 0.2, cy - s * 0.2, s * 0.55, s * 0.4, s * 0.08);
        c.fillStroke(pal::grey, s * 0.05);
        for (int i = 0; i < 3; ++i)
            c.line(cx - s * 0.05 + i * s * 0.13, cy - s * 0.15, cx - s * 0.05 + i * s * 0.13, cy + s * 0.15,
                   pal::ink, s * 0.04);
    } else if (kind == "cave") {
        c.roundRect(cx - s * 0.2, cy - s * 0.18, s * 0.4, s * 0.46, s * 0.1);
        c.fillStroke(pal::yellow, s * 0.05);
        c.circle(cx, cy + s * 0.05, s * 0.1);
        c.fill(pal::orange);
        // Starts a fresh path so the handle is a lone half circle. The upper half is left open, as
        // closing it would add a line across the top of the body.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy - s * 0.2, s * 0.16, M_PI, 2 * M_PI);
        c.stroke(pal::ink, s * 0.05);
    } else if (kind == "rockfall") {
        c.poly({{cx - s * 0.38, cy + s * 0.35},
                {cx - s * 0.3, cy + s * 0.05},
                {cx - s * 0.05, cy},
                {cx + s * 0.05, cy + s * 0.35}});
        c.fillStroke(pal::grey, s * 0.05);
        // This rock is placed up and to the right of the first, with the two strokes below it as
        // marks of its fall.
        c.poly({{cx + s * 0.05, cy - s * 0.4},
                {cx + s * 0.35, cy - s * 0.3},
                {cx + s * 0.3, cy - s * 0.05},
                {cx, cy - s * 0.12}});
        c.fillStroke(pal::grey.darker(0.15), s * 0.05);
        c.line(cx + s * 0.1, cy + s * 0.05, cx + s * 0.1, cy + s * 0.25, pal::ink, s * 0.04);
        c.line(cx + s * 0.25, cy + s * 0.05, cx + s * 0.25, cy + s * 0.25, pal::ink, s * 0.04);
    } else if (kind == "sea") {
        for (int i = 0; i < 2; ++i) {
            std::vector<Pt> w;
            // The limit is a little above 0.4 because repeated adding of 0.05 gathers rounding
            // error. A limit of exactly 0.4 could drop the last point and leave the wave short on
            // the right.
            for (double x = -0.4; x <= 0.41; x += 0.05)
                w.push_back({cx + x * s, cy + s * (0.12 + 0.2 * i) + s * 0.06 * std::sin(x * 16)});
            c.polyline(w, pal::blue, s * 0.07);
        }
        c.ellipse(cx, cy - s * 0.15, s * 0.22, s * 0.13);
        c.fillStroke(pal::orange, s * 0.04);
        c.poly(
            {{cx + s * 0.2, cy - s * 0.15}, {cx + s * 0.36, cy - s * 0.27}, {cx + s * 0.36, cy - s * 0.03}});
        c.fillStroke(pal::orange, s * 0.04);
        c.circle(cx - s * 0.1, cy - s * 0.17, s * 0.03);
        c.fill(pal::ink);
    }
}

void drawItemSign(Canvas& c, const std::string& kind) {
    c.roundRect(6, 6, 88, 88, 20);
    c.fillStroke(pal::yellow, 7);
    // The half clear white lightens the yellow plate without hiding it, which leaves a yellow
    // frame of full strength around the icon.
    c.roundRect(14, 14, 72, 72, 14);
    c.fill(pal::white.alpha(0.55));
    // With a size of 80 the widest icon parts, at 0.45 of the size, reach 36 units from the
    // centre. That is x 14 and 86, exactly the edges of the pale pane.
    drawItemIcon(c, kind, 50, 50, 80);
}

// ---- clay pots ----

struct PotStyle {
    // The defaults describe the plain, undamaged clay pot, so a caller sets only what differs, and
    // an empty initialiser draws the basic one.
    Rgb body = Rgb::hex(0xb5653a);
    Rgb lid = Rgb::hex(0xc77a48);
    Rgb band = pal::cream;
    int pattern = 0; // 1 stripes, 2 rice dots, 3 leaves, 4 gold bands, 5 star emblem
    // Number of level stripes around the body, drawn over the pattern and under the emblem.
    int bands = 0;
    // Zero means no emblem. Other values are a design number plus one, which keeps design 0
    // distinct from none.
    int emblem = 0;
    bool shades = false;
    // Stage of breakage. Stage 1 shows no cracks, stages 2 to 6 each add to the marks of the one
    // before, and higher values look like 6.
    int damage = 1;
};

// Paints from back to front: handles, body with its decoration and cracks, then rim, lid, knob and
// glasses. Only the rice dot pattern takes numbers from the random source, so a pot of any other
// style comes out the same whatever the source holds.
void drawPot(Canvas& c, Rng& rng, const PotStyle& st) {
    cairo_t* cr = c.cr();
    // Handles.
    for (int s : {-1, 1}) {
        // Mirrors one handle around the pot's middle at x 85. The body is painted next and covers
        // their inner ends.
        c.roundRect(85 + s * 72 - 12, 78, 24, 16, 8);
        c.fillStroke(st.body.darker(0.15), 5);
    }
    // Body.
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 74);
    cairo_curve_to(cr, 10, 130, 40, 160, 85, 160);
    cairo_curve_to(cr, 130, 160, 160, 130, 150, 74);
    cairo_close_path(cr);
    c.source(st.body);
    // The fill keeps the path, because the same outline becomes the clip just below.
    cairo_fill_preserve(cr);
    c.save();
    // From here to the restore, paint lands only inside the body. That lets stripes, bands and
    // cracks run past its edge without being fitted to its curve.
    cairo_clip_preserve(cr);
    if (st.pattern == 1) {
        // Stripes lean 60 units to the right on their way up, so the row has to begin well left of
        // the body. The one for i = -1 starts at x -24, outside the pot, but ends at 36 and shows
        // on the upper left.
        for (int i = -4; i < 10; ++i) {
            c.poly({{i * 24.0, 170}, {i * 24.0 + 12, 170}, {i * 24.0 + 72, 60}, {i * 24.0 + 60, 60}});
            c.fill(st.band);
        }
    } else if (st.pattern == 2) {
        for (int i = 0; i < 18; ++i) {
            c.ellipse(rng.uni(24, 146), rng.uni(82, 152), 4, 2.5);
            c.fill(pal::white);
        }
    } else if (st.pattern == 3) {
        for (int i = 0; i < 5; ++i) {
            double x = 34 + i * 26, y = 118 + (i % 2) * 16;
            c.ellipse(x, y, 12, 6);
            c.fillStroke(st.band, 2.5, pal::darkGreen);
        }
    } else if (st.pattern == 5) {
        for (int i = 0; i < 5; ++i) {
            c.star(30 + i * 28, 130, 8, 3.5, 5);
            c.fill(pal::pink.lighter(0.3));
        }
    }
    for (int b = 0; b < st.bands; ++b) {
        // Bands are 22 units apart from y 100. The third covers 144 to 154, and a fourth would
        // start at 166, below the body's lowest point at 160, so three are the most that can show.
        c.rect(0, 100 + b * 22, 170, 10);
        c.fill(st.band);
    }
    if (st.emblem > 0) {
        // The remainder by five picks the shape, and values from 5 on add a red centre. Emblem 8
        // gives e = 7, so shape 2, the circle, with a red dot.
        int e = st.emblem - 1;
        double ex = 85, ey = 118;
        if (e % 5 == 0)
            c.star(ex, ey, 22, 10, 5);
        else if (e % 5 == 1)
            c.poly({{ex, ey - 22}, {ex + 18, ey}, {ex, ey + 22}, {ex - 18, ey}});
        else if (e % 5 == 2)
            c.circle(ex, ey, 18);
        else if (e % 5 == 3) {
            c.save();
            // The heart fills itself, unlike the other shapes, which only leave a path for the
            // shared fill below. That is why the shared fill skips shape 3.
            drawHeart(c, ex, ey, 42, st.band, 0);
            c.restore();
            c.circle(0, 0, 0);
        } else
            c.star(ex, ey, 22, 14, 8);
        if (e % 5 != 3) c.fillStroke(st.band, 4, st.body.darker(0.35));
        if (e >= 5) {
            c.circle(ex, ey, 7);
            c.fill(pal::red);
        }
    }
    // Shine on the left.
    cairo_new_path(cr);
    // The angles run from the lower left of the pot to just below its left side, as y grows
    // downward.
    cairo_arc(cr, 85, 100, 52, M_PI * 0.7, M_PI * 0.95);
    c.stroke(pal::white.alpha(0.35), 9);
    // Damage cracks grow with the stage.
    if (st.damage >= 2) {
        c.polyline({{110, 80}, {104, 96}, {114, 108}, {106, 124}}, pal::ink, 4);
    }
    if (st.damage >= 3) c.polyline({{48, 84}, {56, 102}, {46, 116}}, pal::ink, 4);
    if (st.damage >= 4) {
        // Starts at (114, 108), a corner of the stage 2 crack, so it reads as a branch of it. The
        // first stage 5 crack grows from the stage 3 crack at (56, 102) in the same way. Move such
        // points together.
        c.polyline({{114, 108}, {130, 116}, {138, 132}}, pal::ink, 3.5);
        c.polyline({{70, 140}, {80, 128}, {92, 146}}, pal::ink, 3.5);
    }
    if (st.damage >= 5) {
        c.polyline({{56, 102}, {74, 106}, {84, 94}}, pal::ink, 3.5);
        c.polyline({{30, 128}, {42, 134}, {40, 148}}, pal::ink, 3.5);
    }
    if (st.damage >= 6) {
        // The last stage adds a dark hole at the right shoulder over the cracks; the lid gets its
        // own crack further down.
        c.poly({{118, 76}, {148, 76}, {146, 104}, {128, 96}});
        c.fill(pal::ink.darker(0.3));
    }
    // Lifts the clip. The rim and lid reach outside the body, and most of them would vanish if
    // painted before this.
    c.restore();
    c.stroke(pal::ink, 6);
    // Rim and lid.
    c.roundRect(14, 62, 142, 18, 9);
    c.fillStroke(st.lid.darker(0.1), 6);
    cairo_new_path(cr);
    cairo_move_to(cr, 26, 64);
    cairo_curve_to(cr, 30, 24, 140, 24, 144, 64);
    cairo_close_path(cr);
    c.fillStroke(st.lid, 6);
    if (st.damage >= 6) c.polyline({{100, 36}, {94, 50}, {102, 62}}, pal::ink, 3.5);
    // The knob covers the top of the lid, which peaks at y 34, and is painted after the lid's
    // crack so that it stays whole.
    c.circle(85, 30, 11);
    c.fillStroke(st.lid.darker(0.2), 5);
    if (st.shades) drawSunglasses(c, 85, 112, 84, pal::ink, pal::ink);
}

// ---- hazards ----

void drawBird(Canvas& c, int kind) {
    // Maps a 64 by 48 design frame onto the canvas, so a 128 by 96 picture doubles everything,
    // outlines too. The scale is not undone here and stays in force for whatever the caller draws
    // next.
    c.scale(c.width() / 64.0, c.height() / 48.0);
    Rgb body = kind == 0 ? pal::ink : kind == 1 ? pal::purple.darker(0.2) : pal::white;
    // Tail, body, wing, head and beak are layered in this order so that each hides the joint with
    // the one before. The bird faces left.
    c.poly({{40, 24}, {62, 14}, {58, 30}});
    c.fillStroke(body, 3);
    c.ellipse(34, 26, 20, 12);
    c.fillStroke(body, 3);
    c.poly({{26, 22}, {44, 2}, {48, 22}});
    c.fillStroke(body.lighter(0.15), 3);
    c.circle(16, 22, 10);
    c.fillStroke(body, 3);
    c.poly({{8, 20}, {0, 25}, {9, 28}});
    c.fillStroke(kind == 2 ? pal::orange : pal::yellow, 2);
    c.circle(14, 19, 3.8);
    c.fill(pal::white);
    c.circle(13, 19, 1.8);
    c.fill(kind == 1 ? pal::red : pal::ink);
    if (kind == 1) {
        for (double x : {3.0, 6.0}) {
            c.poly({{x, 25}, {x + 1.5, 29}, {x + 3, 25}});
            c.fill(pal::white);
        }
    }
    c.line(30, 38, 28, 46, pal::orange, 2.5);
    c.line(38, 38, 38, 46, pal::orange, 2.5);
}

// Places everything as fractions of the given size, while the line widths stay fixed. Fish of
// different sizes therefore share the same outline thickness, unlike the pictures that scale the
// canvas.
void drawFish(Canvas& c, double w, double h, const Rgb& body, const Rgb& fin) {
    // The tail starts at 0.72 of the width, inside the body's right end at 0.8, and is hidden
    // there by the body. Its far edge stops 3 units short of the border to leave room for the
    // outline.
    c.poly({{w * 0.72, h * 0.5}, {w - 3, h * 0.15}, {w - 3, h * 0.85}});
    c.fillStroke(fin, 3);
    c.ellipse(w * 0.42, h * 0.5, w * 0.38, h * 0.38);
    c.fillStroke(body, 3);
    c.poly({{w * 0.4, h * 0.16}, {w * 0.56, h * 0.02}, {w * 0.6, h * 0.2}});
    c.fillStroke(fin, 2.5);
    c.circle(w * 0.22, h * 0.42, h * 0.09);
    c.fill(pal::white);
    c.circle(w * 0.21, h * 0.42, h * 0.045);
    c.fill(pal::ink);
}

void drawSpikyBall(Canvas& c, double cx, double cy, double r, int spikes, double len, const Rgb& body) {
    for (int i = 0; i < spikes; ++i) {
        double a = i * 2 * M_PI / spikes;
        c.poly({{cx + r * 0.8 * std::cos(a - 0.18), cy + r * 0.8 * std::sin(a - 0.18)},
                {cx + (r + len) * std::cos(a), cy + (r + len) * std::sin(a)},
                {cx + r * 0.8 * std::cos(a + 0.18), cy + r * 0.8 * std::sin(a + 0.18)}});
        c.fillStroke(body.darker(0.2), 2);
    }
    c.circle(cx, cy, r);
    c.fillStroke(body, 3);
}

void angryEyes(Canvas& c, double cx, double cy, double s) {
    for (int k : {-1, 1}) {
        c.circle(cx + k * s, cy, s * 0.55);
        c.fill(pal::white);
        // The sideways shift is not multiplied by k, so both pupils move left and the eyes look
        // the same way instead of squinting.
        c.circle(cx + k * s - s * 0.15, cy + s * 0.1, s * 0.28);
        c.fill(pal::red);
        // Each brow falls from the outer side towards the middle, which makes the frown. Here k
        // does mirror the line.
        c.line(cx + k * s * 1.6, cy - s * 0.9, cx + k * s * 0.2, cy - s * 0.4, pal::ink, s * 0.3);
    }
}

void drawRock(Canvas& c, Rng& rng, const Rgb& col) {
    c.scale(c.width() / 60.0, c.height() / 56.0);
    std::vector<Pt> pts;
    for (int i = 0; i < 9; ++i) {
        // Nine corners at even angles with random radii give an uneven but never self crossing
        // outline. At the largest radius, 26, it spans x 4 to 56, which leaves room for the
        // outline in the 60 by 56 design frame.
        double a = i * 2 * M_PI / 9, r = rng.uni(21, 26);
        pts.push_back({30 + r * std::cos(a), 29 + r * 0.95 * std::sin(a)});
    }
    c.poly(pts);
    c.fillStroke(col, 4);
    c.poly({{18, 16}, {30, 10}, {36, 20}, {22, 26}});
    c.fill(col.lighter(0.3));
    c.polyline({{34, 36}, {42, 30}, {46, 38}}, col.darker(0.35), 3);
}

// ---- effects and models ----

// Rider frame to model frame: rider pictures are drawn at 0.22 and models at `modelScale`.
Pt riderToModel(double rx, double ry, double modelScale, double ox, double oy, double w, double h) {
    // Takes the distance from the rider picture's centre at (100, 100), removes the model's own
    // offset, and divides by the model's scale to cancel it. For the motor, (60, 112) gives (-8.8,
    // 2.64), then (-29.3, 8.8), and in a 200 by 200 picture about (70.7, 108.8).
    double sx = (rx - 100) * 0.22, sy = (ry - 100) * 0.22;
    return {w / 2 + (sx - ox) / modelScale, h / 2 + (sy - oy) / modelScale};
}

// Everything hangs on the anchor point, and the big variant stretches the lengths around it by
// 1.25. The picture size handed to the conversion must match the real one, or the motor moves off
// the hub.
void drawMotor(Canvas& c, bool big) {
    auto [ex, ey] = riderToModel(60, 112, 0.3, 0, 0, 200, 200); // behind the rear hub
    double k = big ? 1.25 : 1;
    // Flames to the left.
    for (int f = 0; f < (big ? 2 : 1); ++f) {
        // One flame sits 4 units above the anchor. The big motor has two, at 14 above and 8 below,
        // so the pair stays roughly centred on the casing.
        double fy = ey - 4 + f * 22 - (big ? 10 : 0);
        c.poly({{ex - 22 * k, fy - 10 * k}, {ex - 78 * k, fy}, {ex - 22 * k, fy + 10 * k}});
        c.fillStroke(pal::orange, 4);
        c.poly({{ex - 22 * k, fy - 5 * k}, {ex - 52 * k, fy}, {ex - 22 * k, fy + 5 * k}});
        c.fill(pal::yellow);
    }
    // Painted after the flames to cover their blunt right ends, which lie 4 units, times the
    // scale, inside the casing.
    c.roundRect(ex - 26 * k, ey - 24 * k, 52 * k, 40 * k, 9);
    c.fillStroke(big ? pal::red : pal::grey, 6);
    for (int i = 0; i < 3; ++i)
        c.line(ex - 12 * k + i * 12 * k, ey - 18 * k, ex - 12 * k + i * 12 * k, ey + 10 * k, pal::ink, 4);
    c.roundRect(ex + 18 * k, ey - 6 * k, 22 * k, 12 * k, 5);
    c.fillStroke(pal::lightGrey, 4);
}

// Rod and wing are separate pictures that share one anchor. The rod ends 38 units above it and the
// wing is centred 42 above it, so they meet when laid over each other; change these offsets
// together.
void drawPropeller(Canvas& c, bool wing) {
    auto [hx, hy] = riderToModel(124, 12, 0.3, 0, 0, 200, 240);
    if (!wing) {
        c.tube(hx, hy + 4, hx, hy - 38, pal::tan, 8, 3);
        c.circle(hx, hy + 4, 7);
        c.fillStroke(pal::brown, 3);
    } else {
        c.ellipse(hx, hy - 42, 62, 11);
        c.fillStroke(pal::green, 5);
        c.line(hx - 50, hy - 42, hx + 50, hy - 42, pal::green.darker(0.2), 3);
        c.circle(hx, hy - 42, 7);
        c.fillStroke(pal::yellow, 3);
    }
}

void drawCaveHelmet(Canvas& c) {
    auto [hx, hy] = riderToModel(126, 32, 0.3, 0, 0, 200, 200);
    cairo_t* cr = c.cr();
    double r = 19;
    cairo_new_path(cr);
    cairo_arc(cr, hx, hy - 4, r, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    c.fillStroke(pal::gold, 4);
    // The brim sticks out 4 units behind the dome and 6 in front, since the helmet faces right
    // like its lamp.
    c.roundRect(hx - r - 4, hy - 6, 2 * r + 10, 7, 3);
    c.fillStroke(pal::gold.darker(0.15), 3);
    // Lamp with its glow ahead.
    c.circle(hx + r * 0.7, hy - r * 0.75, 18);
    // The glow fades to fully clear at the circle's own radius, so no rim shows. The lamp is
    // painted over it to keep its full colour.
    c.radialGradient(hx + r * 0.7, hy - r * 0.75, 2, 18,
                     {{0, pal::yellow.alpha(0.8)}, {1, pal::yellow.alpha(0)}});
    c.circle(hx + r * 0.7, hy - r * 0.75, 6.5);
    c.fillStroke(pal::yellow, 3);
}

void drawHardHat(Canvas& c) {
    // The hard hat is put at (-7, -11) from the rider picture and drawn at 0.4.
    auto [hx, hy] = riderToModel(126, 32, 0.4, -7, -11, 120, 100);
    cairo_t* cr = c.cr();
    double r = 13;
    cairo_new_path(cr);
    cairo_arc(cr, hx, hy - 3, r, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    c.fillStroke(pal::orange, 3.5);
    c.line(hx, hy - 3 - r, hx, hy - 4, pal::yellow, 3);
    c.roundRect(hx - r - 3, hy - 5, 2 * r + 8, 5, 2.5);
    c.fillStroke(pal::orange.darker(0.15), 2.5);
}

void drawCaveDark(Canvas& c) {
    double w = c.width(), h = c.height();
    c.rect(0, 0, w, h);
    // The middle stays clear up to radius 190 and is black at 330. The stop at 0.6 falls at radius
    // 274, so the dark closes in quickly at first and more slowly after that.
    c.radialGradient(w / 2, h / 2, 190, 330,
                     {{0, pal::black.alpha(0)}, {0.6, pal::black.alpha(0.75)}, {1, pal::black}});
}

} // namespace

// The gem has a flat top, a widest line called the girdle, and a point below. For a size of 76 at
// (40, 40) these lie at y 17.2, 35.4 and 71.9, and the width runs from about 5 to 75.
void drawGem(Canvas& c, double cx, double cy, double s, const Rgb& base) {
    double top = cy - s * 0.3, girdle = cy - s * 0.06, point = cy + s * 0.42;
    double tw = s * 0.26, gw = s * 0.46;
    Rgb edge = base.mix(pal::black, 0.7);
    c.poly({{cx - tw, top}, {cx + tw, top}, {cx + gw, girdle}, {cx, point}, {cx - gw, girdle}});
    c.fillStroke(base.mix(pal::white, 0.15), s * 0.05, edge);
    // Crown facets.
    c.poly({{cx - tw, top}, {cx + tw, top}, {cx + tw * 0.55, girdle}, {cx - tw * 0.55, girdle}});
    // Facets on the left are mixed with white and those on the right with black, so light seems to
    // come from the left. The left crown corner and the middle of the lower part are not repainted
    // and show the first fill.
    c.fill(base.mix(pal::white, 0.55));
    c.poly({{cx + tw, top}, {cx + gw, girdle}, {cx + tw * 0.55, girdle}});
    c.fill(base.mix(pal::black, 0.12));
    // Pavilion facets.
    c.poly({{cx - gw, girdle}, {cx - tw * 0.55, girdle}, {cx, point}});
    c.fill(base.mix(pal::white, 0.3));
    c.poly({{cx + gw, girdle}, {cx + tw * 0.55, girdle}, {cx, point}});
    c.fill(base.mix(pal::black, 0.22));
    // The outline is stroked a second time because the facets have covered the inner half of the
    // first stroke.
    c.poly({{cx - tw, top}, {cx + tw, top}, {cx + gw, girdle}, {cx, point}, {cx - gw, girdle}});
    c.stroke(edge, s * 0.05);
    c.line(cx - gw, girdle, cx + gw, girdle, edge.alpha(0.6), s * 0.025);
    c.star(cx - tw * 0.4, top + s * 0.08, s * 0.09, s * 0.03, 4, 0);
    c.fill(pal::white);
}

// Two mirrored curves: from the bottom point up the left side to the notch, then down the right
// side and back. It fills at once, so the caller gets no path to reuse.
void drawHeart(Canvas& c, double cx, double cy, double s, const Rgb& fillColour, double outline) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.42);
    cairo_curve_to(cr, cx - s * 0.62, cy, cx - s * 0.42, cy - s * 0.5, cx, cy - s * 0.22);
    cairo_curve_to(cr, cx + s * 0.42, cy - s * 0.5, cx + s * 0.62, cy, cx, cy + s * 0.42);
    cairo_close_path(cr);
    c.fillStroke(fillColour, outline);
}

void drawGoldPot(Canvas& c, Rng& rng, int design, int damage) {
    PotStyle s;
    s.body = pal::gold;
    s.lid = pal::yellow;
    s.band = pal::white;
    // Design 7 becomes emblem 8, a circle with a red centre, and also gets one band. Designs from
    // 5 on thus differ from the first five, whose shapes they repeat, in two ways.
    s.emblem = design + 1;
    s.bands = design >= 5 ? 1 : 0;
    s.damage = damage;
    drawPot(c, rng, s);
}

// Pairs name patterns with drawing functions; the drawing itself runs when a function is called
// with a canvas, the captured groups and a random source. The functions capture nothing from here,
// so they stay valid after this returns.
void addCourseArt(ArtRegistry& reg) {
    reg.add(R"(images/ground_grass\.png)", [](Canvas& c, const Groups&, Rng& r) {
        drawGrassStrip(c, r, pal::green, pal::green.darker(0.1), pal::darkGreen.darker(0.3), false);
    });
    reg.add(R"(images/vostrel_ground_grass\.png)", [](Canvas& c, const Groups&, Rng& r) {
        drawGrassStrip(c, r, pal::teal.lighter(0.2), pal::teal, pal::teal.darker(0.5), true);
    });
    reg.add(R"(images/ground_grass2\.png)", [](Canvas& c, const Groups&, Rng& r) {
        // Drawn like the road grass; the ceiling turns it upside down so the fringe hangs.
        drawGrassStrip(c, r, Rgb::hex(0x6b7a6a), Rgb::hex(0x56624f), Rgb::hex(0x2f3530), false);
    });
    reg.add(R"(images/sea_wakame(\d)\.png)",
            [](Canvas& c, const Groups& g, Rng& r) { drawWakame(c, r, num(g, 1)); });
    reg.add(R"(images/wumbel_bgc(\d)\.png)",
            [](Canvas& c, const Groups& g, Rng& r) { drawWumbelDecoration(c, r, num(g, 1)); });
    reg.add(R"(images/gimmick_jumpramp\.png)", [](Canvas& c, const Groups&, Rng&) { drawRamp(c); });
    reg.add(R"(images/gimmick_cannon\.png)", [](Canvas& c, const Groups&, Rng&) { drawCannon(c, false); });
    reg.add(R"(images/gimmick_cannon2\.png)", [](Canvas& c, const Groups&, Rng&) { drawCannon(c, true); });
    reg.add(R"(images/eff_trap\.png)", [](Canvas& c, const Groups&, Rng&) { drawTrap(c, 0); });
    reg.add(R"(images/eff_trap2\.png)", [](Canvas& c, const Groups&, Rng&) { drawTrap(c, 1); });
    reg.add(R"(images/eff_trap_solvick\.png)", [](Canvas& c, const Groups&, Rng&) { drawTrap(c, 2); });
    // The optional group is empty for a plain bridge, which makes the breaking flag false. It
    // still counts as group 1, so the set digit is always group 2: "bridgebom_3" is set 3 with
    // cracks.
    reg.add(R"(images/gimmick_bridge(bom)?_(\d)\.png)",
            [](Canvas& c, const Groups& g, Rng& r) { drawPlank(c, r, num(g, 2), !g[1].empty()); });
    // The names listed here must match the strings tested in drawItemIcon. One added only here
    // would give a sign with an empty pane.
    reg.add(R"(images/item_(propeller|motor|cave|rockfall|sea)\.png)",
            [](Canvas& c, const Groups& g, Rng&) { drawItemSign(c, g[1]); });
    reg.add(R"(images/item_sea_sign\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.roundRect(4, 4, 112, 52, 14);
        c.fillStroke(pal::blue, 5);
        for (int i = 0; i < 2; ++i) {
            std::vector<Pt> w;
            for (double x = 14; x <= 106; x += 4) w.push_back({x, 24 + i * 14 + 4 * std::sin(x * 0.2)});
            c.polyline(w, pal::white, 5);
        }
    });
    reg.add(R"(images/item_sea_end\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.tube(18, 96, 18, 8, pal::lightGrey, 6, 3);
        c.rect(22, 8, 52, 36);
        c.fillStroke(pal::white, 4);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                if ((x + y) % 2 == 0) {
                    c.rect(22 + x * 13, 8 + y * 12, 13, 12);
                    c.fill(pal::ink);
                }
    });

    // Clay pots.
    reg.add(R"(images/item_db\.png)", [](Canvas& c, const Groups&, Rng& r) { drawPot(c, r, {}); });
    reg.add(R"(images/item_db_(111|222)\.png)", [](Canvas& c, const Groups& g, Rng& r) {
        PotStyle s;
        s.body = g[1] == "111" ? pal::gemGreen : pal::gemOrange;
        s.lid = s.body.lighter(0.2);
        s.bands = 1;
        s.band = pal::white;
        drawPot(c, r, s);
    });
    reg.add(R"(images/item_db_event03_(\d)\.png)", [](Canvas& c, const Groups& g, Rng& r) {
        PotStyle s;
        s.pattern = 5;
        // The digit is used directly as the band count, so 0 gives none and values above 3 look
        // like 3.
        s.bands = num(g, 1);
        s.band = pal::gold;
        drawPot(c, r, s);
    });
    reg.add(R"(images/item_db_pelbrix(\d)\.png)", [](Canvas& c, const Groups& g, Rng& r) {
        int k = num(g, 1);
        const Rgb bodies[] = {pal::pink, pal::gemGreen, pal::green, pal::gemOrange, pal::orange, pal::red};
        PotStyle s;
        s.body = bodies[k % 6];
        s.lid = pal::white;
        s.band = pal::white.alpha(0.8);
        s.pattern = 1;
        drawPot(c, r, s);
    });
    reg.add(R"(images/item_db_vostrel(\d)\.png)", [](Canvas& c, const Groups& g, Rng& r) {
        int k = num(g, 1);
        const Rgb bodies[] = {pal::teal, pal::gemGreen, pal::gemGold, pal::gemOrange};
        PotStyle s;
        // Digits count from 1 here: 1 is teal, 4 is gemOrange, and 5 starts again at teal.
        s.body = bodies[(k - 1) % 4];
        s.lid = pal::ink.lighter(0.2);
        s.shades = true;
        drawPot(c, r, s);
    });
    reg.add(R"(images/item_db_solvick(\d)\.png)", [](Canvas& c, const Groups& g, Rng& r) {
        int k = num(g, 1);
        const Rgb bodies[] = {pal::ink.lighter(0.15), pal::gemGold, pal::gemGreen, pal::gemOrange};
        PotStyle s;
        s.body = bodies[(k - 1) % 4];
        s.lid = pal::white;
        s.pattern = 2;
        drawPot(c, r, s);
    });
    reg.add(R"(images/item_db_wumbel(\d)\.png)", [](Canvas& c, const Groups& g, Rng& r) {
        int k = num(g, 1);
        const Rgb bodies[] = {pal::gemGreen, pal::gemOrange, pal::gemGold, pal::darkGreen};
        PotStyle s;
        // Counts from 0, unlike the vostrel and solvick pots, so digit 1 selects gemOrange, the
        // second entry.
        s.body = bodies[k % 4];
        s.lid = pal::green;
        s.band = pal::green.lighter(0.2);
        s.pattern = 3;
        drawPot(c, r, s);
    });
    // The first digit is the design, counted from 0, and the second the damage stage.
    reg.add(R"(images/item_db_gold(\d)_(\d)\.png)",
            [](Canvas& c, const Groups& g, Rng& r) { drawGoldPot(c, r, num(g, 1), num(g, 2)); });

    // Gems.
    reg.add(R"(images/item_score\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawGem(c, 40, 40, 76, pal::white); });
    reg.add(R"(images/vostrel_gem(\d)\.png)", [](Canvas& c, const Groups& g, Rng&) {
        // The gem's colour goes in as the last argument, while the ink stays the same for all
        // digits.
        drawSunglasses(c, 40, 40, 74, pal::ink, kGemBase[num(g, 1) % 3]);
    });
    reg.add(R"(images/vostrel_item_score\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawSunglasses(c, 40, 40, 74, pal::ink, pal::white); });
    reg.add(R"(images/solvick_gem(\d)\.png)",
            [](Canvas& c, const Groups& g, Rng&) { drawOnigiri(c, 40, 44, 72, kGemBase[num(g, 1) % 3]); });
    reg.add(R"(images/solvick_item_score\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawOnigiri(c, 40, 44, 72, pal::red); });
    reg.add(R"(images/item_pelbrixGrow\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.star(40, 42, 36, 17, 5);
        c.fillStroke(pal::pink, 5);
        c.poly({{40, 20}, {54, 38}, {46, 38}, {46, 56}, {34, 56}, {34, 38}, {26, 38}});
        c.fillStroke(pal::white, 3);
    });

    // Hazards.
    reg.add(R"(images/crow\.png)", [](Canvas& c, const Groups&, Rng&) { drawBird(c, 0); });
    reg.add(R"(images/crow2\.png)", [](Canvas& c, const Groups&, Rng&) { drawBird(c, 1); });
    reg.add(R"(images/crow_solvick\.png)", [](Canvas& c, const Groups&, Rng&) { drawBird(c, 2); });
    reg.add(R"(images/sea_fish1\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawFish(c, c.width(), c.height(), pal::blue, pal::sky); });
    reg.add(R"(images/sea_fish3\.png)", [](Canvas& c, const Groups&, Rng&) {
        drawFish(c, c.width(), c.height(), pal::yellow, pal::orange);
    });
    reg.add(R"(images/sea_fish2\.png)", [](Canvas& c, const Groups&, Rng&) {
        // Sets up a 64 by 56 design frame before anything is drawn. The tail comes first so that
        // the ball's spikes lie over its root.
        c.scale(c.width() / 64.0, c.height() / 56.0);
        c.poly({{50, 28}, {63, 16}, {63, 40}});
        c.fillStroke(pal::purple, 3);
        drawSpikyBall(c, 28, 28, 19, 14, 7, pal::red.lighter(0.1));
        // The eyes are centred six units left of the ball's middle, so the fish looks left, away
        // from its tail.
        angryEyes(c, 22, 24, 6);
    });
    reg.add(R"(images/sea_fish4\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.scale(c.width() / 60.0, c.height() / 60.0);
        drawSpikyBall(c, 30, 34, 16, 18, 11, pal::purple.darker(0.35));
        angryEyes(c, 30, 34, 5.5);
    });
    reg.add(R"(images/sea_air\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.circle(50, 50, 44);
        // The weak fill lets the background show through the bubble, while the nearly solid rim
        // and highlight keep it visible.
        c.fillStroke(pal::sky.alpha(0.25), 5, pal::white.alpha(0.9));
        c.ellipse(34, 34, 12, 7);
        c.fill(pal::white.alpha(0.9));
    });
    reg.add(R"(images/rockfall\.png)", [](Canvas& c, const Groups&, Rng& r) { drawRock(c, r, pal::grey); });
    reg.add(R"(images/rockfall_solvick\.png)",
            [](Canvas& c, const Groups&, Rng& r) { drawRock(c, r, Rgb::hex(0xb0674a)); });

    // Effects.
    reg.add(R"(images/effect_smoke\.png)", [](Canvas& c, const Groups&, Rng&) {
        for (auto [x, y, rr] : {std::tuple{12.0, 19.0, 9.0}, {20.0, 14.0, 10.0}, {22.0, 22.0, 8.0}}) {
            c.circle(x, y, rr);
            c.fill(pal::cream.mix(pal::tan, 0.3).alpha(0.9));
        }
    });
    reg.add(R"(images/effect_cannon\.png)", [](Canvas& c, const Groups&, Rng&) {
        // Layers go from large to small, since each covers the middle of the one below.
        c.star(80, 80, 74, 46, 9);
        c.fillStroke(pal::orange, 6, pal::red);
        c.star(80, 80, 46, 28, 9, -70);
        c.fill(pal::yellow);
        c.circle(80, 80, 18);
        c.fill(pal::white);
    });
    reg.add(R"(images/effect_4star\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.star(20, 20, 19, 5, 4);
        c.fill(pal::white);
    });
    reg.add(R"(images/effect_propeller\.png)", [](Canvas& c, const Groups&, Rng&) {
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 8 + i * 6, 8 + i * 12);
            cairo_curve_to(c.cr(), 40, 2 + i * 12, 60, 18 + i * 12, 92 - i * 10, 10 + i * 12);
            c.stroke(pal::sky, 7);
            // A cairo stroke clears the path, so the same curve is built again for the second
            // pass. The narrower white line over the wider blue one leaves a blue rim; both copies
            // must keep equal numbers.
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 8 + i * 6, 8 + i * 12);
            cairo_curve_to(c.cr(), 40, 2 + i * 12, 60, 18 + i * 12, 92 - i * 10, 10 + i * 12);
            c.stroke(pal::white, 3.5);
        }
    });

    // Item models.
    reg.add(R"(images/model_motor\.png)", [](Canvas& c, const Groups&, Rng&) { drawMotor(c, false); });
    reg.add(R"(images/model_motor2\.png)", [](Canvas& c, const Groups&, Rng&) { drawMotor(c, true); });
    reg.add(R"(images/model_propeller_rod\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawPropeller(c, false); });
    reg.add(R"(images/model_propeller_wing\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawPropeller(c, true); });
    reg.add(R"(images/model_cave\.png)", [](Canvas& c, const Groups&, Rng&) { drawCaveHelmet(c); });
    reg.add(R"(images/model_met\.png)", [](Canvas& c, const Groups&, Rng&) { drawHardHat(c); });
    reg.add(R"(images/eff_cave\.png)", [](Canvas& c, const Groups&, Rng&) { drawCaveDark(c); });
}

} // namespace assetgen
