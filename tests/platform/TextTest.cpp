#include "platform/Display.hpp"
#include "platform/Font.hpp"
#include "platform/Log.hpp"
#include "platform/Render.hpp"
#include "platform/Settings.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace platform;

// Every ASCII character half the font size wide, everything else the full size.
class GridMeasurer : public TextMeasurer {
public:
    double textWidth(const std::string& s, double size, bool bold) override {
        double w = 0;
        for (unsigned char c : s)
            if (c < 0x80)
                w += size / 2;
            else if ((c & 0xC0) != 0x80)
                w += size;
        return bold ? w * 1.5 : w;
    }
    double lineHeight(double size, bool) override { return size * 1.25; }
};

class GridText : public ::testing::Test {
protected:
    void SetUp() override {
        previous = textMeasurer();
        setTextMeasurer(&grid);
    }
    void TearDown() override { setTextMeasurer(previous); }
    GridMeasurer grid;
    TextMeasurer* previous = nullptr;
};

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) s += (i ? "|" : "") + lines[i];
    return s;
}

TEST_F(GridText, LineBreaking) {
    struct Case {
        const char* text;
        double width; // at font size 10: Japanese 10 per character, ASCII 5
        const char* lines;
    } cases[] = {
        {"一行目\n二行目", 0, "一行目|二行目"},
        {"\n\n", 0, "||"},
        {"あいうえおかきくけこ", 40, "あいうえ|おかきく|けこ"},
        {"あいう。えお", 30, "あいう。|えお"},         // a full stop never starts a line
        {"あいうえ「おか」", 50, "あいうえ|「おか」"}, // an opening bracket never ends one
        {"ちょっと", 10, "ちょっ|と"},                 // nor does a small kana start one
        {"hello world again", 60, "hello world|again"},
        {"hello world", 30, "hello|world"}, // the space at the break is dropped
        {"abcdefghij", 25, "abcde|fghij"},  // a word longer than the line is cut
        {"日本語 text here", 50, "日本語|text here"},
        {"ab\nあいうえお", 20, "ab|あい|うえ|お"},
        {"", 100, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(joined(breakLines(c.text, 10, false, c.width)), c.lines);
    }
}

TEST_F(GridText, WrappedTextMeasuresItsLines) {
    Text t("あいうえおかきくけこ", 10, 40);
    ASSERT_EQ(t.lines().size(), 3u);
    EXPECT_EQ(t.width(), 40);
    EXPECT_EQ(t.height(), 3 * 12.5);
    EXPECT_EQ(t.lineWidth(2), 20);
    t.setText("あ");
    EXPECT_EQ(t.lines().size(), 1u);
    EXPECT_EQ(t.width(), 40); // a text box keeps its width
    Text plain("abc\nab", 10);
    EXPECT_EQ(plain.width(), 15);
    EXPECT_EQ(plain.height(), 25);
}

TEST_F(GridText, MetricsFollowBoldAndAChangedMeasurer) {
    Text t("abcd", 10);
    EXPECT_EQ(t.width(), 20);
    t.bold = true;
    EXPECT_EQ(t.width(), 30);
    t.bold = false;
    t.setFontSize(20);
    EXPECT_EQ(t.width(), 40);
    // A text measured before the font was installed is measured again with it.
    struct Wide : GridMeasurer {
        double textWidth(const std::string& s, double size, bool b) override {
            return 2 * GridMeasurer::textWidth(s, size, b);
        }
    } wide;
    setTextMeasurer(&wide);
    EXPECT_EQ(t.width(), 80);
}

class FontText : public ::testing::Test {
protected:
    void SetUp() override {
        resetLogOnce();
        ASSERT_TRUE(installFonts(settings)) << "the default font " << settings.get("font") << " is needed";
    }
    void TearDown() override { uninstallFonts(); }
    Settings settings;
};

TEST_F(FontText, MeasurerIsTheGameFont) {
    ASSERT_NE(fonts(), nullptr);
    EXPECT_NE(textMeasurer(), nullptr);
    Text t("スタート", 44);
    EXPECT_EQ(t.width(), fonts()->textWidth("スタート", 44, false));
    EXPECT_GT(t.width(), 4 * 44 * 0.8); // full-width kana, not the estimate of a missing glyph
    EXPECT_LT(t.width(), 4 * 44 * 1.1);
    Text half("スタート", 22);
    EXPECT_NEAR(half.width() * 2, t.width(), 4);
    Text frac("スタート", 22.5); // fractional sizes are their own size
    EXPECT_GT(frac.width(), half.width());
    Text bold("スタート", 44);
    bold.bold = true;
    EXPECT_GE(bold.width(), t.width());
    installFonts(settings); // the same font again keeps what is open
    EXPECT_EQ(Text("スタート", 44).width(), t.width());
}

// Ink extent of white on black along a row band, in canvas pixels.
std::pair<int, int> inkColumns(const SoftwareCanvas& c) {
    int lo = c.width(), hi = -1;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.pixel(x, y).r > 128) lo = std::min(lo, x), hi = std::max(hi, x);
    return {lo, hi};
}

TEST_F(FontText, MetricsDoNotDependOnTheOutputSize) {
    // A window of any size and a headless screenshot measure alike: layout is in content
    // units through the one measurer; only the drawing is sharper.
    auto stage = Group::create();
    auto t = make<Text>(stage.get(), "ようこそヴェルカロ", 40);
    t->x = 320, t->y = 480;
    double before = t->width();
    SoftwareCanvas small(320, 480, fonts()), big(1280, 1920, fonts());
    small.draw(*stage);
    big.draw(*stage);
    EXPECT_EQ(t->width(), before);
    EXPECT_EQ(Text("ようこそヴェルカロ", 40).width(), before);
    // Both drawings span the measured width at their own scale (less the glyphs' side bearings).
    auto [s0, s1] = inkColumns(small);
    auto [b0, b1] = inkColumns(big);
    EXPECT_NEAR((s1 - s0 + 1) * 2.0, before, before * 0.06);
    EXPECT_NEAR((b1 - b0 + 1) * 0.5, before, before * 0.06);
    EXPECT_NEAR((b1 - b0 + 1) / static_cast<double>(s1 - s0 + 1), 4.0, 0.1);
}

TEST_F(FontText, WrappedLinesStartAtTheBoxEdge) {
    auto stage = Group::create();
    auto t = make<Text>(stage.get(), "あいうえおかきくけこさしすせそ", 40, 300);
    t->x = 320, t->y = 480; // centred: the box spans x 170..470
    t->fill = {1, 1, 1, 1};
    ASSERT_EQ(t->lines().size(), 3u);
    SoftwareCanvas canvas(640, 960, fonts());
    canvas.draw(*stage);
    auto inkIn = [&](int y0, int y1) {
        int lo = 640, hi = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 640; ++x)
                if (canvas.pixel(x, y).r > 128) lo = std::min(lo, x), hi = std::max(hi, x);
        return std::pair{lo, hi};
    };
    double top = 480 - t->height() / 2, lh = t->lineHeight();
    auto [l0, r0] = inkIn(static_cast<int>(top + 4), static_cast<int>(top + lh - 4));
    auto [l2, r2] = inkIn(static_cast<int>(top + 2 * lh + 4), static_cast<int>(top + 3 * lh - 4));
    EXPECT_NEAR(l0, 170, 8);
    EXPECT_NEAR(l2, 170, 8); // the short last line is not centred
    EXPECT_LT(r2, 170 + 50);
    EXPECT_GT(r0, 170 + 200);
}

// Faces are shared across sizes, so a size used after others must measure and draw as it
// does in a library that never saw another size. Bold comes from its own file or is drawn.
TEST_F(FontText, SizesMeasureAndDrawAlikeInAnyOrder) {
    const std::string line = "ようこそ Velkaro 123";
    const double sizes[] = {44, 13.25, 80, 22.5, 44, 7, 13.25, 80, 44};
    const std::string font = settings.get("font");
    auto drawn = [&](FontLibrary& lib, double size, bool bold) {
        auto stage = Group::create();
        auto t = make<Text>(stage.get(), line, size);
        t->bold = bold;
        t->x = 10, t->y = 60;
        t->anchorX = t->anchorY = 0;
        t->fill = {1, 1, 1, 1};
        SoftwareCanvas canvas(320, 120, &lib);
        canvas.draw(*stage);
        std::vector<int> ink;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) ink.push_back(canvas.pixel(x, y).r);
        return ink;
    };
    for (const std::string& boldFile : {settings.get("font_bold"), std::string()}) {
        FontLibrary shared(font, 0, boldFile);
        ASSERT_TRUE(shared.ok());
        for (bool bold : {false, true}) {
            SCOPED_TRACE(testing::Message() << (bold ? "bold" : "regular") << " from '" << boldFile << "'");
            for (double size : sizes) {
                SCOPED_TRACE(testing::Message() << "size " << size);
                FontLibrary fresh(font, 0, boldFile);
                const double width = fresh.textWidth(line, size, bold);
                EXPECT_GT(width, 0);
                EXPECT_EQ(shared.textWidth(line, size, bold), width);
                EXPECT_EQ(shared.lineHeight(size, bold), fresh.lineHeight(size, bold));
            }
            // Drawing switches the face's size between measurements, and measuring between drawings.
            FontLibrary once(font, 0, boldFile);
            const auto small = drawn(once, 13.25, bold);
            const double wide = once.textWidth(line, 80, bold);
            EXPECT_EQ(drawn(shared, 13.25, bold), small);
            EXPECT_EQ(shared.textWidth(line, 80, bold), wide);
            EXPECT_NE(drawn(shared, 40, bold), small);
            EXPECT_EQ(drawn(shared, 13.25, bold), small);
            EXPECT_EQ(shared.textWidth(line, 80, bold), wide);
        }
    }
}

TEST(FontMissing, KeepsTheEstimateAndSaysSoOnce) {
    resetLogOnce();
    std::vector<std::string> logged;
    auto prev = setLogSink([&](std::string_view l) { logged.emplace_back(l); });
    Settings s;
    s.set("font", "/nonexistent/font.ttc");
    TextMeasurer* before = textMeasurer();
    EXPECT_FALSE(installFonts(s));
    EXPECT_FALSE(installFonts(s));
    setLogSink(prev);
    EXPECT_EQ(textMeasurer(), before);
    EXPECT_EQ(fonts(), nullptr);
    EXPECT_EQ(logged.size(), 1u);
    Text t("abc", 10);
    EXPECT_GT(t.width(), 0); // still laid out by the estimate
}

TEST(FontMissing, AFailedSwitchKeepsTheFontInstalled) {
    Settings good, bad;
    bad.set("font", "/nonexistent/font.ttc");
    ASSERT_TRUE(installFonts(good));
    FontLibrary* lib = fonts();
    TextMeasurer* m = textMeasurer();
    EXPECT_FALSE(installFonts(bad));
    EXPECT_EQ(fonts(), lib);
    EXPECT_EQ(textMeasurer(), m);
    uninstallFonts();
    EXPECT_EQ(fonts(), nullptr);
    EXPECT_EQ(textMeasurer(), nullptr);
}

TEST(FontMissing, BadFaceIndexFallsBackToTheFirst) {
    Settings s;
    s.set("font_index", "two");
    EXPECT_TRUE(installFonts(s));
    EXPECT_EQ(fonts()->index(), 0);
    uninstallFonts();
}

// The handwritten face is its own font when its file opens, and the game font when it does not,
// with one line in the log; texts measure in the face they ask for.
TEST(FontHandwritten, ItsOwnFaceOrTheGameFont) {
    const std::string line = "ライバルは576人おるんや";
    for (bool present : {true, false}) {
        SCOPED_TRACE(present);
        resetLogOnce();
        std::vector<std::string> logged;
        auto prev = setLogSink([&](std::string_view l) { logged.emplace_back(l); });
        Settings s;
        if (!present) s.set("font_handwritten", "/nonexistent/hand.ttf");
        ASSERT_TRUE(installFonts(s));
        setLogSink(prev);
        FontLibrary* lib = fonts();
        Text game(line, 24), hand(line, 24);
        hand.face = FontFace::Handwritten;
        EXPECT_EQ(hand.width(), lib->textWidth(line, 24, false, FontFace::Handwritten));
        EXPECT_EQ(game.width(), lib->textWidth(line, 24, false));
        EXPECT_EQ(lib->face(24, false, FontFace::Handwritten) != lib->face(24, false), present);
        EXPECT_EQ(logged.size(), present ? 0u : 1u);
        // Asking for the other face again measures anew.
        hand.face = FontFace::Game;
        EXPECT_EQ(hand.width(), game.width());
        uninstallFonts();
    }
}

} // namespace
