// Riders on bicycles and the round rider badges: one figure drawn with many looks.
#include "Art.hpp"

#include <cmath>

namespace assetgen {

namespace {

// RiderLook stores these values as a plain int. Sunglasses and RiceBallHelmet are drawn by the
// rider and portrait code as part of the face and helmet; Cap has no shape in drawAccessory and
// falls to its default case.
enum Accessory {
    None = 0,
    Sunglasses = 1,
    RiceBallHelmet = 2,
    Leaf = 3,
    Crown = 4,
    Cap = 5,
    Bow = 6,
    Horns = 7,
    CatEars = 8,
    Headband = 9,
    Crest = 10,
    Antenna = 11,
};

// Hue is in degrees and wraps both ways; s and v run from 0 to 1. c is the strongest channel
// before the shift, x the second, and m lifts all three. For example (22.5, 0.45, 0.95) gives c =
// 0.4275, x = 0.160, m = 0.5225, so about (0.95, 0.68, 0.52).
Rgb hsv(double h, double s, double v) {
    h = std::fmod(h, 360.0);
    if (h < 0) h += 360;
    double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0, 2) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    if (h < 60)
        r = c, g = x;
    else if (h < 120)
        r = x, g = c;
    else if (h < 180)
        g = c, b = x;
    else if (h < 240)
        g = x, b = c;
    else if (h < 300)
        r = x, b = c;
    else
        r = c, b = x;
    return {r + m, g + m, b + m};
}

// lookForRival picks from this table and kHairs with the literal last indexes 3 and 7, so a change
// of length must be made there too. Reordering entries recolours existing riders.
const Rgb kSkins[] = {Rgb::hex(0xffdbb8), Rgb::hex(0xf3c08f), Rgb::hex(0xd29a68), Rgb::hex(0x9a6643)};
const Rgb kHairs[] = {Rgb::hex(0x2b1d14), Rgb::hex(0x5a3a22), Rgb::hex(0x9c6b30), Rgb::hex(0xe0b04a),
                      Rgb::hex(0x222a4a), Rgb::hex(0xd45050), Rgb::hex(0x6b4fa0), Rgb::hex(0xe6e6e6)};
const Rgb kKit[] = {pal::red,    pal::orange, pal::gold, pal::green, pal::teal,  pal::blue,
                    pal::purple, pal::pink,   pal::navy, pal::white, pal::brown, pal::darkGreen};

// Spokes stop at radius 20 and the tyre is stroked after them, covering radii 18 to 26, so their
// ends are hidden. With the hub at y = 122 the tyre touches the ground at 122 + 26 = 148.
void drawWheel(Canvas& c, double x, double y) {
    c.circle(x, y, 22);
    c.fill(pal::white.alpha(0.55));
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3 + 0.3;
        c.line(x, y, x + 20 * std::cos(a), y + 20 * std::sin(a), pal::grey, 2.5);
    }
    c.circle(x, y, 22);
    c.stroke(pal::ink, 8);
    c.circle(x, y, 4.5);
    c.fillStroke(pal::lightGrey, 2.5);
}

// Offsets and line widths are multiples of r, so the same shapes fit the small rider head (r = 16)
// and the badge head (r = 44). y grows downwards, so hy minus something lies above the head
// centre. Crown, leaf and horns have fixed colours; the others take `colour`.
void drawAccessory(Canvas& c, int kind, double hx, double hy, double r, const Rgb& colour) {
    // hx, hy: head centre; r: head radius. The rider faces right.
    switch (kind) {
    case Sunglasses: drawSunglasses(c, hx + r * 0.45, hy - r * 0.1, r * 1.2, pal::ink, pal::ink); break;
    case Crown:
        c.poly({{hx - r * 0.8, hy - r * 1.05},
                {hx - r * 0.85, hy - r * 1.75},
                {hx - r * 0.4, hy - r * 1.35},
                {hx, hy - r * 1.9},
                {hx + r * 0.4, hy - r * 1.35},
                {hx + r * 0.85, hy - r * 1.75},
                {hx + r * 0.8, hy - r * 1.05}});
        c.fillStroke(pal::gold, r * 0.16);
        c.circle(hx, hy - r * 1.25, r * 0.14);
        c.fill(pal::red);
        break;
    case Leaf:
        c.line(hx, hy - r * 1.1, hx + r * 0.1, hy - r * 1.6, pal::darkGreen, r * 0.16);
        c.ellipse(hx + r * 0.45, hy - r * 1.7, r * 0.42, r * 0.2);
        c.fillStroke(pal::green, r * 0.12);
        c.ellipse(hx - r * 0.3, hy - r * 1.62, r * 0.32, r * 0.16);
        c.fillStroke(pal::green.lighter(0.2), r * 0.12);
        break;
    case Bow:
        c.poly({{hx - r * 0.2, hy - r * 1.15}, {hx - r * 0.9, hy - r * 1.55}, {hx - r * 0.9, hy - r * 0.85}});
        c.fillStroke(colour, r * 0.12);
        c.poly({{hx - r * 0.2, hy - r * 1.15}, {hx + r * 0.5, hy - r * 1.55}, {hx + r * 0.5, hy - r * 0.85}});
        c.fillStroke(colour, r * 0.12);
        c.circle(hx - r * 0.2, hy - r * 1.15, r * 0.2);
        c.fillStroke(colour.darker(0.2), r * 0.1);
        break;
    case Horns:
        // s mirrors the triangle about the head's centre line. With hx = 126 and r = 16 the tips
        // land at x = 110.8 and 141.2.
        for (int s : {-1, 1}) {
            c.poly({{hx + s * r * 0.35, hy - r * 1.0},
                    {hx + s * r * 0.95, hy - r * 1.75},
                    {hx + s * r * 0.75, hy - r * 0.9}});
            c.fillStroke(pal::red, r * 0.12);
        }
        break;
    case CatEars:
        for (int s : {-1, 1}) {
            c.poly({{hx + s * r * 0.15, hy - r * 1.1},
                    {hx + s * r * 0.75, hy - r * 1.7},
                    {hx + s * r * 0.85, hy - r * 0.85}});
            c.fillStroke(colour, r * 0.12);
        }
        break;
    case Headband:
        // The band is 2.04 r wide, a little more than the head, so it wraps past both edges. The
        // loose end goes on the left, which is the back of a rider facing right.
        c.rect(hx - r * 1.02, hy - r * 0.62, r * 2.04, r * 0.32);
        c.fillStroke(colour, r * 0.1);
        c.poly({{hx - r * 0.95, hy - r * 0.5}, {hx - r * 1.6, hy - r * 0.2}, {hx - r * 1.5, hy - r * 0.75}});
        c.fillStroke(colour, r * 0.1);
        break;
    case Crest:
        c.poly({{hx - r * 0.6, hy - r * 1.05},
                {hx - r * 0.3, hy - r * 1.7},
                {hx, hy - r * 1.2},
                {hx + r * 0.3, hy - r * 1.75},
                {hx + r * 0.6, hy - r * 1.05}});
        c.fillStroke(colour, r * 0.12);
        break;
    case Antenna:
        c.line(hx, hy - r * 1.1, hx + r * 0.3, hy - r * 1.9, pal::ink, r * 0.12);
        c.circle(hx + r * 0.3, hy - r * 1.95, r * 0.25);
        c.fillStroke(colour, r * 0.1);
        break;
    default: break;
    }
}

// Must run after the face and hair, which it partly covers. The rice-ball shape replaces the
// ordinary shell and returns early, so look.helmet and look.stripe have no effect with it.
void drawHelmet(Canvas& c, double hx, double hy, double r, const RiderLook& look) {
    cairo_t* cr = c.cr();
    if (look.accessory == RiceBallHelmet) {
        // A rice-ball helmet: white rounded triangle with a strip of nori.
        c.poly({{hx - r * 1.2, hy - r * 0.2}, {hx, hy - r * 1.75}, {hx + r * 1.2, hy - r * 0.2}});
        // The outline is stroked first and the path kept, so the white fill then hides its inner
        // half. At r = 16 the line is 8 wide and 4 of it stay visible outside the triangle.
        cairo_set_line_width(cr, r * 0.5);
        c.source(pal::ink);
        cairo_stroke_preserve(cr);
        c.fill(pal::white);
        c.rect(hx - r * 0.45, hy - r * 0.7, r * 0.9, r * 0.55);
        c.fill(pal::ink);
        return;
    }
    // cairo_arc draws a line from the current point if there is one, so the path is emptied first.
    // With y downwards, angles from pi to 2 pi run over the top of the head; closing the path adds
    // the straight lower edge.
    cairo_new_path(cr);
    cairo_arc(cr, hx, hy - r * 0.15, r * 1.12, M_PI * 1.05, M_PI * 1.98);
    cairo_close_path(cr);
    c.fillStroke(look.helmet, r * 0.25);
    cairo_new_path(cr);
    cairo_arc(cr, hx, hy - r * 0.15, r * 0.75, M_PI * 1.3, M_PI * 1.7);
    c.stroke(look.stripe, r * 0.22);
    // Visor at the front.
    c.poly({{hx + r * 0.95, hy - r * 0.35}, {hx + r * 1.45, hy - r * 0.3}, {hx + r * 1.05, hy - r * 0.6}});
    c.fillStroke(look.helmet.darker(0.2), r * 0.15);
}

} // namespace

// (cx, cy) is the middle of the pair and w the full width. Two lenses of 0.42 w leave a gap of
// 0.16 w that the bridge line spans: for w = 20, lenses of 8.4 and a gap of 3.2.
void drawSunglasses(Canvas& c, double cx, double cy, double w, const Rgb& frame, const Rgb& lens) {
    double lw = w * 0.42, lh = w * 0.3;
    c.roundRect(cx - w / 2, cy - lh / 2, lw, lh, lh * 0.45);
    c.fillStroke(lens, w * 0.07, frame);
    c.roundRect(cx + w / 2 - lw, cy - lh / 2, lw, lh, lh * 0.45);
    c.fillStroke(lens, w * 0.07, frame);
    c.line(cx - w / 2 + lw, cy - lh * 0.2, cx + w / 2 - lw, cy - lh * 0.2, frame, w * 0.08);
    // Glint.
    c.line(cx - w / 2 + lw * 0.25, cy - lh * 0.15, cx - w / 2 + lw * 0.45, cy - lh * 0.3,
           pal::white.alpha(0.85), w * 0.05);
    c.line(cx + w / 2 - lw * 0.75, cy - lh * 0.15, cx + w / 2 - lw * 0.55, cy - lh * 0.3,
           pal::white.alpha(0.85), w * 0.05);
}

void drawOnigiri(Canvas& c, double cx, double cy, double s, const Rgb& filling) {
    cairo_t* cr = c.cr();
    c.poly({{cx - s * 0.42, cy + s * 0.3}, {cx, cy - s * 0.4}, {cx + s * 0.42, cy + s * 0.3}});
    cairo_set_line_width(cr, s * 0.22);
    c.source(pal::ink);
    cairo_stroke_preserve(cr);
    c.fill(pal::white);
    c.poly({{cx - s * 0.42, cy + s * 0.3}, {cx, cy - s * 0.4}, {cx + s * 0.42, cy + s * 0.3}});
    cairo_set_line_width(cr, s * 0.14);
    c.source(pal::white);
    cairo_stroke(cr);
    c.rect(cx - s * 0.2, cy + s * 0.02, s * 0.4, s * 0.36);
    c.fill(pal::ink);
    c.circle(cx, cy - s * 0.08, s * 0.09);
    c.fill(filling);
}

// Painted from back to front: far leg, wheels, frame, body, near leg, arm, head, helmet,
// accessory. Moving a step changes what overlaps what. Coordinates are fixed to the 200 x 200
// frame, so a caller wanting another size has to scale the result.
void drawRider(Canvas& c, const RiderLook& look) {
    // Joints shared by several tubes: rear and front hubs, then crank, seat, frame head and
    // handlebar. The hip, shoulder and head follow below. Moving one point moves the tubes that
    // meet there, but knees, feet and elbow are literals and must be adjusted by hand.
    const double Rx = 60, Ry = 122, Fx = 142, Fy = 122;
    const double Cx = 98, Cy = 122, Sx = 86, Sy = 84, Hx = 128, Hy = 80, Bx = 140, By = 70;
    const double hipX = 88, hipY = 74, shX = 114, shY = 48, hdX = 126, hdY = 32, hdR = 16;
    // A darker shade keeps the far leg distinct from the near one, which has the same trousers.
    Rgb farLeg = look.pants.darker(0.3);
    // Far leg behind the bicycle.
    c.tube(hipX, hipY, 106, 88, farLeg, 11, 3);
    c.tube(106, 88, 90, 111, farLeg, 10, 3);
    c.tube(90, 111, 96, 111, pal::ink, 8, 0);
    drawWheel(c, Rx, Ry);
    drawWheel(c, Fx, Fy);
    // Frame: rear triangle, top and down tubes, fork, seat post and bars.
    c.tube(Rx, Ry, Sx, Sy, look.bike, 7, 3);
    c.tube(Rx, Ry, Cx, Cy, look.bike, 7, 3);
    c.tube(Sx, Sy, Cx, Cy, look.bike, 8, 3);
    c.tube(Sx, Sy, Hx, Hy, look.bike, 8, 3);
    c.tube(Cx, Cy, Hx, Hy, look.bike, 8, 3);
    c.tube(Hx, Hy, Fx, Fy, look.bike.darker(0.15), 7, 3);
    c.tube(Hx, Hy, Bx, By, pal::ink, 6, 0);
    c.tube(Bx, By, Bx + 6, By + 4, pal::ink, 6, 0);
    c.tube(Sx - 2, Sy - 2, Sx - 4, Sy - 10, pal::ink, 5, 0);
    c.roundRect(Sx - 16, Sy - 15, 22, 7, 3.5);
    c.fill(pal::ink);
    c.circle(Cx, Cy, 9);
    c.fillStroke(pal::lightGrey, 3);
    // Torso, near leg and arm.
    c.tube(hipX, hipY, shX, shY, look.jersey, 20, 3.5);
    c.line(hipX + 3, hipY - 4, shX - 2, shY + 3, look.stripe.alpha(0.9), 4);
    c.tube(hipX, hipY, 112, 96, look.pants, 12, 3);
    c.tube(112, 96, 106, 133, look.pants, 11, 3);
    c.tube(104, 134, 114, 134, pal::ink, 8, 0);
    c.tube(shX, shY, 128, 62, look.jersey, 9, 3);
    c.tube(128, 62, Bx, By, look.skin, 7, 3);
    // Head.
    c.circle(hdX, hdY, hdR);
    c.fillStroke(look.skin, 4);
    // Hair at the back of the head under the helmet.
    c.ellipse(hdX - 10, hdY + 2, 7, 9);
    c.fill(look.hair);
    // Glasses take the place of the eye and brow, which is why the accessory step at the end
    // leaves them out.
    if (look.accessory == Sunglasses) {
        drawSunglasses(c, hdX + 8, hdY - 1, 20, pal::ink, pal::ink);
    } else {
        c.circle(hdX + 8, hdY - 2, 2.8);
        c.fill(look.menacing ? pal::red : pal::ink);
        // The front end of the brow sits at y = 25 normally and at 28 when menacing, against 24 at
        // the back, so it tilts down into a frown.
        c.line(hdX + 5, hdY - 8, hdX + 12, hdY - 7 + (look.menacing ? 3 : 0), pal::ink, 2.5);
    }
    // Mouth.
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), hdX + 9, hdY + 6, 4, 0.2, 1.6);
    c.stroke(pal::ink, 2.2);
    drawHelmet(c, hdX, hdY, hdR, look);
    // These two kinds are already on the picture by now, as glasses over the eye and as the helmet
    // itself.
    if (look.accessory != Sunglasses && look.accessory != RiceBallHelmet)
        drawAccessory(c, look.accessory, hdX, hdY - 2, hdR, look.stripe);
}

// Colours and accessory come from `look`; hair style, helmet, eyes, cheeks and mouth come from
// `seed`. The same arguments therefore give the same face. The draws from rng happen in sequence,
// so adding or moving one alters the features picked after it.
void drawPortrait(Canvas& c, const RiderLook& look, double size, const Rgb& back, uint64_t seed) {
    Rng rng(seed);
    cairo_t* cr = c.cr();
    c.save();
    // Everything below is laid out on a 180-unit square. At size 90 the scale is 0.5, so the
    // 84-unit disc comes out with radius 42.
    c.scale(size / 180.0, size / 180.0);
    c.circle(90, 90, 84);
    c.fill(back);
    // A second save, inside the scaled one, so the clip can be dropped on its own. The clip keeps
    // rays, shoulders and accessories inside the disc.
    c.save();
    c.circle(90, 90, 84);
    cairo_clip(cr);
    // Rays behind for a little life.
    for (int i = 0; i < 12; i += 2) {
        // Stepping i by 2 gives six wedges of 30 degrees with equal gaps: 0 to 30, 60 to 90 and so
        // on. Their points lie 140 out, so the straight outer edges fall beyond the clip and the
        // wedges end on the circle.
        double a0 = i * M_PI / 6, a1 = (i + 1) * M_PI / 6;
        c.poly({{90, 90},
                {90 + 140 * std::cos(a0), 90 + 140 * std::sin(a0)},
                {90 + 140 * std::cos(a1), 90 + 140 * std::sin(a1)}});
        c.fill(back.lighter(0.18));
    }
    // Shoulders in the jersey.
    c.ellipse(90, 186, 72, 50);
    c.fillStroke(look.jersey, 6);
    c.line(60, 150, 120, 150, look.stripe, 6);
    c.rect(78, 118, 24, 22);
    c.fillStroke(look.skin, 5);
    // Picked even when a helmet will cover the hair, since style 3 still shows behind it. On the
    // next line a rice-ball look skips the chance draw altogether, so its later picks come from an
    // earlier place in the sequence.
    int hairStyle = rng.pick(0, 5);
    bool helmet = look.accessory == RiceBallHelmet || rng.chance(0.35);
    // Drawn before the head so that the face covers its middle and hair is left showing at the
    // sides.
    if (hairStyle == 3) { // long hair behind the head
        c.roundRect(46, 70, 88, 82, 30);
        c.fillStroke(look.hair, 5);
    }
    c.circle(90, 88, 44);
    c.fillStroke(look.skin, 6);
    // Ears.
    for (int s : {-1, 1}) {
        c.ellipse(90 + s * 44, 92, 7, 10);
        c.fillStroke(look.skin, 4);
    }
    if (!helmet) {
        // Styles without a case of their own, including long hair, get the plain cap of hair in
        // the default branch.
        switch (hairStyle) {
        case 1: // spiky
            c.poly({{44, 84},
                    {40, 52},
                    {58, 62},
                    {62, 34},
                    {80, 52},
                    {92, 28},
                    {102, 52},
                    {122, 34},
                    {124, 60},
                    {142, 54},
                    {136, 84},
                    {120, 64},
                    {60, 64}});
            c.fillStroke(look.hair, 5);
            break;
        case 2: // bob
            cairo_new_path(cr);
            // One closed outline: over the top from x = 42 to 138, down to y = 110 on the right,
            // up the inner edge, across the fringe at y = 70, and down and back on the left.
            cairo_arc(cr, 90, 84, 48, M_PI, 2 * M_PI);
            cairo_line_to(cr, 138, 110);
            cairo_line_to(cr, 126, 110);
            cairo_line_to(cr, 122, 70);
            cairo_line_to(cr, 58, 70);
            cairo_line_to(cr, 54, 110);
            cairo_line_to(cr, 42, 110);
            cairo_close_path(cr);
            c.fillStroke(look.hair, 5);
            break;
        case 4: // side tail
            c.ellipse(142, 70, 14, 24);
            c.fillStroke(look.hair, 5);
            // The tail is an addition to the plain cap, so control runs on to draw that as well,
            // over the tail's inner edge.
            [[fallthrough]];
        default:
            cairo_new_path(cr);
            cairo_arc(cr, 90, 82, 46, M_PI * 1.02, M_PI * 1.98);
            // The curve runs back from right to left as the hairline and ends near the arc's
            // start, leaving closing the path a short join.
            cairo_curve_to(cr, 120, 58, 70, 74, 46, 76);
            cairo_close_path(cr);
            c.fillStroke(look.hair, 5);
            break;
        }
    } else if (look.accessory == RiceBallHelmet) {
        c.poly({{34, 84}, {90, 18}, {146, 84}});
        cairo_set_line_width(cr, 18);
        c.source(pal::ink);
        cairo_stroke_preserve(cr);
        c.fill(pal::white);
        c.rect(72, 50, 36, 26);
        c.fill(pal::ink);
    } else {
        cairo_new_path(cr);
        // The shell's flat lower edge is at y = 80, hidden by the brim drawn last, which spans 72
        // to 84.
        cairo_arc(cr, 90, 80, 50, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        c.fillStroke(look.helmet, 6);
        c.line(90, 34, 90, 78, look.stripe, 9);
        c.roundRect(36, 72, 108, 12, 6);
        c.fillStroke(look.helmet.darker(0.2), 4);
    }
    // Face.
    int eyes = rng.pick(0, 3);
    // The eye style has been drawn from rng by this point, so wearing glasses does not shift the
    // cheek and mouth picks below.
    if (look.accessory == Sunglasses) {
        drawSunglasses(c, 90, 94, 78, pal::ink, pal::ink);
    } else if (eyes == 1) { // happy arcs
        for (int s : {-1, 1}) {
            cairo_new_path(cr);
            cairo_arc(cr, 90 + s * 17, 98, 7, M_PI * 1.1, M_PI * 1.9);
            c.stroke(pal::ink, 5);
        }
    } else {
        for (int s : {-1, 1}) {
            c.ellipse(90 + s * 17, 96, 5, 7);
            c.fill(look.menacing ? pal::red : pal::ink);
            c.circle(90 + s * 17 + 1.5, 93, 1.8);
            c.fill(pal::white);
        }
        // A menacing look gets these brows whichever open-eye style was picked. The outer ends are
        // at y = 80 and the inner ones at 85, so they slope towards the nose.
        if (eyes == 2 || look.menacing) { // determined brows
            c.line(66, 80, 82, 85, pal::ink, 5);
            c.line(114, 80, 98, 85, pal::ink, 5);
        }
    }
    if (rng.chance(0.6)) {
        for (int s : {-1, 1}) {
            c.ellipse(90 + s * 28, 110, 8, 5);
            c.fill(pal::pink.alpha(0.55));
        }
    }
    int mouth = rng.pick(0, 3);
    // Two values share the smile, leaving one each for the open mouth and the straight line.
    if (mouth == 0 || mouth == 3) {
        cairo_new_path(cr);
        cairo_arc(cr, 90, 108, 12, 0.25 * M_PI, 0.75 * M_PI);
        c.stroke(pal::ink, 5);
    } else if (mouth == 1) {
        cairo_new_path(cr);
        cairo_move_to(cr, 76, 110);
        cairo_line_to(cr, 104, 110);
        // The arc starts at (104, 110), where the line ended, and sweeps underneath to (76, 110),
        // so the shape is a half disc with no stray join.
        cairo_arc(cr, 90, 110, 14, 0, M_PI);
        cairo_close_path(cr);
        c.fillStroke(pal::red.darker(0.3), 4);
    } else {
        c.line(80, 116, 100, 116, pal::ink, 5);
    }
    // Anchored at y = 96, below the head centre at 88, to keep tall pieces in the disc, whose top
    // is y = 6. The crown's middle tip lands at 96 - 1.9 * 44 = 12.4; measured from 88 it would
    // reach 4.4 and be clipped.
    if (look.accessory != Sunglasses && look.accessory != RiceBallHelmet)
        drawAccessory(c, look.accessory, 90, 96, 44, look.stripe);
    // Ends the clip before the rim is stroked; otherwise the outer half of the 7-unit line would
    // be cut off.
    c.restore();
    c.circle(90, 90, 84);
    c.stroke(pal::ink, 7);
    c.restore();
}

// The look depends on k alone, which keeps a rival's badge and full figure in the same colours. k
// is widened before the multiplication, so the product is not computed in int. Adding a draw in
// the middle changes what follows for existing rivals.
RiderLook lookForRival(int k) {
    Rng rng(static_cast<uint64_t>(k) * 7919u + 17u);
    RiderLook l;
    int n = sizeof(kKit) / sizeof(kKit[0]);
    l.jersey = kKit[rng.pick(0, n - 1)];
    // Redraws until the bicycle differs from the jersey, so kKit must hold at least two distinct
    // colours or this never ends.
    do {
        l.bike = kKit[rng.pick(0, n - 1)];
    } while (l.bike.r == l.jersey.r && l.bike.g == l.jersey.g && l.bike.b == l.jersey.b);
    l.helmet = kKit[rng.pick(0, n - 1)];
    l.stripe = rng.chance(0.5) ? pal::white : pal::yellow;
    l.pants = rng.chance(0.6) ? pal::navy : pal::ink.lighter(0.15);
    l.skin = kSkins[rng.pick(0, 3)];
    l.hair = kHairs[rng.pick(0, 7)];
    const int accessories[] = {None,    None,  None,    Cap,        Headband, Bow,
                               CatEars, Crest, Antenna, Sunglasses, Leaf};
    // The upper bound 10 is the last index of the table above. Repeated None entries make a bare
    // head more likely, and Cap is turned into None just below, so four of the eleven slots end up
    // without an accessory.
    l.accessory = accessories[rng.pick(0, 10)];
    if (l.accessory == Cap) l.accessory = None;
    return l;
}

namespace {

// Integer division gives six consecutive rivals one backdrop, and the hue moves 22.5 degrees per
// group: k = 1 to 6 gives 0, k = 7 to 12 gives 22.5. After 16 groups, at k = 97, it reaches 360
// and starts over.
Rgb rivalBack(int k) { return hsv(((k - 1) / 6) * 7.5 * 3.0, 0.45, 0.95); }

// Base looks that the costume functions below start from, using numbers 5 to 9, so an edit here
// spreads to those costumes. Fields a case does not set keep the RiderLook defaults. A number
// without a case gets the purple look with the crown.
RiderLook bikeLook(int bike) {
    RiderLook l;
    switch (bike) {
    case 1:
        l.bike = pal::red;
        l.jersey = pal::blue;
        l.helmet = pal::yellow;
        break;
    case 2:
        l.bike = pal::gold;
        l.jersey = pal::white;
        l.helmet = pal::gold;
        l.stripe = pal::red;
        break;
    case 3:
        l.bike = pal::green;
        l.jersey = pal::yellow;
        l.helmet = pal::green;
        l.accessory = Leaf;
        break;
    case 4:
        l.bike = pal::brown;
        l.jersey = pal::orange;
        l.helmet = pal::tan;
        l.accessory = Headband;
        break;
    case 5:
        l.bike = pal::pink;
        l.jersey = pal::purple;
        l.helmet = pal::pink;
        l.accessory = Bow;
        break;
    case 6:
        l.bike = pal::teal;
        l.jersey = pal::ink.lighter(0.1);
        l.helmet = pal::gold;
        l.accessory = Sunglasses;
        break;
    case 7:
        l.bike = pal::red;
        l.jersey = pal::white;
        l.stripe = pal::red;
        l.accessory = RiceBallHelmet;
        break;
    case 8:
        l.bike = pal::darkGreen;
        l.jersey = pal::green;
        l.helmet = pal::green.lighter(0.3);
        l.accessory = Leaf;
        break;
    default:
        l.bike = pal::purple;
        l.jersey = pal::navy;
        l.helmet = pal::purple;
        l.accessory = Crown;
        break;
    }
    return l;
}

// Costumes count from 1 and repeat after 11, so costume 12 looks like costume 1. The helmet takes
// the colour three places further on, wrapping round: costume 10 has i = 9, a blue jersey and,
// from index 12 % 11 = 1, a pink helmet.
RiderLook pelbrixLook(int costume) {
    RiderLook l = bikeLook(5);
    const Rgb jerseys[] = {pal::purple, pal::pink, pal::sky, pal::yellow, pal::green, pal::orange,
                           pal::white,  pal::teal, pal::red, pal::blue,   pal::gold};
    const int acc[] = {Bow, CatEars, Antenna, Crown, Bow, Crest, CatEars, Antenna, Headband, Bow, Crown};
    int i = (costume - 1) % 11;
    l.jersey = jerseys[i];
    l.helmet = jerseys[(i + 3) % 11];
    l.stripe = i % 2 ? pal::white : pal::pink;
    l.accessory = acc[i];
    return l;
}

// Numbers outside 1 to 4 keep the base look unchanged. The bicycle uses the entry two places after
// the jersey, so the two never share an entry: n = 3 gives a pink jersey and a darkened orange
// bicycle.
RiderLook vostrelLook(int n) {
    RiderLook l = bikeLook(6);
    const Rgb jerseys[] = {pal::orange, pal::blue, pal::pink, pal::green};
    if (n >= 1 && n <= 4) {
        l.jersey = jerseys[n - 1];
        l.bike = jerseys[(n + 1) % 4].darker(0.1);
        l.helmet = pal::white;
        l.skin = kSkins[n % 4];
    }
    return l;
}

RiderLook solvickLook(int level) {
    RiderLook l = bikeLook(7);
    // Handled before the table lookup, where level - 1 would give a negative index.
    if (level == 0) { // the Solvick rival
        l.jersey = pal::ink.lighter(0.1);
        l.bike = pal::navy;
        l.stripe = pal::red;
        return l;
    }
    const Rgb jerseys[] = {pal::white, pal::red,  pal::orange, pal::yellow, pal::green,
                           pal::teal,  pal::blue, pal::purple, pal::pink,   pal::gold};
    // Jerseys repeat after ten levels, so level 11 is white again, but the stripe stays gold from
    // level 8 upwards.
    l.jersey = jerseys[(level - 1) % 10];
    l.stripe = level >= 8 ? pal::gold : pal::red;
    return l;
}

RiderLook wumbelLook(int level) {
    RiderLook l = bikeLook(8);
    const Rgb jerseys[] = {pal::green, pal::darkGreen, pal::teal, pal::yellow, pal::orange,
                           pal::brown, pal::sky,       pal::pink, pal::gold,   pal::gold};
    l.jersey = jerseys[(level - 1) % 10];
    // The green helmet pales with the level, from a lightening of 0.25 at level 1 to 0.6 at level
    // 8, and turns gold from 9.
    l.helmet = level >= 9 ? pal::gold : pal::green.lighter(0.2 + 0.05 * level);
    return l;
}

// The jersey cycles through eight colours while skin and hair are fixed, so the levels read as one
// person in different kit.
RiderLook lunboLook(int level) {
    RiderLook l = bikeLook(9);
    const Rgb jerseys[] = {pal::navy, pal::purple, pal::blue,   pal::teal,
                           pal::pink, pal::red,    pal::orange, pal::gold};
    l.jersey = jerseys[(level - 1) % 8];
    l.stripe = level >= 5 ? pal::gold : pal::white;
    l.skin = kSkins[1];
    l.hair = kHairs[6];
    return l;
}

// `look` is captured by value because the registry keeps the drawing function after this call
// returns. It is evaluated when the picture is drawn, with that file's captures, and the supplied
// Rng is unused, so the result depends on the file name alone.
void riderFrame(ArtRegistry& reg, const std::string& pattern, std::function<RiderLook(const Groups&)> look) {
    reg.add(pattern, [look](Canvas& c, const Groups& g, Rng&) { drawRider(c, look(g)); });
}

} // namespace

// In the patterns group 1 is the number in the file name. The registry wants the whole path to
// match and takes the first hit, so a new pattern overlapping an earlier one has to be registered
// before it.
void addCharacterArt(ArtRegistry& reg) {
    riderFrame(reg, R"(images/rider([1-4])\.png)", [](const Groups& g) { return bikeLook(num(g, 1)); });
    riderFrame(reg, R"(images/rider\.png)", [](const Groups&) {
        RiderLook l;
        l.bike = pal::grey;
        l.jersey = pal::teal;
        l.helmet = pal::white;
        l.stripe = pal::teal;
        return l;
    });
    riderFrame(reg, R"(images/enemy\.png)", [](const Groups&) {
        RiderLook l;
        l.bike = pal::ink.lighter(0.2);
        l.jersey = pal::purple.darker(0.35);
        l.pants = pal::ink;
        l.helmet = pal::black.lighter(0.15);
        l.stripe = pal::red;
        l.skin = Rgb::hex(0xb8c2d6);
        l.accessory = Horns;
        l.menacing = true;
        return l;
    });
    riderFrame(reg, R"(images/rider_pelbrix(\d+)\.png)",
               [](const Groups& g) { return pelbrixLook(num(g, 1)); });
    riderFrame(reg, R"(images/rider_vostrel(\d+)\.png)",
               [](const Groups& g) { return vostrelLook(num(g, 1)); });
    riderFrame(reg, R"(images/vostrel_map_char\.png)", [](const Groups&) { return vostrelLook(1); });
    riderFrame(reg, R"(images/rider_solvick(\d+)\.png)",
               [](const Groups& g) { return solvickLook(num(g, 1)); });
    // rider_wumbel0 is the level-up dialog's plain picture: the first costume.
    riderFrame(reg, R"(images/rider_wumbel(\d+)\.png)",
               [](const Groups& g) { return wumbelLook(std::max(num(g, 1), 1)); });
    riderFrame(reg, R"(images/lunbo/rider_lunbo(\d+)\.png)",
               [](const Groups& g) { return lunboLook(num(g, 1)); });
    riderFrame(reg, R"(images/zenri/zenri(\d+)\.png)",
               [](const Groups& g) { return lookForRival(num(g, 1)); });

    reg.add(R"(images/rival/rival(\d+)\.png)", [](Canvas& c, const Groups& g, Rng&) {
        int k = num(g, 1);
        drawPortrait(c, lookForRival(k), c.width(), rivalBack(k), static_cast<uint64_t>(k) * 104729u);
    });
    reg.add(R"(images/lunbo/rival(\d+)\.png)", [](Canvas& c, const Groups& g, Rng&) {
        int lv = num(g, 1);
        // The seed is constant, so the face stays the same across levels while the backdrop
        // lightens from 0.40 at level 1 to 0.75 at level 8.
        drawPortrait(c, lunboLook(lv), c.width(), pal::purple.lighter(0.35 + 0.05 * lv), 9001);
    });
    reg.add(R"(images/player(\d+)\.png)", [](Canvas& c, const Groups& g, Rng&) {
        int b = num(g, 1);
        drawPortrait(c, bikeLook(b), c.width(), bikeLook(b).bike.lighter(0.45), 500 + b);
    });
    // The Pelbrix rider cheering in the corners of the charity notice.
    reg.add(R"(images/levelup_pelbrix(\d+)\.png)", [](Canvas& c, const Groups& g, Rng&) {
        const double s = c.width();
        c.star(s / 2, s / 2, s / 2 - 4, s / 2 - 22, 14);
        c.fillStroke(pal::yellow, 4, pal::orange);
        // drawRider works in fixed 200 x 200 coordinates, so the figure is drawn on its own canvas
        // and pasted at 0.8, 160 units wide. On a canvas 200 wide it lands at x = 20, y = 8.
        Canvas rider(200, 200);
        drawRider(rider, pelbrixLook(num(g, 1)));
        c.paintCanvas(rider, (s - 200 * 0.8) / 2, s * 0.04, 0.8);
    });
    reg.add(R"(images/playerBg\.png)", [](Canvas& c, const Groups&, Rng&) {
        double s = c.width();
        // Half of the 6-unit outline lies outside the circle, so the 4-unit inset leaves 1 unit
        // clear at the canvas edge.
        c.circle(s / 2, s / 2, s / 2 - 4);
        c.fillStroke(pal::cream, 6);
        c.circle(s / 2, s / 2, s / 2 - 14);
        c.stroke(pal::pink, 5);
    });
}

} // namespace assetgen
