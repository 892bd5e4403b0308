// The event maps and first-play pages: the Vostrel and Wumbel lap maps with their road through
// the 20 spots, their frames, title and windows, and the Lunbo mission strip's signs.
#include "Art.hpp"

#include <string>

namespace {

using namespace assetgen;

// The x and y are content coordinates of the map, not pixels of the picture; lapPoint converts
// them. The included rows initialise this struct directly, so its members must keep fitting them.
struct Spot {
    double x, y;
    bool facesLeft;
};
// The rows set the array's length, and their order matters twice in drawLap: the road joins
// neighbouring rows, and a disc's number is the row's position counted from 1.
constexpr Spot kSpots[] = {
#include "../../src/events/data/EventMapSpots.inc"
};

// The lap picture is drawn at 0.96 about the content point (300, 708).
Pt lapPoint(const Canvas& c, const Spot& s) {
    // The content point lands on the middle of the canvas, and distances from it grow by 1 / 0.96
    // to make up for the smaller drawing scale. A spot at x = 396 lies 96 units to the right,
    // which gives 96 / 0.96 = 100 pixels.
    return {c.width() / 2.0 + (s.x - 300) / 0.96, c.height() / 2.0 + (s.y - 708) / 0.96};
}

void drawLap(Canvas& c, int lap, const Rgb& land, const Rgb& road) {
    const double w = c.width(), h = c.height();
    c.rect(0, 0, w, h);
    c.linearGradient(0, 0, 0, h, {{0, land.lighter(0.3)}, {1, land}});
    // The seed text holds the lap but not the event, so lap 1 of both events starts from the same
    // seed.
    Rng rng("event_lap" + std::to_string(lap));
    for (int i = 0; i < 40; ++i) {
        c.circle(rng.uni(0, w), rng.uni(0, h), rng.uni(12, 30));
        c.fill(land.darker(0.15).alpha(0.5));
    }
    std::vector<Pt> path;
    for (const auto& s : kSpots) path.push_back(lapPoint(c, s));
    // Both strokes follow the same path, ink at 40 and then the road at 32, which leaves (40 - 32)
    // / 2 = 4 pixels of ink on either side. The wider one has to go first or it would hide the
    // road.
    c.polyline(path, pal::ink, 40);
    c.polyline(path, road, 32);
    int n = 1;
    for (const auto& p : path) {
        c.circle(p.first, p.second, 26);
        c.fillStroke(n == 20 ? pal::red : pal::white, 4);
        // Numbers run on from lap to lap, with the lap counted from 1: the fifth spot of lap 2
        // gets 20 * 1 + 5 = 25, and the last of lap 3 gets 60. The table's length has to agree
        // with the 20 used here and in the colour tests.
        c.text(std::to_string(20 * (lap - 1) + n), p.first, p.second, 22, n == 20 ? pal::white : pal::ink);
        ++n;
    }
}

void drawFrame(Canvas& c, const Rgb& back, const Rgb& rim) {
    // The outline is centred on its path, so at a width of 8 it reaches 4 pixels beyond the inset
    // of 6 and stays 2 pixels clear of the border.
    c.roundRect(6, 6, c.width() - 12, c.height() - 12, 30);
    c.fillStroke(back, 8, rim);
}

void drawWindow(Canvas& c, const Rgb& back) {
    c.roundRect(3, 3, c.width() - 6, c.height() - 6, c.height() / 3.0);
    c.fillStroke(back, 4);
}

void drawPage(Canvas& c, const std::string& head, const std::vector<std::string>& lines, const Rgb& colour) {
    drawFrame(c, pal::white, colour);
    c.text(head, c.width() / 2.0, 60, 40, colour, 0.5, 3, pal::white);
    // Lines sit 70 pixels apart, so four of them land at 150, 220, 290 and 360. Nothing wraps or
    // shrinks: the caller splits the text to suit the canvas.
    double y = 150;
    for (const auto& l : lines) {
        c.circle(50, y, 12);
        c.fill(colour);
        c.text(l, 75, y, 26, pal::ink, 0);
        y += 70;
    }
}

void drawSign(Canvas& c, const std::string& label, const Rgb& board) {
    const double w = c.width(), h = c.height();
    // The post goes first and starts above the board's lower edge, so the board covers the joint:
    // at a height of 100 the post begins at 45 and the board ends at 56.
    c.rect(w / 2 - 6, h * 0.45, 12, h * 0.55);
    c.fillStroke(pal::brown, 2);
    c.roundRect(6, 6, w - 12, h * 0.5, 14);
    c.fillStroke(board, 4);
    // Numbers of up to three digits get the large size, while START and GOAL drop to 26 to fit the
    // board.
    c.text(label, w / 2, 6 + h * 0.25, label.size() > 3 ? 26 : 40, pal::ink);
}

} // namespace

namespace assetgen {

void addEventMapArt(ArtRegistry& reg) {
    reg.add(R"(images/vostrel_map(\d)\.png)",
            [](Canvas& c, const Groups& g, Rng&) { drawLap(c, num(g, 1), Rgb::hex(0xe9c46a), pal::cream); });
    reg.add(R"(images/wumbel_map(\d)\.png)",
            [](Canvas& c, const Groups& g, Rng&) { drawLap(c, num(g, 1), pal::green, pal::tan); });
    reg.add(R"(images/vostrel_map_bg\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawFrame(c, Rgb::hex(0xf4a261), pal::brown); });
    reg.add(R"(images/wumbel_map_bg\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawFrame(c, Rgb::hex(0x95d5b2), pal::darkGreen); });
    reg.add(R"(images/lunbo/lunbo_map2\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawFrame(c, Rgb::hex(0xbde0fe), pal::navy); });
    reg.add(R"(images/vostrel_title\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.roundRect(10, 40, c.width() - 20, c.height() - 80, 30);
        c.fillStroke(pal::orange, 6);
        c.text("VOSTREL", c.width() / 2.0, c.height() / 2.0, 80, pal::white, 0.5, 4);
    });
    reg.add(R"(images/vostrel_pika\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.star(c.width() / 2.0, c.height() / 2.0, c.height() / 2.0 - 2, c.height() / 3.0, 10);
        c.fillStroke(pal::red, 3);
    });
    reg.add(R"(images/vostrel_txtwin\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawWindow(c, pal::cream); });
    reg.add(R"(images/txtwin_clearterm\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawWindow(c, Rgb::hex(0xd8f3dc)); });
    reg.add(R"(images/present_box\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double w = c.width(), h = c.height();
        c.rect(12, h * 0.35, w - 24, h * 0.6);
        c.fillStroke(pal::pink, 4);
        c.rect(6, h * 0.25, w - 12, h * 0.16);
        c.fillStroke(pal::pink.darker(0.1), 4);
        c.rect(w / 2 - 8, h * 0.25, 16, h * 0.7);
        c.fillStroke(pal::yellow, 3);
    });
    reg.add(R"(images/vostrel_map_char\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double w = c.width(), h = c.height();
        c.ellipse(w / 2, h - 10, w / 2 - 8, 8);
        c.fill(pal::ink.alpha(0.3));
        c.roundRect(w * 0.25, h * 0.45, w * 0.5, h * 0.45, 14);
        c.fillStroke(pal::orange, 4);
        c.circle(w / 2, h * 0.3, w * 0.24);
        c.fillStroke(Rgb::hex(0xffd6b0), 4);
        drawSunglasses(c, w / 2, h * 0.3, w * 0.4, pal::ink, pal::navy);
    });
    reg.add(R"(images/vostrel_howtoplay\.png)", [](Canvas& c, const Groups&, Rng&) {
        drawPage(c, "遊び方", {"ステージの条件を", "クリアして進もう！", "60ステージで", "ゴール！"},
                 pal::orange);
    });
    reg.add(R"(images/wumbel_first\.png)", [](Canvas& c, const Groups&, Rng&) {
        drawPage(c, "ウンベルステージ", {"クリア条件を", "こなしてゼンリを", "レベルアップ！"},
                 pal::darkGreen);
    });
    reg.add(R"(images/lunbo/lunbia_explain\.png)", [](Canvas& c, const Groups&, Rng&) {
        drawPage(c, "ルンボステージ", {"ミッションを", "クリアすると", "大きくなるよ！"}, pal::navy);
    });
    // The names lunbo_s0 and lunbo_s99 also fit the general digit pattern below, which would label
    // them 0 and 99. These two entries have to win over it for the words to appear.
    reg.add(R"(images/lunbo/lunbo_s0\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawSign(c, "START", pal::yellow); });
    reg.add(R"(images/lunbo/lunbo_s99\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawSign(c, "GOAL", pal::red); });
    reg.add(R"(images/lunbo/lunbo_s(\d+)\.png)",
            [](Canvas& c, const Groups& g, Rng&) { drawSign(c, std::to_string(num(g, 1)), pal::sky); });
    reg.add(R"(images/lunbo/lunbo_tree\.png)", [](Canvas& c, const Groups&, Rng&) {
        const double w = c.width(), h = c.height();
        c.rect(w / 2 - 8, h * 0.55, 16, h * 0.45);
        c.fillStroke(pal::brown, 2);
        c.circle(w / 2, h * 0.4, w * 0.38);
        c.fillStroke(pal::green, 3);
    });
    reg.add(R"(images/lunbo/lunbo_rider_bg\.png)", [](Canvas& c, const Groups&, Rng&) {
        c.circle(c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 4);
        c.fillStroke(pal::yellow.alpha(0.8), 4, pal::orange);
    });
}

} // namespace assetgen
