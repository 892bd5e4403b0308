// Splash, title logo, buttons, dialog panels, hearts and the run's heads-up display.
#include "Art.hpp"

#include <cmath>

namespace assetgen {

namespace {

// The maker's mark: a wheel with a gem hub.
void drawWheelMark(Canvas& c, double cx, double cy, double r) {
    // Stroked rim 0.16 r wide, centred on the circle. At r = 110 it is 17.6 wide and its inner
    // edge lies at 101.2.
    c.circle(cx, cy, r);
    c.stroke(pal::ink, r * 0.16);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        // Eight spokes 45 degrees apart. Each stops at 0.9 r and its round cap adds 0.02 r, so it
        // just meets the rim's inner edge at 0.92 r.
        c.line(cx, cy, cx + r * 0.9 * std::cos(a), cy + r * 0.9 * std::sin(a), pal::grey, r * 0.04);
    }
    // Drawn last, so the gem lies over the point where the spokes cross.
    drawGem(c, cx, cy + r * 0.04, r * 0.8, pal::gemOrange);
}

// Positions are taken from the canvas centre, so one layout serves both splash names; the mark and
// lettering keep their fixed sizes whatever the canvas size.
void drawSplash(Canvas& c) {
    double W = c.width(), H = c.height();
    c.clear(pal::cream);
    drawWheelMark(c, W / 2, H / 2 - 60, 110);
    c.text("VELKARO", W / 2, H / 2 + 110, 64, pal::ink, 0.5);
    c.text("GAMES", W / 2, H / 2 + 170, 30, pal::orange, 0.5);
}

// The title logo; `name` is the lettering, at `size`.
void drawLogo(Canvas& c, const std::string& name, double size) {
    // The whole scene uses fixed coordinates on a 500 by 400 picture and sets no scale. This
    // rectangle is the path that the gradient below fills and uses up.
    c.rect(0, 0, 500, 400);
    c.linearGradient(0, 0, 0, 400, {{0, Rgb::hex(0x5fa8e8)}, {1, Rgb::hex(0xcdefff)}});
    // Hills and a road for the rider.
    c.ellipse(120, 430, 260, 120);
    // The hills are ellipses centred below the picture's bottom edge, so only their tops show:
    // this one peaks at 430 - 120 = 310. The road, painted afterwards from 352 down, covers their
    // lower parts.
    c.fill(pal::green);
    c.ellipse(420, 440, 240, 110);
    c.fill(pal::green.darker(0.12));
    c.rect(0, 352, 500, 48);
    c.fill(pal::ink);
    c.roundRect(24, 40, 452, 150, 36);
    c.fillStroke(pal::white, 10);
    c.text(name, 250, 112, size, pal::orange, 0.5, 6, pal::ink);
    Canvas rider(200, 200);
    RiderLook look;
    drawRider(rider, look);
    // Row 148 of the rider's own 200-unit picture is put on the road's top edge. At scale 1.1 that
    // row is 162.8 down, so the picture starts at 352 - 162.8 = 189.2. A change of scale must be
    // made in both places.
    c.paintCanvas(rider, 40, 352 - 148 * 1.1, 1.1);
    const Rgb gems[] = {pal::gemGreen, pal::gemOrange, pal::gemGold};
    for (int i = 0; i < 5; ++i) {
        // Angles go from 162 down to 18 degrees in steps of 36, so the gems arch from left to
        // right. The sine is subtracted because y grows downwards: the middle gem (i = 2) sits at
        // (340, 230). The three colours repeat, so the last two gems are green and orange again.
        double a = M_PI * (0.9 - 0.2 * i);
        drawGem(c, 340 + 90 * std::cos(a), 320 - 90 * std::sin(a), 34, gems[i % 3]);
    }
}

// Backing tile for an 80-unit picture. Its path runs from 4 to 76 and the outline adds 2 outside,
// which leaves a margin of 2 all round.
void drawTile(Canvas& c, const Rgb& back) {
    c.roundRect(4, 4, 72, 72, 18);
    c.fillStroke(back, 4);
}

void drawGamePad(Canvas& c) {
    drawTile(c, pal::green);
    c.roundRect(14, 28, 52, 28, 14);
    c.fillStroke(pal::white, 3);
    // The two bars of the cross share the centre (29, 41.5), so they must be moved together.
    c.rect(22, 39, 14, 5);
    c.fill(pal::ink);
    c.rect(26.5, 34.5, 5, 14);
    c.fill(pal::ink);
    c.circle(50, 37, 3.5);
    c.fill(pal::red);
    c.circle(56, 45, 3.5);
    c.fill(pal::blue);
}

void drawTrophyTile(Canvas& c) {
    drawTile(c, pal::white);
    const Rgb bubbles[] = {pal::pink, pal::purple, pal::blue, pal::gold};
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row: i = 2 gives (20, 60). The
        // bubbles come before the cup so that it overlaps them.
        c.circle(20 + (i % 2) * 40, 20 + (i / 2) * 40, 11);
        c.fill(bubbles[i].alpha(0.8));
    }
    cairo_new_path(c.cr());
    // Canvas has no call for curves, so the cup is traced with cairo directly. It becomes the
    // current path, which fillStroke then paints like any other shape.
    cairo_move_to(c.cr(), 27, 24);
    cairo_line_to(c.cr(), 53, 24);
    cairo_curve_to(c.cr(), 53, 44, 46, 50, 40, 50);
    cairo_curve_to(c.cr(), 34, 50, 27, 44, 27, 24);
    cairo_close_path(c.cr());
    c.fillStroke(pal::gold, 3);
    // The stem ends at 58 while the foot starts at 57; the overlap of one unit leaves no gap
    // between them.
    c.rect(36, 50, 8, 8);
    c.fill(pal::ink);
    c.roundRect(28, 57, 24, 6, 2);
    c.fill(pal::ink);
}

// White disc on a 120-unit grid, centred at (60, 58). The translucent disc goes down first and 6
// units lower, so only its lower edge shows, as a shadow.
void drawCircleBase(Canvas& c) {
    c.circle(60, 64, 54);
    c.fill(pal::ink.alpha(0.25));
    c.circle(60, 58, 54);
    c.fillStroke(pal::white, 7);
    c.circle(60, 58, 44);
    c.stroke(pal::lightGrey, 4);
}

// Icons on an 80-unit grid centred at (40, 40). An unknown kind raises no error: whatever is not
// "close", "next" or "run" gets the two pause bars.
void drawKindIcon(Canvas& c, const std::string& kind) {
    if (kind == "close") {
        // The sign flips the line about y = 40: s = -1 runs from (20, 60) up to (60, 20), s = 1
        // from (20, 20) down to (60, 60). The second bar's ink rim crosses over the first.
        for (int s : {-1, 1}) c.tube(40 - 20, 40 - 20 * s, 40 + 20, 40 + 20 * s, pal::red, 12, 3);
    } else if (kind == "next") {
        c.poly({{28, 16}, {64, 40}, {28, 64}});
        // Here the outline goes under the fill, the reverse of fillStroke. The fill hides the
        // inner half of the 8-unit line, so 4 units of ink remain outside the triangle. The path
        // has to be preserved, as Canvas::stroke would use it up.
        cairo_set_line_width(c.cr(), 8);
        c.source(pal::ink);
        cairo_stroke_preserve(c.cr());
        c.fill(pal::green);
    } else if (kind == "run") {
        // A wheel rolling forward with speed lines behind it.
        for (int i = 0; i < 3; ++i) c.line(6, 26 + i * 14, 24 - i * 4, 26 + i * 14, pal::blue, 5);
        c.circle(48, 40, 24);
        c.stroke(pal::ink, 7);
        for (int i = 0; i < 6; ++i) {
            double a = i * M_PI / 3;
            c.line(48, 40, 48 + 20 * std::cos(a), 40 + 20 * std::sin(a), pal::grey, 3);
        }
        c.circle(48, 40, 6);
        c.fillStroke(pal::orange, 3);
    } else {
        // Two bars spanning 19 to 33 and 47 to 61, mirrored about the centre at 40.
        for (double x : {26.0, 54.0}) {
            c.roundRect(x - 7, 18, 14, 44, 5);
            c.fill(pal::ink);
        }
    }
}

void drawHandHint(Canvas& c) {
    for (int i = 0; i < 3; ++i) {
        // Ripples grow and fade outwards: radii 30 by 12, 52 by 21, 74 by 30, with alpha 0.9,
        // 0.65, 0.4. They are drawn first so that the hand lies on top.
        c.ellipse(140, 92, 30 + i * 22, 12 + i * 9);
        c.stroke(pal::white.alpha(0.9 - i * 0.25), 5);
    }
    // An arrow up: the rider jumps.
    c.poly({{236, 20}, {262, 52}, {246, 52}, {246, 92}, {226, 92}, {226, 52}, {210, 52}});
    c.fillStroke(pal::orange, 5);
    // A pointing hand.
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 132, 92);
    cairo_line_to(cr, 132, 40);
    // The fingertip. cairo raises an end angle that is below the start by a full turn, so this
    // sweeps from 180 to 360 degrees, over the top from x = 132 to x = 150.
    cairo_arc(cr, 141, 40, 9, M_PI, 0);
    cairo_line_to(cr, 150, 74);
    cairo_line_to(cr, 176, 78);
    cairo_curve_to(cr, 190, 80, 192, 92, 190, 108);
    cairo_line_to(cr, 184, 134);
    cairo_line_to(cr, 136, 134);
    cairo_line_to(cr, 112, 100);
    cairo_curve_to(cr, 106, 90, 120, 84, 132, 96);
    cairo_close_path(cr);
    c.fillStroke(pal::white, 6);
    c.line(162, 86, 162, 104, pal::lightGrey, 4);
    c.line(176, 88, 176, 104, pal::lightGrey, 4);
}

// Pill that fills the canvas. The path is inset by half the rim plus 1, so the rim's outer edge
// stays 1 unit inside the picture: a rim of 12 puts the path at 7 and the ink from 1 to 13. The
// radius asked for is 1 more than half the path's height, and roundRect cuts it down to fully
// round ends.
void drawCapsule(Canvas& c, const Rgb& fill, const Rgb& rim, double rimW) {
    double w = c.width(), h = c.height();
    c.roundRect(rimW / 2 + 1, rimW / 2 + 1, w - rimW - 2, h - rimW - 2, (h - rimW) / 2);
    c.fillStroke(fill, rimW, rim);
}

} // namespace

// Each entry pairs a pattern for the picture's path with the painter for it. Painters that name
// their Groups argument read the pattern's captures from it, g[1] being the first bracket. None of
// them uses the Rng, so these pictures involve no random choice.
void addUiArt(ArtRegistry& reg) {
    reg.add(R"(images/Default_Splash(_ios960)?\.png)", [](Canvas& c, const Groups&, Rng&) { drawSplash(c); });
    reg.add(R"(images/title_logo\.jpg)", [](Canvas& c, const Groups&, Rng&) { drawLogo(c, "VELKARO", 92); });
    reg.add(R"(images/title_ja\.png)", [](Canvas& c, const Groups&, Rng&) { drawLogo(c, "ヴェルカロ", 80); });
    reg.add(R"(images/google80x80\.png)", [](Canvas& c, const Groups&, Rng&) { drawGamePad(c); });
    reg.add(R"(images/gamecenter80x80\.png)", [](Canvas& c, const Groups&, Rng&) { drawTrophyTile(c); });
    reg.add(R"(images/progressBarBg\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawCapsule(c, pal::ink.lighter(0.15), pal::white, 4); });
    reg.add(R"(images/progressBar\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.roundRect(0, 0, c.width(), c.height(), 8);
        c.fill(pal::orange);
        c.roundRect(4, 3, c.width() - 8, 6, 3);
        c.fill(pal::white.alpha(0.4));
    });
    // The hearts are drawn on a 64-unit grid and scaled to their picture.
    reg.add(R"(images/button_heart\.png)", [](Canvas& c, const Groups&, Rng&) {
        // From here on coordinates are grid units, while width() and height() still give pixels.
        // The two factors are separate, so a picture that is not square stretches the heart.
        c.scale(c.width() / 64.0, c.height() / 64.0);
        drawHeart(c, 32, 34, 60, pal::red, 5);
    });
    reg.add(R"(images/button_heart_jovalin\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.scale(c.width() / 64.0, c.height() / 64.0);
        drawHeart(c, 32, 34, 56, pal::red, 4);
        c.roundRect(28, 10, 8, 44, 2);
        c.fill(pal::gold);
    });
    reg.add(R"(images/loading\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.scale(c.width() / 64.0, c.height() / 64.0);
        for (int i = 0; i < 8; ++i) {
            // Eight dots run clockwise from the right, since y grows downwards. Alpha climbs from
            // 0.25 at i = 0 to 1 at i = 7, so the brightest dot sits next to the faintest, like a
            // spinner's head and tail.
            const double a = i * 45 * M_PI / 180;
            c.circle(32 + 22 * std::cos(a), 32 + 22 * std::sin(a), 5);
            c.fill(pal::white.alpha(0.25 + 0.75 * i / 7.0));
        }
    });
    reg.add(R"(images/life_big\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.scale(c.width() / 200.0, c.height() / 180.0);
        drawHeart(c, 100, 96, 170, pal::red, 6);
    });
    reg.add(R"(images/button_(twitter_link|sync_friends)\.png)", [](Canvas& c, const Groups& g, Rng&) {
        const bool link = g[1] == "twitter_link";
        const double w = c.width(), h = c.height();
        // The radius h / 2 - 3 is exactly half the path's height of h - 6, which makes the ends
        // fully round at any size.
        c.roundRect(3, 3, w - 6, h - 6, h / 2 - 3);
        c.fillStroke(link ? pal::sky : pal::green, 4, pal::ink);
        c.text(link ? "Twitterと連携する" : "友達リストを更新", w / 2, h / 2, h * 0.38, pal::white, 0.5, 3);
    });
    reg.add(R"(images/block_black2\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.rect(0, 0, c.width(), c.height());
        c.fill(pal::black);
    });
    reg.add(R"(images/life_(send|request)(_gray)?\.png)", [](Canvas& c, const Groups& g, Rng&) {
        const bool send = g[1] == "send";
        // The optional second bracket matches nothing for a name without "_gray", so its capture
        // is empty.
        const bool grey = !g[2].empty();
        const double w = c.width(), h = c.height();
        c.roundRect(3, 3, w - 6, h - 6, 18);
        // Grey is tested first and overrides the send and request colours; the label still follows
        // the kind.
        c.fillStroke(grey ? pal::grey : send ? pal::pink : pal::orange, 4, pal::ink);
        drawHeart(c, 34, h / 2 + 2, 46, grey ? pal::grey.lighter() : pal::red, 3);
        // The longer label gets the smaller size. At about one em per character, four at 22 take
        // 88 units and two at 30 take 60, both centred at x = 95.
        c.text(send ? "送る" : "おねだり", 95, h / 2, send ? 30 : 22, pal::white, 0.5, 3);
    });
    reg.add(R"(images/button_heart_tevlin\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.scale(c.width() / 64.0, c.height() / 64.0);
        drawHeart(c, 32, 34, 60, pal::pink, 5);
        c.star(44, 24, 9, 3, 4, 0);
        c.fill(pal::white);
    });
    reg.add(R"(images/button_heart_dorvo\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.scale(c.width() / 64.0, c.height() / 64.0);
        drawHeart(c, 32, 34, 60, pal::gold, 5);
        c.star(32, 32, 11, 5, 5);
        c.fillStroke(pal::white, 2.5, pal::orange);
    });
    reg.add(R"(images/button_true\.png)", [](Canvas& c, const Groups&, Rng&) { drawCircleBase(c); });
    // The captured word is the icon's kind. A new name added to this pattern also needs its own
    // branch in drawKindIcon, or it comes out as pause.
    reg.add(R"(images/button_kind_(close|next|pause|run)\.png)",
            [](Canvas& c, const Groups& g, Rng&) { drawKindIcon(c, g[1]); });
    reg.add(R"(images/button_close\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.scale(c.width() / 120.0, c.height() / 120.0);
        drawCircleBase(c);
        // Moves the icon's centre (40, 40) onto the disc's centre (60, 58). It must follow the
        // scale, to count in 120-grid units, and follow the disc, which would otherwise shift too.
        cairo_translate(c.cr(), 20, 18);
        drawKindIcon(c, "close");
    });
    reg.add(R"(images/mydialog_button_black\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.roundRect(4, 6, 232, 72, 24);
        c.fill(pal::black.alpha(0.3));
        c.roundRect(4, 2, 232, 70, 24);
        c.fillStroke(pal::ink, 4, pal::grey);
        c.roundRect(16, 8, 208, 14, 7);
        c.fill(pal::white.alpha(0.12));
    });
    reg.add(R"(images/dialog_back\.png)", [](Canvas& c, const Groups&, Rng&) {
        double w = c.width(), h = c.height();
        c.roundRect(8, 12, w - 16, h - 16, 40);
        c.fill(pal::black.alpha(0.25));
        c.roundRect(6, 6, w - 12, h - 16, 40);
        c.fillStroke(pal::white, 10);
        // This inner line lies 16 units inside the panel's own path on all four sides; the uneven
        // h - 48 makes up for the panel ending 10 above the bottom edge.
        c.roundRect(22, 22, w - 44, h - 48, 28);
        c.stroke(pal::cream.darker(0.08), 4);
    });
    reg.add(R"(images/jumpbutton\.png)", [](Canvas& c, const Groups&, Rng&) { drawHandHint(c); });
    reg.add(R"(images/frame_heart\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawCapsule(c, pal::white.alpha(0.9), pal::ink, 12); });
    reg.add(R"(images/vostrel_tenshion_bg\.png)", [](Canvas& c, const Groups&, Rng&) {
        drawCapsule(c, pal::teal, pal::ink, 6);
        // The pairs mirror each other about x = 148, whatever the canvas width.
        for (double x : {40.0, 256.0}) drawSunglasses(c, x, 37, 40, pal::ink, pal::ink);
    });
    reg.add(R"(images/vostrel_terms_bg\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.roundRect(3, 3, c.width() - 6, c.height() - 6, 18);
        c.fillStroke(pal::white.alpha(0.92), 5);
    });
    reg.add(R"(images/vostrel_term_progress\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.roundRect(0, 0, c.width(), c.height(), 12);
        c.fill(Rgb::hex(0xb5e655));
        c.roundRect(6, 4, c.width() - 12, 10, 5);
        c.fill(pal::white.alpha(0.45));
    });
    reg.add(R"(images/vs\.png)", [](Canvas& c, const Groups&, Rng&) {
        // An inner radius of 34 against 48 gives ten shallow spikes. The lettering is centred on
        // the same point.
        c.star(70, 50, 48, 34, 10);
        c.fillStroke(pal::yellow, 5);
        c.text("VS", 70, 50, 54, pal::red, 0.5, 5, pal::ink);
    });
}

} // namespace assetgen
