/*
 * Gives the shared event map the pictures, texts and saved stage of the Wumbel ladder. The calls
 * here pass on to EventMap with the one state kept in the game context.
 */
#include "events/wumbel/WumbelMapDialog.hpp"

#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "events/EventMap.hpp"
#include "services/EventLevelLists.hpp"

namespace WumbelMapDialog {

namespace {

// A type of its own, so that the Vostrel map keeps a state apart.
struct MapState : EventMap::State {};

EventMap::State& st() { return core::GameContext::current().moduleState<MapState>(); }

EventMap::Look look() {
    // The values go in by position, so they must keep the order of Look's fields; two swapped
    // picture names would still compile. A stage without a goal row shows just its number, as "12.
    // ".
    return {
        NAME,
        [] { return SaveData::getWumbelStage().toInt(1); },
        "wumbel_map_bg.png",
        "wumbel_map",
        "wumbel_title.png",
        "txtwin_clearterm.png",
        [](int stage) {
            const auto row = WumbelLevelList::getClearTerms(stage);
            return std::to_string(stage) + ". " + (row ? row->explain : std::string());
        },
        "WumbelItemDialog",
        true,
    };
}

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    EventMap::open(st(), look(), parent, std::move(listener));
}

bool isOpen() { return EventMap::isOpen(st()); }

size_t pendingTimers() { return st().timers.timers().size(); }

} // namespace WumbelMapDialog
