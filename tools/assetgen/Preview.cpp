// A mock-up of a run screen built from the generated pictures at the scales the game uses,
// for checking by eye that the main objects read clearly in play.
#include "Art.hpp"
#include "Manifest.hpp"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace assetgen {

// The caller owns the returned picture; Mock keeps it in its cache.
std::unique_ptr<Canvas> renderEntry(const ArtRegistry& art, const ManifestEntry& e);

namespace {

// Stamps pictures from the manifest onto one output canvas, rendering each at most once however
// often it is placed. It holds references only, so the registry, the map and the canvas must
// outlive it.
class Mock {
public:
    Mock(const ArtRegistry& art, const std::map<std::string, ManifestEntry>& byPath, Canvas& out)
        : m_art(art), m_byPath(byPath), m_out(out) {}

    // Draws images/NAME centred at (x, y) like a display object: scale, rotation, tint.
    void put(const std::string& name, double x, double y, double sx, double sy = -1, double rot = 0,
             const Rgb* tint = nullptr, double alpha = 1) {
        // A negative sy means "same as sx", which lets callers pass -1 to reach the later
        // arguments. It therefore cannot be used to flip a picture.
        if (sy < 0) sy = sx;
        Canvas* img = get(name);
        // A picture that cannot be had is left out and the rest of the scene still draws.
        if (!img) return;
        cairo_t* cr = m_out.cr();
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rot * M_PI / 180);
        cairo_scale(cr, sx, sy);
        // cairo applies the latest transform to the points first: the picture is centred on the
        // origin, then scaled, turned and moved. That makes it turn about its own middle, which
        // lands on (x, y).
        cairo_translate(cr, -img->width() / 2.0, -img->height() / 2.0);
        if (tint) {
            // The tint is worked out in a separate group so that it multiplies only the picture
            // and not the scene behind it. Popping the group also brings the normal operator back.
            cairo_push_group(cr);
            cairo_set_source_surface(cr, img->surface(), 0, 0);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
            cairo_set_source_rgba(cr, tint->r, tint->g, tint->b, 1);
            // Masking with the picture's own alpha keeps the tint off its transparent
            // surroundings. An opaque channel of 0.5 under a tint of 0.4 becomes 0.2.
            cairo_mask_surface(cr, img->surface(), 0, 0);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, alpha);
        } else {
            cairo_set_source_surface(cr, img->surface(), 0, 0);
            cairo_paint_with_alpha(cr, alpha);
        }
        cairo_restore(cr);
    }

private:
    // The cache keeps ownership, so the pointer is good for as long as the Mock lives. A null
    // render is stored too and not tried again, while a name missing from the manifest is reported
    // at each use.
    Canvas* get(const std::string& name) {
        std::string path = "images/" + name;
        auto it = m_cache.find(path);
        if (it != m_cache.end()) return it->second.get();
        auto e = m_byPath.find(path);
        if (e == m_byPath.end()) {
            std::fprintf(stderr, "preview: %s is not in the manifest\n", path.c_str());
            return nullptr;
        }
        auto& slot = m_cache[path];
        slot = renderEntry(m_art, e->second);
        return slot.get();
    }

    const ArtRegistry& m_art;
    const std::map<std::string, ManifestEntry>& m_byPath;
    Canvas& m_out;
    std::map<std::string, std::unique_ptr<Canvas>> m_cache;
};

void ground(Canvas& c, Mock& m, double x0, double x1, double y) {
    // 960 is the height of the canvas made in writePreview; the two must agree for the ground to
    // reach the bottom.
    c.rect(x0, y, x1 - x0, 960 - y);
    c.fill(pal::black);
    // Grass goes over the black, one tuft every 10 units with both ends included: 0 to 380 takes
    // 39.
    for (double x = x0; x <= x1; x += 10) m.put("ground_grass.png", x, y + 5, 0.4);
}

} // namespace

// Paints from back to front, since later pictures cover earlier ones.
void writePreview(const ArtRegistry& art, const std::map<std::string, ManifestEntry>& byPath,
                  const std::string& file) {
    Canvas c(640, 960);
    Mock m(art, byPath, c);
    m.put("background/back_1.png", 320, 480, 1);
    m.put("gimmick_sun.png", 610, 40, 0.7, -1, 20);
    // The y of the road surface, from which the objects on it are placed. The two stretches of
    // ground leave the hole between x = 380 and 530.
    const double road = 660;
    ground(c, m, 0, 380, road);
    ground(c, m, 530, 640, road);
    // A bridge over the hole, a ramp, a cannon and a spike.
    m.put("gimmick_bridge_1.png", 430, road + 12, 1);
    m.put("gimmick_bridgebom_2.png", 480, road + 40, 1, -1, 20);
    m.put("gimmick_jumpramp.png", 300, road - 12, 0.5);
    m.put("gimmick_cannon.png", 590, road - 30, 0.5);
    m.put("eff_trap.png", 350, road - 20, 0.3, -1, 180);
    // Riders: body radius 10 on the road, pictures at 0.22.
    m.put("rider1.png", 180, road - 10, 0.22);
    m.put("enemy.png", 90, road - 10, 0.22);
    m.put("zenri/zenri7.png", 250, road - 10, 0.22);
    // A chain of small gems and a big gem.
    const Rgb green = pal::gemGreen, orange = pal::gemOrange, gold = pal::gemGold, smallGold(0.5, 0.3, 0);
    const Rgb* chain[] = {&orange, &smallGold, &green};
    for (int i = 0; i < 9; ++i) {
        // Nine gems from 27 to 153 degrees, left to right. The middle one (i = 4) is highest, at
        // (230, 530), and the last is drawn at twice the scale.
        double a = M_PI * (0.15 + 0.7 * i / 8.0);
        m.put("item_score.png", 230 - 110 * std::cos(a), road - 80 - 110 * std::sin(a) + 60,
              i == 8 ? 0.2 : 0.1, -1, 0, chain[i % 3]);
    }
    m.put("item_score.png", 420, road - 70, 0.4, -1, 0, &gold);
    m.put("item_pelbrixGrow.png", 470, road - 110, 0.4);
    // Item signs with their labels.
    m.put("item_propeller.png", 560, road - 25 - 150, 0.5);
    c.text("プロペラ", 560, road - 95 - 150, 30, pal::ink, 0.5);
    m.put("item_db.png", 120, road - 40 - 150, 0.5);
    m.put("crow.png", 400, 470, 1);
    m.put("effect_smoke.png", 166, road + 5, 0.8, -1, 0, nullptr, 0.8);
    // HUD.
    m.put("frame_heart.png", 330, 62, 0.46, 0.52);
    c.text("でか玉", 260, 62, 30, pal::ink, 0.5);
    // Multiplying by black leaves only a dark silhouette, shown faintly for the second and third
    // gems.
    const Rgb dim(0, 0, 0);
    m.put("item_score.png", 340, 62, 0.7, -1, 0, &green);
    m.put("item_score.png", 388, 62, 0.7, -1, 0, &dim, 0.45);
    m.put("item_score.png", 436, 62, 0.7, -1, 0, &dim, 0.45);
    m.put("button_true.png", 50, 50, 0.5);
    // The icon shares its centre and scale with the disc drawn just before it, so together they
    // look like one button.
    m.put("button_kind_pause.png", 50, 50, 0.5);
    m.put("player1.png", 50, 170, 1);
    c.text("12,340", 180, 170, 30, pal::ink, 0.5);
    m.put("vs.png", 320, 170, 0.7);
    c.text("25,000", 450, 170, 30, pal::ink, 0.5);
    m.put("rival/rival3.png", 590, 170, 0.5);
    for (int i = 1; i <= 6; ++i) {
        m.put("rival/rival" + std::to_string(i) + ".png", 224 + 64 * i, 260, 0.3);
        if (i < 3) m.put("button_kind_close.png", 224 + 64 * i, 260, 0.6);
    }
    m.put("jumpbutton.png", 320, 750, 1, -1, 0, nullptr, 0.8);
    c.text("ゴール目指して走れ！", 320, 110, 25, pal::ink, 0.5);
    // Failure is only printed; the function returns nothing and goes on to the zoomed picture.
    if (!c.writePng(file)) std::fprintf(stderr, "preview: cannot write %s\n", file.c_str());
    // The riders' corner three times larger, to judge the small pictures.
    Canvas zoom(640, 360);
    // The offset is tripled because paintCanvas moves before it scales. Point (40, 560) lands in
    // the corner, and the view covers about 213 by 120 units, with the road at (660 - 560) * 3 =
    // 300.
    zoom.paintCanvas(c, -40 * 3, -560 * 3, 3);
    // Puts the suffix in place of the extension: "run.png" gives "run_zoom.png".
    std::string zfile = file.substr(0, file.rfind('.')) + "_zoom.png";
    if (!zoom.writePng(zfile)) std::fprintf(stderr, "preview: cannot write %s\n", zfile.c_str());
}

} // namespace assetgen
