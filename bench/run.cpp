// The run scene's frame at 1 km and at 10 km, without drawing, drawn to the software surface,
// and drawn through a hidden window's hardware-accelerated renderer (skipped, with the reason,
// where there is none). Every repetition rides a fresh run, seeded alike, to its mark; an autopilot taps
// when a hole, a wall, a fallen rock or a fish is near, and again in the air when its flight
// would not end on ground (but not into a cave's ceiling), so the rider rides on; the way to
// the mark is not timed. Each case reports the median of 600 frames as its time, the heap in
// use at their end, and the mean numbers of bodies, display objects, timers and tweens.
// Every case rides with the computer riders on; `computer_riders` is their mean number. The
// autopilot foresees no other rider, whose stomps and pushes shift where it jumps, so the plain
// cases ride seed 5, on which that ride still reaches 10 km. The largest field rides seed 4 on
// bike 6 with its three companions in a race run ("nomal"), where the rivals' riders and the
// 800 m rival come in too.
// `vs_bare_step`: that median against the median bare Box2D step of worlds copied from the
// run's bodies every half second of those frames (shapes, filters, velocities, pivots), whose
// mean body count is `bare_bodies`; `mean_vs_bare_step` the frames' mean against the same.
// `world_step_vs_bare`: Box2D's own measure of the run world's step within those frames against
// its measure of the bare copies' steps (means of the middle halves): how far the physics alone
// stands from the bare step, the least a frame can cost.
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
#include "run/GameRiders.hpp"
#include "run/GameScene.hpp"
#include "run/PlayerRider.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

size_t countObjects(const platform::DisplayObject& obj) {
    size_t n = 1;
    if (obj.type() == platform::NodeType::Group)
        for (const auto& c : static_cast<const platform::Group&>(obj).children()) n += countObjects(*c);
    return n;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The mean of the middle half: Box2D's timer counts whole microseconds, too coarse for a median.
double midMean(std::vector<double> v) {
    if (v.size() < 4) return median(std::move(v));
    std::sort(v.begin(), v.end());
    const size_t a = v.size() / 4, b = v.size() - v.size() / 4;
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += v[i];
    return sum / static_cast<double>(b - a);
}

struct Live {
    double heapBytes = 0, bodies = 0, objects = 0, timers = 0, tweens = 0, computers = 0;
};

struct Measure {
    double medianMs = 0, meanMs = 0;
    double bareMs = 0, bareBodies = 0; // the bare step beside them, and its mean body count
    double worldStepMs = 0, bareWorldStepMs = 0; // Box2D's own step times, run world and copies
    Live live;
};

// The same bodies in a bare Box2D world of their own: no listeners, no layer around it.
class BareStep {
public:
    explicit BareStep(const b2World& src) : m_world(src.GetGravity()) {
        std::unordered_map<const b2Body*, b2Body*> copies;
        for (const b2Body* b = src.GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef d;
            d.type = b->GetType();
            d.position = b->GetPosition();
            d.angle = b->GetAngle();
            d.linearVelocity = b->GetLinearVelocity();
            d.angularVelocity = b->GetAngularVelocity();
            d.linearDamping = b->GetLinearDamping();
            d.angularDamping = b->GetAngularDamping();
            d.allowSleep = b->IsSleepingAllowed();
            d.awake = b->IsAwake();
            d.fixedRotation = b->IsFixedRotation();
            d.bullet = b->IsBullet();
            d.enabled = b->IsEnabled();
            d.gravityScale = b->GetGravityScale();
            b2Body* copy = m_world.CreateBody(&d);
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.density = f->GetDensity();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.restitutionThreshold = f->GetRestitutionThreshold();
                fd.isSensor = f->IsSensor();
                fd.filter = f->GetFilterData();
                copy->CreateFixture(&fd);
            }
            b2MassData mass;
            b->GetMassData(&mass);
            if (d.type == b2_dynamicBody) copy->SetMassData(&mass);
            copies[b] = copy;
        }
        for (const b2Joint* j = src.GetJointList(); j; j = j->GetNext()) {
            if (j->GetType() != e_revoluteJoint) continue;
            auto* r = static_cast<const b2RevoluteJoint*>(j);
            b2RevoluteJointDef jd;
            jd.bodyA = copies[const_cast<b2Joint*>(j)->GetBodyA()];
            jd.bodyB = copies[const_cast<b2Joint*>(j)->GetBodyB()];
            jd.localAnchorA = r->GetLocalAnchorA();
            jd.localAnchorB = r->GetLocalAnchorB();
            jd.referenceAngle = r->GetReferenceAngle();
            jd.collideConnected = j->GetCollideConnected();
            m_world.CreateJoint(&jd);
        }
    }

    // One step untimed, for the contacts a fresh world finds first, then `frames` timed steps of
    // one frame each.
    void stepFrames(int frames, int subSteps, std::vector<double>& costs, std::vector<double>& own) {
        m_world.Step(1.0f / 60.0f, 8, 3);
        for (int i = 0; i < frames; ++i) {
            double ownMs = 0;
            auto t0 = std::chrono::steady_clock::now();
            for (int s = 0; s < subSteps; ++s) {
                m_world.Step(1.0f / 60.0f, 8, 3);
                ownMs += m_world.GetProfile().step;
            }
            auto t1 = std::chrono::steady_clock::now();
            costs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            own.push_back(ownMs);
        }
    }

private:
    b2World m_world;
};

// Where a drawn run draws each frame.
class Drawing {
public:
    virtual ~Drawing() = default;
    virtual void draw(const platform::DisplayObject& root) = 0;
};

// SDL's software renderer on a surface, as the headless screenshots are drawn.
class SoftwareDrawing final : public Drawing {
public:
    SoftwareDrawing() : m_canvas(640, 960, platform::fonts()) {}
    void draw(const platform::DisplayObject& root) override { m_canvas.draw(root); }

private:
    platform::SoftwareCanvas m_canvas;
};

// A hidden 640 × 960 window's hardware-accelerated renderer, as the window backend draws, without
// waiting for the display's refresh: cleared, drawn and presented.
class WindowDrawing final : public Drawing {
public:
    // None, with the reason, where there is no display or it offers no accelerated renderer.
    static std::unique_ptr<WindowDrawing> open(std::string& why) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why = std::string("no display to draw through a hardware renderer: ") + SDL_GetError();
            return nullptr;
        }
        auto d = std::unique_ptr<WindowDrawing>(new WindowDrawing);
        d->m_window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 960,
                                       SDL_WINDOW_HIDDEN);
        if (d->m_window) d->m_sdl = SDL_CreateRenderer(d->m_window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (!d->m_sdl || SDL_GetRendererInfo(d->m_sdl, &info) != 0 ||
            !(info.flags & SDL_RENDERER_ACCELERATED) || std::string_view(info.name) == "software") {
            why = std::string("no hardware-accelerated renderer on this display: ") +
                  (d->m_sdl ? info.name : SDL_GetError());
            return nullptr;
        }
        // An OpenGL renderer may still draw in software, as Mesa's llvmpipe does.
        if (std::string_view(info.name).starts_with("opengl")) {
            using GetString = const unsigned char* (*)(unsigned);
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* gl = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
            const std::string glName = gl ? reinterpret_cast<const char*>(gl) : "";
            if (glName.find("llvmpipe") != std::string::npos ||
                glName.find("softpipe") != std::string::npos ||
                glName.find("Software") != std::string::npos) {
                why = "no hardware-accelerated renderer on this display: OpenGL draws in software (" +
                      glName + ")";
                return nullptr;
            }
            d->m_name = glName;
        }
        d->m_name = std::string(SDL_GetCurrentVideoDriver()) + " " + info.name + " " + d->m_name;
        return d;
    }
    // The video driver and the renderer, for the result's label.
    const std::string& name() const { return m_name; }
    ~WindowDrawing() override {
        m_draw.reset();
        if (m_sdl) SDL_DestroyRenderer(m_sdl);
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void draw(const platform::DisplayObject& root) override {
        SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
        SDL_RenderClear(m_sdl);
        // Made at the first frame, with the fonts of the run it draws.
        if (!m_draw) m_draw = std::make_unique<platform::Renderer>(m_sdl, platform::fonts());
        m_draw->draw(root, platform::Letterbox::fit(640, 960));
        SDL_RenderPresent(m_sdl);
    }

private:
    WindowDrawing() = default;
    std::string m_name;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<platform::Renderer> m_draw;
};

enum class Draw { None, Software, Window };

// One fresh run: a drawn run keeps fonts and textures that a run without drawing never has.
class RunBench {
public:
    explicit RunBench(bool largestField = false) : m_largestField(largestField) { start(); }

    // Draws every frame from now on, the next few seconds untimed, so that fonts and textures are
    // in use before any frame is measured.
    void drawWith(std::unique_ptr<Drawing> d) {
        drawing = std::move(d);
        for (int i = 0; i < 300 && frame(); ++i) drawing->draw(rt->stage());
    }

    // Rides on untimed to `metres`; false (with the reason) when the run ended or stopped on the way.
    bool rideTo(int metres, std::string& why) {
        int best = distance(), still = 0;
        while (distance() < metres) {
            if (distance() > best) best = distance(), still = 0;
            // A rider held up for a minute rides no further.
            if (++still > 3600) {
                why = "the rider was held up at " + std::to_string(distance()) + " m";
                return false;
            }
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
        std::vector<double> bare, bareOwn, worldOwn;
        double bareBodies = 0;
        for (int i = 0; i < 600; ++i) {
            // Every half second, untimed, a bare copy of the bodies as they are then.
            if (i % 30 == 0) bareBodies += bareSteps(bare, bareOwn) / 20;
            autopilot();
            auto t0 = std::chrono::steady_clock::now();
            clock->advanceMs(rt->frameMs());
            rt->stepFrame();
            if (drawing) drawing->draw(rt->stage());
            auto t1 = std::chrono::steady_clock::now();
            costs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            // One step a frame at 60 frames a second: the world's profile holds that step.
            if (auto* s = scene(); s && s->physics()) worldOwn.push_back(s->physics()->box2d().GetProfile().step);
            const Live now = live();
            sum.bodies += now.bodies;
            sum.objects += now.objects;
            sum.timers += now.timers;
            sum.tweens += now.tweens;
            sum.computers += now.computers;
            if (!alive()) {
                why = "the rider crashed at " + std::to_string(distance()) + " m";
                return std::nullopt;
            }
        }
        m.medianMs = median(costs);
        for (double c : costs) m.meanMs += c / static_cast<double>(costs.size());
        m.bareMs = median(bare);
        m.bareBodies = bareBodies;
        m.worldStepMs = midMean(worldOwn);
        m.bareWorldStepMs = midMean(bareOwn);
        m.live.heapBytes = live().heapBytes;
        m.live.bodies = sum.bodies / 600;
        m.live.objects = sum.objects / 600;
        m.live.timers = sum.timers / 600;
        m.live.tweens = sum.tweens / 600;
        m.live.computers = sum.computers / 600;
        return m;
    }

    // Half a second of a bare copy of the run's bodies as they are now, taken anew each time so
    // that bodies at rest in the copy have not fallen asleep where the run's would have been
    // woken. Gives the copy's body count.
    double bareSteps(std::vector<double>& costs, std::vector<double>& own) const {
        auto* s = scene();
        if (!s || !s->physics()) return 0;
        BareStep(s->physics()->box2d()).stepFrames(30, rt->fps() == 30 ? 2 : 1, costs, own);
        return s->physics()->box2d().GetBodyCount();
    }

    ~RunBench() {
        rt->scenes().destroyCurrent();
        drawing.reset();
        platform::setCurrentAudio(nullptr);
        audio.reset();
        ctx.reset();
        rt.reset();
        platform::uninstallFonts();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

private:
    void start() {
        platform::setLogSink([](std::string_view) {});
        platform::RuntimeConfig cfg;
        cfg.fps = 60;
        cfg.resources = std::string(VELKARO_SOURCE_DIR) + "/assets";
        dir = std::filesystem::temp_directory_path() / "velkaro-bench-run";
        std::error_code ec;
        std::filesystem::remove_all(dir, ec); // nothing left from an earlier run
        std::filesystem::create_directories(dir);
        cfg.documents = cfg.temporary = dir.string();
        cfg.seed = m_largestField ? 4 : 5;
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
        rt->scenes().registerScene("after", [] { return std::make_unique<platform::Scene>(); });
        rt->scenes().registerScene(Game::SCENE_NAME, [] {
            auto s = Game::defaultServices();
            s.returnScene = "after";
            return std::make_unique<Game::GameScene>(std::move(s));
        });
        GameData::init();
        Game::setComputerRiders(true);
        if (m_largestField) {
            SaveData::setZenriCurrentNo(6);
            SaveData::setZenriHaveNo(6, 1);
            for (int n = 1; n <= 3; ++n) SaveData::setVostrelFriend(n, n);
            GameData::stageType() = "nomal";
        }
        rt->scenes().gotoScene(Game::SCENE_NAME);
        frame();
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

    // The road as the rider sees it: the ground pieces, and the vertical faces it can run into
    // (walls going up and the far sides of gaps), each from its top down.
    struct Segment {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    struct Road {
        std::vector<Segment> ground;
        std::vector<Segment> faces;
        std::vector<Segment> walls;
        std::vector<Segment> ceiling; // a cave's ceiling pieces
    };
    static Road roadOf(const CourseManager::Course& c) {
        Road r;
        for (const auto& road : c.state().roadPieces) {
            const auto* f = CourseManager::pieceOf(*road);
            if (!f) continue;
            const auto& p = f->pos;
            if (f->attr == "ground" && p.x2 > p.x1) {
                r.ground.push_back({p.x1, p.y1, p.x2, p.y2});
            } else if (f->attr == "wall" || f->attr == "cliff") {
                const Segment face{p.x1, std::min(p.y1, p.y2), p.x1, std::max(p.y1, p.y2)};
                r.faces.push_back(face);
                if (f->attr == "wall") r.walls.push_back(face);
            }
        }
        for (const auto& piece : c.state().ceilingPieces) {
            const auto* f = CourseManager::pieceOf(*piece);
            if (f && f->pos.x2 > f->pos.x1) r.ceiling.push_back({f->pos.x1, f->pos.y1, f->pos.x2, f->pos.y2});
        }
        // A spike, a cave's trap that has come down, a fallen rock or a fish is a wall to jump over.
        for (const auto& obj : c.state().courseObjects) {
            const auto* f = CourseManager::pieceOf(*obj);
            if (!f) continue;
            if (f->attr2 == "rockfall" || f->type == "fish") {
                const auto box = obj->contentBounds();
                const double half = std::max(box.width(), box.height()) / 2;
                const Segment face{obj->x - half, obj->y - half, obj->x - half, obj->y + half};
                r.faces.push_back(face);
                r.walls.push_back(face);
                continue;
            }
            if (f->attr2 != "drop" || f->isTrap) continue;
            const Segment face{obj->x - 10, obj->y - 15, obj->x - 10, obj->y + 15};
            r.faces.push_back(face);
            r.walls.push_back(face);
        }
        return r;
    }

    // The height of the highest ground under x, if there is ground.
    static std::optional<double> groundY(const Road& r, double x) {
        std::optional<double> y;
        for (const auto& g : r.ground)
            if (x >= g.x1 && x <= g.x2) {
                const double at = g.y1 + (g.y2 - g.y1) * (x - g.x1) / (g.x2 - g.x1);
                if (!y || at < *y) y = at;
            }
        return y;
    }

    // The lowest edge of the ceiling over x, if a cave is there.
    static std::optional<double> ceilingY(const Road& r, double x) {
        std::optional<double> y;
        for (const auto& g : r.ceiling)
            if (x >= g.x1 && x <= g.x2) {
                const double at = g.y1 + (g.y2 - g.y1) * (x - g.x1) / (g.x2 - g.x1);
                if (!y || at > *y) y = at;
            }
        return y;
    }
    // What `flight` answers for a flight that runs into the ceiling: jumping again only makes it worse.
    static constexpr int HITS_CEILING = -1000000;

    // How far ahead the ground next ends (0 over a gap).
    static double gapDistance(const Road& r, double px) {
        for (double d = 0; d <= 200; d += 5)
            if (!groundY(r, px + d)) return d;
        return 1e9;
    }
    struct Wall {
        double distance = 1e9;
        double top = 0;
    };
    static Wall nextWall(const Road& r, double px) {
        Wall w;
        for (const auto& f : r.walls) {
            if (f.x1 <= px - 5) continue;
            const double d = std::max(0.0, f.x1 - px);
            if (d < w.distance) w = {d, f.y1};
        }
        return w;
    }

    // Follows the rider's flight untouched, frame by frame, under gravity g: the frames until it
    // comes down on ground, or, negated, until it runs into a face or falls below the course.
    static int flight(const Road& r, double x, double y, double vx, double vy, double radius, double g,
                      double fps, double lowest) {
        const int frames = static_cast<int>(5 * fps);
        for (int i = 1; i <= frames; ++i) {
            vy += g / fps;
            const double nx = x + vx / fps, ny = y + vy / fps;
            for (const auto& f : r.faces)
                if (x + radius <= f.x1 && nx + radius > f.x1 && ny + radius > f.y1 - 8 && ny - radius < f.y2)
                    return -i;
            if (auto gy = groundY(r, nx); gy && ny + radius >= *gy) {
                // Coming down just before a wall leaves no time to take off again.
                const Wall w = nextWall(r, nx);
                return w.distance <= 8 * vx / fps && w.top < *gy - 5 ? -i : i;
            }
            if (ny > lowest) return -i;
            if (auto cy = ceilingY(r, nx); cy && ny - radius - 15 <= *cy) return HITS_CEILING;
            x = nx;
            y = ny;
        }
        return frames;
    }

    // One touch at a time, down on one frame and up on the next. On the ground the rider takes
    // off just before a gap, and early enough before a wall to be high when it gets there. In
    // the air it follows its own flight: when that does not end on ground it jumps again, at the
    // top of the flight where a jump carries furthest (and where a jump after the second is
    // allowed at all), or at once when the fall is near.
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
        const Road road = roadOf(course);
        const double px = rider->x();
        const auto v = rider->velocity();
        const double fps = rt->fps();
        const double step = std::max(v.x, 100.0) / fps; // px per frame
        const Wall wall = nextWall(road, px);
        const auto& models = rider->models();
        const double radius = models.count("db2")             ? 100
                              : models.count("db")            ? 50
                              : CharaManager::getGrowStatus() ? 40
                                                              : 10;
        const int jumps = rider->state().jumpCount;
        bool due = false;
        if (rider->state().onGround) {
            due = gapDistance(road, px) <= 3 * step || wall.distance <= 12 * step;
        } else if (framesSinceTap >= 2) {
            const double g = s->physics()->gravity().y * platform::PIXELS_PER_METRE;
            const int f =
                flight(road, px, rider->y(), v.x, v.y, radius, g, fps, course.getCameraLimitY() + 300);
            if (f < 0 && f != HITS_CEILING) {
                const bool free = jumps < 2 || models.count("sea") || models.count("propeller");
                due = free ? v.y >= -40 || -f <= 6 : std::abs(v.y) <= 50 - std::min(45, jumps - 2);
            }
        }
        if (!due) return;
        rt->queueTouch(platform::TouchPhase::Began, 320, 600);
        touching = true;
        framesSinceTap = 0;
    }

    Live live() const {
        Live l;
        // Large blocks are mapped apart from the heap proper, and which blocks are depends on
        // what the process freed before; both count as in use.
        const struct mallinfo2 mi = mallinfo2();
        l.heapBytes = static_cast<double>(mi.uordblks + mi.hblkhd);
        if (auto* s = scene(); s && s->physics()) l.bodies = static_cast<double>(s->physics()->bodyCount());
        l.objects = static_cast<double>(countObjects(rt->stage()));
        l.timers = static_cast<double>(rt->timers().size());
        l.tweens = static_cast<double>(rt->tweens().size());
        if (auto* s = scene(); s && s->riders() && s->riders()->factory())
            l.computers = static_cast<double>(s->riders()->factory()->riders().size()) - 1;
        return l;
    }

    bool m_largestField;
    std::filesystem::path dir;
    std::unique_ptr<platform::Runtime> rt;
    platform::VirtualClock* clock = nullptr;
    std::unique_ptr<core::GameContext> ctx;
    std::unique_ptr<platform::SilentAudio> audio;
    std::unique_ptr<Drawing> drawing;
    int framesSinceTap = 100;
    bool touching = false;
};

void report(benchmark::State& state, const Measure& m, const std::optional<Measure>& base) {
    const double bareMs = m.bareMs;
    state.counters["bare_bodies"] = m.bareBodies;
    state.SetIterationTime(m.medianMs / 1000);
    state.counters["median_ms"] = m.medianMs;
    state.counters["bare_step_ms"] = bareMs;
    state.counters["vs_bare_step"] = bareMs > 0 ? m.medianMs / bareMs : 0;
    // The median frame seldom builds course; the mean carries the frames that do.
    state.counters["mean_ms"] = m.meanMs;
    state.counters["mean_vs_bare_step"] = bareMs > 0 ? m.meanMs / bareMs : 0;
    state.counters["world_step_ms"] = m.worldStepMs;
    state.counters["world_step_vs_bare"] = m.bareWorldStepMs > 0 ? m.worldStepMs / m.bareWorldStepMs : 0;
    state.counters["heap_bytes"] = m.live.heapBytes;
    state.counters["bodies"] = m.live.bodies;
    state.counters["objects"] = m.live.objects;
    state.counters["timers"] = m.live.timers;
    state.counters["tweens"] = m.live.tweens;
    state.counters["computer_riders"] = m.live.computers;
    if (base) {
        state.counters["cost_vs_1km"] = m.medianMs / base->medianMs;
        state.counters["per_body_vs_1km"] =
            (m.medianMs / std::max(m.live.bodies, 1.0)) / (base->medianMs / std::max(base->live.bodies, 1.0));
        state.counters["objects_vs_1km"] = m.live.objects / base->live.objects;
        state.counters["bodies_vs_1km"] = m.live.bodies / std::max(base->live.bodies, 1.0);
        state.counters["tweens_vs_1km"] = m.live.tweens / std::max(base->live.tweens, 1.0);
        state.counters["heap_vs_1km"] = m.live.heapBytes / base->live.heapBytes;
    }
}

// Each repetition rides its own fresh run; a case beyond 1 km measures the same ride at 1 km on
// its way, so that its ratios compare one ride with itself.
void runAt(benchmark::State& state, int metres, Draw draw, bool largestField = false) {
    std::string why;
    for (auto _ : state) {
        // Before the ride, so that a machine with no hardware renderer skips at once.
        std::unique_ptr<Drawing> drawing;
        if (draw == Draw::Window) {
            auto window = WindowDrawing::open(why);
            if (!window) {
                state.SkipWithError(why.c_str());
                break;
            }
            state.SetLabel(window->name());
            drawing = std::move(window);
        }
        RunBench b(largestField);
        if (draw == Draw::Software) drawing = std::make_unique<SoftwareDrawing>();
        if (drawing) b.drawWith(std::move(drawing));
        std::optional<Measure> base;
        if (metres > 1000) {
            if (!b.rideTo(1000, why) || !(base = b.measure(why))) {
                state.SkipWithError(why.c_str());
                break;
            }
        }
        if (!b.rideTo(metres, why)) {
            state.SkipWithError(why.c_str());
            break;
        }
        auto m = b.measure(why);
        if (!m) {
            state.SkipWithError(why.c_str());
            break;
        }
        report(state, *m, base);
    }
}

void BM_RunFrameAt1km(benchmark::State& state) { runAt(state, 1000, Draw::None); }
void BM_RunFrameAt1kmDrawn(benchmark::State& state) { runAt(state, 1000, Draw::Software); }
void BM_RunFrameAt1kmDrawnWindow(benchmark::State& state) { runAt(state, 1000, Draw::Window); }
void BM_RunFrameAt10km(benchmark::State& state) { runAt(state, 10000, Draw::None); }
void BM_RunFrameAt10kmDrawn(benchmark::State& state) { runAt(state, 10000, Draw::Software); }
void BM_RunFrameAt10kmDrawnWindow(benchmark::State& state) { runAt(state, 10000, Draw::Window); }
void BM_RunFrameLargestFieldAt1km(benchmark::State& state) { runAt(state, 1000, Draw::None, true); }
// A ride of this field to 10 km meets a rider the autopilot cannot jump.
void BM_RunFrameLargestFieldAt5km(benchmark::State& state) { runAt(state, 5000, Draw::None, true); }

BENCHMARK(BM_RunFrameAt1km)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrameAt10km)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrameAt1kmDrawn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrameAt10kmDrawn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrameAt1kmDrawnWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrameAt10kmDrawnWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrameLargestFieldAt1km)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrameLargestFieldAt5km)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
