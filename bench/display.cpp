// One frame of a busy scene: 1,000 display objects, 200 of them tweening.
#include "platform/Font.hpp"
#include "platform/Render.hpp"
#include "platform/Runtime.hpp"
#include "platform/headless/HeadlessBackend.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace platform;

// The backend is built on the runtime, which gets a plain pointer back, so the two must be taken
// apart in the destructor's order.
struct Scene {
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<headless::HeadlessBackend> backend;

    Scene() {
        RuntimeConfig cfg;
        auto tmp = std::filesystem::temp_directory_path().string();
        cfg.documents = cfg.resources = cfg.temporary = tmp;
        cfg.seed = 7;
        rt = std::make_unique<Runtime>(cfg, std::make_unique<VirtualClock>());
        backend = std::make_unique<headless::HeadlessBackend>(*rt);
        rt->setBackend(backend.get());
        installFonts(rt->settings());
        int made = 0, tweened = 0;
        // A group counts as an object too: 1 + 19 children make 20, so 50 groups reach 1,000,
        // eight to a row.
        for (int gi = 0; made < 1000; ++gi) {
            auto g = Group::create(&rt->stage());
            ++made;
            g->x = (gi % 8) * 80 + 40;
            g->y = (gi / 8) * 120 + 60;
            g->rotation = gi * 7;
            for (int k = 0; k < 19 && made < 1000; ++k, ++made) {
                ObjectPtr o;
                switch (k % 5) {
                case 0: o = make<Rect>(g.get(), 30, 20); break;
                case 1: o = make<Circle>(g.get(), 12); break;
                case 2: o = make<RoundedRect>(g.get(), 40, 24, 6); break;
                // Reached for k = 3, 8, 13 and 18; the odd ones take the Japanese string, so a
                // group shows each string twice.
                case 3: o = make<Text>(g.get(), k % 2 ? "スコア" : "1,234", 18); break;
                default: o = make<Line>(g.get(), 0, 0, 30, 10); break;
                }
                o->x = (k % 5) * 8 - 16;
                o->y = (k / 5) * 8 - 16;
                o->fill = {0.2 + 0.04 * k, 0.5, 0.8, 0.9};
                // k = 0, 4, 8, 12 and 16 qualify, five to a group, so the first 40 groups hold all
                // 200 tweens and the last ten hold none.
                if (tweened < 200 && k % 4 == 0) {
                    TweenParams p;
                    p.time = 1e12; // runs for the whole benchmark
                    p.x = o->x + 1000;
                    p.rotation = 3600;
                    rt->tweens().to(o, p);
                    ++tweened;
                }
            }
        }
        // One untimed frame, so that first-frame work stays out of the measurement.
        backend->runFrame();
    }
    ~Scene() {
        // Detached first, so that the runtime is not left pointing at a destroyed backend; the
        // fonts go last, once the runtime is gone.
        rt->setBackend(nullptr);
        backend.reset();
        rt.reset();
        uninstallFonts();
    }
};

void BM_FrameWithoutDrawing(benchmark::State& state) {
    Scene s;
    for (auto _ : state) s.backend->runFrame();
    state.counters["tweens"] = static_cast<double>(s.rt->tweens().size());
}
BENCHMARK(BM_FrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

void BM_FrameDrawnToSoftwareSurface(benchmark::State& state) {
    Scene s;
    // Made after the scene, which installs the fonts it takes, and destroyed before the scene
    // uninstalls them.
    SoftwareCanvas canvas(640, 960, fonts());
    for (auto _ : state) {
        s.backend->runFrame();
        canvas.draw(s.rt->stage());
    }
    state.counters["tweens"] = static_cast<double>(s.rt->tweens().size());
}
BENCHMARK(BM_FrameDrawnToSoftwareSurface)->Unit(benchmark::kMillisecond);

} // namespace
