#pragma once
#include "platform/Display.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The kit every scene and dialog is built from. Each constructor inserts the new object on
// top of the given parent and returns it.
namespace DrawUtility {

// A front text with a faint black copy 3 px down and right.
class ShadowText : public platform::Group {
public:
    std::shared_ptr<platform::Text> shadow;
    std::shared_ptr<platform::Text> front;
    void setFillColor(double r, double g, double b);
    // Changes the front text and the shadow together.
    void setText(const std::string& text);
};

// One line object per line of a text, centred on the group's origin.
class TextLine : public platform::Group {
public:
    // Plain texts or shadowed ones, top to bottom.
    std::vector<platform::ObjectPtr> texts;
    void setFillColor(double r, double g, double b);
};

class Button;
using ButtonPtr = std::shared_ptr<Button>;
using ReleaseFn = std::function<void(Button&)>;

// An image button: it shrinks while pressed and fires when a press ends or is cancelled.
class Button : public platform::Group {
public:
    bool isEnabled = true;
    std::shared_ptr<platform::Image> image;
    std::shared_ptr<platform::Image> icon; // circle buttons
    std::shared_ptr<platform::Text> text;  // text buttons
    ReleaseFn onRelease;
    bool isPressed() const { return m_pressed; }

private:
    friend ButtonPtr newButton(platform::Group&, const std::string&, double, double, double, double,
                               ReleaseFn);
    bool handleTouch(platform::TouchEvent& e);
    void release(bool fire);
    bool m_pressed = false;
};

// An on/off switch drawn from a two-frame picture, frame 1 off and frame 2 on. Each press
// flips it, then tells onPress.
class Switch : public platform::Group {
public:
    std::shared_ptr<platform::Sprite> sprite;
    std::function<void(Switch&)> onPress;
    bool isOn() const { return m_on; }
    void setState(bool on);

private:
    bool m_on = false;
};

struct TextLineOptions {
    bool isShadow = false;
};

// A one-line text in the game font; an absent text is drawn as a single blank.
std::shared_ptr<platform::Text> newText(platform::Group& parent, const std::optional<std::string>& text,
                                        double x, double y, double size,
                                        std::optional<double> anchorX = std::nullopt);
std::shared_ptr<ShadowText> newTextWithShadow(platform::Group& parent, const std::optional<std::string>& text,
                                              double x, double y, double size,
                                              std::optional<double> anchorX = std::nullopt);
std::shared_ptr<TextLine> newTextLine(platform::Group& parent, const std::string& text, double x, double y,
                                      double size, double lineHeight,
                                      std::optional<TextLineOptions> options = std::nullopt);
// An image of the image folder.
std::shared_ptr<platform::Image> newImage(platform::Group& parent, const std::string& file, double x,
                                          double y, double xScale = 1, double yScale = 1);
// Another image of `like`'s file, which is not asked again.
std::shared_ptr<platform::Image> newImage(platform::Group& parent, const platform::Image& like, double x,
                                          double y, double xScale = 1, double yScale = 1);
// Images of the image folder made by the dozen (tiles, gems, smoke): while the first image of a
// file lives, the later ones are made like it, without looking at the file again. The drawing
// keeps a picture's texture from its first load while it is on show, so the sizes agree.
class ImageBatch {
public:
    std::shared_ptr<platform::Image> newImage(platform::Group& parent, const std::string& file, double x,
                                              double y, double xScale = 1, double yScale = 1);

private:
    std::unordered_map<std::string, std::weak_ptr<platform::Image>> m_first;
};
ButtonPtr newButton(platform::Group& parent, const std::string& imageFile, double x, double y, double xScale,
                    double yScale, ReleaseFn onRelease);
// Kinds in use: "close", "next", "pause".
ButtonPtr newCircleButton(platform::Group& parent, const std::string& kind, double x, double y, double xScale,
                          double yScale, ReleaseFn onRelease);
ButtonPtr newTextButton(platform::Group& parent, const std::string& imageFile, const std::string& text,
                        double x, double y, double xScale, double yScale, double textX, double textY,
                        double size, ReleaseFn onRelease);
// frameWidth × frameHeight: the size of one of the picture's two frames, side by side.
std::shared_ptr<Switch> newSwitch(platform::Group& parent, const std::string& imageFile, int frameWidth,
                                  int frameHeight, double x, double y, bool initial,
                                  std::function<void(Switch&)> onPress);
// A white panel with a black frame 5 wide.
std::shared_ptr<platform::Group> newRoudRectDouble(platform::Group& parent, double x, double y, double width,
                                                   double height, double radius);
// A black rectangle over the whole content area that swallows every touch, even when
// fully transparent.
std::shared_ptr<platform::Rect> createBlocker(platform::Group& parent, double alpha);
// The same backdrop centred at (x, y), for parents whose origin lies at the screen centre.
std::shared_ptr<platform::Rect> createBlockerWithXY(platform::Group& parent, double alpha, double x,
                                                    double y);

} // namespace DrawUtility
