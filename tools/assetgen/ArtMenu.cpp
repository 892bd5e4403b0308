// The main menu's pictures: level bars, the rival card's landscapes, its buttons and panels.
#include "Art.hpp"

#include <algorithm>
#include <string>

namespace {

using namespace assetgen;

// Draws the trough, then the fill from its left end, then a thin shine over the fill. `fraction`
// is meant to lie between 0 and 1; nothing here caps it.
void drawBar(Canvas& c, double fraction) {
    const double w = c.width(), h = c.height();
    c.roundRect(1, 1, w - 2, h - 2, h / 2 - 1);
    c.fillStroke(pal::ink.lighter(0.2), 2, pal::ink);
    // Without this return the minimum width below would show a round blob in an empty bar.
    if (fraction <= 0) return;
    // Kept at least as wide as it is high, so that the rounded ends hold their shape. On a 208 by
    // 28 bar the fill is 20 high: 0.05 would give a width of 10 and gets 20, while 0.5 gives 100.
    c.roundRect(4, 4, std::max(h - 8, (w - 8) * fraction), h - 8, (h - 8) / 2);
    c.fill(Rgb::hex(0xb5e655));
    c.roundRect(8, 6, std::max(4.0, (w - 16) * fraction), 5, 2.5);
    c.fill(pal::white.alpha(0.4));
}

// At a height of 100 the face spans 4 to 92 and the shadow 8 to 96. The face's middle thus lies
// above h / 2, and signs placed at h / 2 - 4 allow for that.
void drawButtonCard(Canvas& c, const Rgb& fill) {
    const double w = c.width(), h = c.height();
    c.roundRect(4, 8, w - 8, h - 12, 22);
    c.fill(pal::black.alpha(0.25));
    c.roundRect(4, 4, w - 8, h - 12, 22);
    c.fillStroke(fill, 5);
}

// The options menu's cards, in button order.
struct Card {
    // Used for the sign as well as the card, so the sign looks cut out of its white disc.
    Rgb fill;
    const char* sign;
    const char* name;
};
// An entry's position is its image number less one: button_top1 takes entry 0 and button_top8
// entry 7. A ninth card would also need the image pattern widened, as it admits 1 to 8.
constexpr Card kCards[] = {
    {pal::blue, "!", "お知らせ"}, {pal::gold, "1", "ランキング"}, {pal::green, "◎", "きろく"},
    {pal::pink, "★", "ガチャ"},   {pal::orange, "◯", "ゼンリ"},   {pal::teal, "A", "なまえ"},
    {pal::purple, "?", "ヘルプ"}, {pal::navy, "@", "メール"},
};

} // namespace

namespace assetgen {

void addMenuArt(ArtRegistry& reg) {
    // level_bar_75 gives 0.75. The divisor is 100.0 because num yields a whole number, and
    // dividing that by a whole 100 would drop the fraction.
    reg.add(R"(images/level_bar_(\d+)\.png)",
            [](Canvas& c, const Groups& g, Rng&) { drawBar(c, num(g, 1) / 100.0); });
    reg.add(R"(images/play_button\.png)", [](Canvas& c, const Groups&, Rng&) {
        drawButtonCard(c, pal::orange);
        const double w = c.width(), h = c.height();
        c.poly({{w / 2 - 22, h / 2 - 30}, {w / 2 + 32, h / 2 - 4}, {w / 2 - 22, h / 2 + 22}});
        c.fillStroke(pal::white, 4);
    });
    reg.add(R"(images/menu_button\.png)", [](Canvas& c, const Groups&, Rng&) {
        drawButtonCard(c, pal::white);
        for (int i = 0; i < 3; ++i) {
            // The bars start at 28, 48 and 68 from the top whatever the canvas height; only their
            // x follows the canvas size.
            c.roundRect(c.width() / 2 - 40, 28 + 20.0 * i, 80, 10, 5);
            c.fill(pal::ink);
        }
    });
    reg.add(R"(images/menu_collabo\.png)", [](Canvas& c, const Groups&, Rng&) {
        drawButtonCard(c, pal::teal);
        c.star(c.width() / 2, c.height() / 2 - 4, 26, 12, 5);
        c.fillStroke(pal::yellow, 3);
    });
    // The options menu's eight cards: a coloured card, a big sign and the card's name.
    reg.add(R"(images/button_top([1-8])\.png)", [](Canvas& c, const Groups& g, Rng&) {
        const Card& card = kCards[num(g, 1) - 1];
        drawButtonCard(c, card.fill);
        const double w = c.width(), h = c.height();
        c.circle(w / 2, h * 0.4, w * 0.28);
        c.fillStroke(pal::white, 4);
        c.text(card.sign, w / 2, h * 0.4, w * 0.34, card.fill, 0.5);
        c.text(card.name, w / 2, h * 0.8, w * 0.17, pal::white, 0.5, 3);
    });
    reg.add(R"(images/button_setting\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double s = c.width();
        c.star(s / 2, s / 2, s / 2 - 4, s / 2 - 14, 8, 0);
        c.fillStroke(pal::grey, 3);
        c.circle(s / 2, s / 2, s / 6);
        c.fillStroke(pal::white, 3);
    });
    reg.add(R"(images/orlett_message\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.roundRect(4, 4, c.width() - 8, c.height() - 8, 28);
        c.fillStroke(pal::cream, 5, pal::brown);
        c.roundRect(18, 18, c.width() - 36, c.height() - 36, 18);
        c.stroke(pal::tan, 2);
    });
    // With a tail the body starts at 18 instead of 4 to make room for it: 200 wide, it spans 18 to
    // 196. The tail's base at 22 reaches 4 units into the body, so the two shapes join without a
    // gap.
    auto balloon = [](Canvas& c, bool tailLeft) {
        const double w = c.width(), h = c.height();
        const double x0 = tailLeft ? 18 : 4;
        c.roundRect(x0, 4, w - x0 - 4, h - 8, 26);
        c.fillStroke(pal::white, 4);
        if (tailLeft) {
            c.poly({{22, h / 2 - 12}, {2, h / 2 + 6}, {22, h / 2 + 10}});
            c.fillStroke(pal::white, 4);
        }
    };
    // The closure takes its own copy of balloon, a local that ends with this function; a reference
    // would be left dangling once the function returns.
    reg.add(R"(images/life_fukidashi\.png)",
            [balloon](Canvas& c, const Groups&, Rng&) { balloon(c, false); });
    // Two frames side by side: a repair card, then the same lit.
    reg.add(R"(images/button_repair_heal1\.png)", [](Canvas& c, const Groups&, Rng&) {
        // Each frame is half the canvas: at 600 wide the second begins at 300 and its card spans
        // 306 to 594. The halves must match in layout, so that switching frames changes the colour
        // alone.
        const double fw = c.width() / 2, h = c.height();
        for (int f = 0; f < 2; ++f) {
            const double x = fw * f;
            c.roundRect(x + 6, 6, fw - 12, h - 12, 40);
            c.fillStroke(f == 0 ? pal::green : pal::green.lighter(0.25), 6);
            c.text("ゼンリを修理", x + fw / 2, h / 2, 56, pal::white, 0.5, 4);
        }
    });
    // The name dialog's panel: a smaller white window with an ink frame.
    reg.add(R"(images/dialog_back1\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double w = c.width(), h = c.height();
        c.roundRect(8, 12, w - 16, h - 16, 36);
        c.fill(pal::black.alpha(0.25));
        c.roundRect(6, 6, w - 12, h - 16, 36);
        c.fillStroke(pal::white, 8);
    });
    // The request to rate: five stars over a ribbon.
    reg.add(R"(images/review\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double w = c.width(), h = c.height();
        // The ribbon spans 0.56 to 0.92 of the height, so the text at 0.74 sits on its middle.
        c.roundRect(10, h * 0.56, w - 20, h * 0.36, 20);
        c.fillStroke(pal::orange, 4);
        c.text("レビューで応援してね！", w / 2, h * 0.74, 30, pal::white, 0.5, 3, pal::ink);
        for (int i = 0; i < 5; ++i) {
            // Offsets of -144, -72, 0, 72 and 144 centre the row on the canvas.
            c.star(w / 2 + (i - 2) * 72.0, h * 0.28, 32, 14, 5);
            c.fillStroke(pal::gold, 4);
        }
    });
    // A checkbox of two frames side by side: unticked, ticked.
    reg.add(R"(images/checkbox\.png)", [](Canvas& c, const Groups&, Rng&) {
        // The height is the side of one frame, so the canvas is expected to be twice as wide as
        // high.
        const double s = c.height();
        for (int f = 0; f < 2; ++f) {
            c.roundRect(f * s + 6, 6, s - 12, s - 12, 8);
            c.fillStroke(pal::white, 4);
        }
        // Drawn once, shifted by s so that it falls in the second frame alone: with s at 60 it
        // runs 74, 30 to 86, 44 to 110, 12.
        c.polyline({{s + 14, s / 2}, {s + s / 2 - 4, s - 16}, {2 * s - 10, 12}}, pal::red, 7);
    });
    // The free repair's button, two frames: orange, then lit.
    reg.add(R"(images/button_repair_heal2\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double fw = c.width() / 2, h = c.height();
        for (int f = 0; f < 2; ++f) {
            const double x = fw * f;
            c.roundRect(x + 6, 10, fw - 12, h - 16, 40);
            c.fill(pal::black.alpha(0.25));
            c.roundRect(x + 6, 6, fw - 12, h - 16, 40);
            c.fillStroke(f == 0 ? pal::orange : pal::orange.lighter(0.25), 6);
            // The face spans 6 to h - 10, so its middle, where the text goes, is h / 2 - 2.
            c.text("無料で修理", x + fw / 2, h / 2 - 2, 60, pal::white, 0.5, 4);
        }
    });
    reg.add(R"(images/vostrom_txtwinC\.png)",
            [balloon](Canvas& c, const Groups&, Rng&) { balloon(c, true); });
    reg.add(R"(images/button_wide\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawButtonCard(c, pal::red); });
    // The sibling edition's banner.
    reg.add(R"(images/button_recommend_kv1\.png)", [](Canvas& c, const Groups&, Rng&) {
        drawButtonCard(c, pal::teal);
        c.text("姉妹版アプリはこちら", c.width() / 2, c.height() / 2 - 4, 40, pal::white, 0.5, 4);
    });
}

} // namespace assetgen
