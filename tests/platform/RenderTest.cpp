/*
 * Builds small scene trees, draws them in software and checks single pixels of the result. The
 * content is 640 × 960, so on a canvas of that size scene coordinates are pixel coordinates, which
 * is what the expected positions rely on. The image tests share a fixture that writes a
 * two-coloured picture into a resource folder and installs the probe through which image objects
 * learn their file's size. The header helpers build the opening bytes of picture files, so that
 * size limits can be tested without real pictures of that size.
 */
#include "platform/Render.hpp"
#include "platform/Font.hpp"
#include "platform/ImageFile.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "support/HeadlessEnv.hpp"
#include "support/Hostile.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace platform;

// Compares colour only, each channel from 0 to 255. The tolerance absorbs rounding: an alpha of
// 0.25 over black gives 63.75, which is checked as 64.
void expectPixel(const SoftwareCanvas& c, int x, int y, int r, int g, int b, int tol = 2) {
    Pixel p = c.pixel(x, y);
    EXPECT_NEAR(p.r, r, tol) << "at " << x << "," << y;
    EXPECT_NEAR(p.g, g, tol) << "at " << x << "," << y;
    EXPECT_NEAR(p.b, b, tol) << "at " << x << "," << y;
}

struct ShapeCase {
    const char* name;
    // Adds the shape to the group it is given. The pointers made inside are dropped on return, so
    // the shape is drawn only because its group keeps it alive.
    std::function<void(Group&)> build;
    int inX, inY;   // a pixel that must be red
    // Usually chosen so that a likely mistake would paint it, such as a rotation left out or a
    // curve filled as its bounding box.
    int outX, outY; // one that must stay black
};

// The new rect is a child of g at once and is centred on x, y: 100 × 50 at 320, 480 covers
// 270..370 by 455..505. The pointer is returned so that a test can change it before drawing.
std::shared_ptr<Rect> redRect(Group& g, double w, double h, double x, double y) {
    auto r = make<Rect>(&g, w, h);
    r->x = x, r->y = y;
    r->fill = {1, 0, 0, 1};
    return r;
}

TEST(Render, ShapesLandWhereTheirTransformsSay) {
    const ShapeCase cases[] = {
        {"rect", [](Group& g) { redRect(g, 100, 50, 320, 480); }, 365, 500, 375, 480},
        {"colour components above 1 count as 1",
         [](Group& g) {
             redRect(g, 100, 50, 320, 480)->fill = {255, 0, 0, 255};
         },
         320, 480, 320, 510},
        {"rect in a rotated group",
         [](Group& g) {
             // Turned by 90 degrees, the 200 × 20 bar covers y 380..580 and only x 310..330.
             // Unrotated it would reach x 420 and paint the pixel at 410, 480.
             auto grp = Group::create(&g);
             grp->x = 320, grp->y = 480, grp->rotation = 90;
             redRect(*grp, 200, 20, 0, 0);
         },
         320, 570, 410, 480},
        {"rect in a mirrored, scaled group",
         [](Group& g) {
             auto grp = Group::create(&g);
             grp->x = 320, grp->y = 480, grp->xScale = -2, grp->yScale = 2;
             auto r = redRect(*grp, 20, 20, 20, 0);
             r->anchorX = 0; // x 20..40 in the group: 240..280 on screen, mirrored
         },
         260, 480, 380, 480},
        {"circle",
         [](Group& g) {
             // The pixel at 360, 440 is 40 off the centre both ways, about 57 away: outside the
             // radius of 50 but inside the bounding square.
             auto c = make<Circle>(&g, 50);
             c->x = 320, c->y = 480;
             c->fill = {1, 0, 0, 1};
         },
         355, 480, 360, 440},
        {"rounded rect",
         [](Group& g) {
             // The box covers 220..420 by 430..530, so 222, 432 is inside it but falls in the part
             // that the corner radius of 30 cuts away.
             auto r = make<RoundedRect>(&g, 200, 100, 30);
             r->x = 320, r->y = 480;
             r->fill = {1, 0, 0, 1};
         },
         415, 480, 222, 432},
        {"top-left corner pulled down",
         [](Group& g) {
             auto r = redRect(g, 100, 100, 320, 480);
             // Index 1 moves the top-left corner vertically. The diagonal runs from 270, 530 to
             // 370, 430, so at x 365 the shape starts near y 435 and at x 275 only near y 525.
             r->cornerOffsets[1] = 100; // the top edge now runs from the bottom-left to the top-right
         },
         365, 440, 275, 440},
        {"concave polygon",
         [](Group& g) {
             // Polygon points count from x, y and are not centred on it. The pixel 110, 190 is
             // point 10, 90 in the lower arm of the L, while 170, 170 is point 70, 70 in the
             // notch.
             auto p = make<Polygon>(&g, std::vector<std::array<double, 2>>{
                                            {0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 100}, {0, 100}});
             p->x = 100, p->y = 100;
             p->fill = {1, 0, 0, 1};
         },
         110, 190, 170, 170},
        {"line with a stroke width",
         [](Group& g) {
             auto l = make<Line>(&g, 100, 200, 500, 200);
             // A width of 10 spreads 5 to each side of y 200, so 204 is covered and 208 is not.
             l->strokeWidth = 10;
             l->stroke = {1, 0, 0, 1};
         },
         300, 204, 300, 208},
        {"stroke around a rect",
         [](Group& g) {
             auto r = make<Rect>(&g, 100, 100);
             r->x = 320, r->y = 480;
             // With a fully transparent fill the middle stays black, and only the stroke on the
             // right edge, at x 320 + 50 = 370, shows red.
             r->fill = {0, 0, 0, 0};
             r->stroke = {1, 0, 0, 1};
             r->strokeWidth = 8;
         },
         370, 480, 320, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own stage and canvas, so red left by one shape can't satisfy the
        // check of another.
        auto stage = Group::create();
        c.build(*stage);
        SoftwareCanvas canvas(640, 960, nullptr);
        ASSERT_TRUE(canvas.ok());
        canvas.draw(*stage);
        expectPixel(canvas, c.inX, c.inY, 255, 0, 0);
        expectPixel(canvas, c.outX, c.outY, 0, 0, 0);
    }
}

TEST(Render, AlphaMultipliesDownAndAdditiveAdds) {
    auto stage = Group::create();
    auto g = Group::create(stage.get());
    g->alpha = 0.5;
    auto half = redRect(*g, 100, 100, 100, 100);
    half->fill = {1, 1, 1, 1};
    half->alpha = 0.5; // 0.25 in all
    // White times the red tint leaves red, and the fill alpha of 0.5 halves it over black: 128, 0,
    // 0.
    auto tinted = redRect(*stage, 100, 100, 300, 100);
    tinted->fill = {1, 1, 1, 0.5};
    tinted->tint = {1, 0, 0, 1}; // fill alpha and tint combine
    auto a = redRect(*stage, 100, 100, 500, 100);
    a->fill = {0.4, 0, 0, 1};
    auto b = redRect(*stage, 100, 100, 500, 100);
    b->fill = {0.4, 0, 0, 1};
    // Two layers of 0.4 add up to 0.8, which is 204. Ordinary blending of the opaque top layer
    // would leave 102.
    b->additive = true;
    auto hidden = redRect(*stage, 100, 100, 100, 300);
    hidden->isVisible = false;
    auto lost = redRect(*stage, 100, 100, 300, 300);
    lost->alpha = 3; // above 1 counts as 1
    SoftwareCanvas canvas(640, 960, nullptr);
    canvas.draw(*stage);
    expectPixel(canvas, 100, 100, 64, 64, 64);
    expectPixel(canvas, 300, 100, 128, 0, 0);
    expectPixel(canvas, 500, 100, 204, 0, 0);
    expectPixel(canvas, 100, 300, 0, 0, 0);
    expectPixel(canvas, 300, 300, 255, 0, 0);
}

// Bad numbers must stay confined to the object that has them: the other objects on the same stage
// still draw as usual. A NaN alpha hides its object, while a NaN colour component only counts as
// 0.
TEST(Render, NonsenseNumbersDrawNothingAndDoNotCrash) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    auto stage = Group::create();
    redRect(*stage, 100, 100, nan, 100);
    redRect(*stage, 100, 100, 200, 200)->xScale = inf;
    make<Circle>(stage.get(), nan)->x = 300;
    auto odd = redRect(*stage, 100, 100, 320, 480);
    odd->fill = {nan, 1, -5, 1}; // NaN and negative components count as 0
    auto faded = redRect(*stage, 10, 10, 600, 900);
    faded->alpha = nan;
    auto text = make<Text>(stage.get(), "テキスト", nan);
    text->x = 100, text->y = 900;
    SoftwareCanvas canvas(640, 960, nullptr);
    canvas.draw(*stage);
    expectPixel(canvas, 320, 480, 0, 255, 0);
    expectPixel(canvas, 100, 100, 0, 0, 0);
    expectPixel(canvas, 600, 900, 0, 0, 0);
    auto far = Group::create(); // far past what the rasteriser can hold: drawn or not, no crash
    make<Circle>(far.get(), 1e12);
    make<RoundedRect>(far.get(), 1e15, 1e15, 1e14);
    make<Line>(far.get(), -1e30, 0, 1e30, 0)->strokeWidth = 1e30;
    canvas.draw(*far);
}

TEST(Render, LetterboxScalesCentresAndDoesNotClip) {
    // The scale is the smaller of width / 640 and height / 960, and the space left over is split
    // evenly: (1280 - 640) / 2 = 320.
    Letterbox wide = Letterbox::fit(1280, 960);
    EXPECT_DOUBLE_EQ(wide.scale, 1);
    EXPECT_DOUBLE_EQ(wide.offsetX, 320);
    EXPECT_DOUBLE_EQ(wide.offsetY, 0);
    // Here the width decides: 320 / 640 = 0.5 makes the content 480 high, leaving (960 - 480) / 2
    // = 240 above it.
    Letterbox tall = Letterbox::fit(320, 960);
    EXPECT_DOUBLE_EQ(tall.scale, 0.5);
    EXPECT_DOUBLE_EQ(tall.offsetY, 240);
    double cx, cy;
    tall.toContent(0, 0, cx, cy); // the top band lies above the content
    EXPECT_DOUBLE_EQ(cx, 0);
    // Window to content takes off the offset and divides by the scale: (0 - 240) / 0.5 = -480.
    // Points in the bands are not clamped to the content.
    EXPECT_DOUBLE_EQ(cy, -480);

    auto stage = Group::create();
    redRect(*stage, 100, 100, -100, 480); // entirely in the left band
    redRect(*stage, 100, 100, 320, 480);
    SoftwareCanvas canvas(1280, 960, nullptr);
    canvas.draw(*stage);
    // Content x -100 plus the offset of 320 is pixel 220, inside the left band, which ends at 320.
    // Content x 320 lands on 640.
    expectPixel(canvas, 220, 480, 255, 0, 0);
    expectPixel(canvas, 640, 480, 255, 0, 0);
    expectPixel(canvas, 100, 480, 0, 0, 0);
}

class RenderImages : public testsupport::HeadlessTest {
protected:
    // KeepLog lets the tests below read and count the log lines.
    RenderImages() : HeadlessTest({.log = KeepLog, .documents = "docs", .resources = "res"}) {
        std::filesystem::create_directories(dir / "res");
        // Must be in place before a test makes an Image, because the size and the loaded state are
        // settled when the object is made.
        installImageProbe();
        // 20 × 10: the left half red, the right half green.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        IMG_SavePNG(s, (dir / "res" / "halves.png").c_str());
        SDL_FreeSurface(s);
    }
    // The probe is set through a free function and not held by the fixture, so it is taken out
    // here instead of carrying over into the next test.
    void TearDown() override { setImageSizeProbe({}); }
};

TEST_F(RenderImages, ImagesSheetsAndTint) {
    auto& stage = rt->stage();
    auto img = make<Image>(&stage, "halves.png", Folder::Resource);
    ASSERT_TRUE(img->loaded());
    EXPECT_EQ(img->width(), 20);
    EXPECT_EQ(img->height(), 10);
    // Scaled by 10 the picture covers x 0..200 with the colour change at 100, so 50 is red and 150
    // is green.
    img->x = 100, img->y = 100, img->xScale = img->yScale = 10;
    auto same = make<Image>(&stage, "halves.png", Folder::Resource, 40, 40);
    same->x = 400, same->y = 100;
    same->tint = {1, 0, 0, 1}; // red through a red tint stays, green goes black
    // Two frames of 10 × 10 cut from the 20 × 10 file. Frames count from 1, so frame 2 is the
    // green right half.
    ImageSheet sheet{"halves.png", Folder::Resource, 10, 10, 2};
    auto sprite = make<Sprite>(&stage, sheet, std::vector<SpriteSequence>{});
    sprite->x = 320, sprite->y = 500, sprite->xScale = sprite->yScale = 10;
    sprite->setFrame(2);
    SoftwareCanvas canvas(640, 960, nullptr);
    canvas.draw(stage);
    expectPixel(canvas, 50, 100, 255, 0, 0, 4);
    expectPixel(canvas, 150, 100, 0, 255, 0, 4);
    expectPixel(canvas, 385, 100, 255, 0, 0, 4);
    expectPixel(canvas, 415, 100, 0, 0, 0, 4);
    expectPixel(canvas, 320, 500, 0, 255, 0, 4);
    EXPECT_EQ(canvas.renderer()->imageTextureCount(), 1u); // one texture per file
}

TEST_F(RenderImages, MissingImageDrawsALabelledPlaceholderAndLogsOnce) {
    ASSERT_TRUE(installFonts(rt->settings()));
    auto& stage = rt->stage();
    auto a = make<Image>(&stage, "missing/rider.png", Folder::Resource);
    a->x = 100, a->y = 100;
    auto b = make<Image>(&stage, "missing/rider.png", Folder::Resource, 200, 100);
    b->x = 400, b->y = 400;
    // The placeholder's label needs fonts, so this canvas gets them; tests that pass nullptr draw
    // without any.
    SoftwareCanvas canvas(640, 960, fonts());
    canvas.draw(stage);
    canvas.draw(stage);
    // A grey box of 64 × 64 where the image would be, with a border and the name.
    expectPixel(canvas, 100, 80, 119, 119, 130, 6);
    expectPixel(canvas, 100, 140, 0, 0, 0);
    // The box covers x 68..132, so this pixel is on its left border, which is mostly red.
    Pixel edge = canvas.pixel(68, 100);
    EXPECT_GT(edge.r, 200);
    EXPECT_LT(edge.g, 80);
    int dark = 0; // the label: dark text across the middle of the big box
    // Counts only pixels dark in both red and green, which leaves out the grey fill at 119 and the
    // red border. The box covers 300..500 by 350..450, so the scanned strip stays clear of its
    // edges.
    for (int x = 320; x < 480; ++x)
        for (int y = 395; y < 405; ++y) dark += canvas.pixel(x, y).r < 60 && canvas.pixel(x, y).g < 60;
    EXPECT_GT(dark, 20);
    size_t lines = 0;
    for (auto& l : log) lines += l.find("rider.png") != std::string::npos;
    // Two objects and two draws, yet one line: the failure is reported per file, not per object or
    // frame.
    EXPECT_EQ(lines, 1u);
    uninstallFonts();
}

TEST_F(RenderImages, UndecodableFileIsAPlaceholderToo) {
    std::ofstream(dir / "res" / "broken.png") << "not a picture";
    auto img = make<Image>(&rt->stage(), "broken.png", Folder::Resource);
    EXPECT_FALSE(img->loaded());
    img->x = 100, img->y = 100;
    SoftwareCanvas canvas(640, 960, nullptr);
    canvas.draw(rt->stage());
    expectPixel(canvas, 100, 80, 119, 119, 130, 6);
}

// The char casts keep the low eight bits of each shifted value, most significant byte first: 13
// becomes 0, 0, 0, 13.
std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
std::string le16(uint32_t v) { return {char(v), char(v >> 8)}; }
std::string le32(uint32_t v) { return le16(v) + le16(v >> 16); }

// The first bytes of a file of each kind the reader knows, claiming `w` × `h`.
std::string pngHeader(uint32_t w, uint32_t h) {
    // Strings holding zero bytes need an explicit length, or they would end at the first zero. The
    // 13 is the length of the IHDR data: 4 + 4 for the size and 5 more. The checksum is just zero,
    // as only the size matters here.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
           std::string("\x08\x06\0\0\0", 5) + be32(0);
}
// The pixel data offset of 54 is the 14-byte file header plus the 40-byte info header. A negative
// height is legal in a BMP and means that rows run from top to bottom.
std::string bmpHeader(int32_t w, int32_t h) {
    return "BM" + le32(0) + le32(0) + le32(54) + le32(40) + le32(uint32_t(w)) + le32(uint32_t(h)) + le16(1) +
           le16(32) + std::string(24, '\0');
}
// A GIF states a size for the whole screen and one for each frame, so both can be set apart. The
// extension block between them means a reader must step over it to find the frame.
std::string gifHeader(uint32_t screenW, uint32_t screenH, uint32_t frameW, uint32_t frameH) {
    return "GIF89a" + le16(screenW) + le16(screenH) + std::string("\0\0\0", 3) + "\x21\xF9\x04" +
           std::string(4, '\0') + std::string(1, '\0') + "\x2C" + le16(0) + le16(0) + le16(frameW) +
           le16(frameH) + std::string(1, '\0');
}
// JPEG stores the height before the width. The lengths 16 and 17 include their own two bytes: 2 +
// 14, and 2 + 1 + 2 + 2 + 1 + 9.
std::string jpegHeader(uint32_t w, uint32_t h) {
    auto be16 = [](uint32_t v) { return std::string{char(v >> 8), char(v)}; };
    return std::string("\xFF\xD8\xFF\xE0", 4) + be16(16) +
           std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14) + std::string("\xFF\xC0", 2) + be16(17) +
           std::string(1, '\x08') + be16(h) + be16(w) + std::string(1, '\x03') + std::string(9, '\x01');
}

// The header's size is what the decoder makes, for a real file of each format.
TEST_F(RenderImages, HeaderSizeAgreesWithTheDecoder) {
    // Two different odd sides, so that swapped dimensions or a size rounded up to whole JPEG
    // blocks would show.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    const auto png = dir / "a.png", bmp = dir / "a.bmp", jpg = dir / "a.jpg";
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    ASSERT_EQ(SDL_SaveBMP(s, bmp.c_str()), 0);
    ASSERT_EQ(IMG_SaveJPG(s, jpg.c_str(), 80), 0);
    SDL_FreeSurface(s);
    // One white pixel on a 3 × 2 screen: a whole GIF, written out by hand.
    const auto gif = dir / "a.gif";
    testsupport::writeBytes(gif, "GIF89a" + le16(3) + le16(2) + std::string("\x80\0\0", 3) +
                                     std::string("\0\0\0\xFF\xFF\xFF", 6) + "\x2C" + le16(1) + le16(1) +
                                     le16(1) + le16(1) + std::string("\0\x02\x02\x4C\x01\0\x3B", 7));
    for (const auto& p : {png, bmp, jpg, gif}) {
        SCOPED_TRACE(p.filename().string());
        ImageFile f = readImageFile(p.string(), Links::Refuse);
        ASSERT_TRUE(f) << f.why;
        SDL_Surface* d = IMG_Load(p.c_str());
        ASSERT_NE(d, nullptr) << IMG_GetError();
        EXPECT_TRUE(d->w <= f.w && d->h <= f.h) << d->w << "x" << d->h << " vs " << f.w << "x" << f.h;
        // A decoder may return only the frame of a GIF, here 1 × 1, instead of the 3 × 2 screen,
        // so for that format the header's size is just an upper limit.
        if (p != gif) {
            EXPECT_EQ(std::make_pair(d->w, d->h), std::make_pair(f.w, f.h));
        }
        SDL_FreeSurface(d);
    }
}

// A header claiming more than the cap is refused before any decoder sees it: the object is a
// placeholder of the manifest's size (or 64 × 64), with one line that says why.
TEST_F(RenderImages, ImageOverTheCapIsRefusedFromItsHeader) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* says;
    };
    const char* kOver = "over the 4096 × 4096 cap";
    // The 4097 × 1 picture has few pixels, so the cap must hold per side and not by area. The two
    // GIFs put the large size first in the screen and then in the frame, so checking one of them
    // is not enough.
    const Case cases[] = {
        {"png-20000.png", pngHeader(20000, 20000) + std::string(4096, '\0'), kOver},
        {"png-wide.png", pngHeader(4097, 1), kOver},
        {"bmp-30000.bmp", bmpHeader(30000, 30000), kOver},
        {"bmp-top-down.bmp", bmpHeader(30000, -30000), kOver},
        {"gif-65535.gif", gifHeader(65535, 65535, 1, 1), kOver},
        {"gif-big-frame.gif", gifHeader(1, 1, 65535, 65535), kOver},
        {"jpeg-20000.jpg", jpegHeader(20000, 20000), kOver},
        // A format with no header to check is not handed to a decoder either.
        {"tga.tga", std::string(18, '\0') + std::string(64, '\xFF'), "not a PNG, JPEG, GIF or BMP image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        testsupport::writeBytes(dir / "res" / c.file, c.bytes);
        // Cleared for each case, because exactly one line is expected below.
        log.clear();
        std::shared_ptr<Image> img;
        // Covers both making and drawing the object. The time limit catches a decoder set to work
        // on the claimed size; img is declared outside so that it can be checked afterwards.
        ASSERT_TRUE(testsupport::finishesWithin(std::chrono::seconds(20), [&] {
            img = make<Image>(&rt->stage(), c.file, Folder::Resource);
            SoftwareCanvas canvas(640, 960, nullptr);
            canvas.draw(rt->stage());
        }));
        EXPECT_FALSE(img->loaded());
        EXPECT_EQ(img->width(), 64);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(c.file), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.says), std::string::npos) << log[0];
        // Leaves the stage empty, so the next case draws only its own image.
        img->removeSelf();
    }
    // At the cap a real picture still loads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, MAX_IMAGE_SIDE, 1, 32, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(s, (dir / "res" / "edge.png").c_str());
    SDL_FreeSurface(s);
    EXPECT_TRUE(make<Image>(&rt->stage(), "edge.png", Folder::Resource)->loaded());
}

// A file that fails is not tried again for every object that shows it, until it changes.
TEST_F(RenderImages, FailedProbeIsRemembered) {
    const auto at = dir / "res" / "cut.png";
    std::ifstream in(dir / "res" / "halves.png", std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    testsupport::writeBytes(at, good.substr(0, good.size() / 2));
    EXPECT_FALSE(make<Image>(&rt->stage(), "cut.png", Folder::Resource)->loaded());
    // Read before the rewrite. Putting it back makes the repaired file look unchanged, although
    // its length differs, so the remembered failure still applies.
    auto stamp = std::filesystem::last_write_time(at);
    testsupport::writeBytes(at, good);
    std::filesystem::last_write_time(at, stamp); // a file the probe has seen, by its stamp
    EXPECT_FALSE(make<Image>(&rt->stage(), "cut.png", Folder::Resource)->loaded());
    // Moved on explicitly, so the change shows however coarse the file system's clock is.
    std::filesystem::last_write_time(at, stamp + std::chrono::seconds(1));
    EXPECT_TRUE(make<Image>(&rt->stage(), "cut.png", Folder::Resource)->loaded());
}

// A picture made like another shows the same file at the same natural size, loaded or a
// placeholder, and never asks the file again.
TEST_F(RenderImages, ImageMadeLikeAnotherAsksNothing) {
    testsupport::writeBytes(dir / "res" / "cut.png", "not a picture");
    for (const char* file : {"halves.png", "cut.png"}) {
        SCOPED_TRACE(file);
        // The 50 × 60 given here must not pass to the twin: for halves.png the twin has the
        // natural 20 × 10, as the plain image below does.
        auto first = make<Image>(&rt->stage(), file, Folder::Resource, 50, 60);
        int asked = 0;
        // Counts the calls and reports failure, so a twin that did ask would also come out as not
        // loaded.
        setImageSizeProbe([&](const std::string&, Folder, int&, int&, std::string&) { return ++asked, false; });
        auto twin = make<Image>(&rt->stage(), Image::Like{*first});
        // The real probe must be back before plain is made, and before asked, which the counting
        // one holds by reference, goes out of scope.
        installImageProbe();
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(twin->path(), first->path());
        EXPECT_EQ(twin->loaded(), first->loaded());
        auto plain = make<Image>(&rt->stage(), file, Folder::Resource);
        EXPECT_EQ(twin->width(), plain->width());
        EXPECT_EQ(twin->height(), plain->height());
    }
}

TEST_F(RenderImages, ScreenshotIsAPng) {
    redRect(rt->stage(), 100, 100, 320, 480);
    SoftwareCanvas canvas(640, 960, nullptr);
    canvas.draw(rt->stage());
    auto path = (dir / "shot.png").string();
    ASSERT_TRUE(canvas.savePng(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 640);
    EXPECT_EQ(s->h, 960);
    SDL_FreeSurface(s);
    // savePng reports failure by returning false and does not create missing folders.
    EXPECT_FALSE(canvas.savePng((dir / "no" / "such" / "folder.png").string()));
}

} // namespace
