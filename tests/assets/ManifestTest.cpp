// The asset manifest against the files under assets/ and against the names the game loads.
#include "core/AudioManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Cross-checks the asset manifest in two directions: each listed file must exist and decode as far
// as its container structure, and the names found in the sources, built from patterns or taken
// from the sound tables must be listed. The manifest is parsed once on first use and shared by the
// tests, so parse errors are collected as text and reported by one test instead of stopping the
// others. The format checkers work on bytes held in memory and return an empty string for success,
// which lets the last test feed them damaged copies without touching the disk. The source scan
// first blanks comments, then picks out quoted file names.
const fs::path kSource = VELKARO_SOURCE_DIR;
const fs::path kAssets = kSource / "assets";

// One manifest line. The path is relative to assets/ and uses forward slashes; the line number is
// kept so that a missing file can be traced back to its entry.
struct Entry {
    std::string path;
    int w = 0, h = 0; // 0 for sounds
    bool sound = false;
    int line = 0;
};

// The entries keep file order and byPath serves lookups. Both hold the same set of paths, because
// a repeated path goes into neither a second time and leaves an error instead.
struct Manifest {
    std::vector<Entry> entries;
    std::map<std::string, Entry> byPath;
    std::vector<std::string> errors;
};

// The static is built on the first call and lives until the program ends, so references and
// pointers into it stay valid across tests.
const Manifest& manifest() {
    static const Manifest m = [] {
        Manifest out;
        std::ifstream in(kAssets / "manifest");
        // Reading goes on after this: getline fails at once on the unopened stream, the manifest
        // stays empty and the error carries the cause to IsWellFormed.
        if (!in) out.errors.push_back("assets/manifest cannot be read");
        std::string line;
        // The counter also advances on blank and comment lines, so it matches the line number an
        // editor shows.
        for (int n = 1; std::getline(in, line); ++n) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream ls(line);
            Entry e;
            std::string w, h, desc;
            e.line = n;
            // Sizes are read as text first, since a sound has dashes there. The description is the
            // rest of the line after leading blanks; a line that ends after the height fails the
            // getline and is refused.
            if (!(ls >> e.path >> w >> h) || !std::getline(ls >> std::ws, desc) || desc.empty()) {
                out.errors.push_back("line " + std::to_string(n) + ": want PATH WIDTH HEIGHT description");
                continue;
            }
            // The comparison is case sensitive and includes the dot, so a name ending in .PNG is
            // reported as neither image nor sound.
            std::string ext = fs::path(e.path).extension().string();
            e.sound = ext == ".wav" || ext == ".mp3";
            if (e.sound) {
                if (w != "-" || h != "-")
                    out.errors.push_back("line " + std::to_string(n) + ": a sound has size - -");
            } else if (ext == ".png" || ext == ".jpg") {
                e.w = std::atoi(w.c_str());
                e.h = std::atoi(h.c_str());
                // Turning the number back into text catches what atoi lets through: "64px" gives
                // 64, which prints as "64" and differs, and "064" fails the same way.
                if (e.w <= 0 || e.h <= 0 || std::to_string(e.w) != w || std::to_string(e.h) != h)
                    out.errors.push_back("line " + std::to_string(n) + ": bad size " + w + " " + h);
            } else {
                out.errors.push_back("line " + std::to_string(n) + ": not an image or sound: " + e.path);
            }
            // An entry with a size or type error still gets this far and is stored, so later tests
            // do not also report its path as unlisted. For a duplicate the first line wins.
            if (!out.byPath.emplace(e.path, e).second)
                out.errors.push_back("line " + std::to_string(n) + ": listed twice: " + e.path);
            else
                out.entries.push_back(e);
        }
        return out;
    }();
    return m;
}

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened yields an empty vector, which each of the format checks rejects.
// Storing unsigned bytes matters because the checks compare against values above 127.
Bytes readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Big-endian read for PNG fields: 0, 0, 1, 0 gives 256. The caller must ensure that i + 3 is
// inside the vector, as nothing is checked here; the same holds for the two little-endian readers.
uint32_t be32(const Bytes& b, size_t i) {
    return (uint32_t(b[i]) << 24) | (uint32_t(b[i + 1]) << 16) | (uint32_t(b[i + 2]) << 8) | b[i + 3];
}
// Little-endian read for WAV fields: 0x44, 0xac, 0, 0 gives 44100. Widening each byte to unsigned
// before the shift keeps the top byte out of a sign bit.
uint32_t le32(const Bytes& b, size_t i) {
    return uint32_t(b[i]) | (uint32_t(b[i + 1]) << 8) | (uint32_t(b[i + 2]) << 16) |
           (uint32_t(b[i + 3]) << 24);
}
uint16_t le16(const Bytes& b, size_t i) { return uint16_t(b[i] | (b[i + 1] << 8)); }

// The CRC that PNG chunks carry, computed low bit first, which is why both the table and the loop
// shift right. The register starts as all ones and is inverted at the end; leaving out either step
// would make intact chunks mismatch.
uint32_t crc32(const unsigned char* p, size_t n) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // Eight single-bit steps worked out ahead for each byte value, so the main loop needs
            // one lookup per byte.
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 255] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// Each check returns an empty text when the file is sound, else what is wrong with it.
std::string checkPng(const Bytes& b, int w, int h) {
    static const unsigned char sig[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // 33 bytes is the 8-byte signature plus a whole IHDR chunk: length 4, type 4, data 13, CRC 4.
    // This bound also makes the fixed offsets up to 23 below valid to read.
    if (b.size() < 33 || !std::equal(sig, sig + 8, b.begin())) return "not a PNG";
    if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return "no IHDR first";
    if (int(be32(b, 16)) != w || int(be32(b, 20)) != h)
        return "size " + std::to_string(be32(b, 16)) + "x" + std::to_string(be32(b, 20)) +
               ", manifest says " + std::to_string(w) + "x" + std::to_string(h);
    // Walks the chunks from just after the signature. Each takes 12 bytes besides its data, so the
    // loop needs at least that many left to read a length and a CRC.
    size_t i = 8;
    while (i + 12 <= b.size()) {
        uint32_t len = be32(b, i);
        // Must come before the CRC, which reads len bytes on the word of the file. The length is
        // widened to size_t so that a huge value cannot wrap the sum.
        if (i + 12 + size_t(len) > b.size()) return "chunk runs past the end";
        // The CRC covers type and data but not the length. For IHDR at 8 with length 13 it runs
        // over bytes 12 to 28 and is stored at 29; the next chunk starts at 33.
        if (crc32(&b[i + 4], len + 4) != be32(b, i + 8 + len)) return "chunk CRC mismatch";
        std::string type(b.begin() + i + 4, b.begin() + i + 8);
        i += 12 + len;
        // IEND must end exactly at the last byte, so trailing data is refused as well as a missing
        // end.
        if (type == "IEND") return i == b.size() ? "" : "data after IEND";
    }
    return "no IEND";
}

std::string checkJpg(const Bytes& b, int w, int h) {
    if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return "not a JPEG";
    // The picture data is not decoded; requiring the end marker as the last two bytes is what
    // exposes a truncated file.
    if (b[b.size() - 2] != 0xff || b[b.size() - 1] != 0xd9) return "no end marker";
    size_t i = 2;
    // Steps from segment to segment after the start marker until a frame header turns up. Running
    // out of bytes or meeting something other than 0xff ends the walk with no size found.
    while (i + 4 <= b.size() && b[i] == 0xff) {
        unsigned char marker = b[i + 1];
        size_t len = (size_t(b[i + 2]) << 8) | b[i + 3];
        // These are the baseline, extended and progressive frame headers. Other segments, such as
        // metadata and tables, are stepped over.
        if (marker >= 0xc0 && marker <= 0xc2) {
            if (i + 9 > b.size()) return "short frame header";
            // The height is stored before the width, after the marker, the length and one
            // precision byte.
            int fh = (b[i + 5] << 8) | b[i + 6], fw = (b[i + 7] << 8) | b[i + 8];
            if (fw != w || fh != h)
                return "size " + std::to_string(fw) + "x" + std::to_string(fh) + ", manifest says " +
                       std::to_string(w) + "x" + std::to_string(h);
            return "";
        }
        // The stored length counts its own two bytes but not the two of the marker. A segment of
        // length 16 at offset 2 leads to offset 20.
        i += 2 + len;
    }
    return "no frame header";
}

// Returns the length in seconds through `seconds`.
std::string checkWav(const Bytes& b, double& seconds) {
    // 44 bytes is the smallest usual layout: 12 for the RIFF header, 24 for a plain fmt chunk and
    // 8 for the data header.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return "not a WAV";
    // The RIFF size leaves out the first 8 bytes of the file, so a cut or padded file shows up
    // here before any chunk is read.
    if (le32(b, 4) + 8 != b.size()) return "RIFF size does not match the file";
    size_t i = 12;
    int channels = 0, bits = 0;
    uint32_t rate = 0;
    while (i + 8 <= b.size()) {
        std::string id(b.begin() + i, b.begin() + i + 4);
        uint32_t len = le32(b, i + 4);
        if (i + 8 + size_t(len) > b.size()) return "chunk " + id + " runs past the end";
        if (id == "fmt ") {
            // Format tag 1 is plain PCM. The length test comes first and, with the bound above,
            // guarantees that the fields up to offset 23 of the chunk exist.
            if (len < 16 || le16(b, i + 8) != 1) return "not PCM";
            channels = le16(b, i + 10);
            rate = le32(b, i + 12);
            bits = le16(b, i + 22);
        } else if (id == "data") {
            // The zero starting values make a data chunk that comes before fmt fail here, and they
            // keep the division below from dividing by zero.
            if (channels < 1 || channels > 2 || rate == 0 || (bits != 8 && bits != 16)) return "bad format";
            if (len == 0) return "no samples";
            // Bytes divided by bytes per second: 88200 bytes of 16-bit mono at 44100 Hz last one
            // second.
            seconds = double(len) / (rate * channels * (bits / 8));
            // A synthesis slip that writes silence still makes a well-formed file.
            int peak = 0;
            // 8-bit samples are unsigned around 128 and are scaled by 256 to share the 16-bit
            // threshold. A loudest byte of 131 gives 768 and counts as silent, while 132 gives
            // 1024 and passes.
            for (size_t k = i + 8; k + bits / 8 <= i + 8 + len; k += bits / 8)
                peak = std::max(peak, bits == 16 ? std::abs(int(int16_t(le16(b, k))))
                                                 : std::abs(int(b[k]) - 128) * 256);
            if (peak < 1000) return "silent";
            return "";
        }
        // RIFF chunks are padded to an even size and the pad byte is not in the length: a chunk of
        // length 5 takes 8 + 5 + 1 = 14 bytes.
        i += 8 + len + (len & 1);
    }
    return "no data chunk";
}

std::string checkMp3(const Bytes& b, double& seconds) {
    size_t i = 0;
    // Skips a leading ID3v2 tag. Its size uses seven bits of each of four bytes and leaves out the
    // 10-byte header, so size bytes 0, 0, 2, 1 mean 257 and the first frame is at 267.
    if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
        i = 10 + ((size_t(b[6] & 0x7f) << 21) | (size_t(b[7] & 0x7f) << 14) | (size_t(b[8] & 0x7f) << 7) |
                  (b[9] & 0x7f));
    size_t end = b.size();
    // An ID3v1 tag is a fixed 128-byte block at the end of the file; it is taken off so that it is
    // not read as a frame.
    if (end >= 128 && b[end - 128] == 'T' && b[end - 127] == 'A' && b[end - 126] == 'G') end -= 128;
    // Bitrates in kbit/s for Layer III, indexed by the header's four bits: the first table for
    // MPEG-1, the second for MPEG-2 and 2.5. They hold 15 entries, so index 15 has to be refused
    // before the lookup.
    static const int rates1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int rates2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int freqs[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    long frames = 0;
    double total = 0;
    while (i < end) {
        // Frames must follow each other without a gap. The first eleven bits of each are ones, and
        // stray bytes between frames end the check here.
        if (i + 4 > end || b[i] != 0xff || (b[i + 1] & 0xe0) != 0xe0)
            return "lost frame sync at byte " + std::to_string(i);
        int ver = (b[i + 1] >> 3) & 3, layer = (b[i + 1] >> 1) & 3, br = b[i + 2] >> 4,
            sr = (b[i + 2] >> 2) & 3;
        // Refuses the reserved version, layers other than III, free-format and invalid bitrates
        // and the reserved sample rate. This keeps the table lookups in range and the frame length
        // above zero, so the loop advances.
        if (ver == 1 || layer != 1 || br == 0 || br == 15 || sr == 3)
            return "bad frame header at byte " + std::to_string(i);
        bool mpeg1 = ver == 3;
        int rate = freqs[mpeg1 ? 0 : ver == 2 ? 1 : 2][sr];
        int kbps = mpeg1 ? rates1[br] : rates2[br];
        // Frame length in bytes, rounded down, plus the padding bit. At 128 kbit/s and 44100 Hz,
        // 144000 * 128 / 44100 gives 417, or 418 when padded. The factor is halved for MPEG-2 and
        // 2.5, whose frames hold 576 samples instead of 1152.
        size_t len = size_t((mpeg1 ? 144000 : 72000) * kbps / rate + ((b[i + 2] >> 1) & 1));
        if (i + len > end) return "last frame cut short";
        i += len;
        ++frames;
        total += double(mpeg1 ? 1152 : 576) / rate;
    }
    if (frames == 0) return "no frames";
    seconds = total;
    return "";
}

// Picks the check by extension. Only the sound checks write seconds; for images it keeps the
// caller's value.
std::string checkFile(const Entry& e, const Bytes& b, double& seconds) {
    std::string ext = fs::path(e.path).extension().string();
    if (ext == ".png") return checkPng(b, e.w, e.h);
    if (ext == ".jpg") return checkJpg(b, e.w, e.h);
    if (ext == ".wav") return checkWav(b, seconds);
    return checkMp3(b, seconds);
}

// Names the game builds at run time from a pattern, so no literal of them can be scanned.
struct Pattern {
    std::string format; // "{}" stands for the number
    // Both ends are included. A format may appear twice to leave a gap, as back_{} does with 1 to
    // 10 and 18 to 34.
    int from, to;
};
const Pattern kPatterns[] = {
    {"images/rival/rival{}.png", 1, 288},     // rivals above 288 reuse number - 288
    {"images/zenri/zenri{}.png", 1, 288},     // computer riders of the rival race
    {"images/lunbo/rival{}.png", 1, 8},       // badge by the Lunbo bike level
    {"images/lunbo/rider_lunbo{}.png", 1, 8}, // costume up to the Lunbo bike level
    {"images/rider{}.png", 1, 4},             // bikes without a rider of their own
    {"images/player{}.png", 1, 8},            // HUD badge by bike
    {"images/rider_pelbrix{}.png", 1, 11},    // Pelbrix costumes
    {"images/rider_solvick{}.png", 0, 10},    // the rival and costumes by level
    {"images/rider_wumbel{}.png", 1, 10},     // costumes by level
    {"images/rider_vostrel{}.png", 1, 4},     // companions
    {"images/vostrel_map{}.png", 1, 3},       // the event maps' laps
    {"images/wumbel_map{}.png", 1, 3},
    {"images/lunbo/lunbo_s{}.png", 0, 18}, // the Lunbo strip's signs
    {"images/vostrel_gem{}.png", 0, 2},    // by colour index
    {"images/solvick_gem{}.png", 0, 2},
    {"images/sea_wakame{}.png", 1, 3},
    {"images/wumbel_bgc{}.png", 1, 6},
    {"images/button_vostrel_twitter{}.png", 1, 2}, // drawn at each open
    {"images/vostrel_twitter{}.png", 1, 6},        // drawn at each share
    {"images/gimmick_bridge_{}.png", 1, 6},        // by distance, 6 in the cave
    {"images/gimmick_bridgebom_{}.png", 1, 6},
    {"images/item_db_pelbrix{}.png", 0, 5},
    {"images/item_db_vostrel{}.png", 1, 4},
    {"images/item_db_solvick{}.png", 1, 4},
    {"images/item_db_wumbel{}.png", 0, 3},
    {"images/background/back_stage1_{}.png", 1, 7}, // against rivals below 8
    {"images/background/back_fizzlow_{}.png", 1, 5},
    {"images/background/back_kelvarin_{}.png", 1, 3},
    {"images/background/back_pelbrix_{}.png", 1, 7},
    {"images/background/back_vostrel_{}.png", 1, 4},
    {"images/background/back_solvick_{}.png", 1, 6},
    {"images/background/back_wumbel_{}.png", 1, 3},
    {"images/background/back_lunbo{}.png", 1, 3},
    {"images/background/back_{}.png", 1, 10},
    {"images/background/back_{}.png", 18, 34},
    {"images/item_db_gold0_{}.png", 1, 6}, // gold pots: (number mod 10) and damage stage
    {"images/item_db_gold1_{}.png", 1, 6},
    {"images/item_db_gold2_{}.png", 1, 6},
    {"images/item_db_gold3_{}.png", 1, 6},
    {"images/item_db_gold4_{}.png", 1, 6},
    {"images/item_db_gold5_{}.png", 1, 6},
    {"images/item_db_gold6_{}.png", 1, 6},
    {"images/item_db_gold7_{}.png", 1, 6},
    {"images/item_db_gold8_{}.png", 1, 6},
    {"images/item_db_gold9_{}.png", 1, 6},
    // The challenger gallery's portraits, by the rival's number in its lap.
    {"images/challenger/challenger{}.png", 1, 288},
    {"audios/ios/jump{}_vostrel.mp3", 1, 12}, // the Vostrel jump notes
};
// Item signs: "item_" + kind.
const char* kItemKinds[] = {"propeller", "motor", "cave", "rockfall", "sea"};

// Replaces the first "{}" only. The format must contain one, since replace throws when find comes
// back empty-handed.
std::string expand(const std::string& format, int n) {
    std::string s = format;
    s.replace(s.find("{}"), 2, std::to_string(n));
    return s;
}

// The source text with comments blanked out, so that names quoted in comments are not taken
// for names the code loads.
std::string withoutComments(const std::string& text) {
    // Blanking in place keeps the length and the newlines, so text on both sides of a comment is
    // not joined. Strings and character literals are tracked too, because "//" inside a string
    // opens no comment and '"' opens no string.
    std::string out = text;
    enum { Code, Line, Block, Str, Chr } st = Code;
    for (size_t i = 0; i < out.size(); ++i) {
        char c = out[i], n = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (st) {
        case Code:
            if (c == '/' && n == '/')
                st = Line;
            else if (c == '/' && n == '*')
                st = Block;
            else if (c == '"')
                st = Str;
            else if (c == '\'')
                st = Chr;
            break;
        case Line:
            if (c == '\n')
                st = Code;
            else
                out[i] = ' ';
            break;
        case Block:
            if (c == '*' && n == '/') {
                out[i] = out[i + 1] = ' ';
                // Steps over the closing slash, which could otherwise be taken together with the
                // next character as the start of a new comment.
                ++i;
                st = Code;
            } else if (c != '\n') {
                out[i] = ' ';
            }
            break;
        case Str:
        case Chr:
            // Skips the escaped character so that \" does not end the literal. A newline does end
            // it, which limits an unpaired quote to its own line.
            if (c == '\\')
                ++i;
            else if ((st == Str && c == '"') || (st == Chr && c == '\'') || c == '\n')
                st = Code;
            break;
        }
    }
    return out;
}

// Every string literal in the game's sources that names an image or sound file.
std::vector<std::pair<std::string, std::string>> loadedNames(const fs::path& root) {
    std::vector<std::pair<std::string, std::string>> out;
    // Matches a quoted literal on one line whose last characters are one of the four extensions;
    // the group leaves out the quotes.
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*\.(?:png|jpg|mp3|wav))")re");
    if (!fs::exists(root)) return out;
    for (const auto& f : fs::recursive_directory_iterator(root)) {
        std::string ext = f.path().extension().string();
        if (!f.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
        std::ifstream in(f.path());
        std::string text = withoutComments(std::string(std::istreambuf_iterator<char>(in), {}));
        for (std::sregex_iterator it(text.begin(), text.end(), literal), e; it != e; ++it) {
            std::string name = (*it)[1];
            if (name.front() == '.') continue; // an extension joined to a built name
            // Repeats are kept, each with the file it came from, so a failure names every place
            // that uses the name.
            out.emplace_back(name, fs::relative(f.path(), kSource).string());
        }
    }
    return out;
}

bool listedAsLoaded(const std::string& name) {
    // The game passes names with or without the folders its loaders put in front.
    for (const char* prefix : {"", "images/", "images/background/"})
        if (manifest().byPath.count(prefix + name)) return true;
    return false;
}

TEST(AssetManifest, IsWellFormed) {
    const Manifest& m = manifest();
    // One failure per error, so all bad lines show in a single run.
    for (const auto& e : m.errors) ADD_FAILURE() << "assets/manifest " << e;
    // An empty manifest would let the tests that loop over its entries pass without checking
    // anything.
    EXPECT_GT(m.entries.size(), 0u);
}

TEST(AssetManifest, EveryListedFileExistsAndIsValid) {
    for (const Entry& e : manifest().entries) {
        fs::path p = kAssets / e.path;
        if (!fs::is_regular_file(p)) {
            ADD_FAILURE() << e.path << " (manifest line " << e.line << ") is missing";
            continue;
        }
        double seconds = 0;
        std::string why = checkFile(e, readBytes(p), seconds);
        EXPECT_EQ(why, "") << e.path;
        // Sounds are decoded whole into memory, so none may be long.
        if (e.sound && why.empty()) {
            EXPECT_LE(seconds, 45.0) << e.path;
        }
    }
}

TEST(AssetManifest, NoFileUnderAssetsIsUnlisted) {
    for (const auto& f : fs::recursive_directory_iterator(kAssets)) {
        if (!f.is_regular_file()) continue;
        std::string ext = f.path().extension().string();
        // Leaves out the manifest itself and any other file that is neither image nor sound.
        if (ext != ".png" && ext != ".jpg" && ext != ".wav" && ext != ".mp3") continue;
        // Generic form uses forward slashes, as the manifest keys do.
        std::string rel = fs::relative(f.path(), kAssets).generic_string();
        EXPECT_TRUE(manifest().byPath.count(rel)) << rel << " is not in assets/manifest";
    }
}

TEST(AssetManifest, EveryNameTheCodeLoadsIsListed) {
    for (const auto& [name, file] : loadedNames(kSource / "src"))
        EXPECT_TRUE(listedAsLoaded(name)) << "\"" << name << "\" in " << file << " is not in assets/manifest";
}

// The scan finds literals in code and none in comments.
TEST(AssetManifest, ScanFindsLiteralsOutsideComments) {
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("velkaro-scan-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the scan reads the file.
    std::ofstream(dir / "a.cpp") << "auto a = load(\"a.png\"); // old name \"b.png\"\n"
                                    "/* \"c.wav\" was here */ auto d = \"x//d.mp3\";\n"
                                    "auto e = name + \".png\"; auto f = '\"'; auto g = \"g.jpg\";\n";
    std::set<std::string> found;
    for (const auto& [name, file] : loadedNames(dir)) found.insert(name);
    fs::remove_all(dir);
    // The ".png" joined to a name is dropped, and "g.jpg" is found only if the quoted '"' before
    // it was not taken for the start of a string.
    EXPECT_EQ(found, (std::set<std::string>{"a.png", "x//d.mp3", "g.jpg"}));
}

TEST(AssetManifest, NamesBuiltAtRunTimeAreListed) {
    // Patterns hold full paths, so they are looked up directly and not through listedAsLoaded.
    for (const Pattern& p : kPatterns)
        for (int n = p.from; n <= p.to; ++n)
            EXPECT_TRUE(manifest().byPath.count(expand(p.format, n))) << expand(p.format, n);
    for (const char* kind : kItemKinds)
        EXPECT_TRUE(manifest().byPath.count(std::string("images/item_") + kind + ".png")) << kind;
    for (const char* kind : {"close", "next", "pause"})
        EXPECT_TRUE(manifest().byPath.count(std::string("images/button_kind_") + kind + ".png")) << kind;
}

// Every file the sound manager loads, on either platform, from its own tables.
TEST(AssetManifest, SoundManagerFilesAreListed) {
    for (std::string_view name : AudioManager::BGM_NAMES) {
        std::string file = AudioManager::musicFile(name);
        EXPECT_TRUE(manifest().byPath.count(file)) << file;
    }
    // Without this, an empty table would make the loop below pass unnoticed.
    EXPECT_FALSE(AudioManager::effectTable().empty());
    for (const AudioManager::Effect& e : AudioManager::effectTable())
        for (bool android : {true, false}) {
            std::string file = AudioManager::effectFile(e, android);
            EXPECT_TRUE(manifest().byPath.count(file)) << file;
        }
}

// Every effect exists for both platforms: one Android file (WAV or MP3) and one iOS MP3.
TEST(AssetManifest, EffectsExistForBothPlatforms) {
    // Counts files by name without extension. On Android a count of 2 means that both a WAV and an
    // MP3 are listed; for iOS one extension and unique paths already rule that out.
    std::map<std::string, int> android, ios;
    for (const Entry& e : manifest().entries) {
        fs::path p(e.path);
        if (p.parent_path() == "audios/android") ++android[p.stem().string()];
        if (p.parent_path() == "audios/ios") {
            EXPECT_EQ(p.extension(), ".mp3") << e.path;
            ++ios[p.stem().string()];
        }
    }
    EXPECT_FALSE(ios.empty());
    for (const auto& [name, count] : android) {
        EXPECT_EQ(count, 1) << name << " has two Android files";
        EXPECT_TRUE(ios.count(name)) << name << " has no iOS file";
    }
    // The reverse direction: together with the loop above it requires both platforms to have the
    // same set of names.
    for (const auto& [name, count] : ios) EXPECT_TRUE(android.count(name)) << name << " has no Android file";
}

// The checks above must catch a damaged file; each case damages a copy of a real asset.
TEST(AssetManifest, ChecksRejectDamagedFiles) {
    // Returns a pointer into the shared manifest, so callers copy the entry before changing it.
    auto firstOf = [](const std::string& ext) -> const Entry* {
        for (const Entry& e : manifest().entries)
            if (fs::path(e.path).extension() == ext) return &e;
        return nullptr;
    };
    struct Case {
        const char* ext;
        const char* damage;
        std::function<void(Bytes&, Entry&)> apply;
    };
    const Case cases[] = {
        {".png", "cut in half", [](Bytes& b, Entry&) { b.resize(b.size() / 2); }},
        {".png", "one byte changed", [](Bytes& b, Entry&) { b[b.size() / 2] ^= 0x5a; }},
        {".png", "manifest size wrong", [](Bytes&, Entry& e) { e.w += 1; }},
        {".jpg", "cut short", [](Bytes& b, Entry&) { b.resize(b.size() - 100); }},
        {".jpg", "manifest size wrong", [](Bytes&, Entry& e) { e.h -= 1; }},
        {".wav", "cut short", [](Bytes& b, Entry&) { b.resize(b.size() - 7); }},
        {".wav", "not RIFF", [](Bytes& b, Entry&) { b[0] = 'X'; }},
        {".wav", "silenced", [](Bytes& b, Entry&) { std::fill(b.begin() + 44, b.end(), 0); }},
        {".mp3", "cut mid-frame", [](Bytes& b, Entry&) { b.resize(b.size() - 50); }},
        {".mp3", "garbage in a header",
         [](Bytes& b, Entry&) {
             size_t i = 0;
             // Skips the tag as checkMp3 does, so the zero lands in the first frame header and
             // breaks its sync bits. Testing one letter is enough, because the file has already
             // passed and a frame would start with 0xff.
             if (b[0] == 'I')
                 i = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
             b[i + 1] = 0;
         }},
    };
    for (const Case& c : cases) {
        const Entry* src = firstOf(c.ext);
        ASSERT_NE(src, nullptr) << "no " << c.ext << " in the manifest";
        Entry e = *src;
        Bytes b = readBytes(kAssets / e.path);
        double seconds = 0;
        // The untouched file has to pass first; otherwise the rejection below would prove nothing
        // about the damage.
        ASSERT_EQ(checkFile(e, b, seconds), "") << "undamaged " << e.path;
        c.apply(b, e);
        EXPECT_NE(checkFile(e, b, seconds), "") << c.ext << " " << c.damage;
    }
}

} // namespace
