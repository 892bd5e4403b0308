// velkaro-assetgen: draws every image and synthesises every sound that assets/manifest lists.
//
//   velkaro-assetgen [--manifest FILE] [--out DIR] [--only REGEX] [--no-images] [--no-sounds]
//                    [--contact-sheet FILE] [--sheet-filter REGEX] [--preview FILE] [--jobs N]
#include "Art.hpp"
#include "Manifest.hpp"
#include "Sound.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace assetgen;

namespace assetgen {

// Builds the asset files named in a manifest, drawing images and synthesising sounds on a pool of
// threads. main parses the options, fills the two registries, and selects jobs; each worker then
// looks up the function for a path, runs it and encodes the result. The registries and the job
// list must be complete before the threads start, because the workers read them without a lock.
// Workers share an atomic job counter, atomic tallies and a log mutex. The contact sheet is put
// together after the join, from thumbnails the workers left behind.
int num(const Groups& g, size_t i) { return i < g.size() && !g[i].empty() ? std::stoi(g[i]) : 0; }

} // namespace assetgen

namespace {

struct Options {
    std::string manifest = "assets/manifest";
    std::string out = "assets";
    std::string only;
    std::string sheet;
    std::string sheetFilter;
    std::string preview;
    bool images = true;
    bool sounds = true;
    // Zero or less means one worker per hardware thread.
    int jobs = 0;
};

// A picture whose drawing is missing still gets made, as a labelled card, so that the game shows
// something sensible; the tool warns about it.
void drawFallback(Canvas& c, const std::string& path) {
    c.roundRect(2, 2, c.width() - 4, c.height() - 4, std::min(c.width(), c.height()) * 0.12);
    c.fillStroke(pal::lightGrey, 3);
    std::string name = fs::path(path).stem().string();
    // The size is limited by both height and name length, with a floor of 8. On a 200 by 100 card
    // a 10-letter name gets 25 from the height, while a 20-letter name gets 16 from the width.
    double size =
        std::max(8.0, std::min(c.height() * 0.25, c.width() * 1.6 / std::max<size_t>(4, name.size())));
    c.text(name, c.width() / 2.0, c.height() / 2.0, size, pal::ink, 0.5);
}

std::unique_ptr<Canvas> render(const ArtRegistry& art, const ManifestEntry& e, bool& drawn) {
    auto c = std::make_unique<Canvas>(e.width, e.height);
    c->clear({0, 0, 0, 0});
    Groups g;
    // Seeded from the path, so a picture's random choices do not depend on which worker draws it
    // or when.
    Rng rng(e.path);
    if (const DrawFn* fn = art.find(e.path, g)) {
        // Saving and restoring keeps whatever drawing state the function changes from leaking into
        // later use of the canvas.
        c->save();
        (*fn)(*c, g, rng);
        c->restore();
        drawn = true;
    } else {
        drawFallback(*c, e.path);
        drawn = false;
    }
    return c;
}

std::unique_ptr<Canvas> thumbnail(Canvas& src, int box) {
    auto t = std::make_unique<Canvas>(box, box);
    t->clear({0, 0, 0, 0});
    // Shrinks to fit but does not enlarge: a 300 by 150 picture in a box of 100 becomes 100 by 50
    // and is placed 25 down, while a small icon keeps its size in the centre.
    double s = std::min(1.0, std::min(double(box) / src.width(), double(box) / src.height()));
    t->paintCanvas(src, (box - src.width() * s) / 2, (box - src.height() * s) / 2, s);
    return t;
}

bool writeSheet(const std::string& file,
                const std::vector<std::pair<std::string, std::unique_ptr<Canvas>>>& thumbs) {
    const int box = 100, cellW = 124, cellH = 132, cols = 24;
    // Rounds up, so 25 thumbnails take two rows; an empty list gives zero rows and a sheet with
    // only its title.
    int rows = (static_cast<int>(thumbs.size()) + cols - 1) / cols;
    Canvas sheet(cols * cellW + 20, rows * cellH + 70);
    sheet.clear(pal::white);
    sheet.text("Velkaro assets: " + std::to_string(thumbs.size()) + " images", 12, 30, 26, pal::ink, 0);
    for (size_t i = 0; i < thumbs.size(); ++i) {
        int x = 10 + static_cast<int>(i % cols) * cellW, y = 60 + static_cast<int>(i / cols) * cellH;
        // A checker shows transparency.
        for (int cy = 0; cy < box; cy += 10)
            for (int cx = 0; cx < box; cx += 10) {
                sheet.rect(x + 12 + cx, y + cy, 10, 10);
                sheet.fill(((cx + cy) / 10) % 2 ? Rgb::hex(0xe8e8e8) : Rgb::hex(0xf8f8f8));
            }
        sheet.paintCanvas(*thumbs[i].second, x + 12, y, 1);
        std::string label = thumbs[i].first;
        if (label.rfind("images/", 0) == 0) label = label.substr(7);
        // Labels of up to 18 characters get the full size 11; longer ones shrink in proportion to
        // stay within their cell, so 30 characters get about 6.9.
        double size = std::min(11.0, 118.0 * 1.75 / std::max<size_t>(1, label.size()));
        sheet.text(label, x + 62, y + box + 13, size, pal::ink, 0.5, 0, pal::ink, false);
    }
    return sheet.writePng(file);
}

int usage() {
    std::fprintf(stderr,
                 "usage: velkaro-assetgen [--manifest FILE] [--out DIR] [--only REGEX] [--no-images] "
                 "[--no-sounds] [--contact-sheet FILE] [--sheet-filter REGEX] [--preview FILE] [--jobs N]\n");
    return 2;
}

} // namespace

namespace assetgen {
// An in-game mock-up: the main objects at the scales the game draws them (Preview.cpp).
void writePreview(const ArtRegistry& art, const std::map<std::string, ManifestEntry>& byPath,
                  const std::string& file);
// render has internal linkage, so this is the way in for code outside this file. The drawn flag is
// dropped, so a fallback card is not reported to the caller.
std::unique_ptr<Canvas> renderEntry(const ArtRegistry& art, const ManifestEntry& e) {
    bool drawn = false;
    return render(art, e, drawn);
}
} // namespace assetgen

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument as the value and moves i past it. With no argument left it
        // returns false, the option's test fails, and control falls through to usage.
        auto next = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string jobs;
        if (a == "--manifest" && next(o.manifest)) continue;
        if (a == "--out" && next(o.out)) continue;
        if (a == "--only" && next(o.only)) continue;
        if (a == "--contact-sheet" && next(o.sheet)) continue;
        if (a == "--sheet-filter" && next(o.sheetFilter)) continue;
        if (a == "--preview" && next(o.preview)) continue;
        if (a == "--jobs" && next(jobs)) {
            // Text that is not a number gives 0, which selects the default worker count.
            o.jobs = std::atoi(jobs.c_str());
            continue;
        }
        if (a == "--no-images") {
            o.images = false;
            continue;
        }
        if (a == "--no-sounds") {
            o.sounds = false;
            continue;
        }
        return usage();
    }

    std::vector<std::string> errors;
    auto entries = readManifest(o.manifest, errors);
    // Manifest errors are printed but do not stop the run; only an empty list of entries does.
    for (const auto& e : errors) std::fprintf(stderr, "manifest: %s\n", e.c_str());
    if (entries.empty()) return 1;

    ArtRegistry art;
    addCharacterArt(art);
    addCourseArt(art);
    addSceneryArt(art);
    addUiArt(art);
    addFestivalArt(art);
    addResultArt(art);
    addLotteryArt(art);
    addMenuArt(art);
    addTutorialArt(art);
    addShopArt(art);
    addResultDialogArt(art);
    addMapArt(art);
    addEventMapArt(art);
    addHouseAdArt(art);
    addEventPopupArt(art);
    SoundRegistry sound;
    addEffectSounds(sound);
    addMusic(sound);

    std::map<std::string, ManifestEntry> byPath;
    // If a path is listed twice, the later entry wins here, though both still go through the job
    // loop.
    for (const auto& e : entries) byPath[e.path] = e;
    if (!o.preview.empty()) writePreview(art, byPath, o.preview);

    // An empty pattern selects everything. regex_search accepts a match anywhere in the path, so
    // the pattern needs no leading or trailing wildcard.
    std::regex only(o.only.empty() ? ".*" : o.only);
    std::regex sheetFilter(o.sheetFilter.empty() ? ".*" : o.sheetFilter);
    bool wantSheet = !o.sheet.empty();
    // Each job: an entry and whether its file is written (a sheet alone draws in memory only).
    std::vector<std::pair<const ManifestEntry*, bool>> jobs;
    for (const auto& e : entries) {
        if (!std::regex_search(e.path, only)) continue;
        bool write = e.isSound() ? o.sounds : o.images;
        // With --no-images and a contact sheet, images are still queued with write false, so they
        // are drawn for their thumbnails. The stored pointers refer into entries, which must not
        // change while the jobs run.
        if (write || (!e.isSound() && wantSheet)) jobs.emplace_back(&e, write);
    }

    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    // Sized up front so that each worker fills only the slot of its own job, without locking or
    // reallocation.
    std::vector<std::unique_ptr<Canvas>> thumbs(jobs.size());
    std::atomic<size_t> nextJob{0};
    std::atomic<int> failures{0}, fallbacks{0};
    std::mutex logMutex;
    // The process id keeps runs at the same time from sharing scratch files.
    fs::path tmpDir = fs::temp_directory_path() / ("velkaro-assetgen-" + std::to_string(::getpid()));
    fs::create_directories(tmpDir);
    auto worker = [&](int id) {
        // The atomic increment hands each index to one worker; a worker stops when its index
        // reaches the end of the list.
        for (size_t i; (i = nextJob++) < jobs.size();) {
            const ManifestEntry& e = *jobs[i].first;
            const bool write = jobs[i].second;
            fs::path dest = fs::path(o.out) / e.path;
            std::error_code ec;
            // The error code form does not throw on a file system error, which would end the
            // program from inside a thread. A missing directory shows up later as a failed write.
            fs::create_directories(dest.parent_path(), ec);
            bool ok = true, drawn = true;
            std::string ext = dest.extension().string();
            if (e.isSound()) {
                Groups g;
                Samples s;
                if (const SoundFn* fn = sound.find(e.path, g)) {
                    s = (*fn)(g);
                } else {
                    drawn = false;
                    // A tenth of a second of silence, 2205 samples, stands in when no pattern
                    // matches.
                    s.assign(kRate / 10, 0.0f);
                }
                // Only files directly in audios count as music and are encoded at 48 kbps; those
                // in subfolders such as audios/android get 64.
                bool music = fs::path(e.path).parent_path() == "audios";
                // Named after the worker, which handles one job at a time, so scratch files do not
                // collide.
                std::string tmp = (tmpDir / ("w" + std::to_string(id) + ".wav")).string();
                // Sounds need no check of write, because they are queued only when it is true.
                ok = ext == ".wav" ? writeWav(dest.string(), s)
                                   : writeMp3(dest.string(), s, music ? 48 : 64, tmp);
            } else {
                auto c = render(art, e, drawn);
                if (write) ok = ext == ".jpg" ? c->writeJpg(dest.string(), 88) : c->writePng(dest.string());
                if (wantSheet && std::regex_search(e.path, sheetFilter)) thumbs[i] = thumbnail(*c, 100);
            }
            // Taken after the slow drawing and encoding, so the lock covers only the messages and
            // keeps them from interleaving.
            std::lock_guard<std::mutex> lock(logMutex);
            if (!ok) {
                ++failures;
                std::fprintf(stderr, "failed: %s\n", e.path.c_str());
            }
            if (!drawn) {
                ++fallbacks;
                std::fprintf(stderr, "warning: no drawing or sound for %s (line %d); made a placeholder\n",
                             e.path.c_str(), e.line);
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1.
    int n = o.jobs > 0 ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (int i = 0; i < n; ++i) pool.emplace_back(worker, i);
    // The worker captures main's locals by reference, so the threads must finish before those are
    // read, moved or destroyed, and before the scratch folder goes.
    for (auto& t : pool) t.join();
    fs::remove_all(tmpDir);

    if (wantSheet) {
        std::vector<std::pair<std::string, std::unique_ptr<Canvas>>> list;
        // Walks the slots in job order, so the sheet's layout does not depend on which worker
        // finished first. Sounds and filtered images left their slots empty.
        for (size_t i = 0; i < jobs.size(); ++i)
            if (thumbs[i]) list.emplace_back(jobs[i].first->path, std::move(thumbs[i]));
        if (!writeSheet(o.sheet, list)) {
            std::fprintf(stderr, "failed: contact sheet %s\n", o.sheet.c_str());
            ++failures;
        }
    }
    std::printf("velkaro-assetgen: %zu files, %d placeholders, %d failures\n", jobs.size(), fallbacks.load(),
                failures.load());
    IMG_Quit();
    // Lets leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    // Comes after cairo's reset, since cairo's font caches can still hold fontconfig objects.
    FcFini();
    // Placeholders are only warned about and do not change the exit code.
    return failures > 0 ? 1 : 0;
}
