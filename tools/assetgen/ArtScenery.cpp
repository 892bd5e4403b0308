// Backgrounds by stage, the turning suns, the sea backdrop and the pot-fever pictures.
#include "Art.hpp"

#include <cmath>
#include <map>

namespace assetgen {

namespace {

// What one backdrop layer can show; paintLayer has a case for each value. RoundTrees and
// AutumnTrees are drawn alike and differ just in the colour the theme hands over. A new value
// without a case in paintLayer leaves its layer empty and reports nothing at run time.
enum Layer {
    Nothing,
    Mountains,
    SnowMountains,
    Hills,
    City,
    NightCity,
    NeonCity,
    Pines,
    SnowPines,
    RoundTrees,
    AutumnTrees,
    Palms,
    Dunes,
    Lollipops,
    CandyHills,
    RiceFields,
    Village,
    SeaHorizon,
    Castle,
    Craters,
    GiantTrees,
    FloatingIslands,
};

// Colours and contents of one backdrop. preset fills the first eight fields by position, so their
// order here must match its lists. The flags are left out of those lists and take the defaults
// below, which means a theme has clouds unless it turns them off.
struct Theme {
    Rgb skyTop, skyBottom;
    Layer far, mid, near;
    Rgb farC, midC, nearC;
    bool stars = false, moon = false, clouds = true, snow = false, rainbow = false, planet = false;
};

// Buildings are placed from left to right, each drawing its size, mast, windows and sign from rng
// in turn. One more or one fewer draw shifts everything that comes after it, in later layers too.
void skyline(Canvas& c, Rng& rng, double base, double hMin, double hMax, const Rgb& col, bool windows,
             const Rgb& windowCol, bool neon) {
    double x = -10;
    while (x < 650) {
        double w = rng.uni(40, 90), h = rng.uni(hMin, hMax);
        // The body runs 400 below base, so no sky shows under the row when the next layer's
        // outline dips.
        c.rect(x, base - h, w, h + 400);
        c.fill(col);
        if (rng.chance(0.3)) {
            c.rect(x + w * 0.4, base - h - 24, 6, 24);
            c.fill(col);
        }
        if (windows) {
            // Windows sit on a grid of 14 by 18 and stop 10 above base. Each spot is lit by
            // chance, and a dark one simply shows the wall.
            for (double wy = base - h + 12; wy < base - 10; wy += 18)
                for (double wx = x + 8; wx < x + w - 12; wx += 14)
                    if (rng.chance(neon ? 0.45 : 0.6)) {
                        c.rect(wx, wy, 7, 9);
                        c.fill(neon ? Rgb(rng.uni(0.3, 1), rng.uni(0.2, 1), 1, 0.9) : windowCol);
                    }
        }
        // The sign hangs 14 below the roof and is 26 high, so its middle, where the play triangle
        // goes, lies at 14 + 13 = 27 below the roof. Being drawn after the windows, it covers
        // those behind it.
        if (neon && rng.chance(0.5)) {
            double sw = w * 0.7, sh = 26;
            c.roundRect(x + (w - sw) / 2, base - h + 14, sw, sh, 6);
            c.fillStroke(pal::pink.alpha(0.85), 3, pal::white);
            double cx = x + w / 2, cy = base - h + 27;
            c.poly({{cx - 5, cy - 7}, {cx + 7, cy}, {cx - 5, cy + 7}});
            c.fill(pal::white);
        }
        // The next building may overlap this one by up to 6 or leave a slit of up to 4. The
        // narrowest is 40 wide, so x still grows by at least 34 and the loop ends.
        x += w + rng.uni(-6, 4);
    }
}

void ridge(Canvas& c, Rng& rng, double base, double amp, double step, const Rgb& col, bool jagged,
           bool caps) {
    std::vector<Pt> pts{{-20, 980}};
    std::vector<Pt> peaks;
    double x = -20;
    bool up = true;
    // Running two steps beyond 660 keeps the end of the outline, with its vertical drop, out of
    // sight on the right.
    while (x < 660 + 2 * step) {
        double y = base - (up ? rng.uni(amp * 0.6, amp) : rng.uni(0, amp * 0.35));
        if (up) peaks.push_back({x, y});
        pts.push_back({x, y});
        x += jagged ? rng.uni(step * 0.6, step * 1.2) : step;
        up = !up;
    }
    pts.push_back({pts.back().first, 980});
    if (jagged) {
        c.poly(pts);
    } else {
        // Each curve runs between the midpoints of neighbouring segments and uses the point
        // between them as both control points, so it bends towards that point without touching it.
        // A peak 100 above base between two dips of 20 comes out at 7/8 of 100 plus 1/8 of 20,
        // which is 90.
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0].first, pts[0].second);
        cairo_line_to(cr, pts[1].first, pts[1].second);
        // The first and last entries are the bottom corners, so the curves stop one short of the
        // last outline point. The straight lines after the loop finish the way to it and down to
        // the corner.
        for (size_t i = 1; i + 2 < pts.size(); ++i) {
            double mx = (pts[i].first + pts[i + 1].first) / 2, my = (pts[i].second + pts[i + 1].second) / 2;
            cairo_curve_to(cr, pts[i].first, pts[i].second, pts[i].first, pts[i].second, mx, my);
        }
        cairo_line_to(cr, pts[pts.size() - 2].first, pts[pts.size() - 2].second);
        cairo_line_to(cr, pts.back().first, 980);
        cairo_close_path(cr);
    }
    c.fill(col);
    if (caps)
        for (auto [px, py] : peaks) {
            // The cap's tip sits exactly on the stored peak, which fits the jagged outline. A
            // rounded one passes below that point and its caps would float, so caps go together
            // with jagged.
            c.poly({{px - 26, py + 30},
                    {px, py},
                    {px + 26, py + 30},
                    {px + 10, py + 24},
                    {px, py + 34},
                    {px - 12, py + 24}});
            c.fill(pal::white.alpha(0.95));
        }
}

// Lays a strip of ground first and then plants trees on it from left to right. The trees that
// share the strip's colour merge with it at the foot. s scales a tree, and pines and round trees
// also scale the gap to the next one, so small trees stand closer.
void trees(Canvas& c, Rng& rng, double base, Layer kind, const Rgb& col) {
    double x = rng.uni(-20, 10);
    c.rect(-10, base, 660, 400);
    c.fill(col);
    while (x < 660) {
        double s = rng.uni(0.7, 1.3);
        switch (kind) {
        case Pines:
        case SnowPines:
            c.poly({{x, base - 110 * s}, {x + 34 * s, base + 2}, {x - 34 * s, base + 2}});
            c.fill(col);
            if (kind == SnowPines) {
                c.poly({{x, base - 110 * s}, {x + 12 * s, base - 72 * s}, {x - 12 * s, base - 72 * s}});
                c.fill(pal::white);
            }
            x += rng.uni(26, 50) * s;
            break;
        // The braces give h its own scope; without them the later cases would jump past its
        // initialisation, which does not compile.
        case Palms: {
            double h = 150 * s;
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), x, base);
            cairo_curve_to(c.cr(), x + 6, base - h * 0.5, x + 20, base - h * 0.8, x + 26, base - h);
            c.stroke(col, 9 * s);
            // Five fronds fan over the upper half circle in steps of 45 degrees: i = 0 points
            // left, i = 2 up and i = 4 right, since y grows downwards.
            for (int i = 0; i < 5; ++i) {
                double a = -M_PI + i * M_PI / 4;
                c.ellipse(x + 26 + 34 * s * std::cos(a), base - h + 20 * s * std::sin(a) + 8, 32 * s, 9 * s);
                c.fill(col);
            }
            x += rng.uni(120, 220);
            break;
        }
        case Lollipops:
            // The stick goes first, so that the sweet covers its upper end: the stick reaches 90 *
            // s above base, and the disc's lower edge is at 72 * s.
            c.line(x, base, x, base - 90 * s, pal::white, 6);
            c.circle(x, base - 100 * s, 28 * s);
            c.fillStroke(col, 6, pal::white);
            x += rng.uni(60, 110);
            break;
        case GiantTrees:
            c.rect(x - 18 * s, base - 260 * s, 36 * s, 300 * s);
            c.fill(col.darker(0.2));
            c.circle(x, base - 280 * s, 90 * s);
            c.fill(col);
            x += rng.uni(110, 170);
            break;
        default: // round and autumn trees
            c.rect(x - 4, base - 50 * s, 8, 52 * s);
            c.fill(col.darker(0.25));
            c.circle(x, base - 62 * s, 30 * s);
            c.fill(col);
            x += rng.uni(40, 80) * s;
            break;
        }
    }
}

// Walls have the same colour as the ground, so the houses stand out by their darker roofs and lit
// windows.
void village(Canvas& c, Rng& rng, double base, const Rgb& col, bool pagoda) {
    c.rect(-10, base, 660, 400);
    c.fill(col);
    double x = rng.uni(-20, 20);
    while (x < 660) {
        double w = rng.uni(50, 80), h = rng.uni(30, 50);
        c.rect(x, base - h, w, h + 2);
        c.fill(col);
        c.poly({{x - 10, base - h}, {x + w / 2, base - h - 30}, {x + w + 10, base - h}});
        c.fill(col.darker(0.2));
        c.rect(x + w * 0.3, base - h * 0.6, 10, 12);
        c.fill(pal::yellow.alpha(0.7));
        x += w + rng.uni(20, 60);
    }
    if (pagoda) {
        double px = rng.uni(420, 560);
        for (int i = 0; i < 4; ++i) {
            // Tiers narrow by 12 and rise by 36, which is also the height of a tier's body, so
            // they stack without gaps. The top one, i = 3, has y = base - 148 and its roof tip at
            // base - 164, where the spire begins. A change to the number of tiers or their height
            // has to move the spire as well.
            double w = 70 - i * 12, y = base - 40 - i * 36;
            c.rect(px - w / 3, y, w * 2 / 3, 36);
            c.fill(col);
            c.poly({{px - w, y + 6}, {px, y - 16}, {px + w, y + 6}});
            c.fill(col.darker(0.25));
        }
        c.line(px, base - 164, px, base - 200, col.darker(0.25), 4);
    }
}

void riceFields(Canvas& c, double base, const Rgb& col) {
    c.rect(-10, base, 660, 400);
    c.fill(col.darker(0.15));
    for (int i = 0; i < 10; ++i) {
        // Strips are 24 high but 22 apart; the overlap of 2 keeps a seam from showing between
        // them.
        double y = base + i * 22;
        c.rect(-10, y, 660, 24);
        c.fill(i % 2 ? col : col.lighter(0.12));
        // Odd rows start 14 further right, half of the 28 between plants, so the rows are
        // staggered.
        for (double x = 10 + (i % 2) * 14; x < 640; x += 28)
            c.line(x, y + 6, x + 4, y + 16, col.darker(0.2), 3);
    }
}

// Uses no random numbers, so the castle stands at the same place with the same shape each time.
void castle(Canvas& c, double base, const Rgb& col) {
    double cx = 420;
    c.rect(cx - 110, base - 150, 220, 400);
    c.fill(col);
    for (double tx : {cx - 110, cx + 70, cx - 25}) {
        // The middle tower is recognised by its position. Comparing doubles is exact here because
        // both sides come from the same cx - 25, so that offset has to change in the list and in
        // the tests together.
        double th = tx == cx - 25 ? 250 : 200;
        c.rect(tx, base - th, tx == cx - 25 ? 50 : 40, th);
        c.fill(col);
        c.poly({{tx - 10, base - th},
                {tx + (tx == cx - 25 ? 25 : 20), base - th - 60},
                {tx + (tx == cx - 25 ? 60 : 50), base - th}});
        c.fill(col.darker(0.15));
    }
    // The windows are 14 wide and placed to miss the towers: they start at x = 350, 380 and 450,
    // while the middle tower spans 395 to 445 and the outer ones end at 350 and begin at 490.
    for (double wx : {cx - 70, cx - 40, cx + 30}) {
        c.roundRect(wx, base - 110, 14, 22, 7);
        c.fill(pal::yellow.alpha(0.8));
    }
}

void craters(Canvas& c, Rng& rng, double base, const Rgb& col) {
    ridge(c, rng, base, 30, 120, col, false, false);
    for (int i = 0; i < 8; ++i) {
        // Centres lie at least 10 below base, as the ridge is filled from base downwards wherever
        // its outline dips.
        double x = rng.uni(20, 620), y = base + rng.uni(10, 120), r = rng.uni(12, 36);
        c.ellipse(x, y, r, r * 0.35);
        c.fill(col.darker(0.2));
    }
}

// Takes no base: the islands hang at their own heights between 260 and 520, whichever layer they
// belong to.
void islands(Canvas& c, Rng& rng, const Rgb& col) {
    for (int i = 0; i < 4; ++i) {
        double x = rng.uni(40, 600), y = rng.uni(260, 520), w = rng.uni(50, 110);
        c.ellipse(x, y, w, w * 0.22);
        c.fill(col.lighter(0.3));
        c.poly({{x - w, y}, {x + w, y}, {x, y + w * 0.9}});
        c.fill(col);
    }
}

// Picks the painter and its measures for one layer. Mountains, hills, dunes and candy hills are
// the same ridge with another height, spacing and edge.
void paintLayer(Canvas& c, Rng& rng, Layer kind, double base, const Rgb& col, const Theme& t) {
    switch (kind) {
    case Mountains: ridge(c, rng, base, 260, 110, col, true, false); break;
    case SnowMountains: ridge(c, rng, base, 300, 120, col, true, true); break;
    case Hills: ridge(c, rng, base, 110, 150, col, false, false); break;
    case City: skyline(c, rng, base, 80, 260, col, true, col.lighter(0.35), false); break;
    case NightCity: skyline(c, rng, base, 100, 300, col, true, pal::yellow.alpha(0.85), false); break;
    case NeonCity: skyline(c, rng, base, 120, 340, col, true, pal::pink, true); break;
    case Pines:
    case SnowPines:
    case RoundTrees:
    case AutumnTrees:
    case Palms:
    case Lollipops:
    case GiantTrees: trees(c, rng, base, kind, col); break;
    case Dunes: ridge(c, rng, base, 70, 200, col, false, false); break;
    case CandyHills: {
        ridge(c, rng, base, 120, 160, col, false, false);
        break;
    }
    case RiceFields: riceFields(c, base, col); break;
    case Village: village(c, rng, base, col, true); break;
    case SeaHorizon: {
        c.rect(-10, base, 660, 500);
        c.fill(col);
        for (int i = 0; i < 6; ++i) {
            double y = base + 14 + i * 20;
            // The left end is at most 300 and the right end at least 340, so a wave line is never
            // shorter than 40 nor turned round.
            c.line(rng.uni(0, 300), y, rng.uni(340, 640), y, col.lighter(0.3), 3);
        }
        break;
    }
    case Castle: castle(c, base, col); break;
    case Craters: craters(c, rng, base, col); break;
    case FloatingIslands: islands(c, rng, col); break;
    case Nothing: break;
    }
    (void)t;
}

// Paints from back to front: sky, lights in the sky, clouds, three layers of land, then snow. The
// layers are opaque, so this order decides what hides what; snow comes last to fall in front of
// the land.
void paintBackground(Canvas& c, Rng& rng, const Theme& t) {
    double W = c.width(), H = c.height();
    c.rect(0, 0, W, H);
    c.linearGradient(0, 0, 0, H * 0.7, {{0, t.skyTop}, {1, t.skyBottom}});
    if (t.stars)
        for (int i = 0; i < 120; ++i) {
            double x = rng.uni(0, W), y = rng.uni(0, H * 0.6), r = rng.uni(0.8, 2.6);
            // With r between 0.8 and 2.6, roughly two stars in nine exceed 2.2 and get four
            // points; the others are plain dots.
            if (r > 2.2)
                c.star(x, y, r * 2.4, r * 0.8, 4);
            else
                c.circle(x, y, r);
            c.fill(pal::white.alpha(rng.uni(0.5, 1)));
        }
    if (t.moon) {
        c.circle(160, 200, 56);
        c.fill(pal::cream);
        c.circle(140, 186, 12);
        c.fill(pal::cream.darker(0.08));
    }
    if (t.planet) {
        c.circle(470, 240, 90);
        c.fillStroke(pal::orange.lighter(0.2), 0);
        c.ellipse(470, 240, 150, 26);
        c.stroke(pal::cream.alpha(0.8), 8);
    }
    if (t.rainbow) {
        const Rgb bands[] = {pal::red, pal::orange, pal::yellow, pal::green, pal::blue, pal::purple};
        // The radius shrinks by 14 per band, the same as the stroke width, so the bands touch
        // without overlapping. The angles from pi to 2 pi give the upper half, as y grows
        // downwards.
        for (int i = 0; i < 6; ++i) {
            cairo_new_path(c.cr());
            cairo_arc(c.cr(), 320, 620, 340 - i * 14, M_PI, 2 * M_PI);
            c.stroke(bands[i].alpha(0.45), 14);
        }
    }
    if (t.clouds)
        for (int i = 0; i < 5; ++i) {
            double x = rng.uni(-40, 620), y = rng.uni(60, 420), s = rng.uni(0.6, 1.3);
            // Drawn opaque into a group and laid down once, so overlaps do not show.
            cairo_push_group(c.cr());
            // The first entry names std::tuple and so fixes the type for the other two, which are
            // bare lists.
            for (auto [dx, dy, r] : {std::tuple{0.0, 0.0, 30.0}, {34.0, -12.0, 36.0}, {70.0, 2.0, 28.0}}) {
                c.circle(x + dx * s, y + dy * s, r * s);
                c.fill(pal::white);
            }
            c.rect(x, y, 70 * s, 28 * s);
            c.fill(pal::white);
            cairo_pop_group_to_source(c.cr());
            // Under a starry sky the clouds are kept faint, so that the stars show through.
            cairo_paint_with_alpha(c.cr(), t.stars ? 0.25 : 0.9);
        }
    // Bases step down by 80 from far to near, so each nearer layer leaves a band of the one behind
    // it visible. They are fixed pixel positions and do not follow the canvas size.
    paintLayer(c, rng, t.far, 560, t.farC, t);
    paintLayer(c, rng, t.mid, 640, t.midC, t);
    paintLayer(c, rng, t.near, 720, t.nearC, t);
    if (t.snow)
        for (int i = 0; i < 90; ++i) {
            c.circle(rng.uni(0, W), rng.uni(0, H), rng.uni(1.5, 4));
            c.fill(pal::white.alpha(0.85));
        }
}

// Returns the colours and layers for a name. The tint acts just on the themes that call sky; the
// others, such as sunset or night, have fixed skies and ignore it. A name that matches none of the
// tests gets the dream theme without any warning.
Theme preset(const std::string& name, double tint) {
    Theme t;
    // tint 0..1 moves a day sky towards the evening, for sequences of stages.
    auto sky = [&](Rgb top, Rgb bottom) {
        // A tint of 0.35 mixes in 0.35 * 0.6 = 0.21 at the top and 0.35 * 0.8 = 0.28 at the
        // bottom, so the horizon changes more than the zenith.
        t.skyTop = top.mix(Rgb::hex(0x3d3b8e), tint * 0.6);
        t.skyBottom = bottom.mix(Rgb::hex(0xffa36c), tint * 0.8);
    };
    if (name == "meadow") {
        sky(Rgb::hex(0x5fa8e8), Rgb::hex(0xcdefff));
        // sky has to run before this line, because the list reads back the two colours it stored.
        // The assignment replaces the whole theme and puts the flags back to their defaults, so
        // flags are set after it, as in the branches below.
        t = {t.skyTop,   t.skyBottom,        Mountains,          Hills,
             RoundTrees, Rgb::hex(0x9fb8d8), Rgb::hex(0x7cc77a), Rgb::hex(0x3f8f5a)};
    } else if (name == "alps") {
        sky(Rgb::hex(0x4d8fe0), Rgb::hex(0xd8f1ff));
        t = {t.skyTop, t.skyBottom,        SnowMountains,      Hills,
             Pines,    Rgb::hex(0x8aa3c8), Rgb::hex(0x86b97c), Rgb::hex(0x2f6b4f)};
    } else if (name == "city") {
        sky(Rgb::hex(0x6cb6f0), Rgb::hex(0xe3f6ff));
        t = {t.skyTop,           t.skyBottom,       City, City, RoundTrees, Rgb::hex(0xb4c4dc),
             Rgb::hex(0x8398b8), Rgb::hex(0x4f8a5e)};
    } else if (name == "seaside") {
        sky(Rgb::hex(0x48a6f0), Rgb::hex(0xd6f4ff));
        t = {t.skyTop,           t.skyBottom,       Hills, SeaHorizon, Palms, Rgb::hex(0x9cc7a8),
             Rgb::hex(0x2f8fd0), Rgb::hex(0x2f7a5a)};
    } else if (name == "sunset") {
        t = {Rgb::hex(0x5b3f8f), Rgb::hex(0xffb36b), Mountains,          Hills,
             RoundTrees,         Rgb::hex(0x8e5a8f), Rgb::hex(0x6b3f6e), Rgb::hex(0x3e2a4f)};
    } else if (name == "desert") {
        sky(Rgb::hex(0x62b1f0), Rgb::hex(0xfff0c8));
        t = {t.skyTop, t.skyBottom,        Mountains,          Dunes,
             Dunes,    Rgb::hex(0xd8a878), Rgb::hex(0xe8c078), Rgb::hex(0xc99552)};
        t.clouds = false;
    } else if (name == "snow") {
        t = {Rgb::hex(0x9db8d8), Rgb::hex(0xeef4fa), SnowMountains,      Hills,
             SnowPines,          Rgb::hex(0xc0cee0), Rgb::hex(0xe6eef6), Rgb::hex(0x4f6f7f)};
        t.snow = true;
    } else if (name == "night") {
        t = {Rgb::hex(0x0d1b3f), Rgb::hex(0x3a4a8a), Mountains,          NightCity,
             RoundTrees,         Rgb::hex(0x23305e), Rgb::hex(0x1a2448), Rgb::hex(0x111a30)};
        t.stars = t.moon = true;
    } else if (name == "autumn") {
        sky(Rgb::hex(0x7ab0e0), Rgb::hex(0xfde8c8));
        t = {t.skyTop,    t.skyBottom,        Mountains,          Hills,
             AutumnTrees, Rgb::hex(0xb89aa0), Rgb::hex(0xd89050), Rgb::hex(0xc0502f)};
    } else if (name == "rainbow") {
        sky(Rgb::hex(0x70b8f8), Rgb::hex(0xe8fbff));
        // Nothing paints no land, so the empty Rgb() for that layer is never used and just keeps
        // the colours in their places.
        t = {t.skyTop, t.skyBottom,        Nothing,           Hills, RoundTrees,
             Rgb(),    Rgb::hex(0x98d87a), Rgb::hex(0x4fa060)};
        t.rainbow = true;
    } else if (name == "village") {
        sky(Rgb::hex(0x68aef0), Rgb::hex(0xe6f7ff));
        t = {t.skyTop,   t.skyBottom,        SnowMountains,      Village,
             RiceFields, Rgb::hex(0x98aed0), Rgb::hex(0x6f7f8f), Rgb::hex(0x8cc060)};
    } else if (name == "volcano") {
        t = {Rgb::hex(0x4a2030), Rgb::hex(0xf08050), Mountains,         Hills, Pines,
             Rgb::hex(0x6a3040), Rgb::hex(0x5a3a3a), Rgb::hex(0x2f2a2f)};
        t.clouds = false;
    } else if (name == "neon") {
        t = {Rgb::hex(0x1a0b3a), Rgb::hex(0x7a2a8a), NightCity, NeonCity, Nothing,
             Rgb::hex(0x2a1a5a), Rgb::hex(0x201040), Rgb()};
        t.stars = true;
        t.clouds = false;
    } else if (name == "castle") {
        t = {Rgb::hex(0x4a3a8a), Rgb::hex(0xffb0c8), Hills, Castle, RoundTrees, Rgb::hex(0x8a6aa8),
             Rgb::hex(0x5a4a88), Rgb::hex(0x3a3060)};
        t.stars = true;
    } else if (name == "space") {
        t = {Rgb::hex(0x05081a), Rgb::hex(0x202a5a), Nothing, Craters, Craters, Rgb(),
             Rgb::hex(0x8a8aa8), Rgb::hex(0x5a5a78)};
        t.stars = t.planet = true;
        t.clouds = false;
    } else if (name == "candy") {
        t = {Rgb::hex(0xff9ed2), Rgb::hex(0xfff0f8), CandyHills,         CandyHills,
             Lollipops,          Rgb::hex(0xc8a8ff), Rgb::hex(0x9be8d8), Rgb::hex(0xff7fb0)};
    } else if (name == "beach") {
        t = {Rgb::hex(0x1f9fd8), Rgb::hex(0xbdf3ff), Nothing, SeaHorizon, Palms, Rgb(),
             Rgb::hex(0x1aa0b8), Rgb::hex(0x1a5a5a)};
    } else if (name == "ricefield") {
        sky(Rgb::hex(0x5aa8f0), Rgb::hex(0xf0fbff));
        t = {t.skyTop,   t.skyBottom,        Mountains,          Village,
             RiceFields, Rgb::hex(0x7f9fc0), Rgb::hex(0x7a6a5a), Rgb::hex(0x9ccf58)};
    } else if (name == "forest") {
        t = {Rgb::hex(0x6aa88a), Rgb::hex(0xd8f0d0), GiantTrees,         Pines,
             GiantTrees,         Rgb::hex(0x9cc4a8), Rgb::hex(0x4f8a6a), Rgb::hex(0x2a5a3f)};
    } else { // dream
        t = {Rgb::hex(0x2a1a5a),
             Rgb::hex(0xc08ae8),
             FloatingIslands,
             Hills,
             Nothing,
             Rgb::hex(0x7a5ab8),
             Rgb::hex(0x4a3a8a),
             Rgb()};
        t.stars = true;
    }
    return t;
}

void background(Canvas& c, Rng& rng, const std::string& theme, double tint) {
    paintBackground(c, rng, preset(theme, tint));
}

// Sixteen rays stand 22.5 degrees apart round (100, 100). The number is even, so the two ray
// colours still alternate where the last ray meets the first.
void drawSun(Canvas& c, const Rgb& core, const Rgb& ray1, const Rgb& ray2) {
    for (int i = 0; i < 16; ++i) {
        double a0 = i * M_PI / 8 - 0.12, a1 = i * M_PI / 8 + 0.12;
        c.poly({{100 + 58 * std::cos(a0), 100 + 58 * std::sin(a0)},
                {100 + 96 * std::cos(i * M_PI / 8), 100 + 96 * std::sin(i * M_PI / 8)},
                {100 + 58 * std::cos(a1), 100 + 58 * std::sin(a1)}});
        c.fillStroke(i % 2 ? ray1 : ray2, 4);
    }
    // Drawn after the rays on purpose: their feet lie at radius 58, and this disc of radius 60
    // hides them.
    c.circle(100, 100, 60);
    c.fillStroke(core, 6);
    c.circle(100, 100, 44);
    c.fill(core.lighter(0.25));
}

} // namespace

void addSceneryArt(ArtRegistry& reg) {
    // The plain stages cycle through the landscapes; neighbours differ in time of day.
    reg.add(R"(images/background/back_(\d+)\.png)", [](Canvas& c, const Groups& g, Rng& r) {
        static const char* order[] = {"meadow", "alps",  "city",   "seaside", "sunset",  "desert",
                                      "snow",   "night", "autumn", "rainbow", "village", "volcano"};
        int k = num(g, 1);
        // Stages count from 1, hence k - 1; a 0 would index before the array. The whole-number
        // division raises the tint once per round of twelve: stage 2 is alps with tint 0, and
        // stage 14 is alps again with 0.35.
        background(c, r, order[(k - 1) % 12], ((k - 1) / 12) * 0.35);
    });
    reg.add(R"(images/background/back_fizzlow_(\d)\.png)",
            [](Canvas& c, const Groups&, Rng& r) { background(c, r, "neon", 0); });
    reg.add(R"(images/background/back_mervane_(\d)\.png)",
            [](Canvas& c, const Groups&, Rng& r) { background(c, r, "castle", 0); });
    reg.add(R"(images/background/back_kelvarin_(\d)\.png)",
            [](Canvas& c, const Groups&, Rng& r) { background(c, r, "space", 0); });
    reg.add(R"(images/background/back_pelbrix_(\d)\.png)",
            [](Canvas& c, const Groups&, Rng& r) { background(c, r, "candy", 0); });
    reg.add(R"(images/background/back_vostrel_(\d)\.png)", [](Canvas& c, const Groups& g, Rng& r) {
        // Picture 4 of this set breaks the pattern and gets the evening sky.
        background(c, r, num(g, 1) == 4 ? "sunset" : "beach", 0);
    });
    reg.add(R"(images/background/back_solvick_(\d)\.png)", [](Canvas& c, const Groups& g, Rng& r) {
        // The evening comes on by 0.15 per picture: number 1 has tint 0, number 3 has 0.3.
        background(c, r, "ricefield", (num(g, 1) - 1) * 0.15);
    });
    reg.add(R"(images/background/back_wumbel_(\d)\.png)",
            [](Canvas& c, const Groups&, Rng& r) { background(c, r, "forest", 0); });
    // The number follows the name directly here, without the underscore the other sets have.
    reg.add(R"(images/background/back_lunbo(\d)\.png)",
            [](Canvas& c, const Groups&, Rng& r) { background(c, r, "dream", 0); });
    // The first stage: the home town from morning to evening as the rivals go by.
    reg.add(R"(images/background/back_stage1_(\d)\.png)",
            [](Canvas& c, const Groups& g, Rng& r) { background(c, r, "meadow", (num(g, 1) - 1) / 6.0); });
    reg.add(R"(images/gimmick_sun\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawSun(c, pal::gold, pal::yellow, pal::orange); });
    reg.add(R"(images/gimmick_sun_solvick\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawSun(c, pal::red, pal::white, pal::red); });
    reg.add(R"(images/background_sea\.png)", [](Canvas& c, const Groups&, Rng& r) {
        double W = c.width(), H = c.height();
        c.rect(0, 0, W, H);
        c.linearGradient(0, 0, 0, H, {{0, Rgb::hex(0x3fb8e0)}, {1, Rgb::hex(0x0a3a6a)}});
        for (int i = 0; i < 6; ++i) {
            double x = r.uni(0, W);
            // Each beam slants to the right and widens from 60 at the surface to 100 at its lower
            // end. At an alpha of 0.07, crossing beams brighten each other a little.
            c.poly({{x, 0}, {x + 60, 0}, {x + 240, H * 0.8}, {x + 140, H * 0.8}});
            c.fill(pal::white.alpha(0.07));
        }
        for (int i = 0; i < 40; ++i) {
            c.circle(r.uni(0, W), r.uni(0, H), r.uni(2, 7));
            c.stroke(pal::white.alpha(0.4), 2);
        }
    });
    reg.add(R"(images/bg_db_vostrel\.jpg)", [](Canvas& c, const Groups&, Rng&) {
        c.rect(0, 0, 800, 800);
        c.fill(pal::ink);
        // The circle is cut into 24 sectors of 15 degrees, and the step of 2 paints every other
        // one, leaving ink between. A radius of 600 reaches past the corners, which lie about 566
        // from the centre.
        for (int i = 0; i < 24; i += 2) {
            double a0 = i * M_PI / 12, a1 = (i + 1) * M_PI / 12;
            c.poly({{400, 400},
                    {400 + 600 * std::cos(a0), 400 + 600 * std::sin(a0)},
                    {400 + 600 * std::cos(a1), 400 + 600 * std::sin(a1)}});
            c.fill(pal::teal);
        }
        c.circle(400, 400, 120);
        c.fillStroke(pal::gold, 10);
        drawSunglasses(c, 400, 400, 180, pal::ink, pal::ink);
    });
    reg.add(R"(images/star_02\.png)", [](Canvas& c, const Groups&, Rng& r) {
        // The random step in the loop header spaces the stars unevenly, by 40 to 80, until the row
        // nears the right edge.
        for (double x = 20; x < c.width() - 20; x += r.uni(40, 80)) {
            double s = r.uni(10, 24), y = 30 + r.uni(-8, 8);
            c.star(x, y, s, s * 0.45, 5, r.uni(-90, -60));
            c.fillStroke(r.chance(0.6) ? pal::gold : pal::white, 3, pal::orange);
        }
    });
    reg.add(R"(images/koukaon02\.png)", [](Canvas& c, const Groups&, Rng&) {
        // cairo keeps a path's shape once it is built, so the star stays squashed to half height
        // after restore, while its outline is stroked unscaled and has the same width all round.
        c.save();
        c.translate(90, 45);
        c.scale(1, 0.5);
        c.star(0, 0, 86, 62, 14);
        c.restore();
        c.fillStroke(pal::red, 5, pal::ink);
        c.ellipse(90, 45, 52, 28);
        c.fillStroke(pal::yellow, 4, pal::ink);
        // Two arrows chasing round: the pot goes on.
        for (int k = 0; k < 2; ++k) {
            // Each arrow covers half a turn less 0.8 radians, which leaves room for the heads
            // between the two.
            double a0 = k * M_PI + 0.3, a1 = k * M_PI + M_PI - 0.5;
            cairo_new_path(c.cr());
            // The scale is undone before the stroke, as with the star above, so the flattened arc
            // keeps an even line width.
            cairo_save(c.cr());
            cairo_translate(c.cr(), 90, 45);
            cairo_scale(c.cr(), 1.6, 1);
            cairo_arc(c.cr(), 0, 0, 18, a0, a1);
            cairo_restore(c.cr());
            c.stroke(pal::red, 7);
            double ex = 90 + 1.6 * 18 * std::cos(a1), ey = 45 + 18 * std::sin(a1);
            // The direction of travel at the arc's end, along the tangent for a growing angle. The
            // head's tip lies 10 ahead along it, and its two back corners 8 to either side.
            double tx = -std::sin(a1), ty = std::cos(a1);
            c.poly({{ex + tx * 10, ey + ty * 10}, {ex - ty * 8, ey + tx * 8}, {ex + ty * 8, ey - tx * 8}});
            c.fill(pal::red);
        }
    });
}

} // namespace assetgen
