/*
 * Turns the reason a Solvick level cannot be had into an ad offer, choosing its labels and the
 * block it shows, and leaves the dialog itself to EventAdOffer.
 */
#include "events/solvick/SolvickAdDialog.hpp"

#include "core/DialogKit.hpp"
#include "events/EventAdOffer.hpp"
#include "services/EventLevelLists.hpp"

namespace SolvickAdDialog {

namespace {

using namespace platform;

struct Module {};

} // namespace

void open(Group& parent, const std::string& kind, int gems, int level, DialogListener listener) {
    EventAdOffer::Offer offer{NAME, "ソルヴィクゼンリを手に入れる", 40, "solvick", {}, {}};
    if (kind == "score") {
        // A level outside the challenges falls back to a default row.
        const std::string goal = SolvickLevelList::getClearTerms(level).value_or(ClearTermRow{}).explain;
        offer.variant = {"solvick_sc_lv", "ad_lv", "button_ad_movie1.png"};
        // goal is copied because it ends with this block, while the content is used later by
        // EventAdOffer::open.
        offer.content = [goal](Group& g) {
            EventAdOffer::addConditionBlock(g, "ソルヴィクステージで下記の条件をクリアする", goal, 36);
        };
    } else {
        offer.variant = {"solvick_db_lv", "ad_db", "button_ad_movie1.png"};
        offer.content = [gems](Group& g) { EventAdOffer::addShortOfGems(g, gems); };
    }
    EventAdOffer::open(DialogKit::frameOf<Module>(), parent, offer, std::move(listener));
}

bool isOpen() { return DialogKit::isShowing(DialogKit::frameOf<Module>()); }

void registerScreen() { EventAdOffer::registerOpen(NAME, open); }

} // namespace SolvickAdDialog
