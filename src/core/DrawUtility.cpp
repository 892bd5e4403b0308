/*
 * Creates the display objects of scenes and dialogs and handles the touches of buttons and
 * switches. Composite objects are groups whose children sit at local coordinates, so moving or
 * scaling the group carries its picture and text along. A button's touch handler takes the focus
 * on press and passes through one release routine however the press finishes. Handlers stored in
 * an object refer back to it weakly, and the parent given to a constructor must already exist.
 */
#include "core/DrawUtility.hpp"

#include "core/GameConst.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"

namespace DrawUtility {

using namespace platform;

namespace {

constexpr double kPressShrink = 0.05;

// Clamping keeps out-of-range channels valid; the colour is always opaque.
Color rgb(double r, double g, double b) { return Color{r, g, b, 1}.clamped(); }

} // namespace

void ShadowText::setFillColor(double r, double g, double b) {
    // The shadow keeps its own black, whatever colour the front gets.
    if (front) front->fill = rgb(r, g, b);
}

void ShadowText::setText(const std::string& text) {
    if (shadow) shadow->setText(text);
    if (front) front->setText(text);
}

void TextLine::setFillColor(double r, double g, double b) {
    for (auto& line : texts) {
        // The list holds both kinds of line behind a base pointer. A shadowed line must go through
        // its own setter so that only its front is coloured.
        if (auto* shadowed = dynamic_cast<ShadowText*>(line.get()))
            shadowed->setFillColor(r, g, b);
        else
            line->fill = rgb(r, g, b);
    }
}

bool Button::handleTouch(TouchEvent& e) {
    if (!isEnabled) {
        // Disabled by something else in the middle of a press: give the touch back.
        if (m_pressed) release(false);
        return false;
    }
    switch (e.phase) {
    case TouchPhase::Began:
        Runtime::current().setFocus(this);
        m_pressed = true;
        // The shrink is subtracted rather than assigned, so release can restore a button of any
        // starting scale: 1 becomes 0.95 and returns to 1, 0.8 becomes 0.75 and returns to 0.8.
        xScale -= kPressShrink;
        yScale -= kPressShrink;
        break;
    case TouchPhase::Moved:
        // Sliding off the button cancels the press for good: m_pressed is now false, so a later
        // Ended does nothing, even if the finger came back.
        if (m_pressed && !contentBounds().contains(e.x, e.y)) release(false);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (m_pressed) release(true);
        break;
    }
    return true;
}

// Undoes the press before calling the handler, so the handler sees a button that is unpressed, at
// its former scale and without the focus. Callers check m_pressed first; an unpaired call would
// enlarge the button by kPressShrink.
void Button::release(bool fire) {
    m_pressed = false;
    // Only this button's own focus is cleared; another object may have taken it since.
    if (Runtime::hasCurrent() && Runtime::current().focus() == this) Runtime::current().setFocus(nullptr);
    xScale += kPressShrink;
    yScale += kPressShrink;
    if (fire && onRelease) {
        // The handler may remove the button; keep it alive until the call returns.
        auto self = std::static_pointer_cast<Button>(shared_from_this());
        // Running a copy lets the handler replace onRelease without destroying the function being
        // executed.
        auto fn = onRelease;
        fn(*self);
    }
}

std::shared_ptr<Text> newText(Group& parent, const std::optional<std::string>& text, double x, double y,
                              double size, std::optional<double> anchorX) {
    auto t = make<Text>(&parent, text ? *text : std::string(" "), size);
    t->x = x;
    t->y = y;
    // Without a value the Text keeps its default anchor.
    if (anchorX) t->anchorX = *anchorX;
    t->fill = Color{1, 1, 1, 1};
    return t;
}

std::shared_ptr<ShadowText> newTextWithShadow(Group& parent, const std::optional<std::string>& text, double x,
                                              double y, double size, std::optional<double> anchorX) {
    auto g = make<ShadowText>(&parent);
    g->x = x;
    g->y = y;
    // The shadow is created first so that the front text is drawn over it.
    g->shadow = newText(*g, text, 3, 3, size, anchorX);
    g->shadow->fill = Color{0, 0, 0, 1};
    g->shadow->alpha = 0.2;
    g->front = newText(*g, text, 0, 0, size, anchorX);
    return g;
}

std::shared_ptr<TextLine> newTextLine(Group& parent, const std::string& text, double x, double y, double size,
                                      double lineHeight, std::optional<TextLineOptions> options) {
    auto g = make<TextLine>(&parent);
    g->x = x;
    g->y = y;
    auto lines = SystemUtility::split(text, "\n");
    bool shadow = options && options->isShadow;
    double top = -(static_cast<double>(lines.size()) - 1) * lineHeight / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        double ly = top + static_cast<double>(i) * lineHeight;
        if (shadow)
            g->texts.push_back(newTextWithShadow(*g, lines[i], 0, ly, size));
        else
            g->texts.push_back(newText(*g, lines[i], 0, ly, size));
    }
    return g;
}

namespace {
std::shared_ptr<Image> placed(std::shared_ptr<Image> img, double x, double y, double xScale, double yScale) {
    img->x = x;
    img->y = y;
    img->xScale = xScale;
    img->yScale = yScale;
    return img;
}
} // namespace

std::shared_ptr<Image> newImage(Group& parent, const std::string& file, double x, double y, double xScale,
                                double yScale) {
    return placed(make<Image>(&parent, std::string(GameConst::IMAGE_DIR) + file, Folder::Resource), x, y,
                  xScale, yScale);
}

std::shared_ptr<Image> newImage(Group& parent, const Image& like, double x, double y, double xScale,
                                double yScale) {
    return placed(make<Image>(&parent, Image::Like{like}), x, y, xScale, yScale);
}

std::shared_ptr<Image> ImageBatch::newImage(Group& parent, const std::string& file, double x, double y,
                                            double xScale, double yScale) {
    // A file not seen before gets an empty weak pointer here, so lock() fails and the image is
    // loaded by name. The same happens once the remembered image has died, and the new one takes
    // its place. The batch itself keeps no image alive.
    auto& first = m_first[file];
    if (auto like = first.lock()) return DrawUtility::newImage(parent, *like, x, y, xScale, yScale);
    auto img = DrawUtility::newImage(parent, file, x, y, xScale, yScale);
    first = img;
    return img;
}

ButtonPtr newButton(Group& parent, const std::string& imageFile, double x, double y, double xScale,
                    double yScale, ReleaseFn onRelease) {
    auto b = make<Button>(&parent);
    b->x = x;
    b->y = y;
    b->xScale = xScale;
    b->yScale = yScale;
    b->image = newImage(*b, imageFile, 0, 0);
    b->onRelease = std::move(onRelease);
    // A shared pointer here would make the button own itself through its onTouch and never be
    // freed.
    b->onTouch = [w = std::weak_ptr<Button>(b)](TouchEvent& e) {
        auto self = w.lock();
        return self && self->handleTouch(e);
    };
    return b;
}

ButtonPtr newCircleButton(Group& parent, const std::string& kind, double x, double y, double xScale,
                          double yScale, ReleaseFn onRelease) {
    auto b = newButton(parent, "button_true.png", x, y, xScale, yScale, std::move(onRelease));
    b->icon = newImage(*b, "button_kind_" + kind + ".png", 0, 0);
    return b;
}

ButtonPtr newTextButton(Group& parent, const std::string& imageFile, const std::string& text, double x,
                        double y, double xScale, double yScale, double textX, double textY, double size,
                        ReleaseFn onRelease) {
    auto b = newButton(parent, imageFile, x, y, xScale, yScale, std::move(onRelease));
    b->text = newText(*b, text, textX, textY, size);
    return b;
}

// Does not call onPress, so code can set the state without triggering the press action.
void Switch::setState(bool on) {
    m_on = on;
    if (sprite) sprite->setFrame(on ? 2 : 1);
}

std::shared_ptr<Switch> newSwitch(Group& parent, const std::string& imageFile, int frameWidth,
                                  int frameHeight, double x, double y, bool initial,
                                  std::function<void(Switch&)> onPress) {
    auto s = make<Switch>(&parent);
    s->x = x;
    s->y = y;
    ImageSheet sheet{std::string(GameConst::IMAGE_DIR) + imageFile, Folder::Resource, frameWidth, frameHeight,
                     2};
    s->sprite = make<Sprite>(s.get(), sheet, std::vector<SpriteSequence>{{"switch", 1, 2, 1000, 1}});
    // The sprite must exist by now, or the initial state would not reach the picture.
    s->setState(initial);
    s->onPress = std::move(onPress);
    s->onTouch = [w = std::weak_ptr<Switch>(s)](TouchEvent& e) {
        auto self = w.lock();
        if (!self) return false;
        // With the focus, the switch also receives a release outside its bounds, which the hit
        // test below then ignores.
        if (e.phase == TouchPhase::Began) Runtime::current().setFocus(self.get());
        if (e.phase == TouchPhase::Ended && hitTest(*self, e.x, e.y)) {
            // The state flips before onPress runs, so the handler reads the new value from isOn().
            self->setState(!self->isOn());
            if (self->onPress) self->onPress(*self);
        }
        return true;
    };
    return s;
}

std::shared_ptr<Group> newRoudRectDouble(Group& parent, double x, double y, double width, double height,
                                         double radius) {
    auto g = Group::create(&parent);
    g->x = x;
    g->y = y;
    auto outer = make<RoundedRect>(g.get(), width, height, radius);
    outer->fill = Color{0, 0, 0, 1};
    // Both rectangles share a centre, so 10 less in each dimension leaves 5 of black per side: 300
    // by 200 holds a white 290 by 190. Width and height must exceed 10.
    auto inner = make<RoundedRect>(g.get(), width - 10, height - 10, radius);
    inner->fill = Color{1, 1, 1, 1};
    return g;
}

std::shared_ptr<Rect> createBlockerWithXY(Group& parent, double alpha, double x, double y) {
    auto r = make<Rect>(&parent, CONTENT_WIDTH, CONTENT_HEIGHT);
    r->x = x;
    r->y = y;
    r->fill = Color{0, 0, 0, 1};
    r->alpha = alpha;
    // Keeps touches arriving when alpha is 0.
    r->isHitTestable = true;
    r->onTouch = [](TouchEvent&) { return true; };
    return r;
}

std::shared_ptr<Rect> createBlocker(Group& parent, double alpha) {
    // The rectangle is placed by its centre, so half the content size covers a parent whose origin
    // is the top left corner.
    return createBlockerWithXY(parent, alpha, CONTENT_WIDTH / 2, CONTENT_HEIGHT / 2);
}

} // namespace DrawUtility
