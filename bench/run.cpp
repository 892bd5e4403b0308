// The run scene's frame at 1 km and at 10 km, without drawing and drawn to the software
// surface. An autopilot taps when a hole or a wall is near, so the rider rides on; the way to
// each mark is not timed. Each case reports the median of 600 frames as its time, the heap in
// use at their end, and the mean numbers of bodies, display objects, timers and tweens.
#include "core/AudioManager.hpp"
#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/Toast.hpp"
#include "platform/Font.hpp"
#include "platform/Log.hpp"
#include "platform/Render.hpp"
#include "platform/Runtime.hpp"
#include "platform/SilentAudio.hpp"
#include "progression/SkillList.hpp"
#include "run/CourseManager.hpp"
#include "run/GameScene.hpp"
#include "run/PlayerRider.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

size_t countObjects(const platform::DisplayObject& obj) {
    size_t n = 1;
    if (obj.type() == platform::NodeType::Group)
        for (const auto& c : static_cast<const platform::Group&>(obj).children()) n += countObjects(*c);
    return n;
}

struct Live {
    double heapBytes = 0, bodies = 0, objects = 0, timers = 0, tweens = 0;
};

struct Measure {
    double medianMs = 0;
    Live live;
};

class RunBench;
std::unique_ptr<RunBench> g_bench;

// One run per way of measuring: a run that is drawn keeps fonts and textures that a run
// without drawing never has, so each compares its 10 km with its own 1 km.
class RunBench {
public:
    static RunBench& get(bool drawn) {
        if (!g_bench || g_bench->m_drawn != drawn) {
            g_bench.reset();
            g_bench.reset(new RunBench(drawn));
            // Gone before the modules' own statics that the run still uses when it ends.
            static const bool atExit = std::atexit([] { g_bench.reset(); }) == 0;
            (void)atExit;
        }
        return *g_bench;
    }

    // Rides on untimed to `metres`; false (with the reason) when the run ended on the way.
    bool rideTo(int metres, std::string& why) {
        while (distance() < metres) {
            if (!frame()) {
                why = "the rider crashed at " + std::to_string(distance()) + " m";
                return false;
            }
        }
        return true;
    }

    // The median cost of 600 frames, the heap at their end and the mean of the live counts.
    std::optional<Measure> measure(std::string& why) {
        Measure m;
        Live sum;
        std::vector<double> costs;
        costs.reserve(600);
        for (int i = 0; i < 600; ++i) {
            autopilot();
            auto t0 = std::chrono::steady_clock::now();
            clock->advanceMs(rt->frameMs());
            rt->stepFrame();
            if (m_drawn) canvas->draw(rt->stage());
            auto t1 = std::chrono::steady_clock::now();
            costs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            const Live now = live();
            sum.bodies += now.bodies;
            sum.objects += now.objects;
            sum.timers += now.timers;
            sum.tweens += now.tweens;
            if (!alive()) {
                why = "the rider crashed at " + std::to_string(distance()) + " m";
                return std::nullopt;
            }
        }
        std::nth_element(costs.begin(), costs.begin() + 300, costs.end());
        m.medianMs = costs[300];
        m.live.heapBytes = live().heapBytes;
        m.live.bodies = sum.bodies / 600;
        m.live.objects = sum.objects / 600;
        m.live.timers = sum.timers / 600;
        m.live.tweens = sum.tweens / 600;
        return m;
    }

    std::optional<Measure> at1km;

    ~RunBench() {
        rt->scenes().destroyCurrent();
        canvas.reset();
        platform::setCurrentAudio(nullptr);
        audio.reset();
        ctx.reset();
        rt.reset();
        platform::uninstallFonts();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

private:
    explicit RunBench(bool drawn) : m_drawn(drawn) {
        platform::setLogSink([](std::string_view) {});
        platform::RuntimeConfig cfg;
        cfg.fps = 60;
        cfg.resources = std::string(VELKARO_SOURCE_DIR) + "/assets";
        dir = std::filesystem::temp_directory_path() / "velkaro-bench-run";
        std::filesystem::create_directories(dir);
        cfg.documents = cfg.temporary = dir.string();
        cfg.seed = 3;
        auto c = std::make_unique<platform::VirtualClock>();
        clock = c.get();
        platform::loadManifestSizes(cfg.resources + "/manifest");
        rt = std::make_unique<platform::Runtime>(cfg, std::move(c));
        platform::installMediaBackends(rt->settings());
        ctx = std::make_unique<core::GameContext>();
        SaveData::init();
        audio = std::make_unique<platform::SilentAudio>(*rt);
        platform::setCurrentAudio(audio.get());
        AudioManager::init();
        Toast::createLayer();
        SkillList::init();
        canvas = std::make_unique<platform::SoftwareCanvas>(640, 960, platform::fonts());
        rt->scenes().registerScene("after", [] { return std::make_unique<platform::Scene>(); });
        rt->scenes().registerScene(Game::SCENE_NAME, [] {
            auto s = Game::defaultServices();
            s.returnScene = "after";
            return std::make_unique<Game::GameScene>(std::move(s));
        });
        GameData::init();
        rt->scenes().gotoScene(Game::SCENE_NAME);
        frame();
        // The first seconds of a drawn run are drawn, so that fonts and textures are in use.
        for (int i = 0; m_drawn && i < 300 && frame(); ++i) canvas->draw(rt->stage());
    }

    Game::GameScene* scene() const { return dynamic_cast<Game::GameScene*>(rt->scenes().current()); }
    bool alive() const {
        auto* s = scene();
        return s && s->player() && !s->player()->isGameover();
    }
    int distance() const { return GameData::scoreDistance(); }

    bool frame() {
        autopilot();
        clock->advanceMs(rt->frameMs());
        rt->stepFrame();
        return alive();
    }

    bool groundAt(const CourseManager::Course& c, double x) const {
        for (const auto& road : c.state().roadPieces) {
            const auto* f = CourseManager::pieceOf(*road);
            if (!f || f->attr != "ground") continue;
            const double lo = std::min(f->pos.x1, f->pos.x2), hi = std::max(f->pos.x1, f->pos.x2);
            if (x >= lo && x <= hi) return true;
        }
        return false;
    }

    // The height of the ground under x, if there is ground.
    std::optional<double> groundY(const CourseManager::Course& c, double x) const {
        for (const auto& road : c.state().roadPieces) {
            const auto* f = CourseManager::pieceOf(*road);
            if (!f || f->attr != "ground" || f->pos.x2 <= f->pos.x1) continue;
            if (x >= f->pos.x1 && x <= f->pos.x2)
                return f->pos.y1 + (f->pos.y2 - f->pos.y1) * (x - f->pos.x1) / (f->pos.x2 - f->pos.x1);
        }
        return std::nullopt;
    }

    // How far ahead the ground next ends (0 over a gap), and the next wall going up begins.
    double gapDistance(const CourseManager::Course& c, double px) const {
        for (double d = 0; d <= 200; d += 5)
            if (!groundAt(c, px + d)) return d;
        return 1e9;
    }
    struct Wall {
        double distance = 1e9;
        double top = 0;
    };
    Wall nextWall(const CourseManager::Course& c, double px) const {
        Wall w;
        for (const auto& road : c.state().roadPieces) {
            const auto* f = CourseManager::pieceOf(*road);
            if (!f || f->attr != "wall" || f->pos.x1 <= px - 5) continue;
            const double d = std::max(0.0, f->pos.x1 - px);
            if (d < w.distance) w = {d, std::min(f->pos.y1, f->pos.y2)};
        }
        return w;
    }
    // The height of the ground where a gap below x ends.
    std::optional<double> farSide(const CourseManager::Course& c, double x) const {
        for (double d = 0; d <= 400; d += 5)
            if (auto y = groundY(c, x + d)) return y;
        return std::nullopt;
    }

    // One touch at a time, down on one frame and up on the next. On the ground the rider takes
    // off just before a gap, and early enough before a wall to be high when it gets there; in
    // the air it jumps again falling over a gap or towards a wall.
    void autopilot() {
        auto* s = scene();
        if (!s || !s->player() || !s->course()) return;
        ++framesSinceTap;
        if (touching) {
            rt->queueTouch(platform::TouchPhase::Ended, 320, 600);
            touching = false;
            return;
        }
        auto rider = std::dynamic_pointer_cast<CharaManager::PlayerRider>(s->player()->rider());
        if (!rider) return;
        const auto& course = *s->course();
        const double px = rider->x();
        const auto v = rider->velocity();
        const double step = std::max(v.x, 100.0) / rt->fps(); // px per frame
        const double gap = gapDistance(course, px);
        const Wall wall = nextWall(course, px);
        const bool over = !groundY(course, px);
        const double bottom = rider->y() + 10;
        bool due = false;
        if (rider->state().onGround) {
            due = gap <= 3 * step || wall.distance <= 12 * step;
        } else if (framesSinceTap >= 6 && v.y > 0) {
            const auto far = over ? farSide(course, px) : std::nullopt;
            due =
                (over && far && bottom > *far - 25) || (wall.distance <= 5 * step && bottom > wall.top - 10);
        }
        if (!due) return;
        rt->queueTouch(platform::TouchPhase::Began, 320, 600);
        touching = true;
        framesSinceTap = 0;
    }

    Live live() const {
        Live l;
        l.heapBytes = static_cast<double>(mallinfo2().uordblks);
        if (auto* s = scene(); s && s->physics()) l.bodies = static_cast<double>(s->physics()->bodyCount());
        l.objects = static_cast<double>(countObjects(rt->stage()));
        l.timers = static_cast<double>(rt->timers().size());
        l.tweens = static_cast<double>(rt->tweens().size());
        return l;
    }

    bool m_drawn;
    std::filesystem::path dir;
    std::unique_ptr<platform::Runtime> rt;
    platform::VirtualClock* clock = nullptr;
    std::unique_ptr<core::GameContext> ctx;
    std::unique_ptr<platform::SilentAudio> audio;
    std::unique_ptr<platform::SoftwareCanvas> canvas;
    int framesSinceTap = 100;
    bool touching = false;
};

void report(benchmark::State& state, const Measure& m, const std::optional<Measure>& base) {
    state.SetIterationTime(m.medianMs / 1000);
    state.counters["median_ms"] = m.medianMs;
    state.counters["heap_bytes"] = m.live.heapBytes;
    state.counters["bodies"] = m.live.bodies;
    state.counters["objects"] = m.live.objects;
    state.counters["timers"] = m.live.timers;
    state.counters["tweens"] = m.live.tweens;
    if (base) {
        state.counters["cost_vs_1km"] = m.medianMs / base->medianMs;
        state.counters["objects_vs_1km"] = m.live.objects / base->live.objects;
        state.counters["bodies_vs_1km"] = m.live.bodies / std::max(base->live.bodies, 1.0);
        state.counters["tweens_vs_1km"] = m.live.tweens / std::max(base->live.tweens, 1.0);
        state.counters["heap_vs_1km"] = m.live.heapBytes / base->live.heapBytes;
    }
}

void runAt(benchmark::State& state, int metres, bool draw) {
    auto& b = RunBench::get(draw);
    std::string why;
    for (auto _ : state) {
        if (!b.rideTo(metres, why)) {
            state.SkipWithError(why.c_str());
            break;
        }
        auto m = b.measure(why);
        if (!m) {
            state.SkipWithError(why.c_str());
            break;
        }
        if (metres == 1000) b.at1km = m;
        report(state, *m, metres == 1000 ? std::nullopt : b.at1km);
    }
}

void BM_RunFrameAt1km(benchmark::State& state) { runAt(state, 1000, false); }
void BM_RunFrameAt1kmDrawn(benchmark::State& state) { runAt(state, 1000, true); }
void BM_RunFrameAt10km(benchmark::State& state) { runAt(state, 10000, false); }
void BM_RunFrameAt10kmDrawn(benchmark::State& state) { runAt(state, 10000, true); }

BENCHMARK(BM_RunFrameAt1km)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrameAt10km)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrameAt1kmDrawn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrameAt10kmDrawn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
