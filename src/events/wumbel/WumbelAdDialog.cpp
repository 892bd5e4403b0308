/*
 * Tells the player why the bike cannot level up yet and offers a video through the shared ad
 * offer. The kind picks the variant and the content: the stage to clear, or the shortage of gems.
 * Both kinds use one frame, so the open check covers either.
 */
#include "events/wumbel/WumbelAdDialog.hpp"

#include "core/DialogKit.hpp"
#include "events/EventAdOffer.hpp"
#include "events/LevelupKit.hpp"
#include "platform/Log.hpp"
#include "services/EventLevelLists.hpp"

#include <optional>

namespace WumbelAdDialog {

namespace {

using namespace platform;

struct Module {};

// "ウンベルステージ" N "\n-" name "-" for the stage the bike's level asks for; none for a level
// without a row.
std::optional<std::string> stageText() {
    // The row's `term2` is the stage asked for: a bike at level 3 gives stage 17.
    const int level = LevelupKit::bikeLevel(BIKE, 1);
    const auto row = WumbelLevelList::getLevelList(level);
    if (!row) {
        logOnce("wumbel_offer_level", "WumbelAdDialog: no level row for bike level " + std::to_string(level));
        return std::nullopt;
    }
    // A stage without a row leaves the name empty, and the second line then reads "--".
    const std::string name = WumbelLevelList::getClearTerms(row->term2).value_or(ClearTermRow{}).name;
    return "ウンベルステージ" + std::to_string(row->term2) + "\n-" + name + "-";
}

} // namespace

void open(Group& parent, const std::string& kind, int gems, int /*level*/, DialogListener listener) {
    EventAdOffer::Offer offer{NAME, "レベルアップ", 50, "wumbel", {}, {}};
    if (kind == "stage") {
        offer.variant = {"wumbel_sc_lv", "ad_lv", "button_ad_movie1.png"};
        // The text is worked out while the offer is put together and moved into the lambda, so
        // drawing reads no save data. Without a level row the block shows an empty stage.
        offer.content = [stage = stageText()](Group& g) {
            EventAdOffer::addConditionBlock(g, "下記のステージをクリアする", stage.value_or(""), 50);
        };
    } else {
        offer.variant = {"wumbel_db_lv", "ad_db", "button_ad_movie1.png"};
        offer.content = [gems](Group& g) { EventAdOffer::addShortOfGems(g, gems); };
    }
    EventAdOffer::open(DialogKit::frameOf<Module>(), parent, offer, std::move(listener));
}

bool isOpen() { return DialogKit::isShowing(DialogKit::frameOf<Module>()); }

void registerScreen() { EventAdOffer::registerOpen(NAME, open); }

} // namespace WumbelAdDialog
