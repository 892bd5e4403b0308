/*
 * Supplies the drawing and settings of the Solvick first-play page, while EventExplain runs it and
 * receives the state, the parent and the listener.
 */
#include "events/solvick/SolvickExplainDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "events/EventExplain.hpp"

namespace SolvickExplainDialog {

namespace {

// A type of its own gives this page its own entry in the game context, apart from other pages
// built on EventExplain::State.
struct PageState : EventExplain::State {};

void draw(platform::Group& g) {
    DrawUtility::newImage(g, "dialog_back.png", 0, -20, 1, 1.1);
    auto title = DrawUtility::newText(g, "遊び方", 0, -300, 44);
    title->fill = {0, 0, 0, 1};
    DrawUtility::newImage(g, "solvick_face1.png", -165, -40)->name = "face";
    DrawUtility::newImage(g, "vostrom_txtwinC.png", 110, -40, 0.8, 0.8)->name = "bubble";
    auto speech = DrawUtility::newTextLine(
        g, "オレはソルヴィク！\nクリア条件のジャマを\nさせてもらうぜ！\nせいぜいがんばりな！", 125, -40, 22,
        32);
    // The speech is set to black here because newTextLine is called without a colour.
    speech->setFillColor(0, 0, 0);
}

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    EventExplain::open(core::GameContext::current().moduleState<PageState>(),
                       {NAME, draw, 1.6, "solvick", "SolvickItemDialog"}, parent, std::move(listener));
}

} // namespace SolvickExplainDialog
