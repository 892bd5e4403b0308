/*
 * Opens a one-page explanation by handing EventExplain a state, a drawing callback and the name of
 * the dialog that follows.
 */
#include "events/lunbo/LunboExplainDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "events/EventExplain.hpp"

namespace LunboExplainDialog {

namespace {

// A type of its own, because moduleState finds the state by type.
struct PageState : EventExplain::State {};

void draw(platform::Group& g) {
    DrawUtility::newImage(g, "lunbo/lunbia_explain.png", 0, -60)->name = "explanation";
}

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    EventExplain::open(core::GameContext::current().moduleState<PageState>(),
                       {NAME, draw, 1, {}, "LunboZenriUsableDialog"}, parent, std::move(listener));
}

} // namespace LunboExplainDialog
