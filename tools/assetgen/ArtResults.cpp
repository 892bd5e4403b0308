// The notices and popups after a run: the level-up panel, the charity picture, the
// South Pole achievement and the station signs of the loop line.
#include "Art.hpp"

#include <cctype>
#include <cmath>
#include <iterator>
#include <string>

namespace assetgen {

namespace {

// The station rows as the game holds them, for the names on the signs.
struct StationRow {
    const char* station;
    int distance;
    int scoreup;
    const char* imagename;
};
constexpr StationRow kStations[] = {
#include "../../src/progression/data/Stations.inc"
};
constexpr int kLastStation = static_cast<int>(std::size(kStations)) - 1;

// The loop starts and closes at Tokyo.
std::string stationName(int row) { return row <= 0 || row > kLastStation ? "東京" : kStations[row].station; }

std::string romanised(int row) {
    std::string name = kStations[row].imagename;
    name = name.substr(3, name.size() - 3 - 4); // "NN_" and ".png"
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

const Rgb kLineGreen = Rgb::hex(0x80c241);

// A white name board on two posts: the name, its romanised form, and the stops on either side
// along the line's green band.
void drawStationSign(Canvas& c, int row) {
    const double w = c.width(), h = c.height();
    for (double x : {w * 0.2, w * 0.8}) {
        c.rect(x - 6, h - 30, 12, 30);
        c.fillStroke(pal::grey, 3);
    }
    c.roundRect(4, 4, w - 8, h - 36, 10);
    c.fillStroke(pal::white, 5);
    c.rect(7, h - 72, w - 14, 30);
    c.fill(kLineGreen);
    const std::string name = stationName(row);
    // Clear of the number square at the left, whatever the length of the name.
    const double size = std::min(60.0, (w - 150) / std::max<size_t>(2, name.size() / 3));
    c.text(name, w / 2, 46, size, pal::ink, 0.5);
    c.text(romanised(row), w / 2, 88, 18, pal::grey, 0.5, 0, pal::ink, false);
    std::string before = "◀ ";
    before += stationName(row - 1);
    c.text(before, 16, h - 57, 17, pal::white, 0);
    c.text(stationName(row + 1) + " ▶", w - 16, h - 57, 17, pal::white, 1);
    // The stop's number in the line's square.
    c.roundRect(14, 14, 40, 40, 6);
    c.fillStroke(pal::white, 4, kLineGreen);
    std::string number = std::to_string(row);
    if (number.size() < 2) number.insert(0, 1, '0');
    c.text(number, 34, 34, 20, pal::ink, 0.5);
}

void drawLevelupPanel(Canvas& c) {
    const double w = c.width(), h = c.height();
    c.roundRect(8, 12, w - 16, h - 16, 40);
    c.fill(pal::black.alpha(0.25));
    c.roundRect(6, 6, w - 12, h - 16, 40);
    c.linearGradient(0, 0, 0, h, {{0, pal::cream}, {1, pal::white}});
    c.roundRect(6, 6, w - 12, h - 16, 40);
    c.stroke(pal::gold, 10);
    for (int i = 0; i < 10; ++i) {
        const double x = 40 + i * (w - 80) / 9, y = i % 2 ? 200 : 170;
        c.star(x, y + (i % 3) * 150, 9, 4, 5);
        c.fill(pal::gold.alpha(0.5));
    }
    // A ribbon across the top with the lettering.
    c.poly({{30, 30}, {w - 30, 30}, {w - 50, 62}, {w - 30, 94}, {30, 94}, {50, 62}});
    c.fillStroke(pal::red, 5);
    c.text("LEVEL UP!", w / 2, 62, 44, pal::yellow, 0.5, 4, pal::ink);
}

// The plain stage's rider waving, with hearts: the life that was let off.
void drawCharityPicture(Canvas& c) {
    const double w = c.width(), h = c.height();
    c.ellipse(w / 2, h - 26, w * 0.42, 22);
    c.fill(pal::green.lighter(0.3));
    Canvas rider(200, 200);
    RiderLook look;
    drawRider(rider, look);
    c.paintCanvas(rider, w / 2 - 100, h - 26 - 148, 1);
    drawHeart(c, w * 0.16, h * 0.32, 46, pal::red, 4);
    drawHeart(c, w * 0.84, h * 0.26, 38, pal::pink, 4);
    drawHeart(c, w * 0.78, h * 0.62, 26, pal::red, 3);
}

// "達成!" over the ice, a penguin with a flag on the pole.
void drawAchievement(Canvas& c) {
    const double w = c.width(), h = c.height();
    c.roundRect(4, 4, w - 8, h - 8, 24);
    c.linearGradient(0, 0, 0, h, {{0, pal::sky}, {1, pal::white}});
    c.save();
    c.roundRect(4, 4, w - 8, h - 8, 24);
    cairo_clip(c.cr());
    c.ellipse(w * 0.75, h - 10, w * 0.32, 36);
    c.fillStroke(pal::white, 3, pal::sky.darker(0.2));
    c.restore();
    c.roundRect(4, 4, w - 8, h - 8, 24);
    c.stroke(pal::blue, 4);
    // The penguin.
    const double px = w * 0.8, py = h - 58;
    c.ellipse(px, py, 22, 32);
    c.fillStroke(pal::ink, 3);
    c.ellipse(px, py + 6, 14, 24);
    c.fill(pal::white);
    c.circle(px - 5, py - 18, 3);
    c.fill(pal::ink);
    c.poly({{px + 2, py - 14}, {px + 14, py - 10}, {px + 2, py - 6}});
    c.fill(pal::orange);
    // The flag on the pole beside it.
    c.line(w * 0.62, h - 30, w * 0.62, 22, pal::grey, 4);
    c.poly({{w * 0.62, 22}, {w * 0.62 + 40, 34}, {w * 0.62, 46}});
    c.fillStroke(pal::red, 2);
    c.text("達成!", w * 0.3, h / 2, 64, pal::yellow, 0.5, 6, pal::ink);
}

} // namespace

void addResultArt(ArtRegistry& reg) {
    reg.add(R"(images/dialog_(levelup|star)\.png)",
            [](Canvas& c, const Groups&, Rng&) { drawLevelupPanel(c); });
    reg.add(R"(images/result_normal\.png)", [](Canvas& c, const Groups&, Rng&) { drawCharityPicture(c); });
    reg.add(R"(images/achievement_ja\.png)", [](Canvas& c, const Groups&, Rng&) { drawAchievement(c); });
    reg.add(R"(images/(\d\d)_[a-z]+\.png)",
            [](Canvas& c, const Groups& g, Rng&) { drawStationSign(c, num(g, 1)); });
}

} // namespace assetgen
