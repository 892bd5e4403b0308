#pragma once
#include "platform/Display.hpp"

#include <memory>
#include <string>

struct _TTF_Font;

namespace platform {

class Settings;

// The game font through SDL_ttf. Works without a display, so headless runs and windows
// measure texts alike. Sizes go a quarter pixel apart. One face per weight is kept open and
// set to each size as it is asked for: a face of this font holds megabytes, resizing is cheap.
class FontLibrary {
public:
    // `boldFile` may be empty or missing: bold then falls back to the regular face drawn bold.
    // So may `handwrittenFile`: that face is then the regular one.
    FontLibrary(std::string file, int index, std::string boldFile, std::string handwrittenFile = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when the regular face cannot be opened; every call then answers empty.
    bool ok() const { return m_ok; }
    const std::string& file() const { return m_file; }
    int index() const { return m_index; }

    // A face at `pixelSize` (clamped to 1..1024); null when the font cannot be opened. The
    // face is shared by all sizes of its weight: it keeps this size only until the next call.
    _TTF_Font* face(double pixelSize, bool bold, FontFace which = FontFace::Game);
    double textWidth(const std::string& utf8, double pixelSize, bool bold, FontFace which = FontFace::Game);
    double lineHeight(double pixelSize, bool bold, FontFace which = FontFace::Game);
    const std::string& handwrittenFile() const { return m_handFile; }
    // The size faces are actually opened at.
    static double quantize(double pixelSize);

private:
    struct Face {
        _TTF_Font* font = nullptr;
        int key = 0; // the size it is set to; 0 before the first
    };
    _TTF_Font* open(const std::string& file, bool synthBold);
    _TTF_Font* open(const std::string& file, bool synthBold, int index);
    _TTF_Font* sized(Face& f, int key);
    std::string m_file;
    int m_index;
    std::string m_boldFile;
    std::string m_handFile;
    bool m_boldFromFile = false;
    bool m_ok = false;
    bool m_ttfInit = false;
    Face m_regular;
    Face m_bold; // from the bold file, or the regular one drawn bold
    Face m_hand; // the handwritten-style face; none: the regular one
};

// Measures with a FontLibrary; the one measurer for headless runs and windows.
class TtfMeasurer final : public TextMeasurer {
public:
    explicit TtfMeasurer(FontLibrary& fonts) : m_fonts(fonts) {}
    double textWidth(const std::string& utf8, double fontSize, bool bold) override;
    double lineHeight(double fontSize, bool bold) override;
    double faceTextWidth(const std::string& utf8, double fontSize, bool bold, FontFace face) override;
    double faceLineHeight(double fontSize, bool bold, FontFace face) override;

private:
    FontLibrary& m_fonts;
};

// Opens the font the settings name (`font`, `font_index`, `font_bold`) and installs its
// measurer. Calling it again with the same font keeps what is open. On failure the log
// says so once and what was installed before stays (without a font: the built-in estimate).
bool installFonts(const Settings& settings);
// Closes the font and restores the estimate.
void uninstallFonts();
// The installed library, or null.
FontLibrary* fonts();

} // namespace platform
