#pragma once
#include "platform/Display.hpp"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class FontLibrary;
class Settings;

// The 640 × 960 content placed in an output of W × H pixels: scaled to fit and centred.
// Nothing is clipped: the margins show whatever lies outside the content area.
struct Letterbox {
    double scale = 1, offsetX = 0, offsetY = 0;
    static Letterbox fit(double outW, double outH);
    void toContent(double px, double py, double& cx, double& cy) const;
    Affine transform() const { return {scale, 0, 0, scale, offsetX, offsetY}; }
};

// Draws a display tree with SDL_RenderGeometry: every node through its full affine
// transform, colours and alpha per vertex. Textures are cached per file and per text line.
class Renderer {
public:
    // Both borrowed; without fonts no text is drawn.
    Renderer(SDL_Renderer* renderer, FontLibrary* fonts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws `root` (and its children) over what the target holds; no clear, no present.
    void draw(const DisplayObject& root, const Letterbox& box);
    // Another font library (or none); the texts drawn with the old one are dropped.
    void setFonts(FontLibrary* fonts);
    size_t imageTextureCount() const;
    size_t textTextureCount() const;
    void dropCaches();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// An off-screen picture drawn by SDL's software renderer: needs no display at all.
class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height, FontLibrary* fonts);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool ok() const { return m_renderer != nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Clears to black and draws `root` letterboxed into the canvas.
    void draw(const DisplayObject& root);
    // The whole PNG is made first and written in one go, so a full disk or a link at the path
    // is a failure with its reason, never a file cut short reported as saved.
    bool savePng(const std::string& path, std::string& why) const;
    bool savePng(const std::string& path) const; // logs the reason
    Pixel pixel(int x, int y) const;
    Renderer* renderer() { return m_draw.get(); }

private:
    int m_width, m_height;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<Renderer> m_draw;
};

// Natural image sizes through SDL_image (no display needed).
void installImageProbe();
// The font from the settings and the image probe: what both backends need before any
// text or image is made. False when the font could not be opened.
bool installMediaBackends(const Settings& settings);

} // namespace platform
