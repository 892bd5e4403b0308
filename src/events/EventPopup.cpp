/*
 * Supplies the building blocks of the event popups, which all work on a frame that is already
 * open. The bobbing runs as a chain of one-shot timers in the frame's own set and so depends on
 * the timers that style asks for. Handlers keep a bare pointer to the frame, which must outlive
 * them.
 */
#include "events/EventPopup.hpp"

#include "platform/Runtime.hpp"

namespace EventPopup {

namespace {

using namespace platform;

// The panel picture's own size (assets/manifest).
constexpr double kPanelWidth = 500, kPanelHeight = 560;
constexpr double kBobPx = 10, kBobMs = 200, kBobPauseMs = 210;

void bobStep(DialogFrame* frame, std::weak_ptr<DisplayObject> picture, Bob kind, double rest, bool up) {
    auto p = picture.lock();
    if (!p || !frame->timers()) return;
    TweenParams move;
    move.time = kBobMs;
    // With a rest of 100, this kind goes to 90, 110, 90, so moves after the first cover 20 px. The
    // other adds to the current y, giving 90, 100, 90, and needs the previous move finished, hence
    // the longer pause.
    if (kind == Bob::AroundItsPlace)
        move.y = up ? rest - kBobPx : rest + kBobPx;
    else
        move.y = p->y + (up ? -kBobPx : kBobPx);
    Runtime::current().tweens().to(p, move);
    frame->timers()->set(
        kBobPauseMs,
        [frame, picture, kind, rest, up](const TimerEvent&) { bobStep(frame, picture, kind, rest, !up); }, 1);
}

} // namespace

DialogStyle style() {
    DialogStyle s;
    s.inertWhileAnimating = false;
    // Without timers in the frame, bobStep returns before its first move.
    s.withTimers = true;
    return s;
}

double addPanel(DialogFrame& frame, double heightScale, double dy) {
    Group& g = *frame.group();
    auto panel = DrawUtility::newImage(g, "dialog_star.png", 0, dy, 1.2, heightScale);
    panel->name = "panel";
    // With heightScale 1.25 and dy 0, the half width is 300 and the top is -350, which puts the
    // close button at (280, -330).
    const double halfW = kPanelWidth * 1.2 / 2, top = dy - kPanelHeight * heightScale / 2;
    DialogFrame* f = &frame;
    auto close = DrawUtility::newCircleButton(g, "close", halfW - 20, top + 20, 1, 1,
                                              [f](DrawUtility::Button&) { f->close(); });
    close->name = "close";
    frame.setBackButton(close);
    return top;
}

void startBob(DialogFrame& frame, const ObjectPtr& picture, Bob kind) {
    bobStep(&frame, picture, kind, picture->y, true);
}

DrawUtility::ButtonPtr addShareButton(DialogFrame& frame, const std::string& image, double y,
                                      std::function<EventShare::Inputs()> inputs) {
    auto button = DrawUtility::newTextButton(
        *frame.group(), image, "", 0, y, 1, 1, 0, 0, 30,
        [inputs = std::move(inputs)](DrawUtility::Button&) { EventShare::share(inputs()); });
    button->name = "share";
    return frame.addButton(button);
}

std::shared_ptr<Text> addText(Group& g, const std::string& text, double x, double y, double size,
                              Color colour) {
    auto t = DrawUtility::newText(g, text, x, y, size);
    t->fill = colour;
    return t;
}

std::string downloadLink(const std::string& event) {
    return Runtime::current().settings().get("share_link_" + event);
}

} // namespace EventPopup
