// The popups after a cleared event stage: the star panel, the share and companion-app buttons,
// the repairman on the map, the big gem, the Wumbel bike still to be found and the share pictures.
#include "Art.hpp"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

void starPanel(Canvas& c) {
    const double w = c.width(), h = c.height();
    // The shadow has the panel's size less 2 pixels on either side and sits 6 lower, so it shows
    // below the panel and not beside it. It must be drawn before the panel.
    c.roundRect(8, 12, w - 16, h - 16, 44);
    c.fill(pal::black.alpha(0.25));
    c.roundRect(6, 6, w - 12, h - 16, 44);
    c.fillStroke(pal::cream, 10, pal::gold.darker(0.2));
    c.roundRect(24, 24, w - 48, h - 52, 30);
    c.stroke(pal::gold.alpha(0.6), 4);
    // A row holds the centre and the outer radius of a star; the inner radius follows as 0.45 of
    // the outer, so 22 gives 9.9.
    const double stars[][3] = {
        {50, 50, 22}, {w - 50, 50, 22}, {50, h - 60, 18}, {w - 50, h - 60, 18}, {w / 2, 30, 14}};
    for (const auto& s : stars) {
        c.star(s[0], s[1], s[2], s[2] * 0.45, 5);
        c.fillStroke(pal::yellow, 3, pal::orange);
    }
}

void shareButton(Canvas& c, const Rgb& fill, const std::string& label) {
    const double w = c.width(), h = c.height();
    c.roundRect(4, 6, w - 8, h - 10, 22);
    c.fill(pal::black.alpha(0.3));
    c.roundRect(4, 2, w - 8, h - 10, 22);
    c.fillStroke(fill, 4, pal::ink);
    // The button's face runs from y = 2 to h - 8, so its middle is h / 2 - 3, and the label is
    // centred there and not on the canvas.
    c.text(label, w / 2, h / 2 - 3, 34, pal::white, 0.5, 3, pal::ink);
}

void sharePicture(Canvas& c, const Rgb& back, const std::string& line, int stars) {
    const double w = c.width(), h = c.height();
    c.rect(0, 0, w, h);
    c.fill(back);
    for (int i = 0; i < stars; ++i) {
        // The first star sits at x = 40 and the last at w - 40, with the rest spread evenly: at a
        // width of 640, five stars stand 560 / 4 = 140 apart. The max keeps a single star from
        // dividing by zero and leaves it at 40. Odd stars hang 20 lower.
        c.star(40 + (w - 80) * i / std::max(1, stars - 1), 40 + 20 * (i % 2), 18, 8, 5);
        c.fillStroke(pal::yellow, 2, pal::orange);
    }
    c.text("ヴェルカロ", w / 2, h / 2 - 20, 56, pal::white, 0.5, 6, pal::ink);
    c.text(line, w / 2, h / 2 + 60, 30, pal::yellow, 0.5, 4, pal::ink);
}

} // namespace

void addEventPopupArt(ArtRegistry& reg) {
    reg.add(R"(images/dialog_star\.png)", [](Canvas& c, const Groups&, Rng&) { starPanel(c); });
    reg.add(R"(images/button_vostrel_twitter([12])\.png)", [](Canvas& c, const Groups& g, Rng&) {
        shareButton(c, num(g, 1) == 1 ? pal::blue : pal::pink,
                    num(g, 1) == 1 ? "シェアする" : "みんなに自慢");
    });
    reg.add(R"(images/button_pelbrix_twitter3\.png)",
            [](Canvas& c, const Groups&, Rng&) { shareButton(c, pal::sky.darker(0.2), "シェアする"); });
    reg.add(R"(images/wumbel_link_button\.png)",
            [](Canvas& c, const Groups&, Rng&) { shareButton(c, pal::green, "ウンベルNEOへ"); });
    reg.add(R"(images/dekadama\.png)", [](Canvas& c, const Groups&, Rng&) {
        drawGem(c, c.width() / 2, c.height() / 2, c.width() * 0.9, pal::gemGreen);
    });
    // The variety still to be found: the rider in shadow under a question mark.
    reg.add(R"(images/rider_wumbel0\.png)", [](Canvas& c, const Groups&, Rng&) {
        // Painting the parts in one ink turns the usual rider into a silhouette. The skin is a
        // little lighter, so the face still stands out from the helmet and the hair.
        RiderLook l;
        l.bike = l.jersey = l.pants = l.helmet = l.stripe = l.hair = pal::ink;
        l.skin = pal::ink.lighter(0.2);
        drawRider(c, l);
        c.text("?", c.width() / 2, 40, 60, pal::yellow, 0.5, 5, pal::ink);
    });
    reg.add(R"(images/vostrel_twitter([1-6])\.png)", [](Canvas& c, const Groups& g, Rng&) {
        // The pattern admits 1 to 6 and there are six colours, so num - 1 stays inside the array.
        // A wider pattern needs more colours here. The number also sets the stars, from 3 for
        // picture 1 to 8 for picture 6.
        const Rgb backs[] = {pal::purple, pal::navy, pal::pink, pal::orange, pal::teal, pal::red};
        sharePicture(c, backs[num(g, 1) - 1], "ヴォストレルと盛り上げた！", 2 + num(g, 1));
    });
    reg.add(R"(images/vostrel_friend_twitter1\.png)",
            [](Canvas& c, const Groups&, Rng&) { sharePicture(c, pal::purple, "仲間になった！", 5); });
    reg.add(R"(images/wumbel_twitter2\.png)", [](Canvas& c, const Groups&, Rng&) {
        sharePicture(c, pal::darkGreen, "新ウンベルゼンリ発見！", 4);
    });
}

} // namespace assetgen
