/*
 * Implements the display tree: transforms, bounds, groups, shapes, images, sprites and wrapped
 * text. Groups own their children through shared pointers, and children point back with a plain
 * pointer that insertAt(), detach(), removeAll() and the group's destructor keep in step.
 * Positions on screen are not stored but worked out on demand by multiplying local transforms up
 * to the root, and bounds come from the corners each type reports through localCorners(). Texts
 * measure themselves when first asked and keep the result until something it depends on changes.
 */
#include "platform/Display.hpp"

#include "platform/ImageFile.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <sstream>

namespace platform {

Color Color::clamped() const {
    auto c = [](double v) { return v > 0 ? std::min(v, 1.0) : 0.0; }; // NaN counts as 0
    return {c(r), c(g), c(b), c(a)};
}

// The product applies `o` first and this transform second, so a parent stands to the left of its
// child.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
            c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

void Affine::apply(double x, double y, double& ox, double& oy) const {
    ox = a * x + b * y + tx;
    oy = c * x + d * y + ty;
}

Affine Affine::inverse() const {
    double det = a * d - b * c;
    // An object scaled to zero on an axis has no inverse. All zeros then map each point to (0, 0)
    // instead of dividing by zero and spreading infinities.
    if (std::abs(det) < 1e-12) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The shift is the original one, negated and passed through the inverted matrix.
    return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
}

void Bounds::add(double x, double y) {
    if (empty) {
        xMin = xMax = x;
        yMin = yMax = y;
        empty = false;
        return;
    }
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
}

void Bounds::add(const Bounds& o) {
    // An empty box's coordinates mean nothing, and merging them would stretch this one to a place
    // where nothing is.
    if (o.empty) return;
    add(o.xMin, o.yMin);
    add(o.xMax, o.yMax);
}

Bounds Bounds::intersect(const Bounds& o) const {
    Bounds b;
    if (empty || o.empty) return b;
    double x0 = std::max(xMin, o.xMin), x1 = std::min(xMax, o.xMax);
    double y0 = std::max(yMin, o.yMin), y1 = std::min(yMax, o.yMax);
    // Boxes that merely touch still meet: equal edges give a box of zero width or height that is
    // not empty.
    if (x0 > x1 || y0 > y1) return b;
    b.add(x0, y0);
    b.add(x1, y1);
    return b;
}

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
    // The parent's reference may be the last one: keep the object alive until it is marked.
    auto self = weak_from_this().lock();
    // The object is detached before it is marked, so objectRemoved() runs when it has already left
    // its parent.
    if (m_parent) m_parent->detach(this);
    markRemoved();
}

void DisplayObject::markRemoved() {
    // Makes a second removal do nothing, so the body is told once.
    if (m_removed) return;
    m_removed = true;
    if (body) {
        // The body is moved out before the call: the member is already null if the callback looks
        // at this object again, and the local variable keeps the body alive until the call
        // returns.
        auto b = std::move(body);
        b->objectRemoved();
    }
}

void DisplayObject::toFront() {
    if (!m_parent) return;
    // detach() drops the parent's reference, which may be the last, so this one carries the object
    // over to the insert. The object must be owned by a shared pointer, otherwise
    // shared_from_this() throws.
    auto self = shared_from_this();
    Group* p = m_parent;
    p->detach(this);
    p->insert(self);
}

void DisplayObject::toBack() {
    if (!m_parent) return;
    auto self = shared_from_this();
    Group* p = m_parent;
    p->detach(this);
    p->insertAt(0, self);
}

Affine DisplayObject::localTransform() const {
    double r = rotation * M_PI / 180.0;
    // Most objects never turn; the sine of a signed zero is that zero, the cosine 1.
    double cs = 1, sn = r;
    if (r != 0) cs = std::cos(r), sn = std::sin(r);
    // Scale applies first, then the turn, then the shift. With rotation 90 and xScale 2, the local
    // point (1, 0) lands at (x, y + 2).
    return {cs * xScale, -sn * yScale, sn * xScale, cs * yScale, x, y};
}

Affine DisplayObject::contentTransform() const {
    Affine t = localTransform();
    // Climbs from the nearest parent to the root, putting each one to the left, so the outermost
    // group's transform is applied last.
    for (const Group* p = m_parent; p; p = p->m_parent) t = p->localTransform() * t;
    return t;
}

void DisplayObject::localToContent(double lx, double ly, double& cx, double& cy) const {
    contentTransform().apply(lx, ly, cx, cy);
}

void DisplayObject::contentToLocal(double cx, double cy, double& lx, double& ly) const {
    contentTransform().inverse().apply(cx, cy, lx, ly);
}

void DisplayObject::localCorners(std::array<double, 8>& out) const {
    double w = width(), h = height();
    double x0 = -anchorX * w, y0 = -anchorY * h, x1 = x0 + w, y1 = y0 + h;
    // The corners go round the box from (xMin, yMin) through (xMin, yMax). Overrides keep this
    // order, and Rect relies on it to match its offsets to corners. With a width of 100 and
    // anchorX 0.5, x runs from -50 to 50.
    out = {x0, y0, x0, y1, x1, y1, x1, y0};
}

Bounds DisplayObject::contentBounds() const {
    std::array<double, 8> c{};
    localCorners(c);
    Affine t = contentTransform();
    Bounds b;
    // All four corners are needed: once the object is turned, its extremes may come from any of
    // them.
    for (int i = 0; i < 4; ++i) {
        double ox, oy;
        t.apply(c[2 * i], c[2 * i + 1], ox, oy);
        b.add(ox, oy);
    }
    return b;
}

Group::~Group() {
    // Children that outlive their group must not point back at it.
    for (auto& k : m_children) k->m_parent = nullptr;
}

GroupPtr Group::create(Group* parent) {
    auto g = std::make_shared<Group>();
    if (parent) parent->insert(g);
    return g;
}

// Walks up from `obj`, starting with the object itself, so a group counts as containing itself.
bool Group::containsObject(const DisplayObject* obj) const {
    for (const DisplayObject* p = obj; p; p = p->m_parent)
        if (p == this) return true;
    return false;
}

bool Group::insert(const ObjectPtr& child) { return insertAt(m_children.size(), child); }

bool Group::insertAt(size_t index, const ObjectPtr& child) {
    if (!child) return false;
    // Only a group can close a loop. The check comes before the child leaves its old parent, so a
    // refused insert changes nothing in the tree.
    if (child->type() == NodeType::Group && static_cast<const Group&>(*child).containsObject(this)) {
        // A group inside itself would make the tree a loop.
        logOnce("display-insert-loop",
                "display: refused to insert a group into itself or its own descendant");
        return false;
    }
    // `child` may refer to the very entry in the old parent's list that detach() erases, so a copy
    // keeps the object alive and is used from there on.
    auto keep = child;
    if (child->m_parent) child->m_parent->detach(child.get());
    // Clamped after the detach because the list shrinks if the child was already here: with 3
    // children, insert() asks for index 3, but only 2 remain, so the child goes in at 2, the end.
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->m_parent = this;
    return true;
}

bool Group::adopt(const ObjectPtr& child, bool keepScreenPosition) {
    if (!child) return false;
    if (!keepScreenPosition) return insert(child);
    // Must be read before the insert, which replaces the child's parent.
    Affine oldParent = child->m_parent ? child->m_parent->contentTransform() : Affine{};
    if (!insert(child)) return false;
    // The old parent's space as seen from the new one: a rotation, scale and shift.
    Affine q = contentTransform().inverse() * oldParent;
    double nx, ny;
    q.apply(child->x, child->y, nx, ny);
    double det = q.a * q.d - q.b * q.c;
    // The determinant is the factor by which areas grow, so its root is the scale of lengths.
    // Going from a group scaled by 2 into an unscaled one gives a determinant of 4 and k = 2, and
    // the child's own scale doubles to look the same.
    double k = std::sqrt(std::abs(det));
    child->x = nx;
    child->y = ny;
    // When either space is collapsed to nothing, angle and scale carry no meaning, so the child
    // keeps its own.
    if (k > 1e-12) {
        child->rotation += std::atan2(q.c, q.a) * 180.0 / M_PI;
        child->xScale *= k;
        child->yScale *= k;
    }
    return true;
}

// Unlinks the child without marking it removed, which lets toFront(), toBack() and insertAt() use
// it for moves. The erase may destroy the child, so callers that still need it hold their own
// reference. An object that is not in the list is ignored.
void Group::detach(DisplayObject* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [&](const ObjectPtr& p) { return p.get() == child; });
    if (it == m_children.end()) return;
    (*it)->m_parent = nullptr;
    m_children.erase(it);
}

void Group::removeAll() {
    // The list is taken out first, so a removal callback finds the group already empty and cannot
    // disturb this loop. `kids` keeps the children alive until all are marked.
    auto kids = std::move(m_children);
    m_children.clear();
    for (auto& k : kids) {
        k->m_parent = nullptr;
        k->markRemoved();
    }
}

void Group::markRemoved() {
    if (m_removed) return;
    DisplayObject::markRemoved();
    // The children are marked but stay in the list with their parent set, so the removed subtree
    // keeps its structure.
    for (auto& k : m_children) k->markRemoved();
}

Bounds Group::contentBounds() const {
    Bounds b;
    for (const auto& k : m_children) b.add(k->contentBounds());
    // The group's own clip is applied here; clips of groups further up are left to
    // visibleBounds().
    return clip ? b.intersect(clipBounds()) : b;
}

Bounds DisplayObject::visibleBounds() const {
    Bounds b = contentBounds();
    // Starts at the parent, as a group's own clip is already part of contentBounds(), and stops
    // climbing once nothing is left to see.
    for (const Group* g = m_parent; g && !b.empty; g = g->parent())
        if (g->clip) b = b.intersect(g->clipBounds());
    return b;
}

Bounds Group::clipBounds() const {
    Bounds b;
    if (!clip) return b;
    Affine m = contentTransform();
    const double xs[2] = {clip->x, clip->x + clip->width}, ys[2] = {clip->y, clip->y + clip->height};
    // For a turned group the result is the upright box around the clip, which can be larger than
    // the clip itself.
    for (double cx : xs)
        for (double cy : ys) {
            double ox, oy;
            m.apply(cx, cy, ox, oy);
            b.add(ox, oy);
        }
    return b;
}

// Measures the children in this group's own space, before its transform. The clip plays no part,
// and nothing is cached: each call walks the subtree again.
Bounds Group::localBounds() const {
    Bounds b;
    for (const auto& k : m_children) {
        // A group with nothing inside has no extent, and its corners would add a meaningless point
        // to the box.
        if (k->type() == NodeType::Group && static_cast<const Group&>(*k).localBounds().empty) continue;
        std::array<double, 8> c{};
        k->localCorners(c);
        Affine t = k->localTransform();
        for (int i = 0; i < 4; ++i) {
            double ox, oy;
            t.apply(c[2 * i], c[2 * i + 1], ox, oy);
            b.add(ox, oy);
        }
    }
    return b;
}

void Group::localCorners(std::array<double, 8>& out) const {
    Bounds b = localBounds();
    out = {b.xMin, b.yMin, b.xMin, b.yMax, b.xMax, b.yMax, b.xMax, b.yMin};
}

void Rect::localCorners(std::array<double, 8>& out) const {
    DisplayObject::localCorners(out);
    // Offsets are x, y pairs in the corner order of the base method, so each one moves its own
    // corner.
    for (int i = 0; i < 8; ++i) out[i] += cornerOffsets[i];
}

Line::Line(double x1, double y1, double x2, double y2) : DisplayObject(NodeType::Line) {
    anchorX = anchorY = 0;
    x = x1;
    y = y1;
    // Points are kept relative to the first, which becomes the object's position: a line from (10,
    // 20) to (40, 60) sits at (10, 20) with the points (0, 0) and (30, 40).
    points = {{0, 0}, {x2 - x1, y2 - y1}};
    strokeWidth = 1;
    stroke = {1, 1, 1, 1};
}

// Takes coordinates in the parent's space like the constructor, and measures them from the line's
// present position, so moving the line between calls changes where new points fall.
void Line::append(double px, double py) { points.push_back({px - x, py - y}); }

void Line::localCorners(std::array<double, 8>& out) const {
    Bounds b;
    double h = strokeWidth / 2;
    for (auto& p : points) {
        b.add(p[0] - h, p[1] - h);
        b.add(p[0] + h, p[1] + h);
    }
    out = {b.xMin, b.yMin, b.xMin, b.yMax, b.xMax, b.yMax, b.xMax, b.yMin};
}

Polygon::Polygon(std::vector<std::array<double, 2>> verts)
    : DisplayObject(NodeType::Polygon), vertices(std::move(verts)) {
    Bounds b;
    for (auto& v : vertices) b.add(v[0], v[1]);
    setSize(b.width(), b.height());
}

void Polygon::localCorners(std::array<double, 8>& out) const {
    // The corners follow the vertices as given; the anchor has no effect here, unlike in the base
    // method.
    Bounds b;
    for (auto& v : vertices) b.add(v[0], v[1]);
    out = {b.xMin, b.yMin, b.xMin, b.yMax, b.xMax, b.yMax, b.xMax, b.yMin};
}

// ---- images ----
namespace {
// Built on first use, so it is ready even if something asks for it during static initialisation.
std::map<std::string, std::pair<double, double>>& manifestSizes() {
    static std::map<std::string, std::pair<double, double>> m;
    return m;
}
ImageSizeProbe& sizeProbe() {
    static ImageSizeProbe p;
    return p;
}
} // namespace

void loadManifestSizes(const std::string& manifestPath) {
    manifestSizes().clear(); // the new manifest replaces the old one
    FileData file = readFile(manifestPath, FileKind::Manifest);
    if (!file) {
        logOnce("manifest-missing",
                "assets: cannot read the manifest at " + manifestPath + " (" + file.why() + ")");
        return;
    }
    // Lines: `file width height description...`; sounds have no size.
    std::istringstream in(file.bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string name;
        double w = 0, h = 0;
        // A line for a sound fails to read as numbers and is skipped here. The comparison is
        // written so that NaN fails it as well as zero and negative sizes.
        if (!(ls >> name >> w >> h) || !(w > 0 && h > 0)) continue;
        // A placeholder stands where the image would be; it is never bigger than an image may be.
        if (w > MAX_IMAGE_SIDE || h > MAX_IMAGE_SIDE) {
            logOnce("manifest-size:" + name, "assets: the manifest's size for " + name + " is over " +
                                                 std::to_string(MAX_IMAGE_SIDE) + "; ignored");
            continue;
        }
        // If a name appears twice, the later line wins.
        manifestSizes()[name] = {w, h};
    }
}

// On an unknown file `w` and `h` stay untouched, which Image relies on to keep its 64 by 64
// default.
bool manifestSize(const std::string& file, double& w, double& h) {
    auto it = manifestSizes().find(file);
    if (it == manifestSizes().end()) return false;
    w = it->second.first;
    h = it->second.second;
    return true;
}

void setImageSizeProbe(ImageSizeProbe probe) { sizeProbe() = std::move(probe); }

Image::Image(std::string file, Folder folder, double w, double h)
    : DisplayObject(NodeType::Image), m_file(std::move(file)), m_folder(folder) {
    int nw = 0, nh = 0;
    if (Runtime::hasCurrent()) m_path = Runtime::current().files().path(m_file, folder);
    std::string why;
    // The image counts as loaded only if a path was found, a probe is set and it reports a
    // positive size. Without a current runtime the path stays empty and the placeholder is used.
    if (!m_path.empty() && sizeProbe() && sizeProbe()(m_path, folder, nw, nh, why) && nw > 0 && nh > 0)
        m_loaded = true;
    if (!m_loaded) {
        logOnce("image:" + m_file, "image: cannot load " + m_file + (why.empty() ? "" : " (" + why + ")") +
                                       ", drawing a placeholder");
        double mw = 64, mh = 64;
        manifestSize(m_file, mw, mh);
        nw = static_cast<int>(mw);
        nh = static_cast<int>(mh);
    }
    m_naturalW = nw;
    m_naturalH = nh;
    // Each side is chosen on its own, with no ratio kept: a 200 by 100 image asked for width 50
    // and height 0 becomes 50 by 100.
    setSize(w > 0 ? w : nw, h > 0 ? h : nh);
}

// Takes over the path and the load result, so the file is neither looked up nor probed again.
Image::Image(Like like)
    : DisplayObject(NodeType::Image), m_file(like.image.m_file), m_folder(like.image.m_folder),
      m_path(like.image.m_path), m_loaded(like.image.m_loaded) {
    setSize(like.image.m_naturalW, like.image.m_naturalH);
}

// ---- sprites ----
Sprite::Sprite(ImageSheet sheet, std::vector<SpriteSequence> sequences)
    : DisplayObject(NodeType::Sprite), m_sheet(std::move(sheet)), m_sequences(std::move(sequences)) {
    if (Runtime::hasCurrent()) m_path = Runtime::current().files().path(m_sheet.file, m_sheet.folder);
    // Guarantees at least one sequence, as the other methods index the list without checking. This
    // one runs through all frames in 1000 ms and repeats without end.
    if (m_sequences.empty()) m_sequences.push_back({"default", 1, std::max(1, m_sheet.numFrames), 1000, 0});
    setSize(m_sheet.frameWidth, m_sheet.frameHeight);
}

void Sprite::setSequence(const std::string& n) {
    // An unknown name leaves the current sequence and its playback as they are.
    for (size_t i = 0; i < m_sequences.size(); ++i)
        if (m_sequences[i].name == n) {
            // A new sequence waits on its first frame for play().
            m_seq = i;
            m_frame = 1;
            m_startMs = -1;
            m_playing = false;
            return;
        }
}

void Sprite::play() {
    if (m_playing) return;
    m_playing = true;
    if (Runtime::hasCurrent()) {
        double now = Runtime::current().frameTimeMs();
        // Resume from the frame shown.
        const auto& s = m_sequences[m_seq];
        // The start is set back by the frames already shown. On frame 4 of 10 over 1000 ms it
        // becomes now - 300, and advance() then computes step 3, which is frame 4 again.
        m_startMs = now - (m_frame - 1) * (s.time / std::max(1, s.count));
        Runtime::current().trackSprite(std::static_pointer_cast<Sprite>(shared_from_this()));
    }
}

// Only the flag changes. The frame stays, and play() works out a new start from it, so time spent
// paused is not counted.
void Sprite::pause() { m_playing = false; }

void Sprite::setFrame(int f) {
    const auto& s = m_sequences[m_seq];
    // Frames count from 1 within the sequence, and out-of-range numbers go to the nearest end.
    // While playing, the start time is moved too, or the next advance() would jump back to the old
    // position.
    m_frame = std::clamp(f, 1, std::max(1, s.count));
    if (m_playing && Runtime::hasCurrent())
        m_startMs = Runtime::current().frameTimeMs() - (m_frame - 1) * (s.time / std::max(1, s.count));
}

// Both numbers count from 1, so one is taken off: frame 3 of a sequence starting at 5 is frame 7
// of the sheet.
int Sprite::sheetFrame() const { return m_sequences[m_seq].start + m_frame - 1; }

void Sprite::advance(double nowMs) {
    if (!m_playing) return;
    const auto& s = m_sequences[m_seq];
    // A negative start means none was set yet, so the sequence begins at the time of this call.
    if (m_startMs < 0) m_startMs = nowMs;
    double per = s.time / std::max(1, s.count);
    // A sequence without duration would divide by zero below; it simply holds its frame.
    if (per <= 0) return;
    // Frame times add up in floating point: 6 × 1000/60 may fall a hair short of 100.
    long step = static_cast<long>((nowMs - m_startMs) / per + 1e-6);
    // Four frames over 400 ms last 100 each. At 950 ms the step is 9, in cycle 2, and 9 % 4 + 1
    // shows frame 2. With a loopCount of 2 the sprite would instead have stopped on its last
    // frame.
    long cycle = step / std::max(1, s.count);
    if (s.loopCount > 0 && cycle >= s.loopCount) {
        m_frame = s.count;
        m_playing = false;
        return;
    }
    m_frame = static_cast<int>(step % std::max(1, s.count)) + 1;
}

// ---- texts ----
namespace {
TextMeasurer* g_measurer = nullptr;
// Grows whenever a measurer is set. Each text stores the number it was measured under and so
// notices a change without being told.
uint64_t g_measurerGeneration = 1;

// Reads the length from the lead byte: 0xE3 shifted right by 4 is 14, so 3 bytes. Bytes that
// cannot lead a character count as 1, which keeps the loops over a damaged text moving forward.
size_t utf8Len(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 6) return 2;
    if ((c >> 4) == 14) return 3;
    if ((c >> 3) == 30) return 4;
    return 1;
}

double estimateWidth(const std::string& s, double size) {
    double w = 0;
    for (size_t i = 0; i < s.size();) {
        size_t n = utf8Len(static_cast<unsigned char>(s[i]));
        // ASCII is taken as about half a square and everything else as a full one: "Aあ" at size 40
        // is 22 + 40 = 62.
        w += n == 1 ? size * 0.55 : size;
        i += n;
    }
    return w;
}

double measureWidth(const std::string& s, double size, bool bold, FontFace face = FontFace::Game) {
    return g_measurer ? g_measurer->faceTextWidth(s, size, bold, face) : estimateWidth(s, size);
}

bool isOneOf(const std::string& ch, std::initializer_list<const char*> set) {
    for (auto* c : set)
        if (ch == c) return true;
    return false;
}

// Characters that may not start a line.
bool noBreakBefore(const std::string& ch) {
    return isOneOf(ch, {"、", "。", "，", "．", "！", "？", "」", "』", "）", "】", "〉",
                        "》", "ー", "ゃ", "ゅ", "ょ", "っ", "ャ", "ュ", "ョ", "ッ", "ぁ",
                        "ぃ", "ぅ", "ぇ", "ぉ", "…",  "・", "!",  "?",  ")",  ",",  "."});
}

// Characters that may not end a line.
bool noBreakAfter(const std::string& ch) { return isOneOf(ch, {"「", "『", "（", "【", "〈", "《", "("}); }

std::vector<std::string> splitChars(const std::string& p) {
    std::vector<std::string> chars;
    for (size_t i = 0; i < p.size();) {
        // A character cut off at the end of the text yields just the bytes that are there.
        size_t n = std::min(utf8Len(static_cast<unsigned char>(p[i])), p.size() - i);
        chars.push_back(p.substr(i, n));
        i += n;
    }
    return chars;
}

// Fills one line character by character and breaks when the next one no longer fits. The
// characters from `keep` on move to the next line, and trailing spaces before it are dropped.
// Latin text breaks after its last space, other text right before the new character. If "the qui"
// is full when "c" arrives, lastSpace is 4: "the" goes out and "qui" starts the next line.
void breakParagraph(const std::string& p, double fontSize, bool bold, double width, FontFace face,
                    std::vector<std::string>& out) {
    if (width <= 0) {
        out.push_back(p);
        return;
    }
    std::vector<std::string> chars = splitChars(p);
    std::vector<std::string> line; // characters of the line being filled
    size_t lastSpace = 0;          // characters in `line` up to and including its last space; 0: none
    auto join = [](const std::vector<std::string>& cs, size_t from, size_t to) {
        std::string s;
        for (size_t i = from; i < to; ++i) s += cs[i];
        return s;
    };
    for (const auto& c : chars) {
        // An empty line takes its first character however wide it is; otherwise a very small width
        // would produce nothing but breaks.
        bool overflow =
            !line.empty() && measureWidth(join(line, 0, line.size()) + c, fontSize, bold, face) > width;
        // A character that may not start a line is added past the width instead, so lines can run
        // slightly over.
        if (overflow && !noBreakBefore(c)) {
            if (c == " ") {
                out.push_back(join(line, 0, line.size()));
                line.clear();
                lastSpace = 0;
                continue; // the space at a break is dropped
            }
            size_t keep = line.size();
            // One byte means ASCII, which is what the word rule applies to.
            bool latin = c.size() == 1;
            if (latin && lastSpace > 0) {
                keep = lastSpace; // Latin words move whole to the next line
            } else {
                // An opening bracket goes down with what it opens.
                while (keep > 1 && noBreakAfter(line[keep - 1])) --keep;
            }
            size_t end = keep;
            while (end > 0 && line[end - 1] == " ") --end;
            // If only spaces stand before the break, cutting there would give an empty line, so
            // the whole line goes out, even in the middle of a word.
            if (end == 0) end = keep = line.size(); // nothing before the space: break here instead
            out.push_back(join(line, 0, end));
            line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(keep));
            // What stays behind holds no space: it is the part after the last one, opening
            // brackets, or nothing.
            lastSpace = 0;
        }
        line.push_back(c);
        if (c == " ") lastSpace = line.size();
    }
    // The rest is added even when empty, so a blank paragraph still takes up one line.
    out.push_back(join(line, 0, line.size()));
}
} // namespace

// Keeps a plain pointer without owning it, so the measurer must outlive its use here. Null goes
// back to estimated widths.
void setTextMeasurer(TextMeasurer* m) {
    g_measurer = m;
    ++g_measurerGeneration;
}
TextMeasurer* textMeasurer() { return g_measurer; }
uint64_t textMeasurerGeneration() { return g_measurerGeneration; }

std::vector<std::string> breakLines(const std::string& text, double fontSize, bool bold, double width,
                                    FontFace face) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        breakParagraph(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), fontSize,
                       bold, width, face, out);
        // The last paragraph ends without a line break. "a\n" therefore gives two lines, "a" and
        // an empty one, and an empty text gives one.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

Text::Text(std::string text, double fontSize, double wrapWidth)
    : DisplayObject(NodeType::Text), m_text(std::move(text)), m_fontSize(fontSize), m_wrapWidth(wrapWidth) {}

void Text::setText(std::string t) {
    // Setting the same text again keeps the cached measurement.
    if (t == m_text) return;
    m_text = std::move(t);
    m_measured = false;
}

void Text::setFontSize(double s) {
    m_fontSize = s;
    m_measured = false;
}

void Text::measure() const {
    // `bold` and `face` can change without passing through a setter, so they are compared with the
    // values last measured, as is the measurer's generation. The setters for text and size clear
    // m_measured instead.
    if (m_measured && m_measuredBold == bold && m_measuredFace == face &&
        m_measuredWith == g_measurerGeneration)
        return;
    m_lines = breakLines(m_text, m_fontSize, bold, m_wrapWidth, face);
    m_lineHeight = g_measurer ? g_measurer->faceLineHeight(m_fontSize, bold, face) : m_fontSize * 1.45;
    m_w = 0;
    m_lineWidths.clear();
    for (auto& l : m_lines) {
        m_lineWidths.push_back(measureWidth(l, m_fontSize, bold, face));
        m_w = std::max(m_w, m_lineWidths.back());
    }
    // Wrapped text is at least as wide as its wrap width, so its box keeps that size when the
    // lines are short. A line that overran the width makes it wider.
    if (m_wrapWidth > 0) m_w = std::max(m_w, m_wrapWidth);
    m_h = m_lineHeight * static_cast<double>(m_lines.size());
    m_measured = true;
    m_measuredBold = bold;
    m_measuredFace = face;
    m_measuredWith = g_measurerGeneration;
}

// Like the getters below, measures first, so a changed text or style takes effect on the next
// question without an explicit update.
double Text::width() const {
    measure();
    return m_w;
}

double Text::height() const {
    measure();
    return m_h;
}

const std::vector<std::string>& Text::lines() const {
    measure();
    return m_lines;
}

double Text::lineHeight() const {
    measure();
    return m_lineHeight;
}

double Text::lineWidth(size_t i) const {
    measure();
    // An index past the last line gives 0.
    return i < m_lineWidths.size() ? m_lineWidths[i] : 0;
}

} // namespace platform
