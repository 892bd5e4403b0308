/*
 * Turns a touch into a drag of the content group and, after the finger lifts, into a glide or a
 * spring back. During a drag each move sets the offset and adds a timed sample; the release turns
 * the samples into a start position and speed per axis. From then on a frame listener works out
 * the offset from those two values and the time since release, without adding up steps. Drag,
 * glide and tween all write the same content offset, so starting a drag or a tween first stops the
 * other motions.
 */
#include "platform/ScrollView.hpp"

#include "platform/Runtime.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr double kFriction = 0.0025; // per ms: a glide's speed falls by e every 400 ms
constexpr double kSpring = 0.015;    // per ms, critically damped
constexpr double kMaxSpeed = 6;      // px per ms at release
constexpr double kVelocityWindow =
    100.5;                    // ms of finger samples behind a release, frame times' rounding included
constexpr double kRest = 0.5; // px

double now() { return Runtime::current().frameTimeMs(); }
} // namespace

// Gives the offset t ms after release and sets done once it has settled. A free glide covers v0 /
// kFriction in all, so 1 px per ms travels 400 px.
double ScrollView::Axis::position(double t, bool& done) const {
    done = false;
    if (p0 >= low && p0 <= high) {
        double end = p0 + v0 / kFriction;
        auto glide = [&](double at) { return p0 + v0 / kFriction * (1 - std::exp(-kFriction * at)); };
        if (v0 == 0 || (end >= low && end <= high)) {
            double p = glide(t);
            done = std::fabs(end - p) < kRest;
            return done ? end : p;
        }
        // The glide reaches an end, and a spring takes over there with the glide's speed.
        double edge = end > high ? high : low;
        // The glide's end lies beyond the edge here, so share is above 0 and its logarithm exists.
        // From p0 = -100 with high = 0 and v0 = 1, share is 0.75: the edge is reached after about
        // 115 ms, at 0.75 px per ms.
        double share = 1 - (edge - p0) * kFriction / v0; // e^(-k tc)
        double tc = -std::log(share) / kFriction;
        if (t < tc) return glide(t);
        double vc = v0 * share, s = t - tc;
        double x = vc * s * std::exp(-kSpring * s);
        // The spring starts at the edge with x = 0, so a small x alone would end it at once. Its
        // furthest point comes at 1 / kSpring, about 67 ms, and only after that does a small x
        // mean rest.
        done = s > 1 / kSpring && std::fabs(x) < kRest;
        return done ? edge : edge + x;
    }
    // Released past an end: spring back, and stop at the end rather than cross it.
    double edge = p0 > high ? high : low;
    // b is chosen so that the curve (x0 + b * t) * e^(-kSpring * t) leaves with speed v0. It
    // crosses the edge at t = -x0 / b if that is positive: x0 = 40 and v0 = -1 give b = -0.4 and a
    // stop at 100 ms.
    double x0 = p0 - edge, b = v0 + kSpring * x0;
    if (b != 0 && -x0 / b > 0 && t >= -x0 / b) {
        done = true;
        return edge;
    }
    double e = std::exp(-kSpring * t);
    double x = (x0 + b * t) * e;
    double dx = (b - kSpring * (x0 + b * t)) * e;
    // Speed counts too, since content close to the edge may still be on its way outward.
    done = std::fabs(x) < kRest && std::fabs(dx) < 0.01;
    return done ? edge : edge + x;
}

ScrollViewPtr ScrollView::create(Group& parent, const ScrollViewOptions& options) {
    auto v = std::make_shared<ScrollView>();
    parent.insert(v);
    v->m_options = options;
    v->x = options.left;
    v->y = options.top;
    v->clip = ClipRect{0, 0, options.width, options.height};
    v->m_axes[0].enabled = !options.horizontalScrollDisabled;
    v->m_axes[1].enabled = !options.verticalScrollDisabled;
    // The backdrop gives the view its box, so touches between the children still scroll.
    auto back = make<Rect>(v.get(), options.width, options.height);
    back->anchorX = back->anchorY = 0;
    if (options.backgroundColor) {
        back->fill = *options.backgroundColor;
    } else {
        back->alpha = 0;
        back->isHitTestable = true;
    }
    v->m_content = Group::create(v.get());
    // The view holds this callback itself, so a strong pointer in it would keep the view alive for
    // good.
    std::weak_ptr<ScrollView> w = v;
    v->onTouch = [w](TouchEvent& e) {
        auto self = w.lock();
        return self && self->touch(e);
    };
    auto& rt = Runtime::current();
    // The listener needs its own id to remove itself once the view is gone, but the id is known
    // only after registration, hence the shared slot.
    auto id = std::make_shared<ListenerId>(0);
    *id = rt.addFrameListener([w, id](const FrameEvent&) {
        if (auto self = w.lock())
            self->step();
        else
            Runtime::current().removeFrameListener(*id);
    });
    return v;
}

ScrollView::~ScrollView() = default;

void ScrollView::setPadding(double left, double right, double top, double bottom) {
    m_options.leftPadding = left;
    m_options.rightPadding = right;
    m_options.topPadding = top;
    m_options.bottomPadding = bottom;
}

double ScrollView::scrollX() const { return m_content->x; }
double ScrollView::scrollY() const { return m_content->y; }

double& ScrollView::offset(int axis) { return axis == 0 ? m_content->x : m_content->y; }

bool ScrollView::isMoving() const {
    return m_dragging || m_axes[0].moving || m_axes[1].moving || (m_scrollTween && !m_scrollTween->isDone());
}

// Offsets run from low to high. A 1000 px content in a 400 px viewport without padding gives -600
// to 0; one of 300 px gives 0 to 0, as min keeps low from rising above high.
void ScrollView::updateLimits() {
    Bounds b = m_content->localBounds();
    const double size[2] = {m_options.width, m_options.height};
    const double before[2] = {m_options.leftPadding, m_options.topPadding};
    const double after[2] = {m_options.rightPadding, m_options.bottomPadding};
    const double far[2] = {b.empty ? 0 : b.xMax, b.empty ? 0 : b.yMax};
    for (int a = 0; a < 2; ++a) {
        m_axes[a].high = before[a];
        m_axes[a].low = std::min(before[a], size[a] - (std::max(0.0, far[a]) + after[a]));
    }
}

void ScrollView::scrollToPosition(std::optional<double> x, std::optional<double> y, double timeMs) {
    if (m_scrollTween) m_scrollTween->cancel();
    // Otherwise step would overwrite the tween's offset on each frame.
    m_axes[0].moving = m_axes[1].moving = false;
    TweenParams p;
    p.time = std::max(0.0, timeMs);
    p.x = x;
    p.y = y;
    p.easing = easing::outQuad;
    m_scrollTween = Runtime::current().tweens().to(m_content, p);
}

bool ScrollView::touch(TouchEvent& e) {
    switch (e.phase) {
    case TouchPhase::Began:
        Runtime::current().setFocus(this);
        beginDrag(e.x, e.y);
        break;
    case TouchPhase::Moved:
        if (m_dragging) dragTo(e.x, e.y);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (m_dragging) {
            dragTo(e.x, e.y);
            release();
        }
        break;
    }
    return true;
}

void ScrollView::takeFocus(const TouchEvent& event) {
    auto& rt = Runtime::current();
    if (!rt.touchActive()) return;
    rt.setFocus(this, event.target);
    beginDrag(event.x, event.y);
}

void ScrollView::beginDrag(double fx, double fy) {
    if (m_scrollTween) m_scrollTween->cancel();
    m_scrollTween.reset();
    // Content or padding may have changed since the last drag.
    updateLimits();
    m_dragging = true;
    m_axes[0].moving = m_axes[1].moving = false;
    m_dragFinger[0] = fx;
    m_dragFinger[1] = fy;
    m_dragOffset[0] = m_content->x;
    m_dragOffset[1] = m_content->y;
    m_samples.assign(1, Sample{now(), {m_content->x, m_content->y}});
}

void ScrollView::dragTo(double fx, double fy) {
    const double finger[2] = {fx, fy};
    for (int a = 0; a < 2; ++a) {
        if (!m_axes[a].enabled) continue;
        // Measured from the start of the drag, not from the last move, so the halving below
        // doesn't build up. With high = 0, a start offset of -10 and a finger moved by 90, raw is
        // 80 and the content shows at 40.
        double raw = m_dragOffset[a] + finger[a] - m_dragFinger[a];
        // Past an end the content follows at half the finger's pace.
        if (raw > m_axes[a].high)
            raw = m_axes[a].high + (raw - m_axes[a].high) / 2;
        else if (raw < m_axes[a].low)
            raw = m_axes[a].low + (raw - m_axes[a].low) / 2;
        offset(a) = raw;
    }
    double t = now();
    // Frame time stands still within a frame, so several moves in one frame leave only the newest
    // sample.
    if (!m_samples.empty() && m_samples.back().ms == t) m_samples.pop_back();
    m_samples.push_back(Sample{t, {m_content->x, m_content->y}});
    while (m_samples.size() > 2 && m_samples.front().ms < t - kVelocityWindow)
        m_samples.erase(m_samples.begin());
}

// Needs at least one sample; touch calls dragTo just before, which adds one for the present frame.
void ScrollView::release() {
    m_dragging = false;
    m_releaseMs = now();
    // A finger held still before lifting leaves no speed behind.
    const Sample* first = nullptr;
    for (const auto& s : m_samples)
        if (s.ms >= m_releaseMs - kVelocityWindow) {
            first = &s;
            break;
        }
    const Sample& last = m_samples.back();
    // Zero when only the newest sample is recent enough, which leaves v0 at 0.
    double span = first ? last.ms - first->ms : 0;
    for (int a = 0; a < 2; ++a) {
        Axis& ax = m_axes[a];
        ax.p0 = offset(a);
        ax.v0 = 0;
        if (ax.enabled && span > 0)
            ax.v0 = std::clamp((last.pos[a] - first->pos[a]) / span, -kMaxSpeed, kMaxSpeed);
        // Set even without speed, so that content let go past an end still springs back. An axis
        // at rest within its limits is finished by the step call below.
        ax.moving = ax.enabled;
    }
    m_samples.clear();
    step();
}

void ScrollView::step() {
    if (m_dragging) return;
    double t = now() - m_releaseMs;
    for (int a = 0; a < 2; ++a) {
        Axis& ax = m_axes[a];
        if (!ax.moving) continue;
        bool done = false;
        offset(a) = ax.position(t, done);
        if (done) ax.moving = false;
    }
}

} // namespace platform
