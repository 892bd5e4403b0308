// The result panel and the next-challenge panel: their backgrounds, faces, badges and buttons.
#include "Art.hpp"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// The faint inner line keeps 16 units from the face's edge on all four sides. Its height loses 48
// and not 44 because the face stops at h - 10, to leave the shadow 6 units below it.
void panel(Canvas& c, const Rgb& fill, const Rgb& rim) {
    const double w = c.width(), h = c.height();
    c.roundRect(8, 12, w - 16, h - 16, 40);
    c.fill(pal::black.alpha(0.25));
    c.roundRect(6, 6, w - 12, h - 16, 40);
    c.fillStroke(fill, 10, rim);
    c.roundRect(22, 22, w - 44, h - 48, 28);
    c.stroke(rim.alpha(0.4), 4);
}

// A round badge with a word or sign on it.
void roundBadge(Canvas& c, const Rgb& fill, const std::string& label, double size) {
    // The shorter side sets the radius, and the 4 taken off leave room for the shadow: on a 72 by
    // 72 canvas the radius is 32 and the shadow, 2 lower, ends at 70. The label is not measured,
    // so the caller must pick a size that fits the disc.
    const double w = c.width(), h = c.height(), r = std::min(w, h) / 2 - 4;
    c.circle(w / 2, h / 2 + 2, r);
    c.fill(pal::black.alpha(0.25));
    c.circle(w / 2, h / 2, r);
    c.fillStroke(fill, 4, pal::ink);
    c.text(label, w / 2, h / 2, size, pal::white, 0.5, 3, pal::ink);
}

// A rounded bar button with a word on it.
void barButton(Canvas& c, const Rgb& fill, const std::string& label, double size) {
    // The shadow shows 4 units below the face: at a height of 60 the face spans 2 to 52 and the
    // shadow 6 to 56. As with the badge, the text size comes from the caller and is not fitted to
    // the width.
    const double w = c.width(), h = c.height();
    c.roundRect(4, 6, w - 8, h - 10, 16);
    c.fill(pal::black.alpha(0.3));
    c.roundRect(4, 2, w - 8, h - 10, 16);
    c.fillStroke(fill, 4, pal::ink);
    c.text(label, w / 2, h / 2 - 2, size, pal::white, 0.5, 3, pal::ink);
}

// A character's face: a round head in its colour, eyes and a mouth; `blink` closes the eyes.
void face(Canvas& c, const Rgb& skin, const Rgb& hair, bool blink, int mood) {
    // Every feature is placed in fractions of r, so one drawing serves canvases of different
    // sizes; the stroke widths stay fixed. `mood` is 0 for a straight mouth, 1 or 2 for an open
    // one.
    const double w = c.width(), h = c.height(), r = std::min(w, h) / 2 - 8;
    const double cx = w / 2, cy = h / 2;
    c.circle(cx, cy, r);
    c.fillStroke(skin, 5, pal::ink);
    // The hair goes over the head but must stop above the eyes: with r at 100 it ends 15 above the
    // centre, and the eyes reach up to 10.
    c.ellipse(cx, cy - r * 0.6, r * 0.9, r * 0.45);
    c.fill(hair);
    for (double dx : {-0.35, 0.35}) {
        if (blink) {
            // A closed eye is a short stroke centred where the open one would be, so the two
            // frames of a blink line up.
            c.line(cx + dx * r - r * 0.12, cy, cx + dx * r + r * 0.12, cy, pal::ink, 5);
        } else {
            c.circle(cx + dx * r, cy, r * 0.1);
            c.fill(pal::ink);
        }
    }
    if (mood == 0) {
        c.line(cx - r * 0.25, cy + r * 0.45, cx + r * 0.25, cy + r * 0.45, pal::ink, 5);
    } else {
        // The mouth deepens with the mood: its lowest point is 0.55 r below the centre at 1 and
        // 0.8 r at 2. A mood of 3 would give 1.05 r and leave the head.
        c.poly({{cx - r * 0.35, cy + r * 0.3},
                {cx + r * 0.35, cy + r * 0.3},
                {cx, cy + r * (0.3 + 0.25 * mood)}});
        c.fillStroke(pal::red, 4);
    }
}

// Order matters here: the stem comes first so that the cap overlaps its top, then the spots and
// the eyes go on the cap.
void mushroom(Canvas& c, const Rgb& cap, bool happy) {
    const double w = c.width(), h = c.height();
    c.roundRect(w * 0.32, h * 0.45, w * 0.36, h * 0.5, 20);
    c.fillStroke(pal::cream, 5);
    c.ellipse(w / 2, h * 0.4, w * 0.46, h * 0.3);
    c.fillStroke(cap, 5);
    for (double x : {0.3, 0.5, 0.7}) {
        c.circle(w * x, h * 0.3, w * 0.06);
        c.fill(pal::white);
    }
    // The cap reaches down to 0.7 of the height and the eyes sit at 0.65, so drawing them before
    // the cap would hide them.
    for (double dx : {-0.07, 0.07}) {
        c.circle(w * (0.5 + dx), h * 0.65, w * 0.03);
        c.fill(pal::ink);
    }
    // Without `happy` there is no mouth at all, not a sad one.
    if (happy) {
        c.poly({{w * 0.44, h * 0.73}, {w * 0.56, h * 0.73}, {w * 0.5, h * 0.8}});
        c.fill(pal::red);
    }
}

void balloon(Canvas& c) {
    const double w = c.width(), h = c.height();
    c.ellipse(w / 2, h * 0.45, w / 2 - 6, h * 0.42);
    c.fillStroke(pal::white, 5);
    // The tail starts inside the ellipse and points to the lower left corner, ending at 0.98 of
    // the height, below the body's lowest point at 0.87.
    c.poly({{w * 0.15, h * 0.7}, {w * 0.02, h * 0.98}, {w * 0.35, h * 0.82}});
    c.fillStroke(pal::white, 5);
}

// Both tables hold nine entries and are read with the same k, so valid values are 0 to 8 and a new
// region needs an entry in each. For example, 3 pairs a pale blue sky with white land.
void region(Canvas& c, int k) {
    const Rgb skies[] = {pal::sky,           pal::sky,           pal::sky, Rgb::hex(0xbde0fe), pal::sky,
                         Rgb::hex(0xcdeac0), Rgb::hex(0xffd6a5), pal::sky, Rgb::hex(0xa0c4ff)};
    const Rgb lands[] = {pal::green, pal::green, pal::green, pal::white, pal::darkGreen,
                         pal::teal,  pal::brown, pal::green, pal::yellow};
    const double w = c.width(), h = c.height();
    c.roundRect(0, 0, w, h, 20);
    c.fill(skies[k]);
    // Two peaks at 0.3 and 0.8 of the width, closed along the bottom edge. The land runs into the
    // lower corners, so the picture's rounding shows at the top only.
    c.poly({{0, h * 0.7},
            {w * 0.3, h * 0.35},
            {w * 0.55, h * 0.6},
            {w * 0.8, h * 0.3},
            {w, h * 0.55},
            {w, h},
            {0, h}});
    c.fill(lands[k]);
    c.circle(w * 0.85, h * 0.2, h * 0.1);
    c.fill(pal::gold);
}

} // namespace

void addResultDialogArt(ArtRegistry& reg) {
    using G = const Groups&;
    reg.add(R"(images/dialog_back_result\.png)", [](Canvas& c, G, Rng&) { panel(c, pal::white, pal::gold); });
    reg.add(R"(images/result_balloon2\.png)", [](Canvas& c, G, Rng&) { balloon(c); });
    // Both images share one open mouth and differ in the eyes alone: 2 has them closed.
    reg.add(R"(images/pelbrix_face([12])\.png)",
            [](Canvas& c, G g, Rng&) { face(c, pal::yellow, pal::orange, num(g, 1) == 2, 2); });
    reg.add(R"(images/levelup_pelbrix2\.png)", [](Canvas& c, G, Rng&) {
        // The star must come before the face, which covers its middle and leaves the points
        // showing around the head.
        c.star(c.width() / 2, c.height() / 2, c.width() / 2 - 2, c.width() / 3, 12);
        c.fill(pal::gold);
        face(c, pal::yellow, pal::orange, false, 1);
    });
    reg.add(R"(images/vostrel_face\.png)", [](Canvas& c, G, Rng&) {
        face(c, pal::tan, pal::ink, false, 1);
        // Drawn last, so that the glasses lie over the eyes that face has put there.
        drawSunglasses(c, c.width() / 2, c.height() / 2, c.width() * 0.6, pal::ink, pal::navy);
    });
    // Images 1, 2 and 3 become moods 0, 1 and 2: a straight line, then a small and a large open
    // mouth.
    reg.add(R"(images/solvick_face([123])\.png)",
            [](Canvas& c, G g, Rng&) { face(c, pal::cream, pal::red, false, num(g, 1) - 1); });
    reg.add(R"(images/wumbel_face([12])\.png)", [](Canvas& c, G g, Rng&) {
        // The number picks two things at once: 1 is a red cap without a mouth, 2 a purple cap with
        // one.
        mushroom(c, num(g, 1) == 1 ? pal::red : pal::purple, num(g, 1) == 2);
    });
    reg.add(
        R"(images/button_twitter_(pelbrix|vostrel1|vostrel2|solvick|wumbel)\.png|images/button_(pelbrix)_twitter3\.png)",
        [](Canvas& c, G g, Rng&) {
            // The pattern has two alternatives with a group each, and the one that did not match
            // is left empty: button_twitter_solvick fills group 1, button_pelbrix_twitter3 fills
            // group 2.
            const std::string who = g[1].empty() ? g[2] : g[1];
            // vostrel1 and vostrel2 have no branch of their own and take the final navy, as would
            // a name newly added to the pattern.
            const Rgb fill = who == "pelbrix"   ? pal::orange
                             : who == "solvick" ? pal::red
                             : who == "wumbel"  ? pal::purple
                                                : pal::navy;
            barButton(c, fill, "シェア", 26);
        });
    reg.add(R"(images/twitterbutton_72x72\.png)",
            [](Canvas& c, G, Rng&) { roundBadge(c, pal::blue, "共", 30); });
    reg.add(R"(images/linebutton_36x60\.png)",
            [](Canvas& c, G, Rng&) { barButton(c, pal::green, "送", 22); });
    // The captured name is not used: all three images are the same button.
    reg.add(R"(images/(vostrel|solvick)_hint\.png|images/wumbel_hint1\.png)",
            [](Canvas& c, G, Rng&) { barButton(c, pal::teal, "ヒント", 24); });
    reg.add(R"(images/icon_rank\.png)", [](Canvas& c, G, Rng&) { roundBadge(c, pal::gold, "位", 30); });
    reg.add(R"(images/icon_zisseki\.png)", [](Canvas& c, G, Rng&) { roundBadge(c, pal::purple, "績", 30); });
    // The records' tab buttons.
    reg.add(R"(images/icon_(yamanote_3|nankyoku_3|zisseki_2|donabe|pelbrix|wumbel|lunbo)\.png)",
            [](Canvas& c, G g, Rng&) {
                // The whole capture is compared, suffix included, so zisseki_2 matches and a bare
                // zisseki would not. lunbo is the one left to the last branch.
                const std::string tab = g[1];
                const Rgb fill = tab == "yamanote_3"   ? pal::green
                                 : tab == "nankyoku_3" ? pal::blue
                                 : tab == "zisseki_2"  ? pal::purple
                                 : tab == "donabe"     ? pal::orange
                                 : tab == "pelbrix"    ? pal::yellow
                                 : tab == "wumbel"     ? pal::teal
                                                       : pal::pink;
                // This chain repeats the names of the one above; a tab added to one needs its
                // branch in the other, or it shows lunbo's colour or sign.
                const std::string word = tab == "yamanote_3"   ? "駅"
                                         : tab == "nankyoku_3" ? "南"
                                         : tab == "zisseki_2"  ? "績"
                                         : tab == "donabe"     ? "鍋"
                                         : tab == "pelbrix"    ? "ペ"
                                         : tab == "wumbel"     ? "ウ"
                                                               : "ル";
                roundBadge(c, fill, word, 30);
            });
    reg.add(R"(images/collection_tab_long\.png)", [](Canvas& c, G, Rng&) {
        const double w = c.width(), h = c.height();
        c.roundRect(4, 4, w - 8, h - 8, 14);
        c.fillStroke(pal::white, 4, pal::ink);
        // The strip lies 12 to 26 units above the bottom edge, with a radius of 0 for square
        // corners.
        c.roundRect(4, h - 26, w - 8, 14, 0);
        c.fill(pal::green);
    });
    reg.add(R"(images/button_jovalin_ranking\.png)",
            [](Canvas& c, G, Rng&) { barButton(c, pal::pink, "ランキング", 26); });
    reg.add(R"(images/button_jovalin_(rename|name|previous_ranking|current_ranking)\.png)",
            [](Canvas& c, G g, Rng&) {
                // Exact comparison keeps rename and name apart, so just one of the four tests
                // holds. The seven-character labels take size 24, the four-character ones 26 or
                // 30.
                const std::string what = g[1];
                if (what == "rename") barButton(c, pal::teal, "名前変更", 26);
                if (what == "name") barButton(c, pal::orange, "登録する", 30);
                if (what == "previous_ranking") barButton(c, pal::navy, "前回ランキング", 24);
                if (what == "current_ranking") barButton(c, pal::pink, "今回ランキング", 24);
            });
    reg.add(R"(images/button_osusume([123])\.png)", [](Canvas& c, G g, Rng&) {
        const Rgb fills[] = {pal::orange, pal::teal, pal::blue};
        // The pattern admits 1 to 3, which become the three indices of `fills`; widening one means
        // extending the other.
        barButton(c, fills[num(g, 1) - 1], "おすすめ", 24);
    });
    reg.add(R"(images/item_score_green\.png)", [](Canvas& c, G, Rng&) {
        drawGem(c, c.width() / 2, c.height() / 2, c.width() * 0.8, pal::green);
    });
    reg.add(R"(images/exp_star\.png)", [](Canvas& c, G, Rng&) {
        c.star(c.width() / 2, c.height() / 2, c.width() / 2 - 4, c.width() / 4, 5);
        c.fillStroke(pal::yellow, 4);
    });
    reg.add(R"(images/bg_top(\d)\.png)", [](Canvas& c, G g, Rng&) { region(c, num(g, 1)); });
    reg.add(R"(images/winner_1\.png)", [](Canvas& c, G, Rng&) {
        // No backdrop is painted here: the image is lettering alone, while the star burst is an
        // image of its own.
        c.text("WINNER!", c.width() / 2, c.height() / 2, 56, pal::gold, 0.5, 6, pal::ink);
    });
    reg.add(R"(images/winner_2\.png)", [](Canvas& c, G, Rng&) {
        c.star(c.width() / 2, c.height() / 2, c.width() / 2 - 4, c.width() / 3, 16);
        c.fill(pal::orange.alpha(0.8));
    });
    reg.add(R"(images/winner_3\.png)", [](Canvas& c, G, Rng&) {
        c.text("LOSE…", c.width() / 2, c.height() / 2, 36, pal::grey, 0.5, 4, pal::ink);
    });
    reg.add(R"(images/icon_ad1\.png)", [](Canvas& c, G, Rng&) { roundBadge(c, pal::red, "AD", 26); });
    reg.add(R"(images/title1_en\.png)", [](Canvas& c, G, Rng&) {
        panel(c, pal::sky, pal::navy);
        c.text("VELKARO", c.width() / 2, c.height() / 2, 64, pal::white, 0.5, 6, pal::ink);
    });
    // All the names matched here share one picture, so the captured digit goes unread.
    reg.add(
        R"(images/twitter_pelbrix_other([12])\.png|images/solvick_twitter1\.png|images/wumbel_twitter[12]\.png)",
        [](Canvas& c, G, Rng&) {
            panel(c, pal::cream, pal::orange);
            c.text("ヴェルカロ", c.width() / 2, c.height() / 2, 60, pal::red, 0.5, 6, pal::ink);
        });
    // The Pelbrix ticket ladder.
    reg.add(R"(images/item_pelbrix(3?)\.png)", [](Canvas& c, G g, Rng&) {
        // The optional digit gives an empty capture for item_pelbrix and "3" for item_pelbrix3,
        // which turns the ticket from cream with red letters to gold with white ones.
        const bool gold = g[1] == "3";
        const double w = c.width(), h = c.height();
        c.roundRect(2, 2, w - 4, h - 4, 8);
        c.fillStroke(gold ? pal::gold : pal::cream, 3);
        c.text("優待", w / 2, h / 2, h * 0.42, gold ? pal::white : pal::red, 0.5, 3, pal::ink);
    });
    reg.add(R"(images/pelbrix_play\.png)",
            [](Canvas& c, G, Rng&) { roundBadge(c, pal::orange, "イベント", 30); });
    reg.add(R"(images/pelbrix_levelup\.png)", [](Canvas& c, G, Rng&) {
        c.text("LEVEL UP!", c.width() / 2, c.height() / 2, 48, pal::yellow, 0.5, 6, pal::red);
    });
    reg.add(R"(images/button_pelbrix_twitter_ok\.png)",
            [](Canvas& c, G, Rng&) { barButton(c, pal::navy, "OK", 44); });
    reg.add(R"(images/button_pelbrix_twitter([12])\.png)", [](Canvas& c, G g, Rng&) {
        const Rgb fills[] = {pal::orange, pal::pink};
        barButton(c, fills[num(g, 1) - 1], "シェア", 40);
    });
    // Digits must follow the name directly, so the twitter_pelbrix_other images do not match this
    // pattern.
    reg.add(R"(images/twitter_pelbrix(\d+)\.png)", [](Canvas& c, G g, Rng&) {
        panel(c, pal::cream, pal::orange);
        c.text("ペルブリクスさん", c.width() / 2, c.height() * 0.4, 44, pal::red, 0.5, 5, pal::ink);
        // The number goes through num and back to text, so twitter_pelbrix12 shows 12 and leading
        // zeros would be dropped.
        c.text("コスプレ " + std::to_string(num(g, 1)), c.width() / 2, c.height() * 0.68, 36, pal::white, 0.5,
               4, pal::ink);
    });
}

} // namespace assetgen
