/*
 * Keeps one pause dialog in the game context's module state and builds it on demand. open fills
 * the DialogFrame and remembers its button, and the other functions answer through the same
 * showing test, so they give false or null once the dialog's group has gone.
 */
#include "run/PauseScreen.hpp"

#include "core/GameContext.hpp"

#include <memory>

namespace PauseScreen {

namespace {

struct State {
    DialogFrame frame;
    // Weak, so that this state does not keep the button alive after its dialog.
    std::weak_ptr<DrawUtility::Button> button;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

// The frame's flag alone is not enough: a group removed along with its parent must count as
// closed, or open would refuse to build a new one.
bool showing(State& s) { return s.frame.isShowing() && s.frame.group() && !s.frame.group()->isRemoved(); }

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    State& s = state();
    if (showing(s)) return;
    DialogStyle style;
    style.backdropAlpha = 0.58;
    // The group covers the content area from its origin and slides a screen height.
    style.groupX = 0;
    style.groupY = 0;
    style.slide = true;
    style.sendsWillClose = false;
    s.frame.open(parent, style, std::move(listener), [&s](DialogFrame& f) {
        auto b = DrawUtility::newCircleButton(*f.group(), "next", platform::CONTENT_WIDTH / 2,
                                              platform::CONTENT_HEIGHT / 2, 1, 1,
                                              [&f](DrawUtility::Button&) { f.close(); });
        b->name = "pauseNext";
        f.setBackButton(b);
        s.button = b;
    });
    if (auto* g = s.frame.group()) g->name = "pauseScreen";
}

bool isOpen() { return showing(state()); }

platform::Group* group() {
    State& s = state();
    return showing(s) ? s.frame.group() : nullptr;
}

platform::Rect* backdrop() {
    State& s = state();
    return showing(s) ? s.frame.backdrop() : nullptr;
}

DrawUtility::ButtonPtr button() {
    State& s = state();
    return showing(s) ? s.button.lock() : nullptr;
}

} // namespace PauseScreen
