// The clay-pot festival and its explanation: banner, pot halves, flash, rewards, page pieces.
#include "Art.hpp"

#include <cairo.h>
#include <cmath>

namespace assetgen {

namespace {

void drawBanner(Canvas& c) {
    double w = c.width(), h = c.height();
    c.roundRect(6, 10, w - 12, h - 20, (h - 20) / 2);
    c.linearGradient(0, 10, 0, h - 10, {{0, pal::red.lighter(0.15)}, {1, pal::red.darker(0.2)}});
    // The gradient fill uses up the path, so the same outline is built again for the stroke. A
    // radius of half the height turns the ends into half circles.
    c.roundRect(6, 10, w - 12, h - 20, (h - 20) / 2);
    c.stroke(pal::ink, 6);
    for (double x : {44.0, w - 44}) {
        c.star(x, h / 2, 22, 9, 5);
        c.fillStroke(pal::yellow, 3);
    }
    c.text("金の土鍋まつり", w / 2, h / 2, 50, pal::gold, 0.5, 6, pal::ink);
}

void drawBurst(Canvas& c) {
    double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 4;
    c.star(cx, cy, r, r * 0.72, 16);
    c.fillStroke(pal::orange, 4);
    // The star's inner corners lie at 0.72 r, so a disc of 0.62 r stays within them and leaves an
    // orange ring around it.
    c.circle(cx, cy, r * 0.62);
    c.radialGradient(cx, cy - 8, 4, r * 0.62, {{0, pal::yellow}, {1, pal::gold.darker(0.1)}});
    c.circle(cx, cy, r * 0.62);
    c.stroke(pal::white, 3);
}

// One half of the gold pot of design 0, cut along a jagged line, in the pot's own frame.
void drawHalf(Canvas& c, bool left) {
    // Both halves draw the whole pot from the same seed and cut it afterwards, so the pattern runs
    // on across the crack when they are put side by side.
    Canvas pot(170, 170);
    Rng rng(std::string("images/item_db_gold0_6.png"));
    drawGoldPot(pot, rng, 0, 6);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // These are the x positions of the cut at seven heights, 170 / 6 or about 28.3 pixels apart.
    // Left and right share them, so the two edges meet without a gap; just the outer edge, 0 or
    // 170, differs.
    const double zig[] = {85, 96, 78, 92, 80, 95, 84};
    const double edge = left ? 0 : 170;
    cairo_move_to(cr, edge, 0);
    for (int i = 0; i < 7; ++i) cairo_line_to(cr, zig[i], i * 170.0 / 6);
    cairo_line_to(cr, edge, 170);
    cairo_close_path(cr);
    // From here painting reaches the inside of the polygon alone, so the clip must be set before
    // the pot is painted and lifted after it. The reset removes any clip on the context, including
    // one a caller might have set.
    cairo_clip(cr);
    c.paintCanvas(pot, 0, 0, 1);
    cairo_reset_clip(cr);
}

void drawFlash(Canvas& c) {
    double r = c.width() / 2.0;
    // Half the width serves as radius and as both centre coordinates, so the picture has to be
    // square for the flash to sit in its middle.
    c.circle(r, r, r);
    c.radialGradient(r, r, 0, r, {{0, pal::white}, {0.6, pal::white.alpha(0.95)}, {1, pal::white.alpha(0)}});
}

void drawNewBadge(Canvas& c) {
    double w = c.width(), h = c.height();
    c.roundRect(3, 3, w - 6, h - 6, 12);
    c.fillStroke(pal::red, 4, pal::white);
    c.text("NEW", w / 2, h / 2, h * 0.56, pal::white, 0.5, 3, pal::ink);
}

void drawGemPile(Canvas& c) {
    const Rgb gems[] = {pal::gemGreen, pal::gemOrange, pal::gemGold};
    const double spots[][2] = {{36, 78}, {84, 78}, {60, 44}, {60, 92}};
    // There are four places but three colours, so the index wraps and the fourth gem is green
    // again. Later gems lie over earlier ones.
    for (int i = 0; i < 4; ++i) drawGem(c, spots[i][0], spots[i][1], 48, gems[i % 3]);
}

void drawExp(Canvas& c) {
    double cx = c.width() / 2.0, cy = c.height() / 2.0;
    c.star(cx, cy, 56, 28, 8);
    c.fillStroke(pal::sky, 5);
    c.text("EXP", cx, cy, 32, pal::white, 0.5, 4, pal::ink);
}

void drawNextArrow(Canvas& c) {
    c.circle(40, 40, 36);
    c.fillStroke(pal::orange, 5);
    c.poly({{30, 20}, {58, 40}, {30, 60}});
    c.fillStroke(pal::white, 4);
}

void drawGemsToPot(Canvas& c) {
    const Rgb gems[] = {pal::gemGreen, pal::gemOrange, pal::gemGold};
    // The row is laid out in fixed pixels: gems at x = 40, 102 and 164, the arrow from 200 to 264,
    // and the pot from 268, shrunk from 170 to 128 wide and so ending at 396.
    for (int i = 0; i < 3; ++i) drawGem(c, 40 + 62 * i, 80, 56, gems[i]);
    c.poly({{200, 66}, {236, 66}, {236, 50}, {264, 80}, {236, 110}, {236, 94}, {200, 94}});
    c.fillStroke(pal::red, 4);
    Canvas pot(170, 170);
    Rng rng(std::string("images/item_db_gold0_1.png"));
    drawGoldPot(pot, rng, 0, 1);
    c.paintCanvas(pot, 268, 16, 128.0 / 170);
}

void drawMenuTile(Canvas& c, const Rgb& back, const std::string& label) {
    double w = c.width(), h = c.height();
    c.roundRect(6, 8, w - 12, h - 12, 24);
    c.fill(pal::black.alpha(0.25));
    c.roundRect(4, 4, w - 12, h - 12, 24);
    c.fillStroke(back, 5);
    // The size test counts bytes, not characters. The label "i" is one byte and gets 56, while the
    // two kana of the lottery tile take six bytes in UTF-8 and get 30. The x follows the middle of
    // the face, which lies 2 pixels left of the canvas's.
    c.text(label, w / 2 - 2, h / 2, label.size() > 3 ? 30 : 56, pal::white, 0.5, 4, pal::ink);
}

} // namespace

void addFestivalArt(ArtRegistry& reg) {
    reg.add(R"(images/donabematuri\.png)", [](Canvas& c, const Groups&, Rng&) { drawBanner(c); });
    reg.add(R"(images/bikabika\.png)", [](Canvas& c, const Groups&, Rng&) { drawBurst(c); });
    reg.add(R"(images/ranking_line\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.rect(0, 1, c.width(), c.height() - 2);
        c.fill(pal::gold.darker(0.1));
    });
    reg.add(R"(images/donabe_(left|right)\.png)",
            [](Canvas& c, const Groups& g, Rng&) { drawHalf(c, g[1] == "left"); });
    reg.add(R"(images/whiteout_maru\.png)", [](Canvas& c, const Groups&, Rng&) { drawFlash(c); });
    reg.add(R"(images/badge\.png)", [](Canvas& c, const Groups&, Rng&) { drawNewBadge(c); });
    reg.add(R"(images/donabeitem_dekatama\.png)", [](Canvas& c, const Groups&, Rng&) { drawGemPile(c); });
    reg.add(R"(images/donabeitem_exp\.png)", [](Canvas& c, const Groups&, Rng&) { drawExp(c); });
    reg.add(R"(images/icon_next\.png)", [](Canvas& c, const Groups&, Rng&) { drawNextArrow(c); });
    reg.add(R"(images/donabe_explain_dekadama\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawGemsToPot(c); });
    reg.add(R"(images/button_infomation\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawMenuTile(c, pal::blue, "i"); });
    reg.add(R"(images/button_lot_icon_ja\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawMenuTile(c, pal::pink, "くじ"); });
    reg.add(R"(images/button_collection_ja\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawMenuTile(c, pal::green, "記録"); });
}

} // namespace assetgen
