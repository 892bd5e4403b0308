/*
 * Turns a shop's stage type into its opener and analytics names, and builds the video button whose
 * tap reports the screen before the video dialog opens.
 */
#include "social/VideoOffer.hpp"

#include "services/GameService.hpp"
#include "social/VideoAdDialog.hpp"

namespace VideoOffer {

using namespace platform;

Names namesFor(std::string_view stageType) {
    if (stageType == "solvick") return {"solvick", "solvick_ad_deka", "solvick_ad_item"};
    if (stageType == "wumbel") return {"wumbel", "wumbel_ad_deka", "wumbel_ad_item"};
    if (stageType == "nomal") return {"nomal", "nomal_ad_deka", "vostrel_ad_item"};
    if (stageType == "lunbo") return {"lunbo", "lunbo_ad_deka", "vostrel_ad_item"};
    // Also the fallback for an unknown or empty stage type. The nomal and lunbo shops have their
    // own big-gem screens but share this item screen.
    return {"vostrel", "vostrel_ad_deka", "vostrel_ad_item"};
}

void addVideoButton(DialogFrame& frame, double y, const std::string& from, const std::string& screen,
                    const std::string& kind) {
    // The strings are captured by value, since a tap comes after this call has returned.
    VideoOfferFrame::addVideoButton(frame, y, "button_ad_movie.png",
                                    [from, screen, kind](Group& layer, DialogListener listener) {
                                        GoogleAnalytics::sendScreenEasyTracker(screen);
                                        VideoAdDialog::open(layer, from, kind, std::move(listener));
                                    });
}

} // namespace VideoOffer
