// The tutorial's mentor and speech balloon, and the how-to-play pictures of the help pages.
#include "Art.hpp"

#include <string>

namespace {

using namespace assetgen;

// An old cyclist with a white beard and a cap; `talking` opens the mouth.
void drawMentor(Canvas& c, double x0, bool talking) {
    const double cx = x0 + 100;
    c.ellipse(cx, 176, 62, 22);
    c.fillStroke(pal::green, 4);
    c.circle(cx, 100, 58);
    c.fillStroke(Rgb::hex(0xffd6b0), 4);
    c.poly({{cx - 56, 110}, {cx - 40, 168}, {cx, 186}, {cx + 40, 168}, {cx + 56, 110}, {cx, 128}});
    c.fillStroke(pal::white, 4);
    c.ellipse(cx, 52, 60, 20);
    c.fillStroke(pal::red, 4);
    c.roundRect(cx - 4, 40, 78, 16, 8);
    c.fillStroke(pal::red, 4);
    for (double dx : {-20.0, 20.0}) {
        c.circle(cx + dx, 90, 6);
        c.fill(pal::ink);
        c.line(cx + dx - 12, 74, cx + dx + 10, 76, pal::white, 6);
    }
    if (talking) {
        c.ellipse(cx, 130, 12, 10);
        c.fillStroke(Rgb::hex(0x9d0208), 3);
    } else {
        c.line(cx - 12, 130, cx + 12, 130, pal::ink, 4);
    }
}

// The body with its tail at the lower right, pointing down and right.
void drawBalloon(Canvas& c) {
    const double w = c.width(), h = c.height(), tail = 30;
    const double bottom = h - tail - 4, tipX = w - 6, tipY = h - 4;
    c.roundRect(4, 4, w - 8, h - tail - 8, 40);
    c.fillStroke(pal::white, 4);
    // The tail's base reaches into the body, so that no outline crosses it.
    c.poly({{w - 90, bottom - 6}, {tipX, tipY}, {w - 46, bottom - 6}});
    c.fill(pal::white);
    for (double baseX : {w - 76, w - 39.3}) c.line(baseX, bottom, tipX, tipY, pal::ink, 4);
}

void drawPanel(Canvas& c) {
    c.roundRect(3, 3, c.width() - 6, c.height() - 6, 18);
    c.fillStroke(pal::sky.lighter(0.5), 4);
    c.rect(6, 200, c.width() - 12, 74);
    c.fill(pal::green);
}

void drawFinger(Canvas& c, double x, double y) {
    c.circle(x, y, 26);
    c.stroke(pal::orange, 5);
    c.roundRect(x - 11, y + 4, 22, 56, 11);
    c.fillStroke(Rgb::hex(0xffd6b0), 3);
}

void paintRider(Canvas& c, double x, double y, double s) {
    Canvas rider(200, 200);
    drawRider(rider, RiderLook{});
    c.paintCanvas(rider, x, y, s);
}

// 1 tap to jump, 2 a second jump in the air, 3 gems, 4 item signs, 5 holes and walls.
void drawExplanation(Canvas& c, int n) {
    drawPanel(c);
    const char* captions[] = {"タップでジャンプ", "空中でもう一度ジャンプ", "ジェムを集めよう",
                              "看板でコースが変わる", "穴と壁に気をつけて"};
    c.text(captions[n - 1], c.width() / 2, 30, 26, pal::ink);
    switch (n) {
    case 1:
        c.polyline({{20, 198}, {50, 166}, {80, 150}}, pal::white, 4);
        paintRider(c, 60, 72, 0.7);
        drawFinger(c, 290, 150);
        break;
    case 2:
        c.polyline({{30, 198}, {70, 140}, {120, 120}}, pal::white, 4);
        c.polyline({{120, 120}, {150, 110}, {170, 112}}, pal::white, 4);
        paintRider(c, 150, 40, 0.6);
        drawFinger(c, 320, 130);
        break;
    case 3:
        paintRider(c, 30, 72, 0.7);
        for (int i = 0; i < 5; ++i) drawGem(c, 190 + 34.0 * i, 150 - 10.0 * (i % 2), 28, pal::gemGreen);
        drawGem(c, 330, 100, 48, pal::gemGold);
        break;
    case 4:
        paintRider(c, 30, 72, 0.7);
        c.rect(246, 120, 12, 80);
        c.fill(pal::brown);
        c.roundRect(212, 70, 80, 60, 10);
        c.fillStroke(pal::yellow, 4);
        c.text("?", 252, 100, 40, pal::red);
        break;
    default:
        paintRider(c, 20, 72, 0.7);
        c.rect(180, 200, 70, 74);
        c.fill(pal::ink);
        c.rect(310, 120, 40, 80);
        c.fillStroke(pal::brown, 4);
        c.text("×", 215, 170, 40, pal::red);
        break;
    }
}

} // namespace

namespace assetgen {

void addTutorialArt(ArtRegistry& reg) {
    // Two 200 x 200 frames side by side: mouth shut, then open.
    reg.add(R"(images/sumanee\.png)", [](Canvas& c, const Groups&, Rng&) {
        drawMentor(c, 0, false);
        drawMentor(c, 200, true);
    });
    reg.add(R"(images/tuto_hukidasi\.png)", [](Canvas& c, const Groups&, Rng&) { drawBalloon(c); });
    reg.add(R"(images/explanation_([1-5])\.png)",
            [](Canvas& c, const Groups& g, Rng&) { drawExplanation(c, num(g, 1)); });
}

} // namespace assetgen
