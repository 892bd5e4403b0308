/*
 * Opens the game's font faces with SDL_ttf, measures text with them and keeps one set installed
 * for the whole program. A request goes from the measurer to FontLibrary, where face() picks a
 * weight or the handwritten face and sized() sets it to the size asked for. installFonts builds a
 * new library from the settings and swaps it in only once it works. Sizes are rounded in sizeKey,
 * so whatever uses face() shares the same steps.
 */
#include "platform/Font.hpp"

#include "platform/Log.hpp"
#include "platform/SdlFile.hpp"
#include "platform/Settings.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {
namespace {
// Faces are set to ptsize = key with 18 dpi, that is key / 4 pixels.
constexpr int kSteps = 4;
// A point is 1/72 inch, so key 65 at 18 dpi gives 65 * 18 / 72 = 16.25 pixels.
constexpr unsigned kDpi = 72 / kSteps;

// 16.3 becomes 65.2 and rounds to key 65. The lower clamp keeps the key at 4 or more, so it never
// equals the 0 that marks a face without a size.
int sizeKey(double pixelSize) {
    double s = pixelSize >= 1 ? std::min(pixelSize, 1024.0) : 1.0; // NaN too
    return std::max(1, static_cast<int>(std::lround(s * kSteps)));
}
} // namespace

double FontLibrary::quantize(double pixelSize) { return sizeKey(pixelSize) / static_cast<double>(kSteps); }

FontLibrary::FontLibrary(std::string file, int index, std::string boldFile, std::string handwrittenFile)
    : m_file(std::move(file)), m_index(index), m_boldFile(std::move(boldFile)),
      m_handFile(std::move(handwrittenFile)) {
    if (TTF_Init() != 0) {
        logOnce("ttf-init", std::string("font: SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    m_ttfInit = true;
    m_regular.font = open(m_file, false);
    m_ok = m_regular.font && sized(m_regular, sizeKey(16));
    if (!m_ok) {
        logOnce("font-open:" + m_file, "font: cannot open " + m_file + " (index " + std::to_string(m_index) +
                                           "): " + TTF_GetError());
        return;
    }
    if (!m_boldFile.empty()) {
        m_bold.font = open(m_boldFile, false);
        if (m_bold.font) {
            m_boldFromFile = true;
        } else {
            logOnce("font-open:" + m_boldFile,
                    "font: cannot open the bold face " + m_boldFile + ", drawing bold");
        }
    }
    if (!m_handFile.empty()) {
        // Face 0 of its file: the configured index applies to the regular and bold files.
        m_hand.font = open(m_handFile, false, 0);
        if (!m_hand.font)
            logOnce("font-open:" + m_handFile,
                    "font: cannot open the handwritten face " + m_handFile + ", using the game font");
    }
}

FontLibrary::~FontLibrary() {
    for (Face* f : {&m_regular, &m_bold, &m_hand})
        if (f->font) TTF_CloseFont(f->font);
    if (m_ttfInit) TTF_Quit();
}

TTF_Font* FontLibrary::open(const std::string& file, bool synthBold) {
    return open(file, synthBold, m_index);
}

TTF_Font* FontLibrary::open(const std::string& file, bool synthBold, int index) {
    // Read as it is drawn, so it is held open rather than read whole; SDL closes it with the face.
    OpenFile in = openFile(file, FileKind::Font);
    if (!in) {
        TTF_SetError("%s", in.why().c_str()); // said by the caller's log line
        return nullptr;
    }
    SDL_RWops* rw = detail::streamOf(in);
    if (!rw) return nullptr;
    // The 1 hands the stream to SDL_ttf, which closes it even when the open fails.
    TTF_Font* f = TTF_OpenFontIndexRW(rw, 1, 16, index);
    if (f && synthBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    return f;
}

TTF_Font* FontLibrary::sized(Face& f, int key) {
    if (f.key == key) return f.font;
    // Resizing drops the face's glyph cache, so it is done only when the size changes.
    if (TTF_SetFontSizeDPI(f.font, key, kDpi, kDpi) != 0) {
        // The face's size is not known after a failure; 0 matches no key, so the next request
        // tries again.
        f.key = 0;
        return nullptr;
    }
    f.key = key;
    return f.font;
}

TTF_Font* FontLibrary::face(double pixelSize, bool bold, FontFace which) {
    if (!m_ok) return nullptr;
    // Bold is ignored here; without a handwritten face the request goes on to the game font in the
    // weight asked.
    if (which == FontFace::Handwritten && m_hand.font) return sized(m_hand, sizeKey(pixelSize));
    Face& f = bold ? m_bold : m_regular;
    if (!f.font) {
        if (!bold || m_boldFromFile) return nullptr;
        // Opened on the first bold request and kept; a failed open leaves it null, so the next
        // bold request tries again.
        f.font = open(m_file, true);
        if (!f.font) return nullptr;
    }
    return sized(f, sizeKey(pixelSize));
}

double FontLibrary::textWidth(const std::string& utf8, double pixelSize, bool bold, FontFace which) {
    if (utf8.empty()) return 0;
    TTF_Font* f = face(pixelSize, bold, which);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

double FontLibrary::lineHeight(double pixelSize, bool bold, FontFace which) {
    TTF_Font* f = face(pixelSize, bold, which);
    return f ? TTF_FontLineSkip(f) : 0;
}

double TtfMeasurer::textWidth(const std::string& utf8, double fontSize, bool bold) {
    return m_fonts.textWidth(utf8, fontSize, bold);
}

double TtfMeasurer::lineHeight(double fontSize, bool bold) { return m_fonts.lineHeight(fontSize, bold); }

double TtfMeasurer::faceTextWidth(const std::string& utf8, double fontSize, bool bold, FontFace face) {
    return m_fonts.textWidth(utf8, fontSize, bold, face);
}

double TtfMeasurer::faceLineHeight(double fontSize, bool bold, FontFace face) {
    return m_fonts.lineHeight(fontSize, bold, face);
}

namespace {
// Members are destroyed in reverse order, so the measurer goes before the library it refers to.
struct Installed {
    std::unique_ptr<FontLibrary> library;
    std::unique_ptr<TtfMeasurer> measurer;
    std::string boldFile;
};
Installed& installed() {
    static Installed i;
    return i;
}
} // namespace

bool installFonts(const Settings& settings) {
    std::string file = settings.get("font");
    int index = 0;
    std::string idx = settings.get("font_index");
    auto r = std::from_chars(idx.data(), idx.data() + idx.size(), index);
    // The whole text has to be a number: "1x" stops at the x with 1 already in index, hence the
    // reset to 0 below; "-1" parses but is refused.
    if (r.ec != std::errc() || r.ptr != idx.data() + idx.size() || index < 0) {
        logOnce("font-index", "font: font_index '" + idx + "' is not a face number, using 0");
        index = 0;
    }
    std::string bold = settings.get("font_bold");
    std::string handwritten = settings.get("font_handwritten");
    auto& in = installed();
    if (in.library && in.library->ok() && in.library->file() == file && in.library->index() == index &&
        in.boldFile == bold && in.library->handwrittenFile() == handwritten)
        return true;
    auto lib = std::make_unique<FontLibrary>(file, index, bold, handwritten);
    if (!lib->ok()) return false; // whatever was installed stays
    // The new library has called TTF_Init by now, and SDL_ttf counts those calls, so the old one's
    // TTF_Quit does not shut it down.
    uninstallFonts();
    in.library = std::move(lib);
    in.boldFile = bold;
    in.measurer = std::make_unique<TtfMeasurer>(*in.library);
    setTextMeasurer(in.measurer.get());
    return true;
}

void uninstallFonts() {
    auto& in = installed();
    // A measurer installed from elsewhere is left in place.
    if (in.measurer && textMeasurer() == in.measurer.get()) setTextMeasurer(nullptr);
    in.measurer.reset();
    in.library.reset();
    in.boldFile.clear();
}

// The pointer lasts until uninstallFonts or an installFonts that changes the font.
FontLibrary* fonts() { return installed().library.get(); }

} // namespace platform
