/*
 * Builds the parts that dialogs share on top of DialogFrame and DrawUtility. The entrance
 * animation is a chain in which each tween starts the next from its completion callback, all run
 * by the frame's own tweens, so the frame needs its group and tweens before the call. Whether an
 * instance still shows is asked again when the chain ends, since the dialog may have closed
 * meanwhile.
 */
#include "core/DialogKit.hpp"

#include "core/SystemUtility.hpp"
#include "platform/Log.hpp"
#include "platform/NativeUi.hpp"
#include "platform/Runtime.hpp"

namespace DialogKit {

namespace {
platform::TweenParams step(double ms) {
    platform::TweenParams p;
    p.time = ms;
    return p;
}
} // namespace

void spinEntrance(DialogFrame& frame, double stepMs, std::function<void(platform::DisplayObject&)> ended) {
    platform::Group& g = *frame.group();
    g.xScale = g.yScale = 0.25;
    g.alpha = 0.25;
    // The callbacks hold a plain pointer, so the DialogFrame object must outlive the tweens, even
    // if its group and tweens go earlier.
    DialogFrame* fp = &frame;
    auto done = [fp, ended = std::move(ended)](platform::DisplayObject& o) {
        if (!isShowing(*fp) || fp->isClosing()) return;
        if (ended) ended(o);
    };
    // The steps are written last to first because each lambda captures the one that follows it.
    auto settle = [fp, stepMs, done](platform::DisplayObject& o) {
        if (!fp->tweens()) return;
        platform::TweenParams p = step(stepMs);
        p.xScale = p.yScale = 1;
        p.alpha = 1;
        p.easing = platform::easing::outExpo;
        p.onComplete = done;
        fp->tweens()->to(o.shared_from_this(), p);
    };
    auto grow = [fp, stepMs, settle](platform::DisplayObject& o) {
        if (!fp->tweens()) return;
        // 360 and 0 look the same, so this reset is not seen.
        o.rotation = 0; // one whole turn
        platform::TweenParams p = step(stepMs);
        p.xScale = p.yScale = 2;
        p.onComplete = settle;
        fp->tweens()->to(o.shared_from_this(), p);
    };
    // No step before settle names alpha, so the group stays at 0.25 until then. With stepMs 200
    // the turn ends at about 200 ms, the growth at 400 and the settling at 600.
    platform::TweenParams turn = step(stepMs);
    turn.rotation = 360;
    turn.onComplete = grow;
    frame.tweens()->to(g.shared_from_this(), turn);
}

DialogStyle noticeStyle() {
    DialogStyle s;
    s.sendsWillClose = false;
    return s;
}

DrawUtility::ButtonPtr addBlackButton(DialogFrame& frame, const std::string& text, double y,
                                      std::function<void()> onTap) {
    return frame.addButton(DrawUtility::newTextButton(*frame.group(), "mydialog_button_black.png", text, 0, y,
                                                      1, 1, 0, 0, 36,
                                                      [onTap = std::move(onTap)](DrawUtility::Button&) {
                                                          // Calling an empty std::function throws, so a button
                                                          // without an action needs this test.
                                                          if (onTap) onTap();
                                                      }));
}

DrawUtility::ButtonPtr newWideBlackButton(platform::Group& g, const std::string& text, double y,
                                          double widthScale, double size, DrawUtility::ReleaseFn onTap) {
    auto b = DrawUtility::newTextButton(g, "mydialog_button_black.png", text, 0, y, 1, 1, 0, 0, size,
                                        std::move(onTap));
    // Scaling the button itself would stretch its text child too.
    b->image->xScale = widthScale;
    return b;
}

platform::ScrollViewPtr newSideStrip(platform::Group& g, double top, double height) {
    platform::ScrollViewOptions o;
    o.left = -platform::CONTENT_WIDTH / 2.0;
    o.top = top;
    o.width = platform::CONTENT_WIDTH;
    o.height = height;
    o.verticalScrollDisabled = true;
    return platform::ScrollView::create(g, o);
}

bool isShowing(const DialogFrame& frame) {
    // The group is tested for null before it is asked whether it was removed.
    return frame.isShowing() && frame.group() && !frame.group()->isRemoved();
}

std::shared_ptr<platform::Text> addText(platform::Group& g, const std::string& text, double x, double y,
                                        double size, platform::Color colour, double anchorX) {
    auto t = DrawUtility::newText(g, text, x, y, size, anchorX);
    t->fill = colour;
    return t;
}

void openStorePage() {
    platform::Runtime& rt = platform::Runtime::current();
    const char* key = SystemUtility::isAndroid() ? "store_url_android" : "store_url_ios";
    const std::string address = rt.settings().get(key);
    // The log key contains the setting's name, so each platform's missing address is reported
    // separately.
    if (address.empty()) {
        platform::logOnce(std::string("store:") + key,
                          std::string("store: no address in the setting ") + key);
        return;
    }
    rt.urlOpener().openURL(address);
}

} // namespace DialogKit
