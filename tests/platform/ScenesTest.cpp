/*
 * Checks when a scene change takes effect and in what order its phases run. gotoScene only queues
 * a change, and the stepFrame that carries it out does so after its frame listeners, tweens and
 * present, so a whole frame sees one scene. Rig drives a runtime on a virtual clock, its scenes
 * "A" and "B" write their phases to one shared log, and SceneWatcher notes the current name at
 * each present. The tests compare these records after stepping frames by hand. DrawingScene serves
 * a separate check, that a scene drawing aside leaves the main random sequence untouched.
 */
#include "platform/Runtime.hpp"
#include "platform/headless/HeadlessBackend.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

// The fixed seed makes two runtimes built from this produce equal random sequences, which the twin
// comparison further down relies on.
RuntimeConfig config() {
    RuntimeConfig c;
    c.seed = 1;
    return c;
}

// The log is held by reference and is still written to in destroy, so it must outlive the runtime
// that owns the scene.
class LoggingScene : public Scene {
public:
    LoggingScene(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void create() override {
        m_log.push_back(m_name + " create");
        // Gives the view a child(0), which TweensOnALeftSceneStop uses as its tween target.
        make<Rect>(&view(), 10, 10);
    }
    void show(ScenePhase p) override {
        m_log.push_back(m_name + (p == ScenePhase::Will ? " show will" : " show did"));
    }
    void hide(ScenePhase p) override {
        m_log.push_back(m_name + (p == ScenePhase::Will ? " hide will" : " hide did"));
    }
    void destroy() override { m_log.push_back(m_name + " destroy"); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// Records, at draw time, which scene is current: a change asked for during the frame must
// not have happened yet.
class SceneWatcher final : public Backend {
public:
    explicit SceneWatcher(Runtime& rt) : m_rt(rt) {}
    void present() override { drawn.push_back(m_rt.scenes().currentName()); }
    bool isHeadless() const override { return true; }
    std::vector<std::string> drawn;

private:
    Runtime& m_rt;
};

// Member order matters here. The log and the counter are declared before rt, so they still exist
// when rt's destruction ends the current scene and that scene logs its destroy.
struct Rig {
    Rig() : rt(config(), std::make_unique<VirtualClock>()), watcher(rt) {
        rt.setBackend(&watcher);
        for (const char* name : {"A", "B"})
            rt.scenes().registerScene(name, [this, n = std::string(name)] {
                // Counts factory calls over both names, so a scene built again is counted again.
                ++made;
                return std::make_unique<LoggingScene>(n, log);
            });
    }
    // The watcher is declared after rt and so is destroyed before it; detaching it first keeps rt
    // from holding a pointer to a dead backend.
    ~Rig() { rt.setBackend(nullptr); }
    void frame() {
        // Virtual time moves only when told to, so each step is preceded by one frame's worth of
        // it.
        rt.virtualClock()->advanceMs(rt.frameMs());
        rt.stepFrame();
    }
    std::vector<std::string> log;
    int made = 0;
    Runtime rt;
    SceneWatcher watcher;
};

TEST(Scenes, ChangeRunsThePhasesInOrderBetweenFrames) {
    Rig rig;
    ASSERT_TRUE(rig.rt.scenes().gotoScene("A"));
    EXPECT_TRUE(rig.log.empty()); // queued, not done at once
    rig.frame();
    EXPECT_EQ(rig.log, (std::vector<std::string>{"A create", "A show will", "A show did"}));
    // Holding the view keeps it alive past its scene's destruction, so that isRemoved can still be
    // asked of it below.
    GroupPtr oldView = rig.rt.scenes().current()->viewPtr();
    rig.log.clear();

    rig.rt.scenes().gotoScene("B");
    rig.frame();
    // The new scene is built and told it will show before the old one hears anything, and its
    // "did" comes only once the old one is destroyed.
    EXPECT_EQ(rig.log, (std::vector<std::string>{"B create", "B show will", "A hide will", "A hide did",
                                                 "A destroy", "B show did"}));
    EXPECT_EQ(rig.rt.scenes().currentName(), "B");
    EXPECT_TRUE(oldView->isRemoved());
    EXPECT_EQ(rig.rt.sceneLayer().numChildren(), 1u);
}

// Draws with the generator in force in its create and in each frame while it is current.
class DrawingScene : public Scene {
public:
    DrawingScene(std::vector<int>& draws, bool aside) : m_draws(draws) {
        // Done in the constructor so that the choice of generator is already in force for the draw
        // in create.
        if (aside) drawAside();
    }
    void create() override {
        m_draws.push_back(Runtime::current().random().range(1, 1000000));
        m_listener = Runtime::current().addFrameListener(
            [this](const FrameEvent&) { m_draws.push_back(Runtime::current().random().range(1, 1000000)); });
    }
    // The listener captures this, so it has to go before the scene does; left in place, it would
    // run on a freed object in the next frame.
    void destroy() override { Runtime::current().removeFrameListener(m_listener); }

private:
    std::vector<int>& m_draws;
    ListenerId m_listener = 0;
};

TEST(Scenes, ASceneDrawingAsideLeavesTheMainGeneratorsDrawsAsTheyWere) {
    // What the scene after it draws at its create, after a scene that drew aside or not.
    auto nextDraw = [](bool aside, bool drawsBefore) {
        // A runtime of the same seed, drawn from by hand; `rt`, made last, is the current one.
        Runtime twin(config(), std::make_unique<VirtualClock>());
        Runtime rt(config(), std::make_unique<VirtualClock>());
        std::vector<int> first, second;
        rt.scenes().registerScene("demo", [&] { return std::make_unique<DrawingScene>(first, aside); });
        rt.scenes().registerScene("run", [&] { return std::make_unique<DrawingScene>(second, false); });
        // Without this part "run" is the first scene of the runtime, which gives the undisturbed
        // value to compare with.
        if (drawsBefore) {
            rt.scenes().gotoScene("demo");
            for (int i = 0; i < 5; ++i) {
                rt.virtualClock()->advanceMs(rt.frameMs());
                rt.stepFrame();
            }
            // One draw comes from create in the first frame and one from the listener in each of
            // the four frames after it: 1 + 4 = 5.
            EXPECT_GE(first.size(), 5u);
            // The same seed's side or main sequence, draw for draw.
            Random& same = aside ? twin.sideRandom() : twin.random();
            for (int draw : first) EXPECT_EQ(draw, same.range(1, 1000000));
        }
        rt.scenes().gotoScene("run");
        rt.virtualClock()->advanceMs(rt.frameMs());
        rt.stepFrame();
        // The first entry is the draw made in create of "run", before any draw by its listener.
        return second.at(0);
    };
    const int untouched = nextDraw(false, false);
    EXPECT_EQ(nextDraw(true, true), untouched);
    // The seed is fixed, so this inequality cannot fail by chance from one run to the next.
    EXPECT_NE(nextDraw(false, true), untouched)
        << "not drawing aside, the demo draws from the main generator";
}

TEST(Scenes, GoingBackBuildsTheSceneAfresh) {
    Rig rig;
    rig.rt.scenes().gotoScene("A");
    rig.frame();
    rig.rt.scenes().gotoScene("B");
    rig.frame();
    rig.rt.scenes().gotoScene("A");
    rig.frame();
    // Three gotoScene calls give three objects: the first "A" is not kept for the return to it.
    EXPECT_EQ(rig.made, 3);
    EXPECT_EQ(rig.rt.scenes().currentName(), "A");
}

TEST(Scenes, ChangeAskedForInATweenCompletionHappensAfterTheFrame) {
    Rig rig;
    rig.rt.scenes().gotoScene("A");
    rig.frame();
    auto obj = make<Rect>(&rig.rt.stage(), 1, 1);
    TweenParams p;
    p.time = 50;
    p.x = 1;
    p.onComplete = [&](DisplayObject&) { rig.rt.scenes().gotoScene("B"); };
    rig.rt.tweens().to(obj, p);
    rig.log.clear();
    rig.watcher.drawn.clear();
    for (int i = 0; i < 3; ++i) rig.frame(); // the tween ends in the third frame
    // The third "A" is the telling one: the completion has already asked for "B" in that frame,
    // yet the frame is still drawn with "A".
    EXPECT_EQ(rig.watcher.drawn, (std::vector<std::string>{"A", "A", "A"}));
    EXPECT_EQ(rig.rt.scenes().currentName(), "B");
    EXPECT_EQ(rig.log.front(), "B create");
    rig.frame();
    EXPECT_EQ(rig.watcher.drawn.back(), "B");
}

TEST(Scenes, ChangeAskedForInAFrameListenerWaitsForTheFrameToEnd) {
    Rig rig;
    rig.rt.scenes().gotoScene("A");
    rig.frame();
    std::vector<std::string> laterListeners;
    rig.rt.addFrameListener([&](const FrameEvent&) {
        if (rig.rt.scenes().currentName() == "A") rig.rt.scenes().gotoScene("B");
    });
    // Added after the listener that asks for the change, and records which scene is current in
    // that same frame.
    rig.rt.addFrameListener(
        [&](const FrameEvent&) { laterListeners.push_back(rig.rt.scenes().currentName()); });
    rig.frame();
    EXPECT_EQ(laterListeners, (std::vector<std::string>{"A"}));
    EXPECT_EQ(rig.rt.scenes().currentName(), "B");
}

TEST(Scenes, UnknownSceneIsRefusedAndTheCurrentOneStays) {
    Rig rig;
    rig.rt.scenes().gotoScene("A");
    rig.frame();
    // Refusal is reported at once by the return value; the frame that follows shows that nothing
    // was queued either.
    EXPECT_FALSE(rig.rt.scenes().gotoScene("Nowhere"));
    rig.frame();
    EXPECT_EQ(rig.rt.scenes().currentName(), "A");
}

TEST(Scenes, TweensOnALeftSceneStop) {
    Rig rig;
    rig.rt.scenes().gotoScene("A");
    rig.frame();
    auto child = rig.rt.scenes().current()->view().child(0);
    bool completed = false;
    TweenParams p;
    p.time = 500;
    p.alpha = 0;
    p.onComplete = [&](DisplayObject&) { completed = true; };
    rig.rt.tweens().to(child, p);
    rig.rt.scenes().gotoScene("B");
    // A 50 ms tween needs three frames in the test above, so a frame lasts over 16 ms and 60 of
    // them about a second, well past this tween's 500 ms.
    for (int i = 0; i < 60; ++i) rig.frame();
    EXPECT_FALSE(completed);
}

TEST(Scenes, RuntimeEndDestroysTheCurrentScene) {
    // Declared outside the inner block so that it survives the runtime, whose end writes the last
    // entry.
    std::vector<std::string> log;
    {
        Runtime rt(config(), std::make_unique<VirtualClock>());
        rt.scenes().registerScene("A", [&] { return std::make_unique<LoggingScene>("A", log); });
        rt.scenes().gotoScene("A");
        rt.stepFrame();
    }
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "A destroy");
}

} // namespace
