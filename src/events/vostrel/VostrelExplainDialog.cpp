/*
 * Supplies the drawing and settings for the shared explanation page, which does the opening and
 * handles the OK button.
 */
#include "events/vostrel/VostrelExplainDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "events/EventExplain.hpp"

namespace VostrelExplainDialog {

namespace {

// A type of its own, because moduleState finds the state by type and this page must not share
// another's.
struct PageState : EventExplain::State {};

void draw(platform::Group& g) {
    DrawUtility::newImage(g, "vostrel_map_bg.png", 0, -50, 0.9, 0.8);
    DrawUtility::newImage(g, "vostrel_howtoplay.png", 0, -80, 0.9, 0.9)->name = "howToPlay";
}

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    EventExplain::open(core::GameContext::current().moduleState<PageState>(),
                       {NAME, draw, 1.6, "vostrel", "VostrelMapDialog"}, parent, std::move(listener));
}

} // namespace VostrelExplainDialog
