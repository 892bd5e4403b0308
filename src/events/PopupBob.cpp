/*
 * Moves one picture up and down without end by nesting one-shot timers in a repeating one. Each
 * timer step starts a tween through moveTo, and stop() drops the timers, the tween and the picture
 * together, so start() can be called on a bob that is already running. The timer callbacks hold a
 * bare pointer to this object, which therefore has to outlive them.
 */
#include "events/PopupBob.hpp"

#include "platform/Runtime.hpp"

namespace events {

using namespace platform;

void PopupBob::start(std::shared_ptr<Image> picture, BobHeights heights) {
    stop();
    m_picture = std::move(picture);
    if (!m_picture) return;
    const double rest = m_picture->y;
    PopupBob* self = this;
    auto cycle = [self, rest, heights] {
        self->m_timers.set(
            STEP_MS,
            [self, rest, heights](const TimerEvent&) {
                if (!self->m_picture) return;
                const double from = heights.fromWhereItStands ? self->m_picture->y : rest;
                self->moveTo(from + heights.up);
                const double back = heights.fromWhereItStands ? from : rest + heights.down;
                self->m_timers.set(
                    STEP_MS, [self, back](const TimerEvent&) { self->moveTo(back); }, 1);
            },
            1);
    };
    cycle();
    // The repeat first fires after 600 ms, so the first cycle is started by hand above. With a
    // rest of 60 and up at -6, the picture heads for 54 at 200 ms and for 60 again at 400 ms.
    m_timers.set(
        3 * STEP_MS, [cycle](const TimerEvent&) { cycle(); }, 0);
}

void PopupBob::stop() {
    m_timers.cancelAll();
    if (m_move) m_move->cancel();
    m_move.reset();
    m_picture.reset();
}

void PopupBob::moveTo(double y) {
    if (!m_picture) return;
    TweenParams params;
    params.time = STEP_MS;
    params.y = y;
    // The rise may still be ending in this frame's tweens: it lands first, then this one starts.
    m_move = Runtime::current().tweens().to(m_picture, params);
}

DialogListener PopupBob::endingOnClose(DialogListener listener) {
    return [this, listener = std::move(listener)](const DialogEvent& e) {
        if (e.name == "closed") stop();
        if (listener) listener(e);
    };
}

} // namespace events
