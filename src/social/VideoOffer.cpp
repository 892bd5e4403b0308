#include "social/VideoOffer.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/SystemUtility.hpp"
#include "core/TimerManager.hpp"
#include "services/GameService.hpp"
#include "social/VideoAdDialog.hpp"

#include <memory>

namespace VideoOffer {

using namespace platform;

Names namesFor(std::string_view stageType) {
    if (stageType == "solvick") return {"solvick", "solvick_ad_deka", "solvick_ad_item"};
    if (stageType == "wumbel") return {"wumbel", "wumbel_ad_deka", "wumbel_ad_item"};
    if (stageType == "nomal") return {"nomal", "nomal_ad_deka", "vostrel_ad_item"};
    if (stageType == "lunbo") return {"lunbo", "lunbo_ad_deka", "vostrel_ad_item"};
    return {"vostrel", "vostrel_ad_deka", "vostrel_ad_item"};
}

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
        auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 235, -305 * panelYScale, 0.6, 0.6,
                                                              [&f](DrawUtility::Button&) { f.close(); }));
        close->name = "close";
        content(f);
    });
}

void addVideoButton(DialogFrame& frame, double y, const std::string& from, const std::string& screen,
                    const std::string& kind) {
    Group& g = *frame.group();
    auto armed = std::make_shared<bool>(true);
    std::weak_ptr<Group> videoLayer;
    if (auto* layer = frame.subLayer())
        videoLayer = std::static_pointer_cast<Group>(layer->shared_from_this());
    auto button = DrawUtility::newButton(
        g, "button_ad_movie.png", 0, y, 1, 1,
        [&frame, armed, videoLayer, from, screen, kind](DrawUtility::Button&) {
            auto layer = videoLayer.lock();
            if (!*armed || !layer || !frame.timers()) return;
            *armed = false;
            frame.timers()->set(
                REARM_MS, [armed](const TimerEvent&) { *armed = true; }, 1);
            GoogleAnalytics::sendScreenEasyTracker(screen);
            VideoAdDialog::open(*layer, from, kind, [&frame](const DialogEvent& e) {
                if (e.name == "closed" && frame.group())
                    SystemUtility::backKeyListener(*frame.group(), frame.backKeyFunction());
            });
        });
    button->name = "video";
    DialogKit::addText(g, RETRY_LINE, 0, y + 75, 20, DialogKit::kRed)->name = "retry";
}

} // namespace VideoOffer
