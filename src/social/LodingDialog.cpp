/*
 * Keeps one waiting overlay in the game context's module state: a panel, a spinner and a line of
 * text built into a dialog frame. The frame's loop turns the spinner until close stops the loops,
 * removes the spinner and leaves the rest to the frame's own closing. open and close meet only
 * through that state.
 */
#include "social/LodingDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"

#include <cmath>

namespace LodingDialog {

namespace {

using namespace platform;

struct State {
    DialogFrame frame;
    std::weak_ptr<Image> spinner;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

} // namespace

// At 60 fps this is 3 - 30 = -27 degrees, at 30 fps -12; the result is negative above 6 fps.
double turnPerFrame(int fps) { return 3 - fps / 2.0; }

void open(Group& parent, DialogListener listener, bool takesBackKey) {
    State& s = state();
    DialogStyle style;
    style.backdropAt = {{0, 0}};
    style.groupX = style.groupY = 0;
    style.sendsWillClose = false;
    style.withLoops = true;
    // The key's handler is this module's close, which stops the spinner first.
    style.takesBackKey = false;
    s.frame.open(parent, style, std::move(listener), [&s, takesBackKey](DialogFrame& f) {
        Group& g = *f.group();
        g.name = "LodingDialog";
        auto panel = DrawUtility::newImage(g, "dialog_back.png", 0, 0, 0.4, 0.2);
        panel->tint = {0, 0, 0, 0.5};
        auto spinner = DrawUtility::newImage(g, "loading.png", 0, 0, 1.2, 1.2);
        spinner->name = "spinner";
        s.spinner = spinner;
        DrawUtility::newTextWithShadow(g, TEXT, 0, 0, 20);
        // The loop holds the spinner weakly, so it does not keep the image alive and a tick after
        // the removal finds nothing to turn.
        std::weak_ptr<Image> weak = spinner;
        f.loops()->add([weak](const FrameEvent&) {
            if (auto sp = weak.lock())
                sp->rotation = std::fmod(sp->rotation + turnPerFrame(Runtime::current().fps()), 360.0);
        });
        if (takesBackKey) SystemUtility::backKeyListener(g, [] { close(); });
    });
}

void close() {
    State& s = state();
    if (!DialogKit::isShowing(s.frame) || s.frame.isClosing()) return;
    // The loops stop before the spinner goes, and the frame closes last.
    if (auto* loops = s.frame.loops()) loops->clearAll();
    if (auto sp = s.spinner.lock()) sp->removeSelf();
    s.frame.close();
}

bool isOpen() { return DialogKit::isShowing(state().frame); }

} // namespace LodingDialog
