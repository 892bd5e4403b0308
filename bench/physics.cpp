// The physics layer's cost per step against the same world in bare Box2D: 300 static boxes
// (a bumpy floor and its end walls) and 8 to 30 rolling circles pushed along every frame, each
// with collision and post-collision listeners. The counter "ratio" is layer time / bare time.
#include "platform/Physics.hpp"
#include "platform/Runtime.hpp"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace platform;

constexpr int STATIC_BOXES = 300;
constexpr double BOX_W = 40, BOX_H = 20;
constexpr double RADIUS = 10;
constexpr double PUSH = 3;       // force on every circle, every frame
// 240 steps of 1/60 s: four seconds each way.
constexpr int TURN_FRAMES = 240; // the push changes direction this often
constexpr double STEP = 1.0 / 60.0;

// Both worlds are built from this one list, so they start alike. Positions are centres, in pixels,
// with y growing downwards.
struct Layout {
    struct Box {
        double x, y, w, h;
    };
    std::vector<Box> boxes;
    std::vector<std::array<double, 2>> circles;
    explicit Layout(int circleCount) {
        // Two of the boxes are the end walls, which leaves 298 for the floor.
        int floor = STATIC_BOXES - 2;
        // The tops drop 2 px from box to box and climb 8 px back after every fifth: box 4 sits at
        // y 408, box 5 at 400 again.
        for (int i = 0; i < floor; ++i) boxes.push_back({i * BOX_W, 400.0 + (i % 5) * 2.0, BOX_W, BOX_H});
        boxes.push_back({-BOX_W, 300, BOX_W, 200});
        boxes.push_back({floor * BOX_W, 300, BOX_W, 200});
        // 45 px apart, more than the 20 px diameter, so no circles overlap at the start; the row
        // is staggered by 0, 15 and 30 px.
        for (int k = 0; k < circleCount; ++k) circles.push_back({100.0 + 45.0 * k, 300.0 - (k % 3) * 15.0});
    }
};

// Whole blocks of frames alternate in sign: frame 239 gives 239 / 240 = 0 and pushes right, frame
// 240 gives 1 and pushes left.
double pushAt(long frame) { return (frame / TURN_FRAMES) % 2 ? -PUSH : PUSH; }

// The load as the layer carries it, with a display object behind each body. The world is declared
// after the runtime it was built on, so it is destroyed first.
struct LayerWorld {
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<PhysicsWorld> world;
    std::vector<Body> circles;
    long events = 0;

    explicit LayerWorld(const Layout& l) {
        RuntimeConfig cfg;
        cfg.seed = 1;
        rt = std::make_unique<Runtime>(cfg, std::make_unique<VirtualClock>());
        world = std::make_unique<PhysicsWorld>(*rt);
        world->setGravity(0, 50);
        world->start();
        BodyDef ground;
        ground.type = BodyType::Static;
        ground.friction = 1;
        for (auto& b : l.boxes) {
            auto r = make<Rect>(&rt->stage(), b.w, b.h);
            r->x = b.x;
            r->y = b.y;
            world->addBody(r, ground);
        }
        BodyDef rider;
        rider.density = 0.5;
        rider.friction = 1;
        rider.shape = BodyShape::circle(RADIUS);
        for (auto& c : l.circles) {
            auto o = make<Circle>(&rt->stage(), RADIUS);
            o->x = c[0];
            o->y = c[1];
            Body b = world->addBody(o, rider);
            // Both listeners keep `this`, so a LayerWorld must stay where it was constructed.
            b.setCollisionListener([this](const CollisionEvent&) { ++events; });
            b.setPostCollisionListener([this](const PostCollisionEvent&) { ++events; });
            circles.push_back(b);
        }
    }
    void frame(long n) {
        for (auto& b : circles) b.applyForce(pushAt(n), 0);
        world->step(STEP, 1);
        world->sync();
    }
};

// The same load in Box2D itself. The struct is its own contact listener, so the callbacks cost a
// virtual call and a count, with no layer between.
struct BareWorld : b2ContactListener {
    std::unique_ptr<b2World> world;
    std::vector<b2Body*> circles;
    long events = 0;

    explicit BareWorld(const Layout& l) : world(std::make_unique<b2World>(b2Vec2(0, 50))) {
        world->SetContactListener(this);
        // The layout is in pixels and Box2D works in metres, so every length is divided by this.
        constexpr float PPM = PIXELS_PER_METRE;
        for (auto& b : l.boxes) {
            // A b2BodyDef is static unless told otherwise, so the boxes set no type.
            b2BodyDef bd;
            bd.position.Set(static_cast<float>(b.x) / PPM, static_cast<float>(b.y) / PPM);
            b2Body* body = world->CreateBody(&bd);
            b2PolygonShape s;
            // SetAsBox takes half extents: a 40 × 20 px box passes 20 and 10 px, in metres.
            s.SetAsBox(static_cast<float>(b.w / 2) / PPM, static_cast<float>(b.h / 2) / PPM);
            b2FixtureDef fd;
            // CreateFixture clones the shape, so a local one is enough.
            fd.shape = &s;
            fd.friction = 1;
            body->CreateFixture(&fd);
        }
        for (auto& c : l.circles) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(static_cast<float>(c[0]) / PPM, static_cast<float>(c[1]) / PPM);
            b2Body* body = world->CreateBody(&bd);
            b2CircleShape s;
            s.m_radius = static_cast<float>(RADIUS) / PPM;
            b2FixtureDef fd;
            fd.shape = &s;
            fd.density = 0.5f;
            fd.friction = 1;
            body->CreateFixture(&fd);
            circles.push_back(body);
        }
    }
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
    void PostSolve(b2Contact*, const b2ContactImpulse*) override { ++events; }
    void frame(long n) {
        // One step's worth of the push: 3 × 1/60 = 0.05. The `true` below wakes a sleeping circle,
        // which would otherwise ignore the impulse.
        b2Vec2 impulse(static_cast<float>(pushAt(n) * STEP), 0);
        for (b2Body* b : circles) b->ApplyLinearImpulseToCenter(impulse, true);
        // 8 velocity and 3 position iterations; changing them changes the baseline that the ratio
        // is measured against.
        world->Step(static_cast<float>(STEP), 8, 3);
    }
};

void BM_PhysicsLayerVsBareBox2D(benchmark::State& state) {
    Layout layout(static_cast<int>(state.range(0)));
    LayerWorld layer(layout);
    BareWorld bare(layout);
    // Shared by both worlds and carried on from the warm-up into the timed loop, so both get the
    // same push in the same frame.
    long frame = 0;
    for (; frame < 120; ++frame) { // everything lands first
        layer.frame(frame);
        bare.frame(frame);
    }
    using Clock = std::chrono::steady_clock;
    // The braces matter: a duration left without them starts with an indeterminate value.
    Clock::duration layerTime{}, bareTime{};
    // The worlds take turns within each iteration, so a slow spell of the machine tends to touch
    // both. The benchmark's own time covers the two together; the counters tell them apart.
    for (auto _ : state) {
        auto t0 = Clock::now();
        bare.frame(frame);
        auto t1 = Clock::now();
        layer.frame(frame);
        auto t2 = Clock::now();
        bareTime += t1 - t0;
        layerTime += t2 - t1;
        ++frame;
    }
    double n = static_cast<double>(state.iterations());
    double layerNs = std::chrono::duration<double, std::nano>(layerTime).count();
    double bareNs = std::chrono::duration<double, std::nano>(bareTime).count();
    state.counters["layer_ns"] = layerNs / n;
    state.counters["bare_ns"] = bareNs / n;
    // 300 ns in the layer against 200 ns bare gives 1.5; the guard avoids dividing by zero.
    state.counters["ratio"] = bareNs > 0 ? layerNs / bareNs : 0;
    // Uses the counts, so that the listeners' work cannot be dropped as unused.
    benchmark::DoNotOptimize(layer.events);
    benchmark::DoNotOptimize(bare.events);
}
// The argument is the number of circles; the 300 boxes stay the same.
BENCHMARK(BM_PhysicsLayerVsBareBox2D)->Arg(8)->Arg(16)->Arg(30);

} // namespace
