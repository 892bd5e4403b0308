/*
 * Loads a headless runtime on a virtual clock with timers and tweens that outlast the run, then
 * times whole frames and rejects the result if the load has shifted by the end.
 */
#include "platform/Runtime.hpp"
#include "platform/headless/HeadlessBackend.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace platform;

// One frame of the headless runtime carrying 1,000 repeating timers (a tenth of them firing
// every frame) and 200 tweens in progress.
void BM_FrameWithTimersAndTweens(benchmark::State& state) {
    RuntimeConfig cfg;
    cfg.fps = 60;
    cfg.seed = 1;
    Runtime rt(cfg, std::make_unique<VirtualClock>());
    headless::HeadlessBackend backend(rt);
    rt.setBackend(&backend);

    long fired = 0;
    for (int i = 0; i < 1000; ++i) {
        // 10 ms is shorter than a frame at 60 fps (16.7 ms), so those 100 timers are due every
        // frame; the others spread from 100 to 1,000 ms.
        double delay = i % 10 == 0 ? 10 : 100 + (i % 37) * 25;
        rt.timers().performWithDelay(
            delay, [&fired](const TimerEvent&) { ++fired; }, -1);
    }
    std::vector<std::shared_ptr<Rect>> objects;
    for (int i = 0; i < 200; ++i) {
        auto r = make<Rect>(&rt.stage(), 10, 10);
        objects.push_back(r);
        TweenParams p;
        p.time = 1e12; // never ends within the run
        p.x = 640;
        p.y = 960;
        p.alpha = 0;
        p.rotation = 360;
        p.easing = i % 2 ? easing::outQuad : easing::linear;
        rt.tweens().to(r, p);
    }
    backend.runFrame();

    for (auto _ : state) backend.runFrame();
    benchmark::DoNotOptimize(fired);
    if (rt.tweens().size() != 200 || rt.timers().size() != 1000) state.SkipWithError("the load changed");
    // The backend is declared after the runtime and so destroyed first; the runtime must let go of
    // its pointer before that.
    rt.setBackend(nullptr);
}
BENCHMARK(BM_FrameWithTimersAndTweens);

} // namespace
