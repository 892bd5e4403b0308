#pragma once
#include "platform/Display.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

namespace easing {
using Fn = double (*)(double t, double d, double b, double c); // Penner's signature
double linear(double t, double d, double b, double c);
double outExpo(double t, double d, double b, double c);
// What outExpo adds of c before its end: outExpo(t, d, b, c) == c * outExpoShare(t, d) + b.
double outExpoShare(double t, double d);
double outElastic(double t, double d, double b, double c);
double outBounce(double t, double d, double b, double c);
double outQuad(double t, double d, double b, double c);
double inQuad(double t, double d, double b, double c);
double inOutQuad(double t, double d, double b, double c);
double inExpo(double t, double d, double b, double c);
// 0 at both ends, 1 in the middle: the value goes out and comes back.
double continuousLoop(double t, double d, double b, double c);
} // namespace easing

struct TweenParams {
    double time = 500; // ms
    double delay = 0;
    std::optional<double> x, y, xScale, yScale, alpha, rotation, width, height;
    easing::Fn easing = easing::linear;
    std::function<void(DisplayObject&)> onComplete;
};

class TweenService;

class Tween {
public:
    void cancel() {
        m_cancelled = true;
        m_paused = false;
    }
    void pause();
    void resume();
    bool isDone() const { return m_cancelled || m_finished; }
    bool isPaused() const { return m_paused; }
    const TweenParams& params() const { return m_params; }

private:
    friend class TweenService;
    // What every frame reads, first and together: one cache line, then the fields it writes.
    bool m_cancelled = false, m_finished = false, m_paused = false;
    bool m_began = false; // start values captured
    bool m_sized = false; // width or height too
    uint8_t m_propCount = 0;
    DisplayObject* m_raw = nullptr; // m_target's object, read only while m_target has not expired
    WeakObject m_target;
    double m_startMs = 0; // when the delay began
    double m_delay = 0, m_time = 0;
    easing::Fn m_easing = easing::linear;
    struct Prop {
        double* field;
        double from, to;
    };
    std::array<Prop, 6> m_props{}; // x, y, xScale, yScale, alpha, rotation: those it changes
    double m_w0 = 0, m_h0 = 0;
    TweenService* m_service = nullptr;
    double m_pausedAt = 0;
    TweenParams m_params;
};
using TweenPtr = std::shared_ptr<Tween>;

class TweenService {
public:
    explicit TweenService(std::function<double()> now) : m_now(std::move(now)) {}
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;
    TweenPtr to(const ObjectPtr& target, TweenParams params);
    // Advances every tween to `nowMs`; a tween that ends lands on its exact target values,
    // then its completion is called.
    void advance(double nowMs);
    size_t size() const { return m_tweens.size(); }
    double now() const { return m_now(); }

private:
    std::function<double()> m_now;
    std::vector<TweenPtr> m_tweens;
};

} // namespace platform
