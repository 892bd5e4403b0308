#pragma once
#include <cairo.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
    constexpr Rgb() = default;
    constexpr Rgb(double r_, double g_, double b_, double a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Rgb hex(uint32_t v, double a = 1) {
        return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, a};
    }
    Rgb mix(const Rgb& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Rgb darker(double t = 0.25) const { return mix({0, 0, 0, a}, t); }
    Rgb lighter(double t = 0.35) const { return mix({1, 1, 1, a}, t); }
    Rgb alpha(double na) const { return {r, g, b, na}; }
};

// The small palette every picture draws from, so the whole game reads as one.
namespace pal {
inline constexpr Rgb ink = Rgb::hex(0x2b2d42);
inline constexpr Rgb white = Rgb::hex(0xffffff);
inline constexpr Rgb cream = Rgb::hex(0xfff3d6);
inline constexpr Rgb red = Rgb::hex(0xe63946);
inline constexpr Rgb orange = Rgb::hex(0xf77f00);
inline constexpr Rgb gold = Rgb::hex(0xfcbf49);
inline constexpr Rgb yellow = Rgb::hex(0xffe066);
inline constexpr Rgb green = Rgb::hex(0x52b788);
inline constexpr Rgb darkGreen = Rgb::hex(0x2d6a4f);
inline constexpr Rgb teal = Rgb::hex(0x2a9d8f);
inline constexpr Rgb blue = Rgb::hex(0x3a86ff);
inline constexpr Rgb navy = Rgb::hex(0x1d3557);
inline constexpr Rgb sky = Rgb::hex(0x90e0ef);
inline constexpr Rgb purple = Rgb::hex(0x8338ec);
inline constexpr Rgb pink = Rgb::hex(0xff70a6);
inline constexpr Rgb brown = Rgb::hex(0x8b5e34);
inline constexpr Rgb tan = Rgb::hex(0xd4a373);
inline constexpr Rgb grey = Rgb::hex(0x8d99ae);
inline constexpr Rgb lightGrey = Rgb::hex(0xdfe3ea);
inline constexpr Rgb black = Rgb::hex(0x111111);
// The three gem colours as the game tints them (codes 1, 2, 3).
inline constexpr Rgb gemGreen = Rgb(0, 0.52, 0.78);
inline constexpr Rgb gemOrange = Rgb(1, 0.4, 0);
inline constexpr Rgb gemGold = Rgb(0.9, 0.7, 0.1);
} // namespace pal

using Pt = std::pair<double, double>;

// One picture being drawn: a cairo ARGB surface plus the few shapes the art is made of.
class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return m_w; }
    int height() const { return m_h; }
    cairo_t* cr() { return m_cr; }
    cairo_surface_t* surface() { return m_surface; }

    void save() { cairo_save(m_cr); }
    void restore() { cairo_restore(m_cr); }
    void translate(double x, double y) { cairo_translate(m_cr, x, y); }
    void rotate(double deg);
    void scale(double sx, double sy) { cairo_scale(m_cr, sx, sy); }

    void clear(const Rgb& c);
    void source(const Rgb& c);
    // Paths: each starts a new path.
    void circle(double x, double y, double r);
    void ellipse(double x, double y, double rx, double ry);
    void rect(double x, double y, double w, double h);
    void roundRect(double x, double y, double w, double h, double r);
    void poly(const std::vector<Pt>& pts, bool close = true);
    void star(double x, double y, double rOut, double rIn, int points, double rotDeg = -90);
    // Fill the current path, then outline it with the ink colour when width > 0.
    void fillStroke(const Rgb& fill, double width = 0, const Rgb& stroke = pal::ink);
    void fill(const Rgb& c);
    void stroke(const Rgb& c, double width);
    void line(double x0, double y0, double x1, double y1, const Rgb& c, double width);
    // A thick tube with an ink rim: the limbs, frames and rods of every drawing.
    void tube(double x0, double y0, double x1, double y1, const Rgb& c, double width, double rim);
    void polyline(const std::vector<Pt>& pts, const Rgb& c, double width);

    void linearGradient(double x0, double y0, double x1, double y1,
                        const std::vector<std::pair<double, Rgb>>& stops);
    void radialGradient(double x, double y, double r0, double r1,
                        const std::vector<std::pair<double, Rgb>>& stops);

    // Text in Noto Sans CJK JP; anchor 0 left, 0.5 centre, 1 right; y is the visual centre.
    void text(const std::string& s, double x, double y, double size, const Rgb& fill, double anchor = 0.5,
              double outline = 0, const Rgb& outlineColour = pal::ink, bool bold = true);
    double textWidth(const std::string& s, double size, bool bold = true);

    // Draws another canvas with its top left at (x, y), scaled.
    void paintCanvas(Canvas& other, double x, double y, double s, double alpha = 1);

    bool writePng(const std::string& path);
    bool writeJpg(const std::string& path, int quality);

private:
    int m_w, m_h;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

// A generator seeded from a picture's name, so that every run draws the same pictures.
class Rng {
public:
    explicit Rng(const std::string& seed);
    explicit Rng(uint64_t seed) : m_gen(seed) {}
    double uni(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_gen); }
    int pick(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_gen); }
    bool chance(double p) { return uni(0, 1) < p; }

private:
    std::mt19937_64 m_gen;
};

uint64_t hashName(const std::string& s);

} // namespace assetgen
