#include "platform/Tweens.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace easing {

// exp2 rather than pow(2, ·): the same curve at a quarter of the cost, every tween every frame.

double linear(double t, double d, double b, double c) { return c * t / d + b; }

double outExpoShare(double t, double d) { return -std::exp2(-10 * t / d) + 1; }

double outExpo(double t, double d, double b, double c) { return t == d ? b + c : c * outExpoShare(t, d) + b; }

double inExpo(double t, double d, double b, double c) {
    return t == 0 ? b : c * std::exp2(10 * (t / d - 1)) + b;
}

double outElastic(double t, double d, double b, double c) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    double p = d * 0.3;
    double a = c;
    double s = p / 4;
    return a * std::exp2(-10 * t) * std::sin((t * d - s) * (2 * M_PI) / p) + c + b;
}

double outBounce(double t, double d, double b, double c) {
    t /= d;
    if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return c * (7.5625 * t * t + 0.75) + b;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return c * (7.5625 * t * t + 0.9375) + b;
    }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + 0.984375) + b;
}

double outQuad(double t, double d, double b, double c) {
    t /= d;
    return -c * t * (t - 2) + b;
}

double inQuad(double t, double d, double b, double c) {
    t /= d;
    return c * t * t + b;
}

double inOutQuad(double t, double d, double b, double c) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}

double continuousLoop(double t, double d, double b, double c) {
    double u = t / d;
    double k = u <= 0.5 ? 2 * u : 2 * (1 - u);
    return b + c * k;
}

} // namespace easing

TweenService::~TweenService() {
    for (auto& tw : m_tweens) {
        tw->m_service = nullptr;
        tw->m_params.onComplete = nullptr;
    }
}

void Tween::pause() {
    if (m_paused || isDone() || !m_service) return;
    m_paused = true;
    m_pausedAt = m_service->now();
}

void Tween::resume() {
    if (!m_paused || !m_service) return;
    m_paused = false;
    m_startMs += m_service->now() - m_pausedAt;
}

TweenPtr TweenService::to(const ObjectPtr& target, TweenParams params) {
    auto tw = std::make_shared<Tween>();
    tw->m_service = this;
    tw->m_target = target;
    tw->m_raw = target.get();
    tw->m_params = std::move(params);
    if (!tw->m_params.easing) tw->m_params.easing = easing::linear;
    // A length or delay that is not a number would write NaN into the object every frame.
    if (!(tw->m_params.time >= 0)) tw->m_params.time = 0;
    if (!(tw->m_params.delay >= 0)) tw->m_params.delay = 0;
    tw->m_time = tw->m_params.time;
    tw->m_delay = tw->m_params.delay;
    tw->m_easing = tw->m_params.easing;
    tw->m_sized = tw->m_params.width || tw->m_params.height;
    tw->m_startMs = m_now();
    if (!target) tw->m_cancelled = true;
    m_tweens.push_back(tw);
    return tw;
}

void TweenService::advance(double nowMs) {
    // Completions may start or cancel tweens, but nothing leaves the list before the sweep
    // below: the ones there now are advanced by place, and those started meanwhile wait.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tw = m_tweens[i].get();
        if (tw->isDone()) continue;
        // Checked before the pause: a paused tween whose object is gone is dropped too. Only a
        // completion runs code that could let the object go; it holds the object meanwhile.
        if (tw->m_target.expired() || tw->m_raw->isRemoved()) {
            tw->m_cancelled = true;
            continue;
        }
        if (tw->m_paused) continue;
        double elapsed = nowMs - tw->m_startMs - tw->m_delay;
        if (elapsed < -1e-6) continue;
        elapsed = std::max(elapsed, 0.0);
        DisplayObject* obj = tw->m_raw;
        if (!tw->m_began) {
            tw->m_began = true;
            const TweenParams& p = tw->m_params;
            auto add = [&](double* f, const std::optional<double>& to) {
                if (to) tw->m_props[tw->m_propCount++] = {f, *f, *to};
            };
            add(&obj->x, p.x);
            add(&obj->y, p.y);
            add(&obj->xScale, p.xScale);
            add(&obj->yScale, p.yScale);
            add(&obj->alpha, p.alpha);
            add(&obj->rotation, p.rotation);
            // Sizes only for a tween that changes them: a group's is measured from all it holds.
            if (tw->m_sized) {
                tw->m_w0 = obj->width();
                tw->m_h0 = obj->height();
            }
        }
        const easing::Fn ease = tw->m_easing;
        double d = std::max(tw->m_time, 0.0);
        // The tolerance keeps frame-exact lengths from running one frame long.
        bool end = elapsed >= d - 1e-6;
        // At the end the curve is read at 1 on a unit range, so that a curve ending on 1
        // lands on the exact target and one ending on 0 on the exact start.
        double endK = end ? ease(1, 1, 0, 1) : 0;
        // Before the end the exponential curve is c * share + b, its share the same for every
        // property: one exp2 per tween rather than one per property, to the same bits.
        const bool shared = !end && ease == easing::outExpo;
        const double share = shared ? easing::outExpoShare(elapsed, d) : 0;
        auto value = [&](double from, double to) {
            if (end) {
                if (endK == 1) return to;
                if (endK == 0) return from;
                return from + (to - from) * endK;
            }
            if (shared) return (to - from) * share + from;
            return ease(elapsed, d, from, to - from);
        };
        for (uint8_t k = 0; k < tw->m_propCount; ++k) {
            const auto& pr = tw->m_props[k];
            *pr.field = value(pr.from, pr.to);
        }
        if (tw->m_sized) {
            const TweenParams& p = tw->m_params;
            double w = p.width ? value(tw->m_w0, *p.width) : obj->width();
            double h = p.height ? value(tw->m_h0, *p.height) : obj->height();
            obj->setSize(w, h);
        }
        if (end) {
            tw->m_finished = true;
            if (tw->m_params.onComplete) {
                auto fn = tw->m_params.onComplete;
                auto keep = tw->m_target.lock();
                fn(*keep);
            }
        }
    }
    m_tweens.erase(std::remove_if(m_tweens.begin(), m_tweens.end(),
                                  [](const TweenPtr& t) {
                                      if (!t->isDone()) return false;
                                      t->m_params.onComplete = nullptr;
                                      return true;
                                  }),
                   m_tweens.end());
}

} // namespace platform
