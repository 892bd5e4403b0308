/*
 * Fills the shared event map with the Vostrel pictures, stage counter and goal texts, and gives it
 * a state kept in the game context. Opening, the open check and the timer count go through that
 * one state, so they speak of the same dialog.
 */
#include "events/vostrel/VostrelMapDialog.hpp"

#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "events/EventMap.hpp"
#include "services/EventLevelLists.hpp"

namespace VostrelMapDialog {

namespace {

// A type of its own, so that the Wumbel map keeps a state apart.
struct MapState : EventMap::State {};

EventMap::State& st() { return core::GameContext::current().moduleState<MapState>(); }

EventMap::Look look() {
    return {
        NAME,
        [] { return SaveData::getVostrelStage().toInt(1); },
        "vostrel_map_bg.png",
        "vostrel_map",
        "vostrel_title.png",
        "vostrel_txtwin.png",
        [](int stage) {
            // A stage without a row gives an empty goal text instead of a failure.
            const auto row = VostrelLevelList::getClearTerms(stage);
            return row ? row->explain : std::string();
        },
        "VostrelItemDialog",
        false,
    };
}

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    EventMap::open(st(), look(), parent, std::move(listener));
}

bool isOpen() { return EventMap::isOpen(st()); }

size_t pendingTimers() { return st().timers.timers().size(); }

} // namespace VostrelMapDialog
