#include "core/DialogKit.hpp"

namespace DialogKit {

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
                                                          if (onTap) onTap();
                                                      }));
}

DrawUtility::ButtonPtr newWideBlackButton(platform::Group& g, const std::string& text, double y,
                                          double widthScale, double size, DrawUtility::ReleaseFn onTap) {
    auto b = DrawUtility::newTextButton(g, "mydialog_button_black.png", text, 0, y, 1, 1, 0, 0, size,
                                        std::move(onTap));
    b->image->xScale = widthScale;
    return b;
}

bool isShowing(const DialogFrame& frame) {
    return frame.isShowing() && frame.group() && !frame.group()->isRemoved();
}

std::shared_ptr<platform::Text> addText(platform::Group& g, const std::string& text, double x, double y,
                                        double size, platform::Color colour, double anchorX) {
    auto t = DrawUtility::newText(g, text, x, y, size, anchorX);
    t->fill = colour;
    return t;
}

} // namespace DialogKit
