/*
 * Runs one rain or snow effect: new_() fills the group with drops placed above the screen, and
 * rainHandler() moves them each frame and sends a drop back to its start once it has passed the
 * floor line. The settings live in the current context's Slot; an empty slot means no effect, and
 * pause(), resume() and the step then do nothing. Stopping goes through end(), which leaves the
 * drops in the group.
 */
#include "core/Rain.hpp"

#include "core/GameContext.hpp"

#include <cmath>
#include <memory>

namespace rain {

using namespace platform;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Effect {
    std::weak_ptr<Group> group;
    // The runtime's stage: expired once the runtime that ran the effect is gone.
    std::weak_ptr<DisplayObject> stage;
    // Not owned and possibly stale; used only after runtimeAlive() has agreed.
    Runtime* rt = nullptr;
    ListenerId listener = 0;
    double slant = 0; // radians
    double direction = -1;
    double speed = 1;
    double floorLine = CONTENT_HEIGHT;
    double step = 45;
    double alpha = 0.08;
    double color = 1;
    bool streamed = false;
    Channel channel = 0;
};

// The one effect on screen, in the current game context.
struct Slot {
    std::unique_ptr<Effect> effect;
};

std::unique_ptr<Effect>& effect() { return core::GameContext::current().moduleState<Slot>().effect; }

// The stage is tested as well as the address because a new runtime may be built at the old one's
// address.
bool runtimeAlive(const Effect& e) {
    return !e.stage.expired() && Runtime::hasCurrent() && &Runtime::current() == e.rt;
}

void unregister(Effect& e) {
    if (e.listener && runtimeAlive(e)) e.rt->removeFrameListener(e.listener);
    // 0 marks the step as not registered, which lets registerStep() register it again.
    e.listener = 0;
}

void registerStep(Effect& e) {
    if (e.listener || !runtimeAlive(e)) return;
    e.listener = e.rt->addFrameListener([](const FrameEvent& ev) { rainHandler(ev); });
}

void stopSound(Effect& e) {
    Audio* audio = currentAudio();
    if (audio && runtimeAlive(e)) {
        if (e.streamed) audio->stopStream();
        if (e.channel) audio->stop(e.channel);
    }
    e.streamed = false;
    e.channel = 0;
}

void end() {
    auto& e = effect();
    if (!e) return;
    unregister(*e);
    stopSound(*e);
    e.reset();
}

// Weighted towards small flakes: a roll of 60 gives -1, one of 90 gives 1.
int sizeClass(Random& random) {
    int s = random.upTo(100);
    if (s <= 50) return -2;
    if (s <= 70) return -1;
    if (s <= 85) return 0;
    if (s <= 95) return 1;
    return 2;
}

} // namespace

void new_(const GroupPtr& group, const Options& options) {
    end();
    if (!group || !Runtime::hasCurrent()) return;
    Runtime& rt = Runtime::current();
    auto e = std::make_unique<Effect>();
    e->group = group;
    e->stage = rt.stage().weak_from_this();
    e->rt = &rt;
    e->slant = options.angle * kPi / 180;
    e->direction = options.toRight ? 1 : -1;
    e->speed = options.speed.value_or(options.snow ? 0.6 : 1.2);
    e->floorLine = CONTENT_HEIGHT - options.floor;
    e->step = options.snow ? options.radius : options.length;
    e->alpha = options.alpha.value_or(options.snow ? 0.1 : 0.08);
    e->color = std::min(options.color, 1.0);

    double c = std::cos(e->slant);
    double d = e->direction;
    for (int i = 1; i <= options.count; ++i) {
        int r = rt.random().range(1, static_cast<int>(CONTENT_HEIGHT) + 100);
        // The start is shifted against the drift, so the drops move in over the screen as they
        // fall. At the default 70 degrees to the left, the shift is about 0.34 * CONTENT_WIDTH to
        // the right.
        double x0 = i * 10 - d * CONTENT_WIDTH * c;
        double y0 = -50 - r;
        ObjectPtr drop;
        Drop info{x0, y0, e->speed};
        if (options.snow) {
            int k = sizeClass(rt.random());
            auto flake = make<Circle>(nullptr, options.radius + k);
            flake->x = x0;
            flake->y = y0;
            flake->fill = Color{e->color, e->color, e->color, 1};
            flake->additive = true;
            // From the smallest flake to the largest, 0 to 0.2 is added to alpha and -0.2 to 0.2
            // to the speed, so bigger flakes are brighter and faster.
            flake->alpha = e->alpha + (k + 2) / 20.0;
            info.speed = e->speed + k / 10.0;
            drop = flake;
        } else {
            auto streak = make<Line>(nullptr, x0, y0, x0 + d * options.length * c, y0 + options.length);
            streak->strokeWidth = 3;
            streak->alpha = e->alpha;
            drop = streak;
        }
        drop->user = info;
        drop->name = "rainDrop";
        group->insert(drop);
    }

    if (!options.silent) {
        if (Audio* audio = currentAudio()) {
            if (options.sound)
                e->channel = audio->play(*options.sound, -1);
            else
                e->streamed = audio->playStream("rain.wav", -1);
        }
    }
    // Stored before it is registered: rainHandler() finds its effect through the slot.
    effect() = std::move(e);
    registerStep(*effect());
}

void pause() {
    // Only the motion stops; the sound plays on.
    if (auto& e = effect()) unregister(*e);
}

void resume() {
    auto& e = effect();
    if (!e) return;
    auto g = e->group.lock();
    if (!g || g->isRemoved()) {
        end();
        return;
    }
    registerStep(*e);
}

void rainHandler(const FrameEvent&) {
    auto& e = effect();
    if (!e) return;
    auto g = e->group.lock();
    if (!g || g->isRemoved()) {
        end();
        return;
    }
    // Sideways travel at speed 1. Default rain has 45 * cos(70 degrees) = 15.4 to the left; times
    // 1.2 that is about 18.5 across and 54 down per frame.
    double dx = e->direction * e->step * std::cos(e->slant);
    for (const auto& child : g->children()) {
        if (child->name != "rainDrop") continue;
        auto* drop = child->userAs<Drop>();
        if (!drop) continue;
        if (child->y < e->floorLine) {
            child->x += dx * drop->speed;
            child->y += e->step * drop->speed;
        } else {
            child->x = drop->x0;
            child->y = drop->y0;
        }
    }
}

} // namespace rain
