/*
 * Draws shapes with cairo on an in-memory ARGB surface and saves the result as PNG or JPEG. A
 * shape call replaces the current path, and a fill, stroke or gradient then paints that path and
 * uses it up, so the shape comes first and must be traced again for another separate paint.
 * Transforms stay on the context until a restore and affect all later drawing. Text and lines
 * trace and paint in one call. The name hash at the top gives the random generator its seed.
 */
#include "Canvas.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

namespace assetgen {

// Mixes in one byte at a time, so order matters; the product wraps at 64 bits, which is well
// defined for unsigned types. Reading bytes as unsigned char keeps those above 127, as in UTF-8
// text, from being sign-extended. Changing either constant changes every seed made from a name.
uint64_t hashName(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Equal names start equal sequences, but each draw moves the generator on, so adding a draw early
// in a painter changes all that follow it.
Rng::Rng(const std::string& seed) : m_gen(hashName(seed)) {}

// A new surface is fully transparent. The round joins and caps set here hold for every later
// stroke, so a line reaches half its width beyond each end point.
Canvas::Canvas(int w, int h) : m_w(w), m_h(h) {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    m_cr = cairo_create(m_surface);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
}

// The context holds its own reference to the surface, so both must be released. Copying is deleted
// in the class, which keeps this to once per canvas.
Canvas::~Canvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

void Canvas::rotate(double deg) { cairo_rotate(m_cr, deg * M_PI / 180.0); }

void Canvas::clear(const Rgb& c) {
    cairo_save(m_cr);
    // The SOURCE operator replaces pixels, alpha included, where the default would blend a
    // translucent colour over the old picture. The restore brings back the earlier operator and
    // colour.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    source(c);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
}

void Canvas::source(const Rgb& c) { cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a); }

void Canvas::circle(double x, double y, double r) {
    cairo_new_path(m_cr);
    cairo_arc(m_cr, x, y, r, 0, 2 * M_PI);
    cairo_close_path(m_cr);
}

void Canvas::ellipse(double x, double y, double rx, double ry) {
    cairo_new_path(m_cr);
    // Traces a unit circle under a stretched transform. The restore comes before any stroke so
    // that the pen stays round and the outline even; the path survives because cairo does not keep
    // it in the saved state. Neither radius may be zero, since cairo rejects a matrix it cannot
    // invert.
    cairo_save(m_cr);
    cairo_translate(m_cr, x, y);
    cairo_scale(m_cr, rx, ry);
    cairo_arc(m_cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(m_cr);
    cairo_close_path(m_cr);
}

void Canvas::rect(double x, double y, double w, double h) {
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, x, y, w, h);
}

void Canvas::roundRect(double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so a 100 by 20 box asked for 40 gets 10. cairo
    // joins the four corner arcs with straight edges by itself.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_path(m_cr);
    cairo_arc(m_cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(m_cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(m_cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(m_cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(m_cr);
}

void Canvas::poly(const std::vector<Pt>& pts, bool close) {
    cairo_new_path(m_cr);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0)
            cairo_move_to(m_cr, pts[i].first, pts[i].second);
        else
            cairo_line_to(m_cr, pts[i].first, pts[i].second);
    }
    if (close) cairo_close_path(m_cr);
}

void Canvas::star(double x, double y, double rOut, double rIn, int points, double rotDeg) {
    // Outer and inner corners alternate, 180 / points degrees apart: five points make ten corners
    // at steps of 36. The default rotation of -90 puts the first outer point at the top.
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        double a = (rotDeg + i * 180.0 / points) * M_PI / 180.0;
        double r = (i % 2 == 0) ? rOut : rIn;
        pts.push_back({x + r * std::cos(a), y + r * std::sin(a)});
    }
    poly(pts);
}

void Canvas::fillStroke(const Rgb& fillColour, double width, const Rgb& strokeColour) {
    source(fillColour);
    if (width > 0) {
        // The path must be kept for the outline that follows. The stroke is centred on the edge,
        // so a width of 10 covers 5 units of the fill and adds 5 outside.
        cairo_fill_preserve(m_cr);
        source(strokeColour);
        cairo_set_line_width(m_cr, width);
        cairo_stroke(m_cr);
    } else {
        cairo_fill(m_cr);
    }
}

void Canvas::fill(const Rgb& c) {
    source(c);
    cairo_fill(m_cr);
}

void Canvas::stroke(const Rgb& c, double width) {
    source(c);
    cairo_set_line_width(m_cr, width);
    cairo_stroke(m_cr);
}

void Canvas::line(double x0, double y0, double x1, double y1, const Rgb& c, double width) {
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, x0, y0);
    cairo_line_to(m_cr, x1, y1);
    stroke(c, width);
}

void Canvas::tube(double x0, double y0, double x1, double y1, const Rgb& c, double width, double rim) {
    // The rim is a wider ink line underneath: width 12 with rim 3 gives 18 of ink, leaving 3
    // showing on each side.
    if (rim > 0) line(x0, y0, x1, y1, pal::ink, width + 2 * rim);
    line(x0, y0, x1, y1, c, width);
}

void Canvas::polyline(const std::vector<Pt>& pts, const Rgb& c, double width) {
    poly(pts, false);
    stroke(c, width);
}

static void addStops(cairo_pattern_t* p, const std::vector<std::pair<double, Rgb>>& stops) {
    for (const auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, c.a);
}

void Canvas::linearGradient(double x0, double y0, double x1, double y1,
                            const std::vector<std::pair<double, Rgb>>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, stops);
    // The context takes its own reference to the pattern, so destroying ours below is correct. A
    // path must already be set, as the fill has nothing to paint without one.
    cairo_set_source(m_cr, p);
    cairo_fill(m_cr);
    cairo_pattern_destroy(p);
}

void Canvas::radialGradient(double x, double y, double r0, double r1,
                            const std::vector<std::pair<double, Rgb>>& stops) {
    // Both circles share one centre, and beyond r1 the last stop's colour carries on.
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, r0, x, y, r1);
    addStops(p, stops);
    cairo_set_source(m_cr, p);
    cairo_fill(m_cr);
    cairo_pattern_destroy(p);
}

// Shared by measuring and drawing, so that textWidth matches what text draws for the same size and
// weight.
static void selectFont(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, "Noto Sans CJK JP", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

double Canvas::textWidth(const std::string& s, double size, bool bold) {
    selectFont(m_cr, size, bold);
    cairo_text_extents_t ext;
    cairo_text_extents(m_cr, s.c_str(), &ext);
    return ext.x_advance;
}

void Canvas::text(const std::string& s, double x, double y, double size, const Rgb& fillColour, double anchor,
                  double outline, const Rgb& outlineColour, bool bold) {
    selectFont(m_cr, size, bold);
    cairo_text_extents_t ext;
    cairo_text_extents(m_cr, s.c_str(), &ext);
    double bx = x - ext.x_advance * anchor;
    // Centres the ink itself, not the baseline. y_bearing is the ink's top relative to the
    // baseline, usually negative: for y = 100, bearing -30 and height 40 the baseline is 110 and
    // the ink spans 80 to 120.
    double by = y - (ext.y_bearing + ext.height / 2);
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, bx, by);
    cairo_text_path(m_cr, s.c_str());
    if (outline > 0) {
        source(outlineColour);
        // Doubled because the fill painted afterwards hides the inner half of the stroke.
        cairo_set_line_width(m_cr, outline * 2);
        cairo_stroke_preserve(m_cr);
    }
    source(fillColour);
    cairo_fill(m_cr);
}

void Canvas::paintCanvas(Canvas& other, double x, double y, double s, double alpha) {
    cairo_save(m_cr);
    cairo_translate(m_cr, x, y);
    cairo_scale(m_cr, s, s);
    cairo_set_source_surface(m_cr, other.surface(), 0, 0);
    // The filter belongs to the pattern, so it can only be set once the surface is the source.
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(m_cr, alpha);
    cairo_restore(m_cr);
}

bool Canvas::writePng(const std::string& path) {
    cairo_surface_flush(m_surface);
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool Canvas::writeJpg(const std::string& path, int quality) {
    cairo_surface_flush(m_surface);
    // A JPEG has no alpha: flatten onto white first.
    Canvas flat(m_w, m_h);
    flat.clear(pal::white);
    flat.paintCanvas(*this, 0, 0, 1);
    cairo_surface_flush(flat.surface());
    // SDL borrows the pixels and copies nothing, so `flat` has to outlive `s`. cairo premultiplies
    // colour by alpha, but on the opaque white ground the two forms are the same.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(flat.surface()), m_w, m_h, 32,
        cairo_image_surface_get_stride(flat.surface()), SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    int rc = IMG_SaveJPG(s, path.c_str(), quality);
    SDL_FreeSurface(s);
    return rc == 0;
}

} // namespace assetgen
