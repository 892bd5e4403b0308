#pragma once
#include "platform/Display.hpp"
#include "platform/Tweens.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace platform {

struct ScrollViewOptions {
    // The viewport in the parent's coordinates, by its top-left corner.
    double left = 0, top = 0, width = 0, height = 0;
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    // Drawn under the content across the viewport; none leaves it see-through.
    std::optional<Color> backgroundColor;
    // Room the content may scroll past its own box on each side, so that its first and
    // last pieces can stand anywhere in the viewport.
    double leftPadding = 0, rightPadding = 0, topPadding = 0, bottomPadding = 0;
};

class ScrollView;
using ScrollViewPtr = std::shared_ptr<ScrollView>;

// Content that follows the finger inside a clipped viewport, glides on after a release and
// springs back from past its ends. Its motion is a function of the time since the release,
// stepped on the frame clock, so 30 and 60 frames per second move it alike.
class ScrollView : public Group {
public:
    static ScrollViewPtr create(Group& parent, const ScrollViewOptions& options);
    ~ScrollView() override;

    // What scrolls: its children are placed from the viewport's top-left corner.
    Group& content() { return *m_content; }
    const ScrollViewOptions& options() const { return m_options; }
    // For content whose size is known only once it is built.
    void setPadding(double left, double right, double top, double bottom);
    // The content's offset in the viewport: 0 at the start, negative scrolled on.
    double scrollX() const;
    double scrollY() const;

    // Moves the content to the offset in `timeMs` (an absent axis stays), stopping any glide.
    void scrollToPosition(std::optional<double> x, std::optional<double> y, double timeMs);
    // A child hands its ongoing touch over: the view carries it on as its own drag from the
    // touch's present point, and the child hears no cancel for it.
    void takeFocus(const TouchEvent& event);
    bool isDragging() const { return m_dragging; }
    // Dragged, gliding, springing or scrolling to a position.
    bool isMoving() const;

    // Not for callers: made through create().
    ScrollView() = default;

private:
    struct Axis {
        bool enabled = true;
        double low = 0, high = 0; // offset limits
        // Glide and spring from a release, measured from m_releaseMs.
        bool moving = false;
        double p0 = 0, v0 = 0;
        double position(double tMs, bool& done) const;
    };
    bool touch(TouchEvent& e);
    void beginDrag(double fx, double fy);
    void dragTo(double fx, double fy);
    void release();
    void step();
    void updateLimits();
    double& offset(int axis);

    ScrollViewOptions m_options;
    GroupPtr m_content;
    Axis m_axes[2];
    bool m_dragging = false;
    double m_dragFinger[2] = {0, 0}, m_dragOffset[2] = {0, 0};
    struct Sample {
        double ms, pos[2];
    };
    std::vector<Sample> m_samples;
    double m_releaseMs = 0;
    TweenPtr m_scrollTween;
};

} // namespace platform
