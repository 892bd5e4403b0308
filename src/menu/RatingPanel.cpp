#include "menu/RatingPanel.hpp"

#include "core/DrawUtility.hpp"

namespace RatingPanel {

void build(DialogFrame& f, const char* name, double heightScale, double buttonY,
           std::function<void()> onRate) {
    platform::Group& g = *f.group();
    g.name = name;
    const double top = -320 * heightScale;
    DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, heightScale);
    auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 240, top + 40, 0.6, 0.6,
                                                          [&f](DrawUtility::Button&) { f.close(); }));
    close->name = "close";
    DrawUtility::newImage(g, "review.png", 0, top / 2 + 30);
    auto rate = DrawUtility::newTextButton(g, "mydialog_button_black.png", RATE, 0, buttonY, 1, 1, 0, 0, 36,
                                           [onRate = std::move(onRate)](DrawUtility::Button&) { onRate(); });
    rate->name = "rate";
}

} // namespace RatingPanel
