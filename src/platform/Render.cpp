/*
 * Draws a tree of display objects through an SDL renderer and can do the same into a memory
 * surface for pixel checks and PNG files. A draw walks the tree from the root, multiplying
 * transforms and alpha on the way down, and turns each visible node into triangles in output
 * pixels that are sent to SDL in paint order. Pictures and rendered lines of text are kept as
 * textures between draws and let go once they have been unused for a while. The end of the file
 * installs the probe that tells other code a picture's size, which decodes files the same way as
 * drawing does.
 */
#include "platform/Render.hpp"

#include "platform/Font.hpp"
#include "platform/ImageFile.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/SdlFile.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace platform {

// The smaller ratio wins, so the whole content fits and the spare room is split evenly. For an
// output twice the content's width and exactly its height, the scale is 1, offsetX is half a
// content width and offsetY is 0.
Letterbox Letterbox::fit(double outW, double outH) {
    Letterbox b;
    b.scale = std::min(outW / CONTENT_WIDTH, outH / CONTENT_HEIGHT);
    // Written as a negated test so that NaN is caught along with zero and negative sizes;
    // toContent divides by this scale.
    if (!(b.scale > 0)) b.scale = 1;
    b.offsetX = (outW - CONTENT_WIDTH * b.scale) / 2;
    b.offsetY = (outH - CONTENT_HEIGHT * b.scale) / 2;
    return b;
}

void Letterbox::toContent(double px, double py, double& cx, double& cy) const {
    cx = (px - offsetX) / scale;
    cy = (py - offsetY) / scale;
}

namespace {

// Decoded only once its header says it fits the cap, so no size in a file costs memory.
SDL_Surface* decodeImage(const std::string& path, Folder folder, std::string& why) {
    ImageFile img = readImageFile(path, Files::linksIn(folder));
    if (!img) {
        why = img.why;
        return nullptr;
    }
    // The final 1 hands the stream to SDL_image, which closes it whether or not decoding succeeds.
    // The surface returned belongs to the caller, who must free it.
    SDL_Surface* s = IMG_Load_RW(detail::streamOf(img.file), 1);
    if (!s) {
        why = IMG_GetError();
        return nullptr;
    }
    if (s->w != img.w || s->h != img.h) { // a decoder that read another size than the header's
        why = "its header does not match its picture";
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

constexpr uint64_t kImageKeepDraws = 600; // an image unused this many draws is let go
constexpr uint64_t kTextKeepDraws = 120;
constexpr size_t kMaxTextTextures = 1024;

struct P {
    double x, y;
};

// The v > 0 test sends NaN to 0 before lround, which has no defined result for it. Channels round
// to nearest, so 0.5 becomes 127.5 and then 128. The node's accumulated alpha scales only the
// alpha channel.
SDL_Color toSdl(const Color& c, double alpha) {
    Color k = c.clamped();
    auto b = [](double v) { return static_cast<Uint8>(std::lround((v > 0 ? std::min(v, 1.0) : 0.0) * 255)); };
    return {b(k.r), b(k.g), b(k.b), b(k.a * alpha)};
}

Color mul(const Color& a, const Color& b) {
    Color x = a.clamped(), y = b.clamped();
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

// The square root of the area factor: a uniform scale of 2 gives 2, and a stretch of 4 by 1 also
// gives 2. The absolute value keeps mirrored transforms positive.
double screenScale(const Affine& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

// A vector too short to have a direction becomes exactly zero, which stroke tests for when two
// normals cancel out.
P unit(P v) {
    double l = std::hypot(v.x, v.y);
    return l > 1e-12 ? P{v.x / l, v.y / l} : P{0, 0};
}

// Ear clipping for simple polygons of either winding.
void triangulate(const std::vector<P>& pts, std::vector<int>& out) {
    size_t n = pts.size();
    if (n < 3) return;
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
        const P& a = pts[i];
        const P& b = pts[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // The sum above is twice the signed area, so its sign gives the winding; the square (0,0),
    // (1,0), (1,1), (0,1) sums to 2. Multiplying the cross products by this sign lets one set of
    // tests serve both windings.
    double sign = area >= 0 ? 1 : -1;
    std::vector<int> idx(n);
    for (size_t i = 0; i < n; ++i) idx[i] = static_cast<int>(i);
    auto cross = [&](const P& a, const P& b, const P& c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    auto inside = [&](const P& p, const P& a, const P& b, const P& c) {
        // Points on an edge count as inside, so a corner is not clipped while another vertex
        // touches its triangle.
        return sign * cross(a, b, p) >= 0 && sign * cross(b, c, p) >= 0 && sign * cross(c, a, p) >= 0;
    };
    size_t guard = 0;
    // Each pass clips one corner or leaves the loop, so the guard is only a backstop. The last
    // three corners are left for the fan below.
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            const P &a = pts[ia], &b = pts[ib], &c = pts[ic];
            if (sign * cross(a, b, c) <= 0) continue; // reflex or flat
            bool ear = true;
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                if (inside(pts[j], a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // not simple: draw what is left as a fan
    }
    // After a full clipping exactly three indices remain and this adds one triangle; it adds more
    // only when clipping stopped early.
    for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
}

} // namespace

// The SDL renderer and the font library are borrowed, while the textures are owned. SDL destroys a
// renderer's textures along with it, so this object must go before the renderer does.
struct Renderer::Impl {
    SDL_Renderer* r;
    FontLibrary* fonts;
    struct Tex {
        // Null marks a load that failed. The entry is kept all the same, so the failure is
        // remembered.
        SDL_Texture* t = nullptr;
        int w = 0, h = 0;
        // The value of drawNo when the texture was last asked for; eviction goes by this age.
        uint64_t used = 0;
    };
    // Both caches are node-based maps, so a Tex pointer handed out stays valid while other entries
    // are added, until its own entry is erased.
    std::map<std::string, Tex> images;
    std::map<std::tuple<std::string, int, bool, FontFace>, Tex> texts;
    uint64_t drawNo = 0;
    // Geometry waiting for the next flush, already in output pixels. Indices count from the start
    // of this vector, so whoever adds vertices first notes its current size as a base.
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;

    ~Impl() { dropAll(); }

    void dropAll() {
        for (auto& [k, t] : images)
            if (t.t) SDL_DestroyTexture(t.t);
        for (auto& [k, t] : texts)
            if (t.t) SDL_DestroyTexture(t.t);
        images.clear();
        texts.clear();
    }

    // Runs after the tree is drawn, when no Tex pointer is in use any more. An image last used in
    // draw 1 survives draw 601, where the difference is 600, and goes at draw 602.
    void evict() {
        std::erase_if(images, [&](auto& e) {
            if (drawNo - e.second.used <= kImageKeepDraws) return false;
            if (e.second.t) SDL_DestroyTexture(e.second.t);
            return true;
        });
        std::erase_if(texts, [&](auto& e) {
            if (drawNo - e.second.used <= kTextKeepDraws) return false;
            if (e.second.t) SDL_DestroyTexture(e.second.t);
            return true;
        });
        // Age alone does not bound the count, since a text that changes often makes a new texture
        // for every wording. The least recently used lines go first until the cap holds.
        while (texts.size() > kMaxTextTextures) {
            auto oldest = std::min_element(texts.begin(), texts.end(),
                                           [](auto& a, auto& b) { return a.second.used < b.second.used; });
            if (oldest->second.t) SDL_DestroyTexture(oldest->second.t);
            texts.erase(oldest);
        }
    }

    // The texture of an image file; null (and logged once) when it cannot be loaded.
    Tex* image(const std::string& path, Folder folder, const std::string& name) {
        if (path.empty()) return nullptr;
        auto it = images.find(path);
        if (it == images.end()) {
            Tex t;
            std::string why;
            if (SDL_Surface* s = decodeImage(path, folder, why)) {
                t.t = SDL_CreateTextureFromSurface(r, s);
                t.w = s->w;
                t.h = s->h;
                SDL_FreeSurface(s);
                if (!t.t) why = SDL_GetError();
            }
            if (t.t) {
                SDL_SetTextureScaleMode(t.t, SDL_ScaleModeLinear);
            } else {
                logOnce("image-texture:" + path, "image: cannot draw " + name + ": " + why);
            }
            // Stored even when loading failed, so the file is not decoded again at every draw.
            // Each request also renews the entry's age, so a broken image that stays on screen is
            // not retried; it is once it has gone unused long enough to be evicted or the caches
            // are dropped.
            it = images.emplace(path, t).first;
        }
        it->second.used = drawNo;
        return it->second.t ? &it->second : nullptr;
    }

    Tex* text(const std::string& line, double pixelSize, bool bold, FontFace face = FontFace::Game) {
        if (!fonts || line.empty()) return nullptr;
        // The quantised size in quarter pixels, as a whole number so that it compares exactly:
        // 12.5 gives 50. Nearby sizes that quantise alike share one texture.
        int key = static_cast<int>(std::lround(FontLibrary::quantize(pixelSize) * 4));
        auto k = std::make_tuple(line, key, bold, face);
        auto it = texts.find(k);
        if (it == texts.end()) {
            Tex t;
            // Used at once: the face is shared by every size and another call resizes it.
            if (TTF_Font* f = fonts->face(pixelSize, bold, face)) {
                // Rendered in white because the vertex colour multiplies the texture: one texture
                // then serves every fill, tint and alpha, and a fade needs no new rendering.
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                    t.t = SDL_CreateTextureFromSurface(r, s);
                    t.w = s->w;
                    t.h = s->h;
                    SDL_FreeSurface(s);
                    if (t.t) SDL_SetTextureScaleMode(t.t, SDL_ScaleModeLinear);
                }
            }
            it = texts.emplace(std::move(k), t).first;
        }
        it->second.used = drawNo;
        return it->second.t ? &it->second : nullptr;
    }

    // The clip in output pixels, or none; nested clips narrow it.
    std::optional<SDL_Rect> clipRect;

    void applyClip() { SDL_RenderSetClipRect(r, clipRect ? &*clipRect : nullptr); }

    // True when nothing inside the clip can show.
    bool narrowClip(const Affine& m, const Group::ClipRect& c) {
        // Anything still pending was meant for the clip in force until now, so it has to be drawn
        // before the clip changes.
        flush(nullptr, false);
        double xs[2] = {c.x, c.x + c.width}, ys[2] = {c.y, c.y + c.height};
        // SDL clips only to upright rectangles, so the four transformed corners are reduced to
        // their bounding box. A 100 by 100 clip turned by 45 degrees therefore lets through a box
        // about 141 pixels wide.
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (double lx : xs)
            for (double ly : ys) {
                double px, py;
                m.apply(lx, ly, px, py);
                x0 = std::min(x0, px), x1 = std::max(x1, px);
                y0 = std::min(y0, py), y1 = std::max(y1, py);
            }
        // The negated comparisons also catch bounds left at their infinite starting values, which
        // happens when every corner came out as NaN. Adding the four bounds tests them all for
        // being finite at once.
        if (!(x1 > x0) || !(y1 > y0) || !std::isfinite(x0 + x1 + y0 + y1)) return true;
        // Limits the edges before they are rounded to int, so neither an edge nor the difference
        // of two can overflow.
        constexpr double kMax = 1 << 20;
        SDL_Rect px;
        px.x = static_cast<int>(std::lround(std::clamp(x0, -kMax, kMax)));
        px.y = static_cast<int>(std::lround(std::clamp(y0, -kMax, kMax)));
        // The size comes from the rounded edges, not from rounding the width itself, so clips that
        // share an edge meet without a gap. Edges at 10.4 and 20.6 become 10 and 21, which makes
        // 11 wide.
        px.w = static_cast<int>(std::lround(std::clamp(x1, -kMax, kMax))) - px.x;
        px.h = static_cast<int>(std::lround(std::clamp(y1, -kMax, kMax))) - px.y;
        if (clipRect) {
            SDL_Rect both;
            if (!SDL_IntersectRect(&*clipRect, &px, &both)) return true;
            px = both;
        }
        if (px.w <= 0 || px.h <= 0) return true;
        clipRect = px;
        applyClip();
        return false;
    }

    void vertex(const Affine& m, double lx, double ly, SDL_Color c, double u = 0, double tv = 0) {
        double x, y;
        m.apply(lx, ly, x, y);
        v.push_back({{static_cast<float>(x), static_cast<float>(y)},
                     c,
                     {static_cast<float>(u), static_cast<float>(tv)}});
    }

    // SDL takes the blend mode from the texture when there is one and from the renderer's draw
    // mode otherwise, so it is set on whichever applies. It is set at each flush because a cached
    // texture may be drawn additively by one object and normally by the next. Vertices without
    // indices are simply dropped.
    void flush(SDL_Texture* tex, bool additive) {
        if (!idx.empty()) {
            SDL_BlendMode mode = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
            if (tex)
                SDL_SetTextureBlendMode(tex, mode);
            else
                SDL_SetRenderDrawBlendMode(r, mode);
            SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                               static_cast<int>(idx.size()));
        }
        v.clear();
        idx.clear();
    }

    // The corners in c run top left, bottom left, bottom right, top right, as the texture
    // coordinates below show. Arrays passed in must keep that order or the picture comes out
    // turned or mirrored.
    void quad(const Affine& m, const std::array<double, 8>& c, SDL_Color col, SDL_Texture* tex, double u0,
              double v0, double u1, double v1, bool additive) {
        int b = static_cast<int>(v.size());
        vertex(m, c[0], c[1], col, u0, v0);
        vertex(m, c[2], c[3], col, u0, v1);
        vertex(m, c[4], c[5], col, u1, v1);
        vertex(m, c[6], c[7], col, u1, v0);
        if (tex) {
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        } else {
            // Four triangles round the centre: SDL's software renderer turns two triangles
            // forming an upright rectangle into a rect fill, which loses additive blending.
            vertex(m, (c[0] + c[4]) / 2, (c[1] + c[5]) / 2, col);
            idx.insert(idx.end(),
                       {b + 4, b, b + 1, b + 4, b + 1, b + 2, b + 4, b + 2, b + 3, b + 4, b + 3, b});
        }
        flush(tex, additive);
    }

    // Joins the centre to each pair of neighbouring rim points, the last pair wrapping round to
    // the first. This fills correctly only shapes whose whole rim can be seen from the centre,
    // such as circles and rounded boxes.
    void fan(const Affine& m, P centre, const std::vector<P>& rim, SDL_Color col, bool additive) {
        if (rim.size() < 3) return;
        int b = static_cast<int>(v.size());
        vertex(m, centre.x, centre.y, col);
        for (auto& p : rim) vertex(m, p.x, p.y, col);
        int n = static_cast<int>(rim.size());
        for (int i = 0; i < n; ++i) idx.insert(idx.end(), {b, b + 1 + i, b + 1 + (i + 1) % n});
        flush(nullptr, additive);
    }

    // A band of `width` centred on a polyline, with mitred joins.
    void stroke(const Affine& m, std::vector<P> pts, bool closed, double width, SDL_Color col,
                bool additive) {
        if (width <= 0 || col.a == 0) return;
        // Repeated points are removed because a segment of no length has no direction to take a
        // normal from. A closed outline also loses a last point that repeats the first, since the
        // closing segment is added below.
        std::vector<P> clean;
        for (auto& p : pts)
            if (clean.empty() || std::hypot(p.x - clean.back().x, p.y - clean.back().y) > 1e-9)
                clean.push_back(p);
        if (closed && clean.size() > 1 &&
            std::hypot(clean[0].x - clean.back().x, clean[0].y - clean.back().y) <= 1e-9)
            clean.pop_back();
        size_t n = clean.size();
        if (n < 2) return;
        double h = width / 2;
        int b = static_cast<int>(v.size());
        for (size_t i = 0; i < n; ++i) {
            bool first = i == 0 && !closed, last = i == n - 1 && !closed;
            P p = clean[i];
            P prev = clean[(i + n - 1) % n], next = clean[(i + 1) % n];
            // An open line has no neighbour beyond its ends, so each end borrows the direction of
            // its only segment and is cut off square.
            P d1 = first ? unit({next.x - p.x, next.y - p.y}) : unit({p.x - prev.x, p.y - prev.y});
            P d2 = last ? d1 : unit({next.x - p.x, next.y - p.y});
            P n1{-d1.y, d1.x}, n2{-d2.y, d2.x};
            P mt = unit({n1.x + n2.x, n1.y + n2.y});
            // The normals cancel when the line doubles straight back on itself; the incoming
            // normal then stands in for the mitre.
            if (mt.x == 0 && mt.y == 0) mt = n1;
            double len = h / std::max(mt.x * n1.x + mt.y * n1.y, 0.25);
            vertex(m, p.x + mt.x * len, p.y + mt.y * len, col);
            vertex(m, p.x - mt.x * len, p.y - mt.y * len, col);
        }
        size_t segs = closed ? n : n - 1;
        for (size_t i = 0; i < segs; ++i) {
            int o0 = b + static_cast<int>(2 * i), o1 = b + static_cast<int>(2 * ((i + 1) % n));
            idx.insert(idx.end(), {o0, o0 + 1, o1 + 1, o0, o1 + 1, o1});
        }
        flush(nullptr, additive);
    }

    // Visits the same corners as quad takes, but the other way round: top left, top right, bottom
    // right, bottom left.
    static std::vector<P> boxOutline(const std::array<double, 8>& c) {
        return {{c[0], c[1]}, {c[6], c[7]}, {c[4], c[5]}, {c[2], c[3]}};
    }

    // About one segment for every 4 pixels of circumference, so large circles stay smooth and
    // small ones cheap. A radius of 50 pixels gives 78.5, rounded up to 79; the result stays
    // between the minimum and 180.
    static int arcSegments(double screenRadius, int minimum) {
        if (!(screenRadius > 0)) return minimum;
        return static_cast<int>(std::clamp(std::ceil(2 * M_PI * screenRadius / 4), double(minimum), 180.0));
    }

    void textLines(const Affine& m, const Text& t, double alpha) {
        if (!fonts) return;
        double s = screenScale(m);
        double px = t.fontSize() * s;
        // Skips text under half a pixel high, and NaN too. Past this point the font size cannot be
        // zero, which the division below relies on.
        if (!(px >= 0.5)) return;
        double faceSize = FontLibrary::quantize(px);
        // Text is rendered at its size on screen to stay sharp, then its texture size is divided
        // by this to return to local units. Font size 20 at scale 2, if quantised to 40, gives 2,
        // so a texture 100 wide covers 50 units.
        double texelsPerUnit = faceSize / t.fontSize();
        const auto& lines = t.lines();
        double w = t.width(), h = t.height(), lh = t.lineHeight();
        double x0 = -t.anchorX * w, y0 = -t.anchorY * h;
        SDL_Color col = toSdl(mul(t.fill, t.tint), alpha);
        for (size_t i = 0; i < lines.size(); ++i) {
            Tex* tex = text(lines[i], px, t.bold, t.face);
            if (!tex) continue;
            double tw = tex->w / texelsPerUnit, th = tex->h / texelsPerUnit;
            // Lines start at the box's left edge; the anchor only absorbs the small difference
            // between the measured width and the width drawn at this pixel size.
            double left = x0 + t.anchorX * (t.lineWidth(i) - tw);
            double top = y0 + static_cast<double>(i) * lh + (lh - th) / 2;
            std::array<double, 8> c{left, top, left, top + th, left + tw, top + th, left + tw, top};
            quad(m, c, col, tex->t, 0, 0, 1, 1, t.additive);
        }
    }

    // A box with a border and the missing file's name, so the gap is plain to see.
    void placeholder(const Affine& m, const DisplayObject& o, const std::string& name, double alpha) {
        std::array<double, 8> c{};
        o.localCorners(c);
        quad(m, c, toSdl({0.55, 0.55, 0.6, 0.85}, alpha), nullptr, 0, 0, 0, 0, false);
        // Dividing line widths by the scale keeps them constant on screen: at scale 4 the 2 pixel
        // border is 0.5 units wide. The floor avoids a division by zero.
        double s = std::max(screenScale(m), 1e-6);
        SDL_Color edge = toSdl({0.95, 0.1, 0.55, 1}, alpha);
        stroke(m, boxOutline(c), true, 2 / s, edge, false);
        stroke(m, {{c[0], c[1]}, {c[4], c[5]}}, false, 1 / s, edge, false);
        stroke(m, {{c[2], c[3]}, {c[6], c[7]}}, false, 1 / s, edge, false);
        if (!fonts) return;
        double w = o.width(), h = o.height();
        std::string label = std::filesystem::path(name).filename().string();
        double size = std::clamp(h / 4, 6.0, 18.0);
        double lw = fonts->textWidth(label, size, false);
        // Shrinks the label to 95% of the box's width, but not below 4. A label 200 wide at size
        // 10 in a box 100 wide gets 10 * 95 / 200 = 4.75.
        if (lw > w * 0.95 && lw > 0) size = std::max(4.0, size * w * 0.95 / lw);
        Text t(label, size);
        t.fill = {0, 0, 0, 1};
        double cx = c[0] + w / 2, cy = c[1] + h / 2;
        textLines(m * Affine{1, 0, 0, 1, cx, cy}, t, alpha);
    }

    // Children are visited in order after their parent, so later ones cover earlier ones. Alpha
    // multiplies down the tree: 0.5 inside 0.5 shows at 0.25. A hidden or fully transparent node
    // ends the walk for everything below it.
    void node(const DisplayObject& o, const Affine& parent, double parentAlpha) {
        if (!o.isVisible) return;
        double alpha = parentAlpha * std::clamp(o.alpha, 0.0, 1.0);
        if (!(alpha > 0)) return;
        Affine m = parent * o.localTransform();
        // A NaN or infinite position or scale would send the rasteriser astray: skip it.
        if (!std::isfinite(m.a) || !std::isfinite(m.b) || !std::isfinite(m.c) || !std::isfinite(m.d) ||
            !std::isfinite(m.tx) || !std::isfinite(m.ty))
            return;
        Color fill = mul(o.fill, o.tint);
        SDL_Color col = toSdl(fill, alpha);
        SDL_Color strokeCol = toSdl(o.stroke, alpha);
        switch (o.type()) {
        case NodeType::Group: {
            const auto& g = static_cast<const Group&>(o);
            if (!g.clip) {
                for (const auto& k : g.children()) node(*k, m, alpha);
                break;
            }
            // The outer clip is put back on both paths, so siblings drawn after this group are not
            // cut by it. The flush must come first, while the group's own clip is still set.
            const auto outer = clipRect;
            if (!narrowClip(m, *g.clip)) {
                for (const auto& k : g.children()) node(*k, m, alpha);
                flush(nullptr, false);
            }
            clipRect = outer;
            applyClip();
            break;
        }
        case NodeType::Rect: {
            std::array<double, 8> c{};
            o.localCorners(c);
            quad(m, c, col, nullptr, 0, 0, 0, 0, o.additive);
            stroke(m, boxOutline(c), true, o.strokeWidth, strokeCol, o.additive);
            break;
        }
        case NodeType::Circle: {
            const auto& ci = static_cast<const Circle&>(o);
            double r = std::max(0.0, ci.radius);
            // Local coordinates have the anchor at the origin: an anchor of 0.5 puts the centre at
            // 0, and an anchor of 0 puts it at r.
            P centre{r - o.anchorX * 2 * r, r - o.anchorY * 2 * r};
            int n = arcSegments(r * screenScale(m), 16);
            std::vector<P> rim;
            for (int i = 0; i < n; ++i) {
                double t = 2 * M_PI * i / n;
                rim.push_back({centre.x + r * std::cos(t), centre.y + r * std::sin(t)});
            }
            fan(m, centre, rim, col, o.additive);
            stroke(m, rim, true, o.strokeWidth, strokeCol, o.additive);
            break;
        }
        case NodeType::RoundedRect: {
            const auto& rr = static_cast<const RoundedRect&>(o);
            double w = o.width(), h = o.height();
            double x0 = -o.anchorX * w, y0 = -o.anchorY * h;
            // Corners may not overlap, so a box of 100 by 40 with radius 30 is drawn with 20.
            double r = std::clamp(rr.radius, 0.0, std::min(w, h) / 2);
            int n = std::max(3, arcSegments(r * screenScale(m), 12) / 4);
            std::vector<P> rim;
            // The order matches the start angles below, a quarter turn apart from straight up: top
            // right, bottom right, bottom left, top left, with y pointing down.
            const P corners[4] = {
                {x0 + w - r, y0 + r}, {x0 + w - r, y0 + h - r}, {x0 + r, y0 + h - r}, {x0 + r, y0 + r}};
            for (int k = 0; k < 4; ++k) {
                double start = -M_PI / 2 + k * M_PI / 2;
                // Both ends of each quarter are included, so the straight sides appear as the gaps
                // between arcs. With a radius of 0 the points of a quarter coincide, and stroke
                // drops the repeats.
                for (int i = 0; i <= n; ++i) {
                    double t = start + (M_PI / 2) * i / n;
                    rim.push_back({corners[k].x + r * std::cos(t), corners[k].y + r * std::sin(t)});
                }
            }
            fan(m, {x0 + w / 2, y0 + h / 2}, rim, col, o.additive);
            stroke(m, rim, true, o.strokeWidth, strokeCol, o.additive);
            break;
        }
        case NodeType::Line: {
            const auto& ln = static_cast<const Line&>(o);
            std::vector<P> pts;
            for (auto& p : ln.points) pts.push_back({p[0], p[1]});
            // A line has no fill, so the tint goes on its stroke; the other shapes tint only their
            // fill.
            stroke(m, pts, false, o.strokeWidth, toSdl(mul(o.stroke, o.tint), alpha), o.additive);
            break;
        }
        case NodeType::Polygon: {
            const auto& pg = static_cast<const Polygon&>(o);
            std::vector<P> pts;
            for (auto& p : pg.vertices) pts.push_back({p[0], p[1]});
            std::vector<int> tris;
            triangulate(pts, tris);
            // The triangle indices count from the polygon's first point, so they are shifted by
            // the vertices already waiting. With fewer than three points there are no triangles
            // and the flush just discards the vertices.
            int b = static_cast<int>(v.size());
            for (auto& p : pts) vertex(m, p.x, p.y, col);
            for (int i : tris) idx.push_back(b + i);
            flush(nullptr, o.additive);
            stroke(m, pts, true, o.strokeWidth, strokeCol, o.additive);
            break;
        }
        case NodeType::Image: {
            const auto& im = static_cast<const Image&>(o);
            Tex* tex = im.loaded() ? image(im.path(), im.folder(), im.file()) : nullptr;
            if (!tex) {
                placeholder(m, o, im.file(), alpha);
                break;
            }
            std::array<double, 8> c{};
            o.localCorners(c);
            quad(m, c, col, tex->t, 0, 0, 1, 1, o.additive);
            break;
        }
        case NodeType::Sprite: {
            const auto& sp = static_cast<const Sprite&>(o);
            const auto& sh = sp.sheet();
            Tex* tex = image(sp.path(), sh.folder, sh.file);
            if (!tex || sh.frameWidth <= 0 || sh.frameHeight <= 0) {
                placeholder(m, o, sh.file, alpha);
                break;
            }
            // Frames are numbered from 1, left to right and then down. On a texture 256 wide with
            // frames of 64 by 64 there are 4 columns, so frame 6 becomes f = 5 and starts at 64,
            // 64. At least one column is assumed, or a texture narrower than a frame would divide
            // by zero.
            int cols = std::max(1, tex->w / sh.frameWidth);
            int f = std::max(0, sp.sheetFrame() - 1);
            double fx = (f % cols) * sh.frameWidth, fy = (f / cols) * sh.frameHeight;
            std::array<double, 8> c{};
            o.localCorners(c);
            quad(m, c, col, tex->t, fx / tex->w, fy / tex->h, (fx + sh.frameWidth) / tex->w,
                 (fy + sh.frameHeight) / tex->h, o.additive);
            break;
        }
        case NodeType::Text: textLines(m, static_cast<const Text&>(o), alpha); break;
        }
    }
};

Renderer::Renderer(SDL_Renderer* renderer, FontLibrary* fonts) : m(std::make_unique<Impl>()) {
    m->r = renderer;
    m->fonts = fonts;
}

// Defined here because the unique_ptr can delete Impl only where its type is complete.
Renderer::~Renderer() = default;

void Renderer::draw(const DisplayObject& root, const Letterbox& box) {
    if (!m->r) return;
    ++m->drawNo;
    // Each draw starts with no clip, whatever the previous one or other users of the renderer left
    // set.
    m->clipRect.reset();
    m->applyClip();
    m->node(root, box.transform(), 1);
    m->evict();
}

void Renderer::setFonts(FontLibrary* fonts) {
    // Cached lines were rendered with the old library's faces, and the cache key does not name the
    // library, so a real change must empty the cache. Images do not depend on fonts and stay.
    if (fonts == m->fonts) return;
    m->fonts = fonts;
    for (auto& [k, t] : m->texts)
        if (t.t) SDL_DestroyTexture(t.t);
    m->texts.clear();
}

size_t Renderer::imageTextureCount() const {
    return static_cast<size_t>(
        std::count_if(m->images.begin(), m->images.end(), [](auto& e) { return e.second.t; }));
}

size_t Renderer::textTextureCount() const { return m->texts.size(); }

void Renderer::dropCaches() { m->dropAll(); }

SoftwareCanvas::SoftwareCanvas(int width, int height, FontLibrary* fonts)
    : m_width(std::max(1, width)), m_height(std::max(1, height)) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    // The renderer paints straight into the surface's memory, so the surface must outlive it; the
    // destructor frees them in that order. If either cannot be made, m_draw stays null and draw
    // returns early.
    if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        logOnce("software-canvas", std::string("render: no software canvas: ") + SDL_GetError());
        return;
    }
    m_draw = std::make_unique<Renderer>(m_renderer, fonts);
}

SoftwareCanvas::~SoftwareCanvas() {
    m_draw.reset(); // textures go before their renderer
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

void SoftwareCanvas::draw(const DisplayObject& root) {
    if (!m_renderer) return;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    m_draw->draw(root, Letterbox::fit(m_width, m_height));
    // SDL may hold back drawing commands. The pixel and PNG functions read the surface directly,
    // so everything must have landed there before this returns.
    SDL_RenderFlush(m_renderer);
}

namespace {
std::string& bufferOf(SDL_RWops* rw) { return *static_cast<std::string*>(rw->hidden.unknown.data1); }

// An SDL stream that appends to `out`; SDL_AllocRW leaves every member unset.
SDL_RWops* appendingStream(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    // The callbacks are plain function pointers and cannot capture, so the buffer travels in the
    // stream itself. It is only borrowed: the string must outlive the stream, and closing frees
    // the stream alone.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* r) { return static_cast<Sint64>(bufferOf(r).size()); };
    // Only a tell (a move of nothing from here or the end) is answered.
    rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
        return offset == 0 && whence != RW_SEEK_SET ? static_cast<Sint64>(bufferOf(r).size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* r, const void* p, size_t size, size_t n) -> size_t {
        bufferOf(r).append(static_cast<const char*>(p), size * n);
        // SDL counts whole objects written here, not bytes.
        return n;
    };
    rw->close = [](SDL_RWops* r) {
        SDL_FreeRW(r);
        return 0;
    };
    return rw;
}
} // namespace

bool SoftwareCanvas::savePng(const std::string& path, std::string& why) const {
    if (!m_surface || path.empty()) {
        why = "nothing to save";
        return false;
    }
    // The picture is encoded in memory first, so the file is not touched unless encoding
    // succeeded.
    std::string png;
    SDL_RWops* out = appendingStream(png);
    if (!out || IMG_SavePNG_RW(m_surface, out, 1) != 0) {
        why = SDL_GetError();
        return false;
    }
    return writeFile(path, png, why);
}

bool SoftwareCanvas::savePng(const std::string& path) const {
    std::string why;
    if (savePng(path, why)) return true;
    logLine("render: cannot write " + path + ": " + why);
    return false;
}

Pixel SoftwareCanvas::pixel(int x, int y) const {
    Pixel p;
    if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height) return p;
    // The pitch is the length of a row in bytes and may include padding, so rows are found through
    // it and not through the width. The 32-bit format then allows indexing the row by whole
    // pixels.
    const auto* row =
        static_cast<const Uint8*>(m_surface->pixels) + static_cast<ptrdiff_t>(y) * m_surface->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    SDL_GetRGBA(value, m_surface->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

void installImageProbe() {
    // What a file gave, failures included: a bad file is shown by many objects, and trying it
    // again for each would cost a decode each time.
    struct Known {
        timespec stamp{};
        int w = 0, h = 0;
        bool ok = false;
        std::string why;
    };
    // Held by the probe itself through the capture, so the results live as long as the probe is
    // installed.
    auto known = std::make_shared<std::unordered_map<std::string, Known>>();
    setImageSizeProbe([known](const std::string& path, Folder folder, int& w, int& h, std::string& why) {
        // The file's modification time, as the filesystem library reads it, without building a
        // path object for every picture the course makes.
        struct stat st {};
        // A file that cannot be examined is not recorded, so it is found as soon as it appears.
        if (::stat(path.c_str(), &st) != 0) return false;
#ifdef __APPLE__
        const timespec stamp = st.st_mtimespec;
#else
        const timespec stamp = st.st_mtim;
#endif
        auto it = known->find(path);
        // A file rewritten since the last look has another time stamp and is decoded afresh, which
        // also gives a file that once failed a new chance.
        if (it == known->end() || it->second.stamp.tv_sec != stamp.tv_sec ||
            it->second.stamp.tv_nsec != stamp.tv_nsec) {
            Known k{stamp, 0, 0, false, {}};
            if (SDL_Surface* s = decodeImage(path, folder, k.why)) {
                k = {stamp, s->w, s->h, true, {}};
                SDL_FreeSurface(s);
            }
            it = known->insert_or_assign(path, k).first;
        }
        w = it->second.w;
        h = it->second.h;
        why = it->second.why;
        return it->second.ok;
    });
}

bool installMediaBackends(const Settings& settings) {
    installImageProbe();
    // The result speaks for the fonts alone; installing the image probe reports nothing.
    return installFonts(settings);
}

} // namespace platform
