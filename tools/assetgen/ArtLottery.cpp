// The bonus notices and the gem lottery: the gacha ticket, the turning shine, the bonus-time
// picture, the lottery's two head pictures and the item pictures of a draw.
#include "Art.hpp"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// A ticket with a torn edge and a star stamp.
void drawTicket(Canvas& c) {
    const double w = c.width(), h = c.height();
    c.save();
    // Moving the origin to the middle first makes the ticket turn about its own centre. The shapes
    // below can then use plain coordinates around (0, 0), and the restore at the end undoes both
    // steps.
    c.translate(w / 2, h / 2);
    c.rotate(-12);
    c.roundRect(-34, -22, 68, 44, 6);
    c.fillStroke(pal::gold, 3);
    c.line(12, -20, 12, 20, pal::ink, 2);
    c.star(-10, 0, 13, 6, 5);
    c.fillStroke(pal::red, 2);
    // The four dots stand on the stub, right of the tear line at x = 12, at y = -13, -4, 5 and 14.
    for (int i = 0; i < 4; ++i) {
        c.circle(24, -13 + i * 9, 2.2);
        c.fill(pal::ink);
    }
    c.restore();
}

// Soft rays around a clear middle, so that what lies under it stays readable while it turns.
void drawShine(Canvas& c) {
    const double w = c.width(), h = c.height();
    // Half the shorter side is the radius, so the rays stay inside the canvas even when it is not
    // square.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    constexpr int rays = 12;
    for (int i = 0; i < rays; ++i) {
        // A ray starts every 360 / 12 = 30 degrees and is 15 * 0.8 = 12 degrees wide, which leaves
        // gaps of 18 degrees. After a turn of 30 degrees the picture looks the same again.
        const double a0 = (i * 2 * M_PI) / rays, a1 = a0 + M_PI / rays * 0.8;
        c.poly({{cx + r * 0.28 * std::cos(a0), cy + r * 0.28 * std::sin(a0)},
                {cx + r * std::cos(a0), cy + r * std::sin(a0)},
                {cx + r * std::cos(a1), cy + r * std::sin(a1)},
                {cx + r * 0.28 * std::cos(a1), cy + r * 0.28 * std::sin(a1)}});
        // The fade begins at 0.25 r, just inside the rays' inner edge at 0.28 r, and reaches zero
        // at r, so the tips end without a visible edge. It fills the current path, so it has to be
        // called once per ray.
        c.radialGradient(
            cx, cy, r * 0.25, r,
            {{0, pal::yellow.alpha(0.45)}, {0.6, pal::yellow.alpha(0.22)}, {1, pal::yellow.alpha(0)}});
    }
}

// The bonus hours: the whole message in one card.
void drawBonusTime(Canvas& c) {
    const double w = c.width(), h = c.height();
    c.roundRect(8, 14, w - 16, h - 20, 36);
    c.fill(pal::black.alpha(0.25));
    c.roundRect(6, 6, w - 12, h - 20, 36);
    c.linearGradient(0, 0, 0, h, {{0, pal::cream}, {1, pal::white}});
    // The outline is laid down a second time because the gradient has already used it up; without
    // this the orange stroke would have no path to follow.
    c.roundRect(6, 6, w - 12, h - 20, 36);
    c.stroke(pal::orange, 8);
    c.roundRect(40, 40, w - 80, 90, 45);
    c.fillStroke(pal::red, 5);
    c.text("ボーナスタイム!", w / 2, 85, 48, pal::yellow, 0.5, 4, pal::ink);
    // A clock at noon beside the hearts.
    const double clockX = w * 0.3, clockY = 250;
    c.circle(clockX, clockY, 70);
    c.fillStroke(pal::white, 8);
    for (int i = 0; i < 12; ++i) {
        // The angle is measured from the top and grows clockwise, hence sine for x and minus
        // cosine for y. With i = 3 it is a quarter turn and the mark falls at three o'clock.
        const double a = i * M_PI / 6;
        c.line(clockX + 56 * std::sin(a), clockY - 56 * std::cos(a), clockX + 64 * std::sin(a),
               clockY - 64 * std::cos(a), pal::ink, 4);
    }
    // Both hands point straight up. The red one is shorter and thinner and goes on second, so the
    // ink one still shows around it and above it.
    c.line(clockX, clockY, clockX, clockY - 50, pal::ink, 8);
    c.line(clockX, clockY, clockX, clockY - 36, pal::red, 6);
    c.circle(clockX, clockY, 7);
    c.fill(pal::ink);
    drawHeart(c, w * 0.66, 215, 70, pal::red, 5);
    drawHeart(c, w * 0.8, 290, 50, pal::pink, 4);
    // The hours 12 and 19 are plain text inside the picture, so a change of the bonus hours has to
    // be made here as well. These rows use fixed heights down to y = 500, and the card must be
    // tall enough for them.
    c.text("12時と19時は", w / 2, 385, 40, pal::ink, 0.5);
    c.text("ゼンリが全部なおる!", w / 2, 440, 40, pal::red, 0.5);
    c.text("毎日のぞいてね", w / 2, 500, 30, pal::grey, 0.5);
}

// A capsule machine full of big gems.
void drawMachine(Canvas& c, double cx, double top, double s) {
    // The top argument is the upper edge of the globe, not its centre. The machine is 206 * s high
    // in all, 126 down to the base and 80 for the base itself, while the line widths do not scale.
    c.circle(cx, top + 70 * s, 70 * s);
    c.fillStroke(pal::sky.lighter(0.5), 5);
    const Rgb gems[] = {pal::gemGreen, pal::gemOrange, pal::gemGold};
    for (int i = 0; i < 7; ++i) {
        const double a = i * 0.9;
        // Steps of 0.9 radians spread the gems around an ellipse, and odd ones are pulled halfway
        // in to fill the middle. At scale 1 gem 0 lies 38 right of the centre, and gem 1 about 12
        // right of it and 17 lower.
        drawGem(c, cx + 38 * s * std::cos(a) * (i % 2 ? 0.5 : 1), top + (85 + 22 * std::sin(a)) * s, 34 * s,
                gems[i % 3]);
    }
    // The base starts 14 * s above the bottom of the globe and is drawn after the gems, so it
    // hides the globe's lower rim and whatever gems reach that far down.
    c.roundRect(cx - 64 * s, top + 126 * s, 128 * s, 80 * s, 12 * s);
    c.fillStroke(pal::red, 5);
    c.circle(cx, top + 160 * s, 18 * s);
    c.fillStroke(pal::white, 4);
    c.line(cx - 12 * s, top + 160 * s, cx + 12 * s, top + 160 * s, pal::ink, 5);
    c.rect(cx - 20 * s, top + 190 * s, 40 * s, 10 * s);
    c.fill(pal::ink);
}

void drawLotHead(Canvas& c, bool second) {
    const double w = c.width(), h = c.height();
    c.roundRect(4, 4, w - 8, h - 8, 28);
    c.linearGradient(0, 0, 0, h,
                     {{0, second ? pal::sky.lighter(0.4) : pal::pink.lighter(0.55)}, {1, pal::white}});
    c.roundRect(4, 4, w - 8, h - 8, 28);
    c.stroke(second ? pal::blue : pal::pink, 6);
    // The machine is 206 units high, so dividing the room between two margins of 18 by 210 makes
    // it fit. At a height of 246 the scale is 1 and the machine ends at 18 + 206 = 224.
    drawMachine(c, w * 0.24, 18, (h - 36) / 210);
    if (second) {
        c.text("もう1回", w * 0.68, h * 0.34, 44, pal::blue, 0.5, 4, pal::white);
        c.text("いまの効果と", w * 0.68, h * 0.62, 26, pal::ink, 0.5);
        c.text("入れかわるよ", w * 0.68, h * 0.8, 26, pal::ink, 0.5);
    } else {
        c.text("でか玉ガチャ", w * 0.68, h * 0.36, 36, pal::red, 0.5, 4, pal::white);
        // The price of ten gems is written into the picture and is not read from any setting here.
        c.text("でか玉10個で1回", w * 0.68, h * 0.66, 26, pal::ink, 0.5);
    }
}

// Item pictures: 1 a spring, 2 a clay pot, 3 a bulb, 4 a barrier, 5 a wrench; 0 a plain miss.
void drawItem(Canvas& c, int id) {
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2;
    c.circle(cx, cy, w * 0.46);
    c.fillStroke(id == 0 ? pal::lightGrey : pal::cream, 6, id == 0 ? pal::grey : pal::gold);
    switch (id) {
    case 1:
        // The coils are stroked without a fill, so the disc shows through them. They climb from cy
        // + 50 to cy - 30 in steps of 20.
        for (int i = 0; i < 5; ++i) {
            c.ellipse(cx, cy + 50 - i * 20, 40, 10);
            c.stroke(pal::grey, 7);
        }
        c.poly({{cx, cy - 90}, {cx + 30, cy - 58}, {cx - 30, cy - 58}});
        c.fillStroke(pal::orange, 4);
        break;
    case 2:
        c.ellipse(cx, cy + 10, 62, 48);
        c.fillStroke(pal::brown, 5);
        c.ellipse(cx, cy - 34, 52, 14);
        c.fillStroke(pal::tan, 4);
        c.circle(cx, cy - 52, 9);
        c.fillStroke(pal::tan, 4);
        c.text("x2", cx, cy + 16, 34, pal::yellow, 0.5, 3, pal::ink);
        break;
    case 3:
        c.circle(cx, cy - 18, 46);
        c.fillStroke(pal::yellow, 5);
        c.rect(cx - 22, cy + 26, 44, 34);
        c.fillStroke(pal::grey, 4);
        // Eight rays stand 45 degrees apart around the bulb's centre at cy - 18, not the disc's.
        // They begin at 56, outside the bulb's radius of 46.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            c.line(cx + 56 * std::cos(a), cy - 18 + 56 * std::sin(a), cx + 74 * std::cos(a),
                   cy - 18 + 74 * std::sin(a), pal::orange, 5);
        }
        break;
    case 4:
        c.roundRect(cx - 70, cy - 26, 140, 40, 8);
        c.fillStroke(pal::white, 5);
        // The slanted stripes repeat every 44 pixels, and the bottom edge is shifted 16 to the
        // left of the top one. They go over the white board, and the two legs follow below it.
        for (int i = 0; i < 3; ++i) {
            c.poly({{cx - 56 + i * 44, cy - 24},
                    {cx - 36 + i * 44, cy - 24},
                    {cx - 52 + i * 44, cy + 12},
                    {cx - 72 + i * 44, cy + 12}});
            c.fill(pal::red);
        }
        c.rect(cx - 56, cy + 14, 10, 50);
        c.fill(pal::grey);
        c.rect(cx + 46, cy + 14, 10, 50);
        c.fill(pal::grey);
        break;
    case 5:
        c.save();
        c.translate(cx, cy);
        c.rotate(-45);
        c.roundRect(-12, -20, 24, 100, 10);
        c.fillStroke(pal::grey, 4);
        c.circle(0, -44, 34);
        c.fillStroke(pal::grey, 4);
        // This block opens the wrench's jaw. It has the same cream as the disc behind it, so it
        // looks like a gap; a new disc colour must be used here too.
        c.rect(-12, -84, 24, 40);
        c.fill(pal::cream);
        c.restore();
        // The heart comes after the restore so that it stays upright and is placed in canvas
        // coordinates.
        drawHeart(c, cx + 46, cy - 46, 40, pal::red, 3);
        break;
    // Id 0 and any number without a picture of its own get the miss word, but the grey disc above
    // belongs to 0 alone.
    default: c.text("ハズレ", cx, cy, 46, pal::grey, 0.5, 4, pal::white); break;
    }
}

// The shop's item pictures over its frame: the lottery's own for 1 to 4, the others a round
// label on the same disc.
void drawShopItem(Canvas& c, int id, const std::string& kind) {
    if (id <= 4) {
        // Many shapes in drawItem have fixed pixel sizes, so it is drawn at 220 by 220 and then
        // scaled as a whole. A target 110 wide gets a factor of 0.5; drawing straight onto it
        // would make the shapes too large for the disc.
        Canvas big(220, 220);
        drawItem(big, id);
        c.paintCanvas(big, 0, 0, c.width() / 220.0);
        return;
    }
    const double w = c.width(), cx = w / 2, cy = c.height() / 2;
    // The same share of the width as in drawItem keeps this disc equal in size to the scaled ones
    // for ids up to 4.
    c.circle(cx, cy, w * 0.46);
    c.fillStroke(pal::cream, 3, pal::gold);
    switch (id) {
    case 10:
        // The event's own collectible: a gem ("r"), a rice ball ("k"), else sunglasses.
        if (kind == "r") {
            drawGem(c, cx, cy - 8, w * 0.5, pal::green);
        } else if (kind == "k") {
            c.poly({{cx, cy - 34}, {cx + 28, cy + 12}, {cx - 28, cy + 12}});
            c.fillStroke(pal::white, 3);
            c.rect(cx - 12, cy - 4, 24, 16);
            c.fill(pal::darkGreen);
        } else {
            // The lenses reach to one pixel on either side of the middle, and the short line from
            // -2 to 2 joins them as the bridge.
            c.ellipse(cx - 15, cy - 10, 14, 10);
            c.fillStroke(pal::ink, 2);
            c.ellipse(cx + 15, cy - 10, 14, 10);
            c.fillStroke(pal::ink, 2);
            c.line(cx - 2, cy - 12, cx + 2, cy - 12, pal::ink, 3);
        }
        // The amount is drawn after the branches, so the three collectibles share it and it lies
        // over their lower edge.
        c.text("x4", cx, cy + 26, 28, pal::red, 0.5, 3, pal::white);
        break;
    case 14:
        // The big gems' colour held: three gems, one ringed.
        drawGem(c, cx - 20, cy - 6, w * 0.22, pal::green);
        drawGem(c, cx, cy - 16, w * 0.22, pal::orange);
        drawGem(c, cx + 20, cy - 6, w * 0.22, pal::gold);
        c.text("COLOR", cx, cy + 26, 18, pal::purple, 0.5, 3, pal::white);
        break;
    case 12:
        c.text("EXP", cx, cy - 14, 26, pal::blue, 0.5, 3, pal::white);
        c.text("x4", cx, cy + 18, 28, pal::red, 0.5, 3, pal::white);
        break;
    case 13:
        c.circle(cx, cy - 6, w * 0.26);
        c.fillStroke(pal::white, 3);
        c.line(cx, cy - 6, cx, cy - 24, pal::ink, 3);
        c.line(cx, cy - 6, cx + 12, cy + 2, pal::ink, 3);
        c.text("BIG", cx, cy + 30, 20, pal::orange, 0.5, 3, pal::white);
        break;
    // Ids above 4 that have no case of their own end here as well, with the upward arrow and the
    // score label.
    default:
        c.poly({{cx, cy - 34},
                {cx + 22, cy - 8},
                {cx + 9, cy - 8},
                {cx + 9, cy + 10},
                {cx - 9, cy + 10},
                {cx - 9, cy - 8},
                {cx - 22, cy - 8}});
        c.fillStroke(pal::orange, 3);
        c.text("SCORE", cx, cy + 26, 18, pal::red, 0.5, 3, pal::white);
        break;
    }
}

} // namespace

void addShopArt(ArtRegistry& reg) {
    // This name also fits the digit pattern below, where id 0 would give the grey miss disc. The
    // frame therefore needs this entry to win over that one.
    reg.add(R"(images/lot_item0\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.roundRect(3, 3, c.width() - 6, c.height() - 6, 18);
        c.fillStroke(pal::white, 5, pal::gold);
    });
    // The letter is optional and group 2 is empty without it. So lot_item10r gives id 10 with a
    // gem, lot_item10k the rice ball, and plain lot_item10 the sunglasses.
    reg.add(R"(images/lot_item(\d+)([rk]?)\.png)",
            [](Canvas& c, const Groups& g, Rng&) { drawShopItem(c, num(g, 1), g[2]); });
    // The event shops' panel, header, hint strip and bike level-up buttons.
    reg.add(R"(images/result_backiritem\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.roundRect(6, 6, c.width() - 12, c.height() - 12, 34);
        c.fillStroke(pal::cream, 8, pal::brown);
    });
    reg.add(R"(images/vostrel_item_select\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double w = c.width(), h = c.height();
        c.roundRect(4, 4, w - 8, h - 8, h / 2 - 4);
        c.fillStroke(pal::teal, 4, pal::white);
        c.text("アイテムをえらぼう", w / 2, h / 2, h * 0.46, pal::white, 0.5, 4, pal::ink);
    });
    reg.add(R"(images/txt_wide\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.roundRect(3, 3, c.width() - 6, c.height() - 6, (c.height() - 6) / 2);
        c.fillStroke(pal::white, 3, pal::lightGrey);
    });
    reg.add(R"(images/(vostrel|wumbel|solvyck)_button_charlvup\.png)", [](Canvas& c, const Groups& g, Rng&) {
        const double w = c.width(), h = c.height();
        // The pattern lets three names through, so the last colour falls to solvyck by
        // elimination. A fourth name would get orange too until it is given a test here.
        const Rgb base = g[1] == "vostrel" ? pal::teal : g[1] == "wumbel" ? pal::green : pal::orange;
        c.roundRect(4, 4, w - 8, h - 8, 20);
        c.fillStroke(base, 4, pal::white);
        c.text("バイク", w / 2, h / 2 - 16, 24, pal::white, 0.5, 3, pal::ink);
        c.text("レベルUP", w / 2, h / 2 + 16, 26, pal::yellow, 0.5, 3, pal::ink);
    });
    reg.add(R"(images/txtwin_fukidasi\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double w = c.width(), h = c.height();
        c.poly({{w / 2 - 22, 26}, {w / 2, 2}, {w / 2 + 22, 26}});
        c.fillStroke(pal::white, 4);
        c.roundRect(4, 24, w - 8, h - 28, 26);
        c.fillStroke(pal::white, 4);
        // This patch wipes out the line between the tail and the box, so the two read as one
        // bubble. It is 3 pixels narrower on either side than the tail's base, which keeps the
        // tail's slanted outlines, and it has to come last.
        c.rect(w / 2 - 19, 22, 38, 8);
        c.fill(pal::white);
    });
    reg.add(R"(images/vostrel_button_dbget\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double w = c.width(), h = c.height();
        c.roundRect(4, 4, w - 8, h - 8, 22);
        c.fillStroke(pal::teal, 4);
        drawGem(c, 34, h / 2, 44, pal::green);
        c.poly({{w - 34, h / 2 - 14}, {w - 14, h / 2}, {w - 34, h / 2 + 14}});
        c.fillStroke(pal::white, 2);
        // The words are centred 5 pixels right of the middle because the gem on the left takes
        // more room than the arrow on the right.
        c.text("でか玉", (w + 10) / 2, h / 2 - 14, 22, pal::white, 0.5, 3, pal::ink);
        c.text("GET", (w + 10) / 2, h / 2 + 16, 24, pal::yellow, 0.5, 3, pal::ink);
    });
    // 1: the event bikes' offers, in green.
    reg.add(R"(images/button_ad_movie(1?)\.png)", [](Canvas& c, const Groups& g, Rng&) {
        const double w = c.width(), h = c.height();
        c.roundRect(4, 4, w - 8, h - 8, 30);
        // Group 1 is empty for the plain name and holds "1" for the other, so the test for empty
        // is enough to choose the colour.
        c.fillStroke(g[1].empty() ? pal::orange : pal::green, 4);
        c.roundRect(22, h / 2 - 26, 70, 52, 8);
        c.fillStroke(pal::white, 3);
        c.poly({{48, h / 2 - 14}, {70, h / 2}, {48, h / 2 + 14}});
        c.fillStroke(pal::red, 2);
        // The play symbol ends at x = 92, so the label is centred between 100 and the right edge:
        // at a width of 400 that is 250.
        c.text("動画を見る", (w + 100) / 2, h / 2, 40, pal::white, 0.5, 4, pal::ink);
    });
}

void addLotteryArt(ArtRegistry& reg) {
    reg.add(R"(images/gacha_title\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double w = c.width(), h = c.height();
        c.roundRect(4, 4, w - 8, h - 8, 28);
        c.linearGradient(0, 0, 0, h, {{0, pal::yellow.lighter(0.5)}, {1, pal::white}});
        c.roundRect(4, 4, w - 8, h - 8, 28);
        c.stroke(pal::orange, 6);
        c.text("キャラガチャ", w / 2, h / 2, h * 0.42, pal::red, 0.5, 5, pal::white);
    });
    // A rider not known yet: a grey head with a question mark.
    reg.add(R"(images/playerhatena\.png)", [](Canvas& c, const Groups&, Rng&) {
        // The width serves both directions, so the picture has to be square for the head to be
        // centred.
        const double s = c.width();
        c.circle(s / 2, s / 2, s / 2 - 4);
        c.fillStroke(pal::grey.lighter(0.3), 4);
        c.text("?", s / 2, s / 2, s * 0.6, pal::white, 0.5, 4, pal::ink);
    });
    reg.add(R"(images/gacha_ticket\.png)", [](Canvas& c, const Groups&, Rng&) { drawTicket(c); });
    reg.add(R"(images/effect_shiny\.png)", [](Canvas& c, const Groups&, Rng&) { drawShine(c); });
    reg.add(R"(images/tips_bonustime\.png)", [](Canvas& c, const Groups&, Rng&) { drawBonusTime(c); });
    reg.add(R"(images/lot\.png)", [](Canvas& c, const Groups&, Rng&) { drawLotHead(c, false); });
    reg.add(R"(images/lot_second\.png)", [](Canvas& c, const Groups&, Rng&) { drawLotHead(c, true); });
    // The 0 is a fixed part of the name and the digit after it is the id, so lot_03 draws the
    // bulb.
    reg.add(R"(images/lot_0(\d)\.png)", [](Canvas& c, const Groups& g, Rng&) { drawItem(c, num(g, 1)); });
}

} // namespace assetgen
