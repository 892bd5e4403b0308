/*
 * Runs every reader of outside files (settings, scripts, the manifest, images, fonts) against the
 * same set of hostile files. A table gives each reader a good file, a truncated one and a function
 * that reads; runTable then places each hostile form at the reader's path, reads it under a time
 * limit, and compares the result and the number of log lines with the expected outcome. Anything
 * the table does not list must be refused with exactly one line in the log.
 */
#include "platform/Display.hpp"
#include "platform/FileReader.hpp"
#include "platform/Font.hpp"
#include "platform/Render.hpp"
#include "platform/Settings.hpp"
#include "platform/headless/Driver.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "support/HeadlessEnv.hpp"
#include "support/Hostile.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace {

using namespace platform;
using namespace testsupport;
namespace fs = std::filesystem;

enum class Outcome {
    Refused, // a failure value and one log line
    Read,    // read as a good file
    Nothing, // nothing to read and nothing to say (an empty manifest or script)
};

// One reader of outside files: where its file lies, what a good one and one cut short hold, and
// the reading itself, true when the file was taken.
struct Reader {
    const char* name;
    fs::path at;
    // Selects the size cap that the oversized form is built against.
    FileKind kind;
    std::string good, cut;
    std::function<bool(const std::string& path)> read;
    std::map<Hostile, Outcome> outcomes; // Refused where not listed
    fs::path outside = {};               // a good file elsewhere, instead of writing `good` there
};

class HostileFilesTest : public HeadlessTest {
protected:
    HostileFilesTest() : HeadlessTest({.log = KeepLog, .documents = "docs", .resources = "res"}) {
        fs::create_directories(dir / "docs");
        fs::create_directories(dir / "res");
        // The image readers below depend on this probe. It is set outside the fixture's own
        // members, as are the manifest sizes, so TearDown resets both.
        installImageProbe();
    }
    void TearDown() override {
        setImageSizeProbe({});
        loadManifestSizes((dir / "none").string());
    }

    // Draws a 20 × 10 red picture and goes through a temporary file, because IMG_SavePNG writes to
    // a path. The process id keeps test runs side by side from sharing that file.
    static std::string pngBytes() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 0, 0, 255));
        std::string out;
        auto tmp = fs::temp_directory_path() / ("velkaro-png-" + std::to_string(::getpid()) + ".png");
        IMG_SavePNG(s, tmp.c_str());
        SDL_FreeSurface(s);
        std::ifstream in(tmp, std::ios::binary);
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        fs::remove(tmp);
        return out;
    }

    void runTable(const Reader& r) {
        SCOPED_TRACE(r.name);
        fs::path outside = r.outside;
        if (outside.empty()) {
            // The good file lies outside the reader's folder so that a link can point out to it.
            outside = dir / "outside" / r.at.filename();
            writeBytes(outside, r.good);
        }
        for (Hostile h : kAllHostile) {
            SCOPED_TRACE(hostileName(h));
            placeHostile(h, r.at, outside, sizeCap(r.kind), r.cut);
            // Some complaints are logged once only. Without this reset a later form at the same
            // path would be refused in silence, and the count of one line would fail.
            resetLogOnce();
            log.clear();
            bool took = false;
            // On a timeout this returns from runTable, which skips the reader's other forms; the
            // caller still goes on to the next reader.
            ASSERT_TRUE(finishesWithin(
                std::chrono::seconds(20), [&] { took = r.read(r.at.string()); }, r.at));
            auto it = r.outcomes.find(h);
            // Refused is the default, so a hostile form added later is expected to be turned away
            // by each reader until its table entry says otherwise.
            Outcome want = it == r.outcomes.end() ? Outcome::Refused : it->second;
            EXPECT_EQ(took, want == Outcome::Read);
            // Both silence and repeated complaints about a refused file are errors, as is any line
            // about a file that was read or had nothing in it.
            EXPECT_EQ(log.size(), want == Outcome::Refused ? 1u : 0u) << ::testing::PrintToString(log);
        }
    }
};

// A path the player names (settings, a script) may be a link; the game's resources may be
// links; below the documents folder nothing is followed.
TEST_F(HostileFilesTest, EveryReaderRefusesWhatIsNoGoodFileAtOnce) {
    const std::string png = pngBytes();
    // An installed system font, used in place; its first 8192 bytes serve as the truncated copy.
    const std::string font = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    std::ifstream fin(font, std::ios::binary);
    std::string fontHead(8192, '\0');
    fin.read(fontHead.data(), static_cast<std::streamsize>(fontHead.size()));
    headless::HeadlessBackend backend(*rt);
    rt->setBackend(&backend);
    headless::Driver driver(*rt, backend, (dir / "out").string());

    const Reader readers[] = {
        {"settings",
         dir / "settings.ini",
         FileKind::Settings,
         "platform = ios\n",
         "platform = ios\nenvironm",
         [](const std::string& p) { return Settings().load(p); },
         {{Hostile::LinkOut, Outcome::Read}, {Hostile::Empty, Outcome::Read}}},
        {"script",
         dir / "play.script",
         FileKind::Script,
         "frames 1\n",
         "frames 1\nfram",
         [&](const std::string& p) { return driver.runScript(p) == 0; },
         {{Hostile::LinkOut, Outcome::Read}, {Hostile::Empty, Outcome::Read}}},
        {"manifest",
         dir / "res" / "manifest",
         FileKind::Manifest,
         "hero.png 120 80 the rider\n",
         "hero.png 12",
         [](const std::string& p) {
             // The loader returns nothing, so success is read from the size table. A hero.png
             // entry left from an earlier load would look like success, so each load has to
             // replace the table. The cut line "hero.png 12" lacks a height and yields no entry.
             loadManifestSizes(p);
             double w = 0, h = 0;
             return manifestSize("hero.png", w, h) && w == 120;
         },
         {{Hostile::LinkOut, Outcome::Read},
          {Hostile::Empty, Outcome::Nothing},
          {Hostile::Cut, Outcome::Nothing}}},
        {"image in the resources",
         dir / "res" / "hero.png",
         FileKind::Image,
         png,
         png.substr(0, png.size() / 2),
         [&](const std::string&) {
             return make<Image>(&rt->stage(), "hero.png", Folder::Resource)->loaded();
         },
         {{Hostile::LinkOut, Outcome::Read}}},
        {"image in the documents",
         dir / "docs" / "photo.png",
         FileKind::Image,
         png,
         png.substr(0, 40),
         [&](const std::string&) {
             // No outcome is listed for this reader, so even a link to a good picture is refused.
             // The cut copy is 40 bytes: a PNG's signature and header chunk take 33, so its size
             // can be read but its pixels can't.
             return make<Image>(&rt->stage(), "photo.png", Folder::Documents)->loaded();
         },
         {}},
        {"font",
         dir / "font.ttc",
         FileKind::Font,
         "",
         fontHead,
         [](const std::string& p) { return FontLibrary(p, 0, "").ok(); },
         {{Hostile::LinkOut, Outcome::Read}},
         font},
    };
    for (const auto& r : readers) runTable(r);
    // `backend` is local and ends with this test, while the runtime belongs to the fixture and
    // lives on.
    rt->setBackend(nullptr);
}

} // namespace
