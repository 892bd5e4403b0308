#pragma once
#include "platform/Files.hpp"

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Group;
class DisplayObject;
using ObjectPtr = std::shared_ptr<DisplayObject>;
using GroupPtr = std::shared_ptr<Group>;
using WeakObject = std::weak_ptr<DisplayObject>;

enum class NodeType { Group, Image, Sprite, Text, Rect, RoundedRect, Circle, Line, Polygon };

// Components from 0 to 1; anything above 1 counts as 1 (callers often pass 255).
struct Color {
    double r = 1, g = 1, b = 1, a = 1;
    Color clamped() const;
};

// Row-major 2D affine transform: x' = a*x + b*y + tx, y' = c*x + d*y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Affine operator*(const Affine& o) const;
    void apply(double x, double y, double& ox, double& oy) const;
    Affine inverse() const;
};

struct Bounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool empty = true;
    void add(double x, double y);
    void add(const Bounds& o);
    // What lies in both; empty when they do not meet.
    Bounds intersect(const Bounds& o) const;
    double width() const { return empty ? 0 : xMax - xMin; }
    double height() const { return empty ? 0 : yMax - yMin; }
    bool contains(double x, double y) const {
        return !empty && x >= xMin && x <= xMax && y >= yMin && y <= yMax;
    }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;           // content units
    double xStart = 0, yStart = 0; // where the touch began
    DisplayObject* target = nullptr;
};

// Held by the physics layer; told when its object leaves the tree.
class BodyAttachment {
public:
    virtual ~BodyAttachment() = default;
    virtual void objectRemoved() = 0;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
protected:
    // Beside the place fields below: the frame's walks (tweens, bodies, drawing) read them together.
    NodeType m_type;
    bool m_removed = false;
    Group* m_parent = nullptr;

public:
    explicit DisplayObject(NodeType t) : m_type(t) {}
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    NodeType type() const { return m_type; }

    double x = 0, y = 0;
    double rotation = 0; // degrees, clockwise
    double xScale = 1, yScale = 1;
    double alpha = 1;
    bool isVisible = true;
    double anchorX = 0.5, anchorY = 0.5;
    bool isHitTestable = false; // takes touches while invisible
    bool additive = false;
    Color fill{1, 1, 1, 1};
    Color tint{1, 1, 1, 1};
    Color stroke{0, 0, 0, 0};
    double strokeWidth = 0;
    std::string name;
    // The game's own fields: the game stores its own struct here.
    std::any user;
    template <class T> T* userAs() { return std::any_cast<T>(&user); }
    template <class T> T& userOr() {
        if (!user.has_value() || !std::any_cast<T>(&user)) user = T{};
        return *std::any_cast<T>(&user);
    }

    // A touch listener returns true to consume the event.
    std::function<bool(TouchEvent&)> onTouch;

    // Local size before scale; groups have none of their own.
    virtual double width() const { return m_width; }
    virtual double height() const { return m_height; }
    void setSize(double w, double h) { m_width = w, m_height = h; }

    Group* parent() const { return m_parent; }
    bool isRemoved() const { return m_removed; }
    // Detaches from the parent and, with it, every body and touch focus below it.
    void removeSelf();
    void toFront();
    void toBack();

    Affine localTransform() const;   // this object's place in its parent
    Affine contentTransform() const; // local → content (640 × 960 units)
    void localToContent(double lx, double ly, double& cx, double& cy) const;
    void contentToLocal(double cx, double cy, double& lx, double& ly) const;
    // Screen box in content units; a group gives the union of its children's boxes.
    virtual Bounds contentBounds() const;
    // The screen box less what the clip windows of the groups above it cut away.
    Bounds visibleBounds() const;
    // The object's own corners in local space (before its transform), for drawing and bounds.
    virtual void localCorners(std::array<double, 8>& out) const;

    std::shared_ptr<BodyAttachment> body;

protected:
    friend class Group;
    virtual void markRemoved();
    double m_width = 0, m_height = 0;
};

class Group : public DisplayObject {
public:
    Group() : DisplayObject(NodeType::Group) { anchorX = anchorY = 0; }
    ~Group() override;
    static GroupPtr create(Group* parent = nullptr);

    // Inserting a group into itself or into one of its own descendants is refused (false).
    bool insert(const ObjectPtr& child);                 // on top
    bool insertAt(size_t index, const ObjectPtr& child); // 0 = bottom
    bool insertBottom(const ObjectPtr& child) { return insertAt(0, child); }
    // Moves `child` here from wherever it is, keeping its screen position (and, for
    // groups that differ by a rotation and a uniform scale, its screen size) when asked.
    bool adopt(const ObjectPtr& child, bool keepScreenPosition);
    // True when `obj` is this group or lies somewhere below it.
    bool containsObject(const DisplayObject* obj) const;
    size_t numChildren() const { return m_children.size(); }
    const ObjectPtr& child(size_t i) const { return m_children[i]; }
    const std::vector<ObjectPtr>& children() const { return m_children; }
    void removeAll();

    // An axis-aligned window in the group's own coordinates: what lies outside it is neither
    // drawn nor touched, and the group's screen box ends at it.
    struct ClipRect {
        double x = 0, y = 0, width = 0, height = 0;
    };
    std::optional<ClipRect> clip;
    // The clip window in content units (the box around it under rotation).
    Bounds clipBounds() const;

    // The union of the children in the group's own coordinates (before its scale).
    Bounds localBounds() const;
    double width() const override { return localBounds().width(); }
    double height() const override { return localBounds().height(); }
    Bounds contentBounds() const override;
    void localCorners(std::array<double, 8>& out) const override;

private:
    friend class DisplayObject;
    void detach(DisplayObject* child);
    void markRemoved() override;
    std::vector<ObjectPtr> m_children;
};

// Shape primitives. Rectangles are anchored at their centre by default.
class Rect : public DisplayObject {
public:
    Rect(double w, double h) : DisplayObject(NodeType::Rect) { setSize(w, h); }
    // Corner offsets (x1,y1 top-left, x2,y2 bottom-left, x3,y3 bottom-right, x4,y4 top-right),
    // so a fill can have one top corner pulled down.
    std::array<double, 8> cornerOffsets{};
    void localCorners(std::array<double, 8>& out) const override;
};

class RoundedRect : public DisplayObject {
public:
    RoundedRect(double w, double h, double r) : DisplayObject(NodeType::RoundedRect), radius(r) {
        setSize(w, h);
    }
    double radius;
};

class Circle : public DisplayObject {
public:
    explicit Circle(double r) : DisplayObject(NodeType::Circle), radius(r) { setSize(2 * r, 2 * r); }
    double radius;
};

// A polyline in local coordinates; its origin is its first point.
class Line : public DisplayObject {
public:
    Line(double x1, double y1, double x2, double y2);
    void append(double x, double y);
    std::vector<std::array<double, 2>> points;
    void localCorners(std::array<double, 8>& out) const override;
};

// A filled convex or concave polygon; its vertices are local coordinates around its origin.
class Polygon : public DisplayObject {
public:
    explicit Polygon(std::vector<std::array<double, 2>> verts);
    std::vector<std::array<double, 2>> vertices;
    void localCorners(std::array<double, 8>& out) const override;
};

class Image : public DisplayObject {
public:
    // Natural size when w/h are 0; a missing file keeps the manifest size (or 64 × 64)
    // and draws a labelled placeholder.
    Image(std::string file, Folder folder, double w = 0, double h = 0);
    // Another object showing `like.image`'s file at its natural size, without asking the file
    // again: for pictures of one file made by the dozen, as course tiles and smoke are.
    struct Like {
        const Image& image;
    };
    explicit Image(Like like);
    const std::string& file() const { return m_file; }
    Folder folder() const { return m_folder; }
    // Full path of the file, resolved when the image was made; empty for an unsafe name.
    const std::string& path() const { return m_path; }
    bool loaded() const { return m_loaded; }

private:
    std::string m_file;
    Folder m_folder;
    std::string m_path;
    bool m_loaded = false;
    int m_naturalW = 0, m_naturalH = 0; // as the file (or the placeholder) gave them
};

// A sheet of equal frames cut from one image.
struct ImageSheet {
    std::string file;
    Folder folder = Folder::Resource;
    int frameWidth = 0, frameHeight = 0, numFrames = 1;
};

struct SpriteSequence {
    std::string name;
    int start = 1, count = 1; // frames start..start+count-1 (1-based)
    double time = 1000;       // ms per cycle
    int loopCount = 0;        // 0 = forever
};

class Sprite : public DisplayObject {
public:
    Sprite(ImageSheet sheet, std::vector<SpriteSequence> sequences);
    void setSequence(const std::string& name); // stops on the sequence's first frame
    void play();
    void pause();
    void setFrame(int frame); // 1-based within the sequence
    int frame() const { return m_frame; }
    bool isPlaying() const { return m_playing; }
    const ImageSheet& sheet() const { return m_sheet; }
    const std::string& path() const { return m_path; }
    int sheetFrame() const;     // 1-based frame of the sheet now shown
    void advance(double nowMs); // called by the runtime each frame

private:
    ImageSheet m_sheet;
    std::string m_path;
    std::vector<SpriteSequence> m_sequences;
    size_t m_seq = 0;
    int m_frame = 1;
    bool m_playing = false;
    double m_startMs = -1, m_pausedAt = 0;
};

// The game font, or the handwritten-style one (the game font where none is installed).
enum class FontFace { Game, Handwritten };

class Text : public DisplayObject {
public:
    Text(std::string text, double fontSize, double wrapWidth = 0);
    void setText(std::string t);
    const std::string& text() const { return m_text; }
    double fontSize() const { return m_fontSize; }
    void setFontSize(double s);
    double wrapWidth() const { return m_wrapWidth; }
    bool bold = false;
    FontFace face = FontFace::Game;
    double width() const override;
    double height() const override;
    // Lines after breaking (explicit "\n", and at the wrap width for Japanese too).
    const std::vector<std::string>& lines() const;
    double lineHeight() const;
    // Width of one of lines(), in local units.
    double lineWidth(size_t i) const;

private:
    void measure() const;
    std::string m_text;
    double m_fontSize;
    double m_wrapWidth;
    mutable bool m_measured = false;
    mutable bool m_measuredBold = false;
    mutable FontFace m_measuredFace = FontFace::Game;
    mutable uint64_t m_measuredWith = 0; // measurer generation the cache belongs to
    mutable double m_lineHeight = 0;
    mutable std::vector<double> m_lineWidths;
    mutable double m_w = 0, m_h = 0;
    mutable std::vector<std::string> m_lines;
};

// Text metrics come from the font backend; without one a fixed-width estimate is used.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double textWidth(const std::string& utf8, double fontSize, bool bold) = 0;
    virtual double lineHeight(double fontSize, bool bold) = 0;
    // In a face of the measurer's choosing; the game font's metrics unless it has others.
    virtual double faceTextWidth(const std::string& utf8, double fontSize, bool bold, FontFace /*face*/) {
        return textWidth(utf8, fontSize, bold);
    }
    virtual double faceLineHeight(double fontSize, bool bold, FontFace /*face*/) {
        return lineHeight(fontSize, bold);
    }
};
void setTextMeasurer(TextMeasurer* m);
TextMeasurer* textMeasurer();
// Changes whenever another measurer is installed, so cached metrics know they are stale.
uint64_t textMeasurerGeneration();
// Breaks text into lines no wider than `width` (0: only at "\n"); Japanese may break
// between any two characters except before closing punctuation.
std::vector<std::string> breakLines(const std::string& text, double fontSize, bool bold, double width,
                                    FontFace face = FontFace::Game);

// Sizes of images whose files are missing, from assets/manifest; replaces any loaded before
// (a missing manifest leaves none).
void loadManifestSizes(const std::string& manifestPath);
bool manifestSize(const std::string& file, double& w, double& h);

// Image size probe, supplied by the image backend; `why` says what is wrong with a file it refuses.
using ImageSizeProbe =
    std::function<bool(const std::string& path, Folder folder, int& w, int& h, std::string& why)>;
void setImageSizeProbe(ImageSizeProbe probe);

template <class T, class... A> std::shared_ptr<T> make(Group* parent, A&&... args) {
    auto p = std::make_shared<T>(std::forward<A>(args)...);
    if (parent) parent->insert(p);
    return p;
}

} // namespace platform
