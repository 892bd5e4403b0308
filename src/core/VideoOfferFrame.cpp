/*
 * Builds an offer in two steps: open lays out the panel, the close button and the caller's
 * content, and addVideoButton adds the tap that starts a video. Both work through the same
 * DialogFrame, sharing its group, sub-layer and timers, so the frame's group must exist before a
 * video button is added.
 */
#include "core/VideoOfferFrame.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/SystemUtility.hpp"
#include "core/TimerManager.hpp"

#include <memory>

namespace VideoOfferFrame {

using namespace platform;

void open(DialogFrame& frame, Group& parent, double panelYScale, DialogListener listener,
          const std::function<void(DialogFrame&)>& content) {
    DialogStyle style;
    style.backdropAlpha = 0.2;
    style.startAlpha = 0.6;
    style.inertWhileAnimating = false;
    style.withTimers = true; // the re-arming, gone with the instance
    frame.open(parent, style, std::move(listener), [panelYScale, &content](DialogFrame& f) {
        Group& g = *f.group();
        f.subLayer();
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, panelYScale);
        // The height follows the panel's scale: at 1.1 the button sits at -335.5 instead of -305,
        // so it keeps its place on the stretched panel.
        auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 235, -305 * panelYScale, 0.6, 0.6,
                                                              [&f](DrawUtility::Button&) { f.close(); }));
        close->name = "close";
        content(f);
    });
}

void addVideoButton(DialogFrame& frame, double y, const std::string& picture, OpenVideo openVideo) {
    Group& g = *frame.group();
    // Shared by the tap handler and the timer callback, so the flag lives as long as either of
    // them.
    auto armed = std::make_shared<bool>(true);
    std::weak_ptr<Group> videoLayer;
    if (auto* layer = frame.subLayer())
        videoLayer = std::static_pointer_cast<Group>(layer->shared_from_this());
    auto button = DrawUtility::newButton(
        g, picture, 0, y, 1, 1,
        [&frame, armed, videoLayer, openVideo = std::move(openVideo)](DrawUtility::Button&) {
            auto layer = videoLayer.lock();
            // Everything is checked before disarming, because without timers nothing would arm the
            // button again.
            if (!*armed || !layer || !frame.timers()) return;
            *armed = false;
            // One shot: after a tap taken at 0 ms, one at 1500 ms is ignored and one at 2100 ms is
            // taken.
            frame.timers()->set(
                REARM_MS, [armed](const TimerEvent&) { *armed = true; }, 1);
            openVideo(*layer, [&frame](const DialogEvent& e) {
                // The offer may have gone while the video was up, and then there is no group to
                // give the back key to.
                if (e.name == "closed" && frame.group())
                    SystemUtility::backKeyListener(*frame.group(), frame.backKeyFunction());
            });
        });
    button->name = "video";
    DialogKit::addText(g, RETRY_LINE, 0, y + 75, 20, DialogKit::kRed)->name = "retry";
}

} // namespace VideoOfferFrame
