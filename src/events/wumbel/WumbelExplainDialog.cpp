/*
 * Gives the shared explanation page its pictures and the name of the dialog that follows, with a
 * page state of its own in the game context.
 */
#include "events/wumbel/WumbelExplainDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "events/EventExplain.hpp"

namespace WumbelExplainDialog {

namespace {

struct PageState : EventExplain::State {};

void draw(platform::Group& g) {
    // The backdrop goes in first, so the explanation lies over it.
    DrawUtility::newImage(g, "wumbel_map_bg.png", 0, -50, 0.96, 0.9);
    DrawUtility::newImage(g, "wumbel_first.png", 0, -60)->name = "explanation";
}

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    EventExplain::open(core::GameContext::current().moduleState<PageState>(),
                       {NAME, draw, 1, {}, "WumbelZenriUsableDialog"}, parent, std::move(listener));
}

} // namespace WumbelExplainDialog
