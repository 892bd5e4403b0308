/*
 * Builds a rating panel in a frame the caller owns: the shared background, close button, review
 * picture and rate button, placed by the given layout. The caller's extra build step runs last, so
 * its objects are added after the shared ones.
 */
#include "menu/RatingPanel.hpp"

#include "core/DrawUtility.hpp"
#include "services/GameService.hpp"

namespace RatingPanel {

void open(DialogFrame& frame, platform::Group& parent, DialogListener listener, const Layout& layout,
          std::function<void()> onRate, const DialogFrame::Build& more) {
    const bool opened = frame.open(parent, DialogStyle{}, std::move(listener), [&](DialogFrame& f) {
        platform::Group& g = *f.group();
        g.name = layout.name;
        // The upper edge for the scaled background: a height scale of 0.8 gives -256, which puts
        // the close button at -216 and the review picture at -98.
        const double top = -320 * layout.heightScale;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, layout.heightScale);
        auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 240, top + 40, 0.6, 0.6,
                                                              [&f](DrawUtility::Button&) { f.close(); }));
        close->name = "close";
        DrawUtility::newImage(g, "review.png", 0, top / 2 + 30);
        // The button keeps its own copy of onRate and calls it unchecked, so it must not be empty;
        // the optional build step may be.
        auto rate = DrawUtility::newTextButton(g, "mydialog_button_black.png", RATE, 0, layout.buttonY, 1, 1,
                                               0, 0, 36, [onRate](DrawUtility::Button&) { onRate(); });
        rate->name = "rate";
        if (more) more(f);
    });
    // The screen is counted only when the frame really opened.
    if (opened) GoogleAnalytics::sendScreenEasyTracker(layout.screen);
}

} // namespace RatingPanel
